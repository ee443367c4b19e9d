#include "exports/pad.h"

#include "classes/classtable.h"
#include "exports/padcategories.h"
#include "exports/padfacts.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cmath>
#include <optional>

namespace {

using Values = QHash<QString, QString>;

QString Trimmed(const QString& text)
{
    return TrimBlanks(text);
}

QStringList TrimmedLines(const LineSection& section)
{
    QStringList lines;
    for (int i = 0; i < section.count; ++i)
        lines.append(TrimBlanks(section.lines.at(i)));
    return lines;
}

QString JoinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

void AddCompany(const AuthorRecord& a, Values& v)
{
    const QString first = Trimmed(a.FIRSTNAME);
    const QString last = Trimmed(a.LASTNAME);
    const QString company = Trimmed(a.COMPANY);
    const QString email = Trimmed(a.EMAIL);
    const QString phone = Trimmed(a.TELEPHONE);
    v[QStringLiteral("Company_Name")] =
        company.isEmpty() ? JoinNonEmpty({first, last}, QStringLiteral(" ")) : company;
    v[QStringLiteral("Address_1")] = Trimmed(a.ADDRESS1);
    v[QStringLiteral("Address_2")] = Trimmed(a.ADDRESS2);
    v[QStringLiteral("City_Town")] = Trimmed(a.CITY);
    v[QStringLiteral("State_Province")] = Trimmed(a.STATE);
    v[QStringLiteral("Zip_Postal_Code")] = Trimmed(a.ZIP);
    v[QStringLiteral("Country")] = Trimmed(a.COUNTRY);
    v[QStringLiteral("Company_WebSite_URL")] = Trimmed(a.URL);
    for (const char* who : {"Author", "Contact"}) {
        const QString prefix = QString::fromLatin1(who);
        v[prefix + QStringLiteral("_First_Name")] = first;
        v[prefix + QStringLiteral("_Last_Name")] = last;
        v[prefix + QStringLiteral("_Email")] = email;
    }
    for (const char* what : {"Sales", "Support", "General"}) {
        v[QString::fromLatin1(what) + QStringLiteral("_Email")] = email;
        v[QString::fromLatin1(what) + QStringLiteral("_Phone")] = phone;
    }
    v[QStringLiteral("Fax_Phone")] = Trimmed(a.FAX);
}

QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString ReleaseStatus(const QString& maintType)
{
    if (maintType == QStringLiteral("A"))
        return QStringLiteral("New Release");
    if (maintType == QStringLiteral("U"))
        return QStringLiteral("Major Update");
    if (maintType == QStringLiteral("M"))
        return QStringLiteral("Minor Update");
    return QString();
}

// The environments ticked, in the names PAD gives operating systems. PAD has
// no name of its own for Windows 3.x, Windows 95 or OS/2.
QString OsSupport(const ProgramRecord& p)
{
    QStringList systems;
    auto add = [&systems](qint16 flag, const char* name) {
        const QString system = QString::fromLatin1(name);
        if (flag != kFalse && !systems.contains(system))
            systems.append(system);
    };
    add(p.ENVDOS, "MS-DOS");
    add(p.ENVWIN, "WinOther");
    add(p.ENVWIN95, "WinOther");
    add(p.ENVOS2, "Other");
    add(p.ENVOTHER, "Other");
    return systems.join(u',');
}

QString SystemRequirements(const ProgramRecord& p)
{
    QStringList parts;
    if (p.MEMSIZE > 0)
        parts.append(SingleText(p.MEMSIZE) + QStringLiteral("K memory"));
    if (p.HDSIZE > 0)
        parts.append(SingleText(p.HDSIZE) + QStringLiteral("MB hard disk"));
    else if (p.HDREQ != kFalse)
        parts.append(QStringLiteral("hard disk"));
    parts.append(Trimmed(p.TEXTENV));
    return JoinNonEmpty(parts, QStringLiteral(", "));
}

QString Keywords(const LineSection& keyw)
{
    QStringList words;
    for (QString line : TrimmedLines(keyw)) {
        while (line.endsWith(u',') || line.endsWith(u' '))
            line.chop(1);
        words.append(line);
    }
    return JoinNonEmpty(words, QStringLiteral(", "));
}

void AddFileSizes(const ProgramRecord& p, Values& v)
{
    const double k = p.SIZE1;
    v[QStringLiteral("File_Size_Bytes")] = QString::number(std::llround(k * 1024.0));
    v[QStringLiteral("File_Size_K")] = SingleText(p.SIZE1);
    v[QStringLiteral("File_Size_MB")] = QString::number(k / 1024.0, 'f', 2);
}

void AddProgram(const ProgramRecord& p, const ClassTable& classes, Values& v)
{
    v[QStringLiteral("Program_Name")] = Trimmed(p.PROGRAM);
    v[QStringLiteral("Program_Version")] = Trimmed(p.VERSION);
    const bool dated = p.CURDATE.isValid() && p.CURDATE != NoDate();
    v[QStringLiteral("Program_Release_Month")] = dated ? TwoDigits(p.CURDATE.month()) : QString();
    v[QStringLiteral("Program_Release_Day")] = dated ? TwoDigits(p.CURDATE.day()) : QString();
    v[QStringLiteral("Program_Release_Year")] =
        dated ? QString::number(p.CURDATE.year()) : QString();
    v[QStringLiteral("Program_Release_Status")] = ReleaseStatus(p.MAINTTYPE);
    v[QStringLiteral("Program_OS_Support")] = OsSupport(p);
    AddFileSizes(p, v);
    v[QStringLiteral("Program_Change_Info")] = Trimmed(p.MAINTCOMMENT);
    v[QStringLiteral("Program_Category_Class")] =
        PadCategoryForClass(TrimBlanks(classes.CodeForPosition(p.CLASS1)));
    v[QStringLiteral("Program_System_Requirements")] = SystemRequirements(p);

    const QString diz = JoinNonEmpty(TrimmedLines(p.FIDDIZ), QStringLiteral(" "));
    v[QStringLiteral("Keywords")] = Keywords(p.KEYW);
    v[QStringLiteral("Char_Desc_45")] = Trimmed(p.SHORTDESC);
    v[QStringLiteral("Char_Desc_80")] = Trimmed(p.MEDDESC);
    v[QStringLiteral("Char_Desc_250")] = diz;
    v[QStringLiteral("Char_Desc_450")] = diz;
    v[QStringLiteral("Char_Desc_2000")] = TrimmedLines(p.LONG).join(QStringLiteral("\r\n"));
    v[QStringLiteral("Distribution_Permissions")] =
        TrimmedLines(p.PERM).join(QStringLiteral("\r\n"));
}

// Elements whose value is the same in every file cfm writes.
void AddFixed(Values& v)
{
    v[QStringLiteral("MASTER_PAD_VERSION")] = QStringLiteral("3.11");
    v[QStringLiteral("MASTER_PAD_EDITOR")] = QStringLiteral("cfm");
    v[QStringLiteral("MASTER_PAD_INFO")] =
        QStringLiteral("Portable Application Description (PAD) 3.11, written by cfm");
}

// The first character XML 1.0 cannot hold; 0 when there is none.
char32_t CharacterXmlCannotHold(const QString& value)
{
    for (char32_t c : value.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed)
            return c;
    }
    return 0;
}

