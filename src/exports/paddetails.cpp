/*
 * Lists the PAD elements that are edited by hand and answers questions about them. One table,
 * built on first use, gives each element its label, its kind of box and the box's objectName, and
 * lookups walk that table by element name. The values a box offers come from the PAD tables
 * through FindPadElement: either a ready list or the alternatives spelt out in the element's
 * expression. The name of a program's PAD file is worked out here too, without opening the file.
 */
#include "exports/paddetails.h"

#include "exports/padfacts.h"
#include "namevalue/filelookup.h"

namespace {

PadDetailField Field(const char* element, const char* label,
                     PadDetailField::Kind kind = PadDetailField::Kind::Text, bool derived = false)
{
    // The objectName is made from the element, so Program_Type gets padDetailProgram_Type;
    // renaming an element renames its box as well.
    const QString name = QString::fromLatin1(element);
    return {name, QString::fromUtf8(label), kind, QStringLiteral("padDetail") + name, derived};
}

// The alternatives of an expression such as ^(Days|Uses|Either\/Or)?\Z.
QStringList Alternatives(const QString& expression)
{
    // Runs from the first ( to the last ), so the sample above gives Days, Uses and Either/Or. An
    // inner group would be split at its bars as well.
    const qsizetype open = expression.indexOf(u'(');
    const qsizetype close = expression.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return {};
    QString inner = expression.mid(open + 1, close - open - 1);
    inner.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    return inner.split(u'|');
}

} // namespace

const QList<PadDetailField>& PadDetailFields()
{
    using K = PadDetailField::Kind;
    // Static, so the pointers FindPadDetail hands out stay good after it returns.
    static const QList<PadDetailField> fields = {
        Field("Program_Name", "Program name"),
        Field("Program_Cost_Dollars", "Price in US dollars"),
        Field("Program_Cost_Other_Code", "Other currency", K::Choice),
        Field("Program_Cost_Other", "Price in that currency"),
        Field("Program_Type", "Program type", K::Choice),
        Field("Program_Install_Support", "Install support", K::Choice),
        Field("Program_OS_Support", "Operating systems", K::Several, true),
        Field("Program_Language", "Languages", K::Several),
        Field("Has_Expire_Info", "Expires", K::Choice),
        Field("Expire_Count", "Expires after"),
        Field("Expire_Based_On", "Counted in", K::Choice),
        Field("Expire_Other_Info", "Other expiry terms"),
        Field("Expire_Month", "Expiry month"),
        Field("Expire_Day", "Expiry day"),
        Field("Expire_Year", "Expiry year"),
        Field("Program_Category_Class", "Category", K::Choice, true),
        Field("Program_Specific_Category", "Specific category", K::Choice),
        Field("Application_Info_URL", "Information page URL"),
        Field("Application_Order_URL", "Order page URL"),
        Field("Application_Screenshot_URL", "Screenshot URL"),
        Field("Application_Icon_URL", "Icon URL"),
        Field("Application_XML_File_URL", "PAD file URL"),
        Field("Primary_Download_URL", "Download URL"),
        Field("Secondary_Download_URL", "Second download URL"),
        Field("Additional_Download_URL_1", "Third download URL"),
        Field("Additional_Download_URL_2", "Fourth download URL"),
        Field("EULA", "Licence agreement (EULA)", K::LongText),
    };
    return fields;
}

const PadDetailField* FindPadDetail(const QString& element)
{
    for (const PadDetailField& f : PadDetailFields()) {
        if (f.element == element)
            return &f;
    }
    return nullptr;
}

QStringList PadDetailChoices(const PadDetailField& field)
{
    const PadElement* e = FindPadElement(field.element);
    if (!e)
        return {};
    // OneOf and SeveralOf elements carry a value list; an element judged by an expression has
    // nullptr here and goes on below.
    if (e->values)
        return *e->values;
    if (field.element == QStringLiteral("Has_Expire_Info"))
        return {QStringLiteral("N"), QStringLiteral("Y")};
    return Alternatives(e->expression);
}

QString PadFileName(const QString& directory, const QString& programName)
{
    const QString wanted = programName + QStringLiteral(".xml");
    const QString found = FindEntryNoCase(directory, wanted);
    return found.isEmpty() ? wanted : found;
}
