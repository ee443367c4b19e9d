/*
 * Checks the PAD export from records and details in memory to the XML bytes that come out. The
 * helper functions build an author, a program, a class table and a filled details document that
 * together export without a problem, and most export tests change one thing in them and compare
 * the problem lines and the leaf values. The written bytes are also judged by the padcheck
 * functions, so the exporter is not the only judge of its own output. The remaining tests cover
 * text fitting, reading another tool's file, refusing bad files and the fact tables. Each test
 * builds its own data, so the order of the tests does not matter.
 */
#include "classes/classtable.h"
#include "exports/pad.h"
#include "exports/padcategories.h"
#include "exports/padfacts.h"
#include "exports/padtext.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"
#include "namevalue/valueforms.h"
#include "padvalidator.h"
#include "recordingmessenger.h"

#include <QtTest>

#include <functional>

namespace {

// The count and the messages from BuildClasses are dropped here; only the filled table is
// returned. Each call builds a new table, so nothing is shared between two exports.
ClassTable Classes()
{
    ClassTable classes;
    qint16 count = 0;
    RecordingMessenger m;
    classes.BuildClasses(1, count, m);
    return classes;
}

// These values must stay acceptable to PAD: the first test expects no problem at all, and each row
// of the broken values expects only the problem that its own change causes. A value that draws
// even a warning would break nearly all of them.
AuthorRecord Author()
{
    AuthorRecord a;
    a.FIRSTNAME = FixedWidth("Ann", 20);
    a.LASTNAME = FixedWidth("Lee", 20);
    a.COMPANY = FixedWidth("Lee Software", 30);
    a.ADDRESS1 = FixedWidth("12 Harbour Road", 30);
    a.ADDRESS2 = FixedWidth("Suite 4", 30);
    a.CITY = FixedWidth("Springfield", 20);
    a.STATE = "IL";
    a.ZIP = FixedWidth("62701", 15);
    a.COUNTRY = FixedWidth("USA", 20);
    a.TELEPHONE = FixedWidth("217 555 0142", 20);
    a.FAX = FixedWidth("217 555 0143", 20);
    a.EMAIL = FixedWidth("ann@lee-software.example", 50);
    a.URL = FixedWidth("http://www.lee-software.example/", 80);
    return a;
}

// The index is not checked against the section, so the list must not be longer than the section
// has room for. The longest list used here is 28 lines, for the long description.
void SetLines(LineSection& section, const QStringList& lines)
{
    // Without the reset, lines of an earlier, longer text could stay behind the new ones when a
    // test fills the same section again.
    section.Reset();
    for (qsizetype i = 0; i < lines.size(); ++i)
        section.lines[i] = lines.at(i);
    // The number of lines is kept apart from the lines themselves, so it has to be set along with
    // them. Blank lines count too: the long description in Program() has three lines, the middle
    // one empty.
    section.count = static_cast<qint16>(lines.size());
}

// Several expected values are derived from these fields, so a change here must be carried into the
// tests. The name ADDRBOOK, for example, comes back in the warning about a missing full name, and
// the three ticked environments come back as "MS-DOS,WinOther".
ProgramRecord Program()
{
    ProgramRecord p;
    p.PROGRAM = "ADDRBOOK";
    p.MAINTTYPE = "U";
    p.MAINTCOMMENT = FixedWidth("Version 2.1", 20);
    p.SHORTDESC = FixedWidth("Address book", 20);
    p.MEDDESC = FixedWidth("Address book with phone dialer", 40);
    p.VERSION = FixedWidth("2.1", 10);
    p.CURDATE = QDate(1996, 8, 30);
    // Counted in K: the export writes 350 * 1024 = 358400 bytes, and 350 / 1024 = 0.34 MB.
    p.SIZE1 = 350;
    p.TEXTENV = FixedWidth("DOS 3.3+", 15);
    p.ENVDOS = kTrue;
    p.ENVWIN = kTrue;
    p.ENVWIN95 = kTrue;
    // This is a position in the class table, not the class code: 1 stands for code 200, and 0
    // means that no class is chosen.
    p.CLASS1 = 1; // 200 Accounting/Financial
    p.MEMSIZE = 640;
    p.HDREQ = kTrue;
    p.HDSIZE = 1.5;
    SetLines(p.FIDDIZ, {"ADDRBOOK 2.1 - address book", "and dialer."});
    SetLines(p.LONG, {"The long description,", "", "in two paragraphs."});
    SetLines(p.KEYW, {"address, phone,", "dialer"});
    SetLines(p.PERM, {"Free to share", "unchanged."});
    return p;
}

// The slash at the end belongs to the prefix. Values() cuts off exactly this length, which leaves
// "Program_Info/..." with no slash in front.
const QString kBase = QStringLiteral("XML_DIZ_INFO/");

// Every PAD Details fact filled, as the window writes them.
PadDocument Details()
{
    // Program_Category_Class and Program_OS_Support are left out on purpose of the checks: without
    // them the export takes both from the program record. A test that sets one of them gets a
    // pad-details-chosen warning, or an error if the value is not on the list.
    const QList<QPair<const char*, const char*>> facts = {
        {"Program_Info/Program_Name", "Address Book Deluxe"},
        {"Program_Info/Program_Cost_Dollars", "19.95"},
        {"Program_Info/Program_Cost_Other_Code", "EUR"},
        {"Program_Info/Program_Cost_Other", "18.50"},
        {"Program_Info/Program_Type", "Shareware"},
        {"Program_Info/Program_Install_Support", "Install and Uninstall"},
        {"Program_Info/Program_Language", "English,German"},
        {"Program_Info/Expire_Info/Has_Expire_Info", "Y"},
        {"Program_Info/Expire_Info/Expire_Count", "30"},
        {"Program_Info/Expire_Info/Expire_Based_On", "Days"},
        {"Program_Info/Expire_Info/Expire_Other_Info", "A reminder after 30 days"},
        {"Program_Info/Expire_Info/Expire_Month", "12"},
        {"Program_Info/Expire_Info/Expire_Day", "31"},
        {"Program_Info/Expire_Info/Expire_Year", "2027"},
        {"Program_Info/Program_Specific_Category", "Business"},
        {"Web_Info/Application_URLs/Application_Info_URL", "http://lee.example/addrbook.html"},
        {"Web_Info/Application_URLs/Application_Order_URL", "https://lee.example/order.html"},
        {"Web_Info/Application_URLs/Application_Screenshot_URL", "http://lee.example/shot.png"},
        {"Web_Info/Application_URLs/Application_Icon_URL", "http://lee.example/icon.gif"},
        {"Web_Info/Application_URLs/Application_XML_File_URL", "http://lee.example/addrbook.xml"},
        {"Web_Info/Download_URLs/Primary_Download_URL", "http://lee.example/addrbk21.zip"},
        {"Web_Info/Download_URLs/Secondary_Download_URL", "ftp://ftp.lee.example/addrbk21.zip"},
        {"Web_Info/Download_URLs/Additional_Download_URL_1", "http://m1.example/addrbk21.zip"},
        {"Web_Info/Download_URLs/Additional_Download_URL_2", "http://m2.example/addrbk21.exe"},
        {"Permissions/EULA", "Use it for 30 days.\nThen register."},
    };
    PadDocument details;
    for (const auto& [path, value] : facts)
        details.SetValue(kBase + QString::fromLatin1(path), QString::fromUtf8(value));
    return details;
}

// The leaf elements by their paths below XML_DIZ_INFO.
QHash<QString, QString> Values(const QByteArray& xml)
{
    // A hash forgets the order of the elements and keeps the last text if a path occurs twice. A
    // test that cares about order must go through padcheck::Leaves itself.
    QHash<QString, QString> values;
    for (const auto& [path, text] : padcheck::Leaves(xml))
        values[path.mid(kBase.size())] = text;
    return values;
}

// Each line holds the severity letter, the problem code and the message, in the order the export
// reported them. Comparing whole lists therefore also catches an extra, a missing or a repeated
// problem.
QStringList Problems(const ExportResult& result)
{
    QStringList lines;
    for (const ExportProblem& p : result.problems)
        lines.append(ProblemLine(p));
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test: it fills
// the table of rows for the slot of the same name, which then runs once for each row.
class TestPad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullyFilledFileIsValidElementByElement()
    {
        const ExportResult result = ExportPad(Author(), Program(), Classes(), Details());
        // The list holds warnings as well as errors, so an empty one means that the export had
        // nothing at all to say. It is compared first, because its text explains a later failure
        // best.
        QCOMPARE(Problems(result), QStringList());
        QVERIFY(result.bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // One line-end form throughout: LF, between elements and inside values.
        QVERIFY(!result.bytes.contains('\r'));
        // A second opinion on the same bytes: the validator reads the finished XML, not the
        // records it was made from.
        QCOMPARE(padcheck::Failures(result.bytes), QStringList());

        const QHash<QString, QString> values = Values(result.bytes);
        // The lines of a section are joined in two ways. File_id.Diz and the keywords become one
        // line with blanks between, so "address, phone," and "dialer" give "address, phone,
        // dialer". The long description and the permissions keep their line breaks, the empty line
        // included. The joined File_id.Diz has 39 characters, so it fits Char_Desc_250 and
        // Char_Desc_450 alike and both hold the same text.
        const QList<QPair<QString, QString>> expected = {
            {"Company_Info/Company_Name", "Lee Software"},
            {"Company_Info/City_Town", "Springfield"},
            {"Company_Info/Contact_Info/Author_First_Name", "Ann"},
            {"Company_Info/Support_Info/Sales_Email", "ann@lee-software.example"},
            {"Company_Info/Support_Info/Fax_Phone", "217 555 0143"},
            {"Program_Info/Program_Name", "Address Book Deluxe"},
            {"Program_Info/Program_Version", "2.1"},
            {"Program_Info/Program_Release_Month", "08"},
            {"Program_Info/Program_Release_Year", "1996"},
            {"Program_Info/Program_Release_Status", "Major Update"},
            {"Program_Info/Program_Type", "Shareware"},
            {"Program_Info/Program_Language", "English,German"},
            {"Program_Info/Program_OS_Support", "MS-DOS,WinOther"},
            {"Program_Info/File_Info/File_Size_Bytes", "358400"},
            {"Program_Info/File_Info/File_Size_MB", "0.34"},
            {"Program_Info/Program_Category_Class", "Business::Accounting & Finance"},
            {"Program_Info/Program_System_Requirements", "640K memory, 1.5MB hard disk, DOS 3.3+"},
            {"Program_Descriptions/English/Keywords", "address, phone, dialer"},
            {"Program_Descriptions/English/Char_Desc_45", "Address book"},
            {"Program_Descriptions/English/Char_Desc_80", "Address book with phone dialer"},
            {"Program_Descriptions/English/Char_Desc_250",
             "ADDRBOOK 2.1 - address book and dialer."},
            {"Program_Descriptions/English/Char_Desc_450",
             "ADDRBOOK 2.1 - address book and dialer."},
            {"Program_Descriptions/English/Char_Desc_2000",
             "The long description,\n\nin two paragraphs."},
            {"Web_Info/Download_URLs/Primary_Download_URL", "http://lee.example/addrbk21.zip"},
            {"Permissions/Distribution_Permissions", "Free to share\nunchanged."},
            {"Permissions/EULA", "Use it for 30 days.\nThen register."},
        };
        // The default text keeps an element that is absent apart from one that is there but empty.
        for (const auto& [path, text] : expected)
            QCOMPARE(values.value(path, "<missing>"), text);
    }

    // Each row is a change to good data, the exact problem lines it must cause, and whether bytes
    // are still written. The messages are compared word for word, so a new wording in the export
    // or a renamed box on a screen has to be followed here.
    void brokenValuesAreRefusedNamingTheBox_data()
    {
        using Change = std::function<void(AuthorRecord&, ProgramRecord&, PadDocument&)>;
        // QFETCH needs the very type that the column was declared with, so the alias in the test
        // function must name the same std::function as this one.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<bool>("written");
        // Written is true unless a row says otherwise, because even an error normally leaves a
        // file. Only the last two rows expect no bytes.
        auto row = [](const char* name, Change change, const QStringList& problems,
                      bool written = true) {
            QTest::newRow(name) << change << problems << written;
        };
        // The returned function runs long after this one has ended, so it must capture by copy.
        // What it copies are pointers to string literals, which live as long as the program.
        auto detail = [](const char* path, const char* value) {
            return [=](AuthorRecord&, ProgramRecord&, PadDocument& d) {
                d.SetValue(kBase + QString::fromLatin1(path), QString::fromUtf8(value));
            };
        };
        row("no city",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) { a.CITY = FixedWidth("", 20); },
            {"E: pad-element-empty City (author screen) is empty; PAD needs 2 to 40 letters, "
             "digits, blanks or . , - # / '"});
        // A value that is too short is reported by its length, while an empty one has a problem
        // code of its own, as in the row before.
        row("city of one letter",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) { a.CITY = FixedWidth("X", 20); },
            {"E: pad-value-invalid City (author screen) is 1 character; PAD needs 2 to 40 "
             "letters, digits, blanks or . , - # / '"});
        row("address with a character PAD refuses",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) {
                // When a single character is at fault, the message names that character and its
                // code point instead of repeating the whole value.
                a.ADDRESS1 = FixedWidth("12 Road; back", 30);
            },
            {"E: pad-value-invalid Address 1 (author screen) holds \";\" (U+003B); PAD needs up "
             "to 40 letters, digits, blanks or . , - # / '"});
        row("company from a one-letter name",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) {
                // An empty company is no problem in itself, as the name takes its place. The one
                // error is about the first name, the box the user has to correct.
                a.COMPANY = FixedWidth("", 30);
                a.FIRSTNAME = FixedWidth("A", 20);
            },
            {"E: pad-value-invalid First Name (author screen) is 1 character; PAD needs 2 to 30 "
             "characters, no < or tab"});
        // Five elements come from the one e-mail box: said once.
        row("no e-mail",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) { a.EMAIL = FixedWidth("", 50); },
            {"E: pad-element-empty Internet EMail (author screen) is empty; PAD needs an e-mail "
             "address such as name@example.com"});
        row("phone with letters",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) {
                // "call me" has 7 characters, so it is long enough; it is the letters that are
                // refused. This rule is more than a set of characters, so the message quotes the
                // whole value.
                a.TELEPHONE = FixedWidth("call me", 20);
            },
            {"E: pad-value-invalid Telephone (author screen) is \"call me\"; PAD needs nothing, "
             "or 7 to 40 digits, blanks or # * ( ) - / _, with up to two + in front"});
        row("web site that is no URL",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) {
                a.URL = FixedWidth("www.lee.example", 80);
            },
            {"E: pad-value-invalid Web Page URL (author screen) is \"www.lee.example\"; PAD needs "
             "an address that begins with http://"});
        row("https web site",
            [](AuthorRecord& a, ProgramRecord&, PadDocument&) {
                a.URL = FixedWidth("https://lee.example/", 80);
            },
            {"W: pad-https-url Web Page URL (author screen) \"https://lee.example/\" is https; "
             "PAD 3.11 takes http:// only"});
        row("version with a blank",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) {
                // Eight characters are well within the limit of 15, so the blank alone causes the
                // error.
                p.VERSION = FixedWidth("2.1 beta", 10);
            },
            {"E: pad-value-invalid Program Version (program screen, General tab) holds \" \" "
             "(U+0020); PAD needs 1 to 15 letters, digits or . _ -"});
        row("no release date",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) { p.CURDATE = NoDate(); },
            {"E: pad-element-empty Cur. Release Date (program screen, General tab) is empty; PAD "
             "needs a date from 1900 to 2199"});
        // Position 0 is (None), which has no category. With none chosen in PAD Details either,
        // nothing is left to write.
        row("no class", [](AuthorRecord&, ProgramRecord& p, PadDocument&) { p.CLASS1 = 0; },
            {"E: pad-element-empty Class 1 (program screen, General tab) is empty; PAD needs a "
             "class other than (None), or a category chosen in PAD Details"});
        // The choice in PAD Details wins over the class, and the warning quotes both values so
        // that the user can see the difference.
        row("a category chosen in PAD Details",
            detail("Program_Info/Program_Category_Class", "Business::Databases & Tools"),
            {"W: pad-details-chosen Category (PAD Details) \"Business::Databases & Tools\" is "
             "written; Class 1 (program screen, General tab) gives \"Business::Accounting & "
             "Finance\""});
        // A value off the list gives this error alone, without the warning that it differs from
        // the class.
        row("a category PAD does not list",
            detail("Program_Info/Program_Category_Class", "Business::Nothing"),
            {"E: pad-value-invalid Category (PAD Details) is \"Business::Nothing\"; PAD needs a "
             "class other than (None), or a category chosen in PAD Details"});
        row("operating systems chosen in PAD Details",
            detail("Program_Info/Program_OS_Support", "WinXP,Linux"),
            {"W: pad-details-chosen Operating systems (PAD Details) \"WinXP,Linux\" is written; "
             "Environment (program screen, General tab) gives \"MS-DOS,WinOther\""});
        row("no environment",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) {
                // Program() ticks just these three, so clearing them leaves no environment at all.
                p.ENVDOS = p.ENVWIN = p.ENVWIN95 = kFalse;
            },
            {"E: pad-element-empty Environment (program screen, General tab) is empty; PAD needs "
             "at least one environment ticked, or operating systems chosen in PAD Details"});
        // A size of zero counts as an empty box, not as a file of 0 bytes.
        row("no size", [](AuthorRecord&, ProgramRecord& p, PadDocument&) { p.SIZE1 = 0; },
            {"E: pad-element-empty Size(k) of File 1 (program screen, Zips/Screen tab) is empty; "
             "PAD needs the size of the program's file, at least 0.1 K"});
        row("a < in the long description",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) { SetLines(p.LONG, {"a <b> c"}); },
            {"E: pad-value-invalid Long Desc. (program screen, Long Desc. tab) holds \"<\" "
             "(U+003C); PAD needs up to 2000 characters, no <"});
        row("a tab in the short description",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) {
                // A tab has no visible form, so the message gives only its code point. XML can
                // hold a tab, which is why a file is still written here but not for the bell
                // character further down.
                p.SHORTDESC = FixedWidth("a\tb", 20);
            },
            {"E: pad-value-invalid Short Description (program screen, General tab) holds "
             "U+0009; PAD needs up to 45 characters, no <, tab or line break"});
        row("no program type", detail("Program_Info/Program_Type", ""),
            {"E: pad-element-empty Program type (PAD Details) is empty; PAD needs one of "
             "Shareware, Freeware, Adware, Demo, Commercial, Data Only"});
        // One unknown language is enough to refuse the list, even though English in front of it is
        // good.
        row("a language PAD does not list",
            detail("Program_Info/Program_Language", "English,Klingon"),
            {"E: pad-value-invalid Languages (PAD Details) is \"English,Klingon\"; PAD needs at "
             "least one language of the list"});
        row("a download that is no archive",
            detail("Web_Info/Download_URLs/Primary_Download_URL", "http://lee.example/a.html"),
            {"E: pad-value-invalid Download URL (PAD Details) is \"http://lee.example/a.html\"; "
             "PAD needs an address that begins with http:// or ftp:// and ends with the file's "
             "extension, such as .zip or .exe"});
        // A price has either no decimals or exactly two.
        row("a price with one decimal", detail("Program_Info/Program_Cost_Dollars", "19.9"),
            {"E: pad-value-invalid Price in US dollars (PAD Details) is \"19.9\"; PAD needs "
             "nothing, or a price such as 20 or 19.95"});
        row("no full name", detail("Program_Info/Program_Name", ""),
            {"W: pad-name-from-file Program name (PAD Details) is empty; the file name ADDRBOOK "
             "is written as the program's name"});
        row(
            "a control character XML cannot hold",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) {
                // XML 1.0 has no way to write U+0007, not even as a character reference. No
                // well-formed file could carry this text, so the result has no bytes at all.
                p.MEDDESC = FixedWidth("bell \x07", 40);
            },
            {"E: pad-character Medium Description (program screen, General tab) holds U+0007, "
             "which a PAD file cannot hold"},
            false);
        row(
            "a deleted program",
            [](AuthorRecord&, ProgramRecord& p, PadDocument&) { p.MAINTTYPE = "D"; },
            {"E: pad-deleted the Type of Revision is Delete; PAD describes programs on offer "
             "only"},
            false);
    }
    void brokenValuesAreRefusedNamingTheBox()
    {
        using Change = std::function<void(AuthorRecord&, ProgramRecord&, PadDocument&)>;
        QFETCH(Change, change);
        QFETCH(QStringList, problems);
        QFETCH(bool, written);
        // New copies for each row, so a change never reaches the next row. The change must be
        // applied before the export is called.
        AuthorRecord author = Author();
        ProgramRecord program = Program();
        PadDocument details = Details();
        change(author, program, details);
        const ExportResult result = ExportPad(author, program, Classes(), details);
        QCOMPARE(Problems(result), problems);
        QCOMPARE(!result.bytes.isEmpty(), written);
        // An error still leaves a well-formed file for --force to write, one
        // that the format's own tables find fault with too.
        if (written)
            QVERIFY(padcheck::Leaves(result.bytes).size() > 60);
        // Rows with warnings only, such as the https web site, are left out: for them the test
        // makes no claim about what the validator finds.
        if (written && problems.join(u' ').contains("E: "))
            QVERIFY(!padcheck::Failures(result.bytes).isEmpty());
    }

    void descriptionsFitTheirElements()
    {
        ProgramRecord program = Program();
        // Ten full File_id.Diz lines are 459 characters joined: more than 250
        // and 450, so both are cut at a word end.
        SetLines(program.FIDDIZ, QStringList(10, QString(45, u'x')));
        // 28 lines of 70 are 1,987 characters as an XML parser reads them.
        SetLines(program.LONG, QStringList(28, QString(70, u'y')));
        // Neither text has a blank inside a line, so a cut can fall only between lines. Five lines
        // make 5 * 45 + 4 = 229 characters and a sixth would make 275, over 250. Nine make 9 * 45
        // + 8 = 413 and the tenth would make 459, over 450. The long text is 28 * 70 + 27 = 1987,
        // under 2000, so it draws no warning.
        const ExportResult result = ExportPad(Author(), program, Classes(), Details());
        QCOMPARE(Problems(result),
                 (QStringList{"W: pad-text-cut Char_Desc_250 cut to 229 characters at a word end, "
                              "from File_id.Diz (program screen, File_id.Diz tab)",
                              "W: pad-text-cut Char_Desc_450 cut to 413 characters at a word end, "
                              "from File_id.Diz (program screen, File_id.Diz tab)"}));
        QCOMPARE(padcheck::Failures(result.bytes), QStringList());
        const QHash<QString, QString> values = Values(result.bytes);
        QCOMPARE(values.value("Program_Descriptions/English/Char_Desc_2000").size(), 1987);
        QCOMPARE(values.value("Program_Descriptions/English/Char_Desc_450").size(), 413);

        // A missing short description is made from the medium one, and an
        // empty File_id.Diz from the long description.
        program.SHORTDESC = FixedWidth("", 20);
        // The section must be really empty for the long description to step in; its two lines are
        // then joined with a blank, as File_id.Diz lines are.
        program.FIDDIZ.Reset();
        SetLines(program.LONG, {"Keeps addresses.", "Dials them."});
        const QHash<QString, QString> fallback =
            Values(ExportPad(Author(), program, Classes(), Details()).bytes);
        QCOMPARE(fallback.value("Program_Descriptions/English/Char_Desc_45"),
                 "Address book with phone dialer");
        QCOMPARE(fallback.value("Program_Descriptions/English/Char_Desc_250"),
                 "Keeps addresses. Dials them.");
    }

    void keywordsAreCutAfterAWholeKeyword()
    {
        ProgramRecord program = Program();
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines.append(QStringLiteral("keyword%1a, keyword%1b, keyword%1c, keyword%1d, "
                                        "keyword%1e,")
                             .arg(i));
        SetLines(program.KEYW, lines);
        const ExportResult result = ExportPad(Author(), program, Classes(), Details());
        // Each keyword has 9 characters and ", " stands between two, so 22 of them make 22 * 9 +
        // 21 * 2 = 240. One more would make 251, which is too long. Twenty come from the first
        // four lines, so the last two kept are keyword4a and keyword4b, with no comma left at the
        // end.
        QCOMPARE(Problems(result),
                 QStringList{"W: pad-text-cut Keywords cut to 240 characters at a keyword end, "
                             "from Keywords (program screen, Keywords tab)"});
        QVERIFY(Values(result.bytes)
                    .value("Program_Descriptions/English/Keywords")
                    .endsWith("keyword4b"));
    }

    // The rows show the order in which a cut is tried: at a sentence end, if enough text remains,
    // then at a word end, then in the middle of a word.
    void fitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("most");
        QTest::addColumn<QString>("fitted");
        QTest::addColumn<int>("cut");
        using C = FittedText::Cut;
        QTest::newRow("fits") << "fits" << 10 << "fits" << int(C::None);
        QTest::newRow("CR LF counts as one") << "a\r\nb" << 3 << "a\nb" << int(C::None);
        // The first sentence has 20 characters, more than half of 25, so the text may end there.
        QTest::newRow("a sentence end that keeps half")
            << "First sentence here. Second one." << 25 << "First sentence here."
            << int(C::Sentence);
        // "One." has only 4 of the 12 characters, less than half. The cut moves to the last word
        // end that fits: "One. Two" has 8, and with "three" it would be 14.
        QTest::newRow("a sentence end too early: a word end")
            << "One. Two three four." << 12 << "One. Two" << int(C::Word);
        QTest::newRow("no blank: cut hard") << "abcdefghij" << 4 << "abcd" << int(C::Hard);
        // The blank comes right after the limit, so "abcd" is a whole word and the cut counts as a
        // word end, not as a hard one.
        QTest::newRow("a word that ends at the limit")
            << "abcd efgh" << 4 << "abcd" << int(C::Word);
        // Each emoji takes two UTF-16 units but is one character, so this text counts 4 although
        // its QString size is 6.
        QTest::newRow("characters, not UTF-16 units")
            << QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80 b") << 4
            << QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80 b") << int(C::None);
    }
    void fitText()
    {
        QFETCH(QString, text);
        QFETCH(int, most);
        QFETCH(QString, fitted);
        QFETCH(int, cut);
        const FittedText result = FitText(text, most);
        QCOMPARE(result.text, fitted);
        QCOMPARE(int(result.cut), cut);
        // XmlLength counts as the limit does. The QString size would be wrong here: 6 against a
        // limit of 4 in the emoji row.
        QVERIFY(XmlLength(result.text) <= most);
    }

    void anotherToolsFileKeepsWhatCfmDoesNotOwn()
    {
        // This input has CR LF line ends, a comment before the root, a language other than
        // English, and an element with an attribute. The version differs from the one in
        // Program(), so the result shows which side won.
        const QByteArray theirs =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!-- made by another tool -->\r\n"
            "<XML_DIZ_INFO>\r\n"
            "  <Program_Info>\r\n"
            "    <Program_Name>Address Book Deluxe</Program_Name>\r\n"
            "    <Program_Version>0.9</Program_Version>\r\n"
            "    <Program_Type>Freeware</Program_Type>\r\n"
            "  </Program_Info>\r\n"
            "  <Program_Descriptions>\r\n"
            "    <German><Char_Desc_45>Adressbuch &amp; W\xc3\xa4hler</Char_Desc_45></German>\r\n"
            "  </Program_Descriptions>\r\n"
            "  <Affiliates note=\"kept\"><Affiliates_FORM>Y</Affiliates_FORM></Affiliates>\r\n"
            "</XML_DIZ_INFO>\r\n";
        PadDocument details;
        QString error;
        QVERIFY2(PadDocument::Parse(theirs, details, error), qPrintable(error));
        // The parsed document takes the place of Details(). The export fills in what comes from
        // the records and leaves the rest of the tree alone, so Program_Type stays Freeware while
        // 0.9 becomes 2.1.
        const ExportResult result = ExportPad(Author(), Program(), Classes(), details);
        const QHash<QString, QString> values = Values(result.bytes);
        QCOMPARE(values.value("Program_Info/Program_Type"), "Freeware");
        QCOMPARE(values.value("Program_Info/Program_Version"), "2.1"); // cfm's own
        QCOMPARE(values.value("Program_Descriptions/German/Char_Desc_45"),
                 QString::fromUtf8("Adressbuch & W\xc3\xa4hler"));
        QCOMPARE(values.value("Affiliates/Affiliates_FORM"), "Y");
        QVERIFY(result.bytes.contains("<!-- made by another tool -->"));
        QVERIFY(result.bytes.contains("<Affiliates note=\"kept\">"));
        // The other language stays after English, Affiliates after the rest.
        QStringList order;
        // The leaves are read in document order here, which Values() would lose.
        for (const auto& [path, text] : padcheck::Leaves(result.bytes))
            order.append(path);
        QVERIFY(order.indexOf("XML_DIZ_INFO/Program_Descriptions/English/Char_Desc_2000") <
                order.indexOf("XML_DIZ_INFO/Program_Descriptions/German/Char_Desc_45"));
        QCOMPARE(order.last(), "XML_DIZ_INFO/Affiliates/Affiliates_FORM");

        // Read again, the written file gives the same file.
        PadDocument again;
        QVERIFY(PadDocument::Parse(result.bytes, again, error));
        // The comparison is with the exported bytes, not with the other tool's file. Reading and
        // writing must leave a finished file unchanged to the last byte, or it would change each
        // time it is opened and saved.
        QCOMPARE(again.ToXml(), result.bytes);
    }

    // The reasons are only the beginning of the message; what follows in it may come from the XML
    // reader.
    void filesThatAreNoPadFileAreRefusedWithTheReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not XML") << QByteArray("<XML_DIZ_INFO><a></XML_DIZ_INFO>")
                                 << "it is not well-formed XML: line 1: ";
        QTest::newRow("another root")
            << QByteArray("<rss/>") << "it is not a PAD file: its root element is rss";
        QTest::newRow("empty") << QByteArray() << "it is not well-formed XML";
        // The expected reason is the depth, not the missing end tags, so reading has to stop at
        // the limit instead of going on to the end of the input.
        QTest::newRow("nested a million deep")
            << "<XML_DIZ_INFO>" + QByteArray("<a>").repeated(1000000)
            << "it is not well-formed XML: line 1: elements nested more than 64 deep";
    }
    void filesThatAreNoPadFileAreRefusedWithTheReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        PadDocument document;
        QString error;
        QVERIFY(!PadDocument::Parse(bytes, document, error));
        QVERIFY2(error.startsWith(reason), qPrintable(error));
    }

    void everyClassHasACategoryOfTheList()
    {
        const QStringList& classes = LevelOneClasses();
        QCOMPARE(classes.size(), 87);
        QCOMPARE(PadCategoryForClass("0"), QString());
        // The first entry is skipped because it is the one without a category, as the check on "0"
        // above shows. The other 86 must each lead to a category that the PAD list really
        // contains.
        for (qsizetype i = 1; i < classes.size(); ++i) {
            // The code stands at the start of the entry: "200 Accounting/Financial" gives "200 "
            // and, trimmed, "200".
            const QString code = classes.at(i).left(4).trimmed();
            QVERIFY2(PadCategories().contains(PadCategoryForClass(code)),
                     qPrintable(classes.at(i)));
        }
    }

    void factsAreTheFormatsTables()
    {
        // The counts guard against a lost or doubled entry. They have to be changed along with the
        // tables.
        QCOMPARE(PadElements().size(), 69);
        QCOMPARE(PadElements().first().path,
                 "XML_DIZ_INFO/MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION");
        QCOMPARE(PadCategories().size(), 155);
        QCOMPARE(PadOperatingSystems().size(), 38);
        // \Z is the end of the value, not a place before a last line break.
        QVERIFY(!FindPadElement("Program_Version")->Accepts("2.1\n"));
        QVERIFY(FindPadElement("Program_Version")->Accepts("2.1"));
        // A blank after the comma is allowed in a list, but one unknown name refuses the whole
        // value, as the next line shows.
        QVERIFY(FindPadElement("Program_OS_Support")->Accepts("MS-DOS, WinXP"));
        QVERIFY(!FindPadElement("Program_OS_Support")->Accepts("MS-DOS,Amiga"));
    }

    // An element whose expression is one character class with a length
    // judges most values without the expression; it must say what the
    // expression says, at the limits of the length and for every kind of
    // character.
    void classElementsJudgeAsTheirExpression_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("Address book");
        QTest::newRow("angle bracket") << QStringLiteral("a<b");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        // The literal is split because b is a hexadecimal digit: written in one piece, \x01b would
        // be read as the single character U+001B.
        QTest::newRow("control") << QStringLiteral("a\x01"
                                                   "b");
        // One character with the code 0, which is not the same as the empty string in the first
        // row.
        QTest::newRow("nul") << QString(QChar(0));
        QTest::newRow("latin-1") << QStringLiteral("Caf\u00e9 \u00bc \u00d7 \u00ff");
        // These lie just above U+00FF and far above it, the other side of the border from the row
        // before.
        QTest::newRow("past latin-1") << QStringLiteral("\u0100 \u20ac");
        QTest::newRow("surrogate pair") << QStringLiteral("a\U0001F600b");
        QTest::newRow("digits and dots") << QStringLiteral("2.10");
        QTest::newRow("LF") << QStringLiteral("a\nb");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb");
        QTest::newRow("lone CR") << QStringLiteral("a\rb");
        QTest::newRow("LF at the end") << QStringLiteral("ab\n");
        QTest::newRow("vertical tab, form feed, NEL") << QStringLiteral("a\x0b\x0c\u0085b");
    }
    void classElementsJudgeAsTheirExpression()
    {
        QFETCH(QString, value);
        // Finds the length limits at the end of an expression, such as {2,40}\Z. The four
        // backslashes become two in the pattern, which match the one real backslash before the Z.
        static const QRegularExpression limits(QStringLiteral("\\{(\\d+),(\\d+)\\}\\\\Z$"));
        int judgedByClass = 0;
        for (const PadElement& e : PadElements()) {
            if (e.rule != PadElement::Rule::Expression)
                continue;
            // Counts the elements that have the short way of judging. The check after the loop
            // fails if there are none, since the test would then compare the expression only with
            // itself.
            judgedByClass += e.oneClass ? 1 : 0;
            // The value itself, and made as long as the element's limits
            // and one past them.
            QStringList values{value};
            const QRegularExpressionMatch m = limits.match(e.expression);
            // With {2,40} the lengths tried are 1, 2, 40 and 41. An expression without such limits
            // captures nothing, so both numbers are 0 and only very short values are added.
            const int least = m.captured(1).toInt();
            const int most = m.captured(2).toInt();
            for (const int length : {least - 1, least, most, most + 1}) {
                // The guards keep out a length of -1, when the least is 0, and a division by zero
                // for the empty value. Otherwise the value is repeated past the length and cut
                // back: "a<b" for 40 is repeated 14 times to 42 characters. The cut may split a
                // surrogate pair, and both ways must agree on the lone half too.
                if (length >= 0 && !value.isEmpty())
                    values.append(value.repeated(length / value.size() + 1).left(length));
            }
            for (const QString& v : values)
                QVERIFY2(e.Accepts(v) == e.regex.match(v).hasMatch(),
                         qPrintable(e.name + QStringLiteral(": ") + v.left(40)));
        }
        QVERIFY(judgedByClass > 0);
    }
};

// The tests need no window, so they run without a display. The moc file is included below because
// the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestPad)
#include "test_pad.moc"