// An expression that is one character class (or any character) with a
// length, such as ^[^<\x09]{2,40}\Z: its class and its limits.
struct ClassWithLength
{
    QString characterClass;
    int least = 0;
    int most = 0;
};

std::optional<ClassWithLength> SimpleShape(const QString& expression)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\^(\\[[^\\]]*\\]|\\.)\\{(\\d+),(\\d+)\\}\\\\Z$"));
    const QRegularExpressionMatch m = shape.match(expression);
    if (!m.hasMatch())
        return std::nullopt;
    return ClassWithLength{m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
}

// A value as a message quotes it: on one line, and cut when it is long.
QString Quoted(const QString& value)
{
    QString shown = value;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return u'"' + shown + u'"';
}

// The first character of value that the class refuses.
std::optional<char32_t> RefusedCharacter(const ClassWithLength& shape, const QString& value)
{
    const QRegularExpression one(QStringLiteral("^") + shape.characterClass +
                                 QStringLiteral("\\z"));
    for (char32_t c : value.toUcs4()) {
        if (!one.match(QString::fromUcs4(&c, 1)).hasMatch())
            return c;
    }
    return std::nullopt;
}

QString ViolationMessage(const PadElement& e, const QString& value)
{
    const std::optional<ClassWithLength> shape = SimpleShape(e.expression);
    const qsizetype length = value.size();
    if (shape && (length > shape->most || (length < shape->least && length > 0))) {
        if (shape->least == 0)
            return QStringLiteral("%1 is %2 characters, %3 fit")
                .arg(e.name)
                .arg(length)
                .arg(shape->most);
        return QStringLiteral("%1 is %2 characters, %3 to %4 fit")
            .arg(e.name)
            .arg(length)
            .arg(shape->least)
            .arg(shape->most);
    }
    if (value.isEmpty())
        return QStringLiteral("%1 is empty; PAD needs a value: %2").arg(e.name, e.expression);
    if (shape) {
        if (const std::optional<char32_t> c = RefusedCharacter(*shape, value))
            return QStringLiteral("%1 holds %2, which PAD does not take there: %3")
                .arg(e.name, CharacterName(*c), e.expression);
    }
    if (e.rule == PadElement::Rule::OneOf || e.rule == PadElement::Rule::SeveralOf)
        return QStringLiteral("%1 %2 is not %3").arg(e.name, Quoted(value), e.expression);
    return QStringLiteral("%1 %2 does not match %3").arg(e.name, Quoted(value), e.expression);
}

