#include "classes/classtable.h"
#include "exports/pad.h"
#include "exports/padcategories.h"
#include "exports/padfacts.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"
#include "namevalue/valueforms.h"
#include "recordingmessenger.h"

#include <QtTest>
#include <QXmlStreamReader>

#include <functional>

namespace {

ClassTable Classes()
{
    ClassTable classes;
    qint16 count = 0;
    RecordingMessenger m;
    classes.BuildClasses(1, count, m);
    return classes;
}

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

void SetLines(LineSection& section, const QStringList& lines)
{
    section.Reset();
    for (qsizetype i = 0; i < lines.size(); ++i)
        section.lines[i] = lines.at(i);
    section.count = static_cast<qint16>(lines.size());
}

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
    p.SIZE1 = 350;
    p.TEXTENV = FixedWidth("DOS 3.3+", 15);
    p.ENVDOS = kTrue;
    p.ENVWIN = kTrue;
    p.ENVWIN95 = kTrue;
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

// Every element without elements inside, by its path, in the order they
// come; a parse error or an attribute is listed under "error".
QList<QPair<QString, QString>> Elements(const QByteArray& xml)
{
    QList<QPair<QString, QString>> elements;
    QXmlStreamReader reader(xml);
    QStringList path;
    QString text;
    bool leaf = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (!reader.attributes().isEmpty())
                elements.append({QStringLiteral("error"), QStringLiteral("attribute")});
            path.append(reader.name().toString());
            text.clear();
            leaf = true;
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (leaf)
                elements.append({path.join(u'/'), text});
            path.removeLast();
            leaf = false;
        }
    }
    if (reader.hasError())
        elements.append({QStringLiteral("error"), reader.errorString()});
    return elements;
}

QStringList Problems(const ExportResult& result)
{
    QStringList lines;
    for (const ExportProblem& p : result.problems)
        lines.append(ProblemLine(p));
    return lines;
}

} // namespace

