/*
 * Builds the table that turns a PAD element's name into two phrases for messages: what its value
 * must look like and where the user enters it. Many captions, tab names and choice lists are
 * looked up in the field tables of the records and the PAD details, so those phrases follow a
 * field that is relabelled. Limits, character sets and some captions are plain text instead.
 * Nothing here checks a value against them, so a rule changed elsewhere has to be changed in these
 * words too.
 */
#include "exports/padwords.h"

#include "exports/paddetails.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"

#include <QHash>

namespace {

QString Author(QString AuthorRecord::*member)
{
    // The pointer to the member is the key to the field table, so the caption is not repeated here
    // and a renamed record member is caught by the compiler.
    return FieldOf(AuthorTextFields(), member).caption + QStringLiteral(" (author screen)");
}

QString GeneralTab(const QString& box)
{
    return box + QStringLiteral(" (program screen, General tab)");
}

QString Program(QString ProgramRecord::*member)
{
    // Every ProgramRecord text named through this function is said to be on the General tab; a
    // text shown on another tab needs its own words.
    return GeneralTab(FieldOf(ProgramTextFields(), member).caption);
}

QString Section(LineSection ProgramRecord::*member)
{
    const ProgramSectionField& f = FieldOf(ProgramSections(), member);
    // One arg call fills both %1, so a section whose tab is Notes reads "Notes (program screen,
    // Notes tab)".
    return QStringLiteral("%1 (program screen, %1 tab)").arg(f.tab);
}

QString Upto(int most, const char* what)
{
    // The number goes in first and the words last, so a percent sign in the words could not be
    // taken for a place still to fill. Upto(15, "digits") gives "up to 15 digits".
    return QStringLiteral("up to %1 %2").arg(most).arg(QString::fromUtf8(what));
}

QString Between(int least, int most, const char* what)
{
    // Between(2, 40, kPlain) gives "2 to 40 characters, no < or tab"; both ends are meant as
    // allowed.
    return QStringLiteral("%1 to %2 %3").arg(least).arg(most).arg(QString::fromUtf8(what));
}

const char* kPlain = "characters, no < or tab";
const char* kOneLine = "characters, no <, tab or line break";
const char* kAddressCharacters = "letters, digits, blanks or . , - # / '";
// These QString constants are built at program start, in no fixed order against the statics of
// other source files. Table copies them, so WordsFor must not be called while another file's
// statics are still being set up.
const QString kEmail = QStringLiteral("an e-mail address such as name@example.com");
const QString kPhone =
    QStringLiteral("7 to 40 digits, blanks or # * ( ) - / _, with up to two + in front");
const QString kHttp = QStringLiteral("an address that begins with http://");
const QString kDate = QStringLiteral("a date from 1900 to 2199");
const QString kSize = QStringLiteral("the size of the program's file, at least 0.1 K");
const QString kDownload = QStringLiteral("an address that begins with http:// or ftp:// and ends "
                                         "with the file's extension, such as .zip or .exe");

QString Optional(const QString& need)
{
    // For an element that may stay empty: a need of "a day from 01 to 31" becomes "nothing, or a
    // day from 01 to 31".
    return QStringLiteral("nothing, or ") + need;
}

QString OneOfChoices(const char* element, bool optional)
{
    const PadDetailField* f = FindPadDetail(QString::fromLatin1(element));
    QStringList choices = f ? PadDetailChoices(*f) : QStringList();
    // An empty choice would show as a stray comma in the list, so it is taken out; that the
    // element may stay empty is said by optional instead. Choices of "", "Days" and "Uses" with
    // optional true give "nothing, or one of Days, Uses".
    choices.removeAll(QString());
    const QString need = QStringLiteral("one of ") + choices.join(QStringLiteral(", "));
    return optional ? Optional(need) : need;
}

QHash<QString, PadElementWords> Table()
{
    using A = AuthorRecord;
    using P = ProgramRecord;
    const QString fixed = QStringLiteral("cfm");
    // Month, day and year come from this one box, so all three elements name it and ask for a
    // whole date rather than for their own part. The three file sizes share the next box in the
    // same way.
    const QString release = GeneralTab(QStringLiteral("Cur. Release Date"));
    const QString size = QStringLiteral("Size(k) of File 1 (program screen, Zips/Screen tab)");
    // One author box can feed several elements: the names serve author and contact, the e-mail
    // address serves five elements and the telephone three. A message about Support_Email
    // therefore sends the user to the same box as one about Sales_Email.
    const QString first = Author(&A::FIRSTNAME);
    const QString last = Author(&A::LASTNAME);
    const QString email = Author(&A::EMAIL);
    const QString phone = Author(&A::TELEPHONE);
    // Each entry is the element's name, then need and source in the order PadElementWords declares
    // them. Both are QString, so swapped values would still compile. A source left as {} stays
    // empty unless the loop after the table fills it.
    QHash<QString, PadElementWords> t = {
        {QStringLiteral("MASTER_PAD_VERSION"), {QStringLiteral("a version such as 3.11"), fixed}},
        {QStringLiteral("MASTER_PAD_EDITOR"), {Upto(100, kPlain), fixed}},
        {QStringLiteral("MASTER_PAD_INFO"), {Upto(1000, kPlain), fixed}},
        {QStringLiteral("Company_Name"), {Between(2, 40, kPlain), Author(&A::COMPANY)}},
        {QStringLiteral("Address_1"), {Upto(40, kAddressCharacters), Author(&A::ADDRESS1)}},
        {QStringLiteral("Address_2"), {Upto(40, kAddressCharacters), Author(&A::ADDRESS2)}},
        {QStringLiteral("City_Town"), {Between(2, 40, kAddressCharacters), Author(&A::CITY)}},
        {QStringLiteral("State_Province"),
         {Upto(30, "letters, digits, blanks or . , - /"), Author(&A::STATE)}},
        {QStringLiteral("Zip_Postal_Code"), {Upto(20, kPlain), Author(&A::ZIP)}},
        {QStringLiteral("Country"),
         {Between(2, 40, "letters, blanks, ' or -"), Author(&A::COUNTRY)}},
        {QStringLiteral("Company_WebSite_URL"), {kHttp, Author(&A::URL)}},
        {QStringLiteral("Author_First_Name"), {Between(2, 30, kPlain), first}},
        {QStringLiteral("Author_Last_Name"), {Between(2, 30, kPlain), last}},
        {QStringLiteral("Author_Email"), {kEmail, email}},
        {QStringLiteral("Contact_First_Name"), {Between(2, 30, kPlain), first}},
        {QStringLiteral("Contact_Last_Name"), {Between(2, 30, kPlain), last}},
        {QStringLiteral("Contact_Email"), {kEmail, email}},
        {QStringLiteral("Sales_Email"), {kEmail, email}},
        {QStringLiteral("Support_Email"), {kEmail, email}},
        {QStringLiteral("General_Email"), {kEmail, email}},
        {QStringLiteral("Sales_Phone"), {Optional(kPhone), phone}},
        {QStringLiteral("Support_Phone"), {Optional(kPhone), phone}},
        {QStringLiteral("General_Phone"), {Optional(kPhone), phone}},
        {QStringLiteral("Fax_Phone"), {Optional(kPhone), Author(&A::FAX)}},
        {QStringLiteral("Program_Name"), {Between(1, 40, kPlain), QString()}},
        {QStringLiteral("Program_Version"),
         {Between(1, 15, "letters, digits or . _ -"), Program(&P::VERSION)}},
        {QStringLiteral("Program_Release_Month"), {kDate, release}},
        {QStringLiteral("Program_Release_Day"), {kDate, release}},
        {QStringLiteral("Program_Release_Year"), {kDate, release}},
        {QStringLiteral("Program_Cost_Dollars"),
         {Optional(QStringLiteral("a price such as 20 or 19.95")), {}}},
        {QStringLiteral("Program_Cost_Other_Code"),
         {Optional(QStringLiteral("a currency code such as EUR or GBP")), {}}},
        {QStringLiteral("Program_Cost_Other"),
         {Optional(QStringLiteral("a price such as 20 or 19.95")), {}}},
        {QStringLiteral("Program_Type"), {OneOfChoices("Program_Type", false), {}}},
        {QStringLiteral("Program_Release_Status"),
         {QStringLiteral("Add, Maintain or Update"),
          QStringLiteral("Type of Revision (program screen)")}},
        {QStringLiteral("Program_Install_Support"),
         {OneOfChoices("Program_Install_Support", false), {}}},
        {QStringLiteral("Program_OS_Support"),
         {QStringLiteral("at least one environment ticked, or operating systems chosen in PAD "
                         "Details"),
          {}}},
        {QStringLiteral("Program_Language"),
         {QStringLiteral("at least one language of the list"), {}}},
        {QStringLiteral("File_Size_Bytes"), {kSize, size}},
        {QStringLiteral("File_Size_K"), {kSize, size}},
        {QStringLiteral("File_Size_MB"), {kSize, size}},
        {QStringLiteral("Has_Expire_Info"), {QStringLiteral("Y or N"), {}}},
        {QStringLiteral("Expire_Count"), {Upto(15, "digits"), {}}},
        {QStringLiteral("Expire_Based_On"), {OneOfChoices("Expire_Based_On", true), {}}},
        {QStringLiteral("Expire_Other_Info"), {Upto(100, kPlain), {}}},
        {QStringLiteral("Expire_Month"), {Optional(QStringLiteral("a month from 01 to 12")), {}}},
        {QStringLiteral("Expire_Day"), {Optional(QStringLiteral("a day from 01 to 31")), {}}},
        {QStringLiteral("Expire_Year"), {Optional(QStringLiteral("a year from 1900 to 2199")), {}}},
        {QStringLiteral("Program_Change_Info"),
         {Upto(300, kPlain), QStringLiteral("Revision Reason (program screen)")}},
        {QStringLiteral("Program_Category_Class"),
         {QStringLiteral("a class other than (None), or a category chosen in PAD Details"), {}}},
        {QStringLiteral("Program_Specific_Category"),
         {OneOfChoices("Program_Specific_Category", true), {}}},
        {QStringLiteral("Program_System_Requirements"),
         {Upto(100, kPlain),
          GeneralTab(QStringLiteral("Memory Req. (K), Size (Mb) and Environment (Text)"))}},
        {QStringLiteral("Keywords"), {Upto(250, kPlain), Section(&P::KEYW)}},
        {QStringLiteral("Char_Desc_45"), {Upto(45, kOneLine), {}}},
        {QStringLiteral("Char_Desc_80"), {Upto(80, kOneLine), {}}},
        {QStringLiteral("Char_Desc_250"), {Upto(250, kOneLine), {}}},
        {QStringLiteral("Char_Desc_450"), {Upto(450, kOneLine), {}}},
        {QStringLiteral("Char_Desc_2000"), {Upto(2000, "characters, no <"), {}}},
        {QStringLiteral("Application_Info_URL"), {kHttp, {}}},
        {QStringLiteral("Application_Order_URL"),
         {Optional(QStringLiteral("an address that begins with http:// or https://")), {}}},
        {QStringLiteral("Application_Screenshot_URL"),
         {QStringLiteral("an address that begins with http:// and ends with .gif, .jpg or .png"),
          {}}},
        {QStringLiteral("Application_Icon_URL"),
         {QStringLiteral("an address that begins with http:// and ends with .gif, .jpg or .png"),
          {}}},
        {QStringLiteral("Application_XML_File_URL"),
         {QStringLiteral(
              "an address that begins with http:// and ends with .xml, .cgi, .php or .asp"),
          {}}},
        {QStringLiteral("Primary_Download_URL"), {kDownload, {}}},
        {QStringLiteral("Secondary_Download_URL"), {Optional(kDownload), {}}},
        {QStringLiteral("Additional_Download_URL_1"), {Optional(kDownload), {}}},
        {QStringLiteral("Additional_Download_URL_2"), {Optional(kDownload), {}}},
        {QStringLiteral("Distribution_Permissions"),
         {Upto(2000, "characters, no <"), Section(&P::PERM)}},
        {QStringLiteral("EULA"), {Upto(20000, "characters, no <"), {}}},
    };
    // Runs after the table is made because it replaces sources: an element with a PAD Details
    // field points to that window even if the table gave it another place. The [] operator also
    // adds an element the table does not list, with its source set and its need empty.
    for (const PadDetailField& f : PadDetailFields())
        t[f.element].source = f.label + QStringLiteral(" (PAD Details)");
    return t;
}

} // namespace