// An https:// URL where the element asks for http://, that would be taken
// with http:// in its place.
bool HttpsWhereHttpIsAsked(const PadElement& e, const QString& value)
{
    const QString https = QStringLiteral("https://");
    if (!e.expression.startsWith(QStringLiteral("^http:")) || !value.startsWith(https))
        return false;
    return e.Accepts(QStringLiteral("http://") + value.mid(https.size()));
}

void CheckValue(const PadElement& e, const Values& values, ExportResult& result)
{
    const auto held = values.constFind(e.name);
    if (held == values.cend()) {
        if (!e.Optional())
            result.Warn(QStringLiteral("pad-element-empty"), e.name);
        return;
    }
    const QString& value = *held;
    if (const char32_t c = CharacterXmlCannotHold(value)) {
        result.Refuse(
            QStringLiteral("pad-character"),
            QStringLiteral("%1 holds %2, which XML cannot hold").arg(e.name, CharacterName(c)));
        return;
    }
    if (e.Accepts(value))
        return;
    if (HttpsWhereHttpIsAsked(e, value)) {
        result.Warn(QStringLiteral("pad-https-url"),
                    QStringLiteral("%1 %2 is https; PAD 3.11 takes http:// only")
                        .arg(e.name, Quoted(value)));
        return;
    }
    result.Error(QStringLiteral("pad-value-invalid"), ViolationMessage(e, value));
}

// Writes the elements in the table's order, opening and closing the
// sections around them as their paths change.
QByteArray WriteXml(const Values& values)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    QStringList open;
    for (const PadElement& e : PadElements()) {
        if (e.rule == PadElement::Rule::NotWritten)
            continue;
        const QStringList parts = e.path.split(u'/');
        const QStringList parents = parts.mid(0, parts.size() - 1);
        qsizetype common = 0;
        while (common < open.size() && common < parents.size() &&
               open.at(common) == parents.at(common))
            ++common;
        while (open.size() > common) {
            xml.writeEndElement();
            open.removeLast();
        }
        for (qsizetype i = common; i < parents.size(); ++i) {
            xml.writeStartElement(parents.at(i));
            open.append(parents.at(i));
        }
        xml.writeTextElement(e.name, values.value(e.name));
    }
    xml.writeEndDocument(); // closes what is still open
    return bytes;
}

} // namespace

ExportResult ExportPad(const AuthorRecord& author, const ProgramRecord& program,
                       const ClassTable& classes)
{
    ExportResult result;
    if (program.MAINTTYPE == QStringLiteral("D")) {
        result.Refuse(QStringLiteral("pad-deleted"),
                      QStringLiteral("the revision type is Delete; PAD describes programs on "
                                     "offer only"));
        return result;
    }
    Values values;
    AddFixed(values);
    AddCompany(author, values);
    AddProgram(program, classes, values);
    for (const PadElement& e : PadElements()) {
        if (e.rule != PadElement::Rule::NotWritten)
            CheckValue(e, values, result);
    }
    if (!result.Has(ExportProblem::Severity::Refusal))
        result.bytes = WriteXml(values);
    return result;
}