class TestPad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullSampleReadsBackElementByElement()
    {
        const ExportResult result = ExportPad(Author(), Program(), Classes());
        QVERIFY(result.Writable(false));
        QVERIFY(result.bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

        QHash<QString, QString> values;
        QStringList leaves;
        for (const auto& [path, text] : Elements(result.bytes)) {
            values[path] = text;
            leaves.append(path);
        }
        // Every element of the format but the signature, in the table's order.
        QStringList expectedOrder;
        for (const PadElement& e : PadElements()) {
            if (e.rule != PadElement::Rule::NotWritten)
                expectedOrder.append(e.path);
        }
        QCOMPARE(leaves, expectedOrder);

        const QList<QPair<QString, QString>> expected = {
            {"MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION", "3.11"},
            {"Company_Info/Company_Name", "Lee Software"},
            {"Company_Info/Address_1", "12 Harbour Road"},
            {"Company_Info/Address_2", "Suite 4"},
            {"Company_Info/City_Town", "Springfield"},
            {"Company_Info/State_Province", "IL"},
            {"Company_Info/Zip_Postal_Code", "62701"},
            {"Company_Info/Country", "USA"},
            {"Company_Info/Company_WebSite_URL", "http://www.lee-software.example/"},
            {"Company_Info/Contact_Info/Author_First_Name", "Ann"},
            {"Company_Info/Contact_Info/Author_Last_Name", "Lee"},
            {"Company_Info/Contact_Info/Author_Email", "ann@lee-software.example"},
            {"Company_Info/Contact_Info/Contact_Email", "ann@lee-software.example"},
            {"Company_Info/Support_Info/Support_Email", "ann@lee-software.example"},
            {"Company_Info/Support_Info/General_Phone", "217 555 0142"},
            {"Company_Info/Support_Info/Fax_Phone", "217 555 0143"},
            {"Program_Info/Program_Name", "ADDRBOOK"},
            {"Program_Info/Program_Version", "2.1"},
            {"Program_Info/Program_Release_Month", "08"},
            {"Program_Info/Program_Release_Day", "30"},
            {"Program_Info/Program_Release_Year", "1996"},
            {"Program_Info/Program_Release_Status", "Major Update"},
            {"Program_Info/Program_OS_Support", "MS-DOS,WinOther"},
            {"Program_Info/Program_Type", ""},
            {"Program_Info/File_Info/File_Size_Bytes", "358400"},
            {"Program_Info/File_Info/File_Size_K", "350"},
            {"Program_Info/File_Info/File_Size_MB", "0.34"},
            {"Program_Info/Program_Change_Info", "Version 2.1"},
            {"Program_Info/Program_Category_Class", "Business::Accounting & Finance"},
            {"Program_Info/Program_System_Requirements", "640K memory, 1.5MB hard disk, DOS 3.3+"},
            {"Program_Descriptions/English/Keywords", "address, phone, dialer"},
            {"Program_Descriptions/English/Char_Desc_45", "Address book"},
            {"Program_Descriptions/English/Char_Desc_80", "Address book with phone dialer"},
            {"Program_Descriptions/English/Char_Desc_250",
             "ADDRBOOK 2.1 - address book and dialer."},
            {"Program_Descriptions/English/Char_Desc_450",
             "ADDRBOOK 2.1 - address book and dialer."},
            // XML readers turn the CR LF between the lines into LF.
            {"Program_Descriptions/English/Char_Desc_2000",
             "The long description,\n\nin two paragraphs."},
            {"Web_Info/Download_URLs/Primary_Download_URL", ""},
            {"Permissions/Distribution_Permissions", "Free to share\nunchanged."},
        };
        for (const auto& [path, text] : expected)
            QCOMPARE(values.value("XML_DIZ_INFO/" + path, "<missing>"), text);
        QVERIFY(result.bytes.contains("The long description,\r\n\r\nin two paragraphs."));

        QCOMPARE(Problems(result), (QStringList{
                                       "W: pad-element-empty Program_Type",
                                       "W: pad-element-empty Program_Install_Support",
                                       "W: pad-element-empty Program_Language",
                                       "W: pad-element-empty Has_Expire_Info",
                                       "W: pad-element-empty Application_Info_URL",
                                       "W: pad-element-empty Application_Screenshot_URL",
                                       "W: pad-element-empty Application_Icon_URL",
                                       "W: pad-element-empty Application_XML_File_URL",
                                       "W: pad-element-empty Primary_Download_URL",
                                   }));
    }

    void limits_data()
    {
        using Change = std::function<void(AuthorRecord&, ProgramRecord&)>;
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<bool>("written");
        auto row = [](const char* name, Change change, const QStringList& problems,
                      bool written = true) {
            QTest::newRow(name) << change << problems << written;
        };
        row("company from the name when there is none",
            [](AuthorRecord& a, ProgramRecord&) {
                a.COMPANY = FixedWidth("", 30);
                a.FIRSTNAME = FixedWidth("A", 20);
            },
            {"E: pad-value-invalid Author_First_Name is 1 characters, 2 to 30 fit",
             "E: pad-value-invalid Contact_First_Name is 1 characters, 2 to 30 fit"});
        row("https web site",
            [](AuthorRecord& a, ProgramRecord&) { a.URL = FixedWidth("https://lee.example/", 80); },
            {"W: pad-https-url Company_WebSite_URL \"https://lee.example/\" is https; PAD 3.11 "
             "takes http:// only"});
        row("web site that is no URL",
            [](AuthorRecord& a, ProgramRecord&) { a.URL = FixedWidth("www.lee.example", 80); },
            {"E: pad-value-invalid Company_WebSite_URL \"www.lee.example\" does not match "
             "^http:\\/\\/.{2,120}\\Z"});
        row("no e-mail", [](AuthorRecord& a, ProgramRecord&) { a.EMAIL = FixedWidth("", 50); },
            {"E: pad-value-invalid Author_Email is empty; PAD needs a value: "
             "^.{2,30}\\@.{2,63}\\..{2,20}\\Z",
             "E: pad-value-invalid Contact_Email is empty; PAD needs a value: "
             "^.{2,30}\\@.{2,63}\\..{2,20}\\Z",
             "E: pad-value-invalid Sales_Email is empty; PAD needs a value: "
             "^.{2,30}\\@.{2,63}\\..{2,20}\\Z",
             "E: pad-value-invalid Support_Email is empty; PAD needs a value: "
             "^.{2,30}\\@.{2,63}\\..{2,20}\\Z",
             "E: pad-value-invalid General_Email is empty; PAD needs a value: "
             "^.{2,30}\\@.{2,63}\\..{2,20}\\Z"});
        row("city of one letter",
            [](AuthorRecord& a, ProgramRecord&) { a.CITY = FixedWidth("X", 20); },
            {"E: pad-value-invalid City_Town is 1 characters, 2 to 40 fit"});
        row("address with a character PAD refuses",
            [](AuthorRecord& a, ProgramRecord&) { a.ADDRESS1 = FixedWidth("12 Road; back", 30); },
            {"E: pad-value-invalid Address_1 holds \";\" (U+003B), which PAD does not take there: "
             "^[a-zA-Z0-9\\xbc-\\xff .\\-,#\\/\\x27]{0,40}\\Z"});
        row("phone with letters",
            [](AuthorRecord& a, ProgramRecord&) { a.TELEPHONE = FixedWidth("call me", 20); },
            {"E: pad-value-invalid Sales_Phone \"call me\" does not match "
             "^\\+{0,2}(([0-9#*()-\\/_] *){7,40})?\\Z",
             "E: pad-value-invalid Support_Phone \"call me\" does not match "
             "^\\+{0,2}(([0-9#*()-\\/_] *){7,40})?\\Z",
             "E: pad-value-invalid General_Phone \"call me\" does not match "
             "^\\+{0,2}(([0-9#*()-\\/_] *){7,40})?\\Z"});
        row("version with a blank",
            [](AuthorRecord&, ProgramRecord& p) { p.VERSION = FixedWidth("2.1 beta", 10); },
            {"E: pad-value-invalid Program_Version holds \" \" (U+0020), which PAD does not take "
             "there: ^[a-zA-Z0-9_.\\-]{1,15}\\Z"});
        row("no release date", [](AuthorRecord&, ProgramRecord& p) { p.CURDATE = NoDate(); },
            {"E: pad-value-invalid Program_Release_Month is empty; PAD needs a value: "
             "^(0[1-9]|1[0-2])\\Z",
             "E: pad-value-invalid Program_Release_Day is empty; PAD needs a value: "
             "^(0[1-9]|[12][0-9]|3[01])\\Z",
             "E: pad-value-invalid Program_Release_Year is empty; PAD needs a value: "
             "^(19|20|21)[0-9]{2}\\Z"});
        row("add is a new release", [](AuthorRecord&, ProgramRecord& p) { p.MAINTTYPE = "A"; }, {});
        row("no class", [](AuthorRecord&, ProgramRecord& p) { p.CLASS1 = 0; },
            {"E: pad-value-invalid Program_Category_Class is empty; PAD needs a value: one of the "
             "values in categories.txt (exactly one)"});
        row("no environment",
            [](AuthorRecord&, ProgramRecord& p) { p.ENVDOS = p.ENVWIN = p.ENVWIN95 = kFalse; },
            {"E: pad-value-invalid Program_OS_Support is empty; PAD needs a value: one of the "
             "values in os-support.txt (several, separated by commas)"});
        row("no size", [](AuthorRecord&, ProgramRecord& p) { p.SIZE1 = 0; },
            {"E: pad-value-invalid File_Size_Bytes is 1 characters, 3 to 16 fit"});
        row("six full file id lines are too many for 250",
            [](AuthorRecord&, ProgramRecord& p) {
                SetLines(p.FIDDIZ, QStringList(6, QString(45, u'x')));
            },
            {"E: pad-value-invalid Char_Desc_250 is 275 characters, 250 fit"});
        row("ten are too many for 450 as well",
            [](AuthorRecord&, ProgramRecord& p) {
                SetLines(p.FIDDIZ, QStringList(10, QString(45, u'x')));
            },
            {"E: pad-value-invalid Char_Desc_250 is 459 characters, 250 fit",
             "E: pad-value-invalid Char_Desc_450 is 459 characters, 450 fit"});
        row("a < in the long description",
            [](AuthorRecord&, ProgramRecord& p) { SetLines(p.LONG, {"a <b> c"}); },
            {"E: pad-value-invalid Char_Desc_2000 holds \"<\" (U+003C), which PAD does not take "
             "there: ^[^<]{0,2000}\\Z"});
        row("a tab in the short description",
            [](AuthorRecord&, ProgramRecord& p) { p.SHORTDESC = FixedWidth("a\tb", 20); },
            {"E: pad-value-invalid Char_Desc_45 holds U+0009, which PAD does not take there: "
             "^[^<\\x09\\x0a\\x0d]{0,45}\\Z"});
        row(
            "a control character XML cannot hold",
            [](AuthorRecord&, ProgramRecord& p) { p.MEDDESC = FixedWidth("bell \x07", 40); },
            {"E: pad-character Char_Desc_80 holds U+0007, which XML cannot hold"}, false);
        row(
            "a deleted program", [](AuthorRecord&, ProgramRecord& p) { p.MAINTTYPE = "D"; },
            {"E: pad-deleted the revision type is Delete; PAD describes programs on offer only"},
            false);
    }
    void limits()
    {
        using Change = std::function<void(AuthorRecord&, ProgramRecord&)>;
        QFETCH(Change, change);
        QFETCH(QStringList, problems);
        QFETCH(bool, written);
        AuthorRecord author = Author();
        ProgramRecord program = Program();
        change(author, program);
        const ExportResult result = ExportPad(author, program, Classes());
        QStringList found;
        for (const QString& line : Problems(result)) {
            if (!line.startsWith("W: pad-element-empty"))
                found.append(line);
        }
        QCOMPARE(found, problems);
        QCOMPARE(!result.bytes.isEmpty(), written);
        if (!written)
            return;
        for (const auto& [path, text] : Elements(result.bytes))
            QVERIFY2(path != "error", qPrintable(text));
    }

    void everyClassHasACategoryOfTheList()
    {
        const QStringList& classes = LevelOneClasses();
        QCOMPARE(classes.size(), 87);
        QCOMPARE(PadCategoryForClass("0"), QString());
        for (qsizetype i = 1; i < classes.size(); ++i) {
            const QString code = classes.at(i).left(4).trimmed();
            QVERIFY2(PadCategories().contains(PadCategoryForClass(code)),
                     qPrintable(classes.at(i)));
        }
    }

    void factsAreTheFormatsTables()
    {
        QCOMPARE(PadElements().size(), 69);
        QCOMPARE(PadElements().first().path,
                 "XML_DIZ_INFO/MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION");
        QCOMPARE(PadCategories().size(), 155);
        QCOMPARE(PadOperatingSystems().size(), 38);
        // \Z is the end of the value, not a place before a last line break.
        QVERIFY(!FindPadElement("Program_Version")->Accepts("2.1\n"));
        QVERIFY(FindPadElement("Program_Version")->Accepts("2.1"));
        QVERIFY(FindPadElement("Program_OS_Support")->Accepts("MS-DOS, WinXP"));
        QVERIFY(!FindPadElement("Program_OS_Support")->Accepts("MS-DOS,Amiga"));
    }
};

QTEST_GUILESS_MAIN(TestPad)
#include "test_pad.moc"