PadElementWords WordsFor(const QString& element)
{
    // The static is built on the first call and only read afterwards, so later calls cost one
    // lookup. The returned words are a copy the caller may change.
    static const QHash<QString, PadElementWords> table = Table();
    return table.value(element, {element, element});
}

// The places are the same words every time; every PAD verdict asks for
// them, so each is made once.
QString ShortDescriptionSource()
{
    // SHORTDESC and MEDDESC are text fields, named by their caption on the General tab; FIDDIZ and
    // LONG are line sections, named by their tab.
    static const QString source = Program(&ProgramRecord::SHORTDESC);
    return source;
}

QString MediumDescriptionSource()
{
    static const QString source = Program(&ProgramRecord::MEDDESC);
    return source;
}

QString FileIdDizSource()
{
    static const QString source = Section(&ProgramRecord::FIDDIZ);
    return source;
}

QString LongDescriptionSource()
{
    static const QString source = Section(&ProgramRecord::LONG);
    return source;
}

QString ClassSource()
{
    // This caption and the Environment one below are typed out rather than looked up, so they have
    // to be kept the same as the labels on the screen.
    static const QString source = GeneralTab(QStringLiteral("Class 1"));
    return source;
}

QString EnvironmentSource()
{
    static const QString source = GeneralTab(QStringLiteral("Environment"));
    return source;
}
