/*
 * Runs the export and import commands inside the test process and checks exit codes, messages and
 * the bytes of the files left behind. Sample files go into temporary folders, RunExportCommand
 * turns them into JSON, and Import feeds JSON back into a folder, so most checks compare what went
 * in with what came out. In these tests code 0 is success, 1 wrong usage, 2 a file that cannot be
 * read or saved, and 3 a refused question or unfit JSON. The helpers ahead of the test class build
 * the expected JSON and vary single values of a full program file. Tests share only constant text
 * and make their own folders, so they can run in any order.
 */
#include "cli/importcommand.h"

#include "commandrun.h"
#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Runs one import with memory buffers in place of the three standard streams. The directory is the
// folder the import writes into; input stands for standard input and matters to the tests that
// pass "-" as the file name.
CommandRun Import(const QStringList& arguments, const QString& directory,
                  const QByteArray& input = {})
{
    // The buffers are opened before the call because a QBuffer can be read or written only while
    // open, and setData has to come before open.
    QBuffer in, out, err;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CommandRun run;
    run.code = RunImport(arguments, directory, in, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}

// The exact text expected for SampleAuthorFile, not merely equivalent JSON: sampleFilesExportWhole
// compares it byte for byte, so member order, the two-space indent and the final newline count.
// Dates are in ISO form and flags are true or false.
const QByteArray kAuthorJson = R"json({
  "LINK": 417,
  "UPDATEDATE": "1996-03-14",
  "UPDATEREASON": "New address",
  "FIRSTNAME": "Ann",
  "LASTNAME": "Lee",
  "COMPANY": "Lee Software",
  "ADDRESS1": "12 Harbour Road",
  "ADDRESS2": "Suite 4",
  "CITY": "Springfield",
  "STATE": "IL",
  "ZIP": "62701",
  "COUNTRY": "USA",
  "COUNTRYCODE": "U",
  "TELEPHONE": "217 555 0142",
  "FAX": "217 555 0143",
  "BBS": "217 555 0199",
  "CIS": "71234,567",
  "EMAIL": "ann@lee-software.example",
  "URL": "http://www.lee-software.example/",
  "ASP": true,
  "STAR": false,
  "ESC": true,
  "ORG4": false,
  "ORG5": false,
  "BESTAPPROVE": true,
  "APROVDATE": "1996-02-01",
  "APROVCOMT": "Best of 1995"
}
)json";

// Builds the exact export expected for SampleProgramFile. The single fields are literal text; the
// line sections are generated from the same helpers that describe the sample, so both stay in step
// when the sample changes.
QByteArray SampleProgramJson()
{
    // Values appear here without their padding: an empty ZIP3 is "" and class zero is "0", while
    // the import writes them back as eight blanks and as "   0".
    QByteArray json = R"json({
  "PLINK": 417,
  "CLASSLEVEL": 1,
  "PROGRAM": "ADDRBOOK",
  "MAINTTYPE": "U",
  "MAINTDATE": "1996-09-01",
  "MAINTCOMMENT": "Version 2.1",
  "SHORTDESC": "Address book",
  "MEDDESC": "Address book with phone dialer",
  "VERSION": "2.1",
  "ORIGDATE": "1994-05-02",
  "CURDATE": "1996-08-30",
  "ZIP1": "ADDRB21",
  "ZIP2": "ADDRBW21",
  "ZIP3": "",
  "ZIP4": "",
  "ZIP5": "",
  "ZIP6": "",
  "VEND1": "ALL",
  "VEND2": "ASP",
  "VEND3": "",
  "VEND4": "",
  "VEND5": "",
  "VEND6": "",
  "SCREEN": "ADDRSCR",
  "SIZE1": 350,
  "SIZE2": 412.5,
  "SIZE3": 0,
  "SIZE4": 0,
  "SIZE5": 0,
  "SIZE6": 0,
  "SSIZE": 80,
  "TEXTENV": "DOS 3.3+",
  "ENVDOS": true,
  "ENVWIN": true,
  "ENVWIN95": false,
  "ENVOS2": false,
  "ENVOTHER": false,
  "CLASS1": { "code": "200", "caption": "200 Accounting/Financial" },
  "CLASS2": { "code": "0", "caption": "0 (None)" },
  "CLASS3": { "code": "0", "caption": "0 (None)" },
  "CLASS4": { "code": "0", "caption": "0 (None)" },
  "MEMSIZE": 640,
  "HDREQ": true,
  "HDSIZE": 1.5,
  "FIDDIZ": [
)json";
    // The sections hold the sample's lines as they are, one string each.
    const QByteArrayList diz = SampleDizLines();
    // A comma follows every line but the last, since JSON allows no trailing comma. Lines are
    // inserted without escaping, so a sample line with a quote or a backslash would need escaping
    // here first.
    for (qsizetype i = 0; i < diz.size(); ++i)
        json += "    \"" + diz.at(i) + "\"" + (i + 1 < diz.size() ? ",\n" : "\n");
    json += "  ]";
    // The closing bracket of FIDDIZ has no newline after it. Each section therefore starts with
    // the comma and newline that end the one before, and the last section needs no special case.
    for (const char* section : kSampleSections) {
        json += ",\n  \"" + QByteArray(section) + "\": [\n";
        for (int i = 1; i <= kSampleSectionLines; ++i) {
            json += "    \"" + SampleSectionLine(section, i) + "\"" +
                    (i < kSampleSectionLines ? ",\n" : "\n");
        }
        json += "  ]";
    }
    return json + "\n}\n";
}

// The largest program file cfm writes: every single field filled, FIDDIZ1 to
// FIDDIZ10 and 150 lines in each of the six other sections, with quotes,
// commas, backslashes and windows-1252 letters in the values.
QByteArray LargestProgramFile()
{
    // Text must already have the padding and number format that the import writes, because the
    // round trip tests compare whole files. PROGRAM, for instance, is "BIGPROG" plus one blank,
    // while the file is named BIGPROG.qmb without it.
    QByteArray b = NvLine("PLINK", "417") + NvLine("CLASSLEVEL", "1") +
                   NvLine("PROGRAM", "BIGPROG ") + NvLine("MAINTTYPE", "M") +
                   NvLine("MAINTDATE", "12/31/1999") +
                   NvLine("MAINTCOMMENT", Pad("Fixes \"quotes\", too", 20)) +
                   NvLine("SHORTDESC", Pad("Caf\xe9 \\ planner", 20)) +
                   NvLine("MEDDESC", Pad("The medium description, forty wide", 40)) +
                   NvLine("VERSION", Pad("10.0b", 10)) + NvLine("ORIGDATE", "1/2/1990") +
                   NvLine("CURDATE", "1/1/1970");
    for (int i = 1; i <= 6; ++i)
        b += NvLine("ZIP" + QByteArray::number(i), Pad("BIGP" + QByteArray::number(i), 8));
    for (int i = 1; i <= 6; ++i)
        b += NvLine("VEND" + QByteArray::number(i), Pad("V" + QByteArray::number(i), 8));
    b += NvLine("SCREEN", "BIGSCR  ");
    // The first six go to SIZE1 to SIZE6 and the seventh to SSIZE. They cover fractions, a whole
    // number and an exponent: "1e+08" has to come back in that spelling, not as 100000000.
    const char* sizes[] = {"1234.5", "0.25", "7", "1e+08", "3.141593", "99999", "12"};
    for (int i = 0; i < 6; ++i)
        b += NvLine("SIZE" + QByteArray::number(i + 1), sizes[i]);
    b += NvLine("SSIZE", sizes[6]) + NvLine("TEXTENV", Pad("Win 3.1, DOS 5", 15));
    // ENVOS2 alone is false, so a mix-up between it and a neighbouring flag changes the bytes.
    for (const char* env : {"ENVDOS", "ENVWIN", "ENVWIN95", "ENVOS2", "ENVOTHER"})
        b += NvLine(env, QByteArray(env) == "ENVOS2" ? "F" : "T");
    // Class codes are right-aligned to four characters, so " 200" and "   0" check that the blanks
    // JSON drops are put back.
    b += NvLine("CLASS1", "9800") + NvLine("CLASS2", "3012") + NvLine("CLASS3", " 200") +
         NvLine("CLASS4", "   0") + NvLine("MEMSIZE", "4096") + NvLine("HDREQ", "F") +
         NvLine("HDSIZE", "0");
    for (int i = 1; i <= 10; ++i)
        b += NvLine("FIDDIZ" + QByteArray::number(i),
                    i == 5 ? QByteArray() : "File id line " + QByteArray::number(i) + ", \"45\"");
    for (const char* section : {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"}) {
        for (int i = 1; i <= 150; ++i)
            b += NvLine(section + QByteArray::number(i),
                        i % 7 == 0 ? QByteArray()
                                   : QByteArray(section) + " line " + QByteArray::number(i) +
                                         " \xab\xbb \\n \"q\", a, b \x80");
    }
    return b;
}

// The file with the value of the line named name replaced.
QByteArray WithValue(QByteArray file, const QByteArray& name, const QByteArray& value)
{
    // The name is matched with its quotes and the line break before it, so "INST1" finds neither
    // "VINST1" nor "INST10". The line must exist and must not be the first of the file, as that
    // one has no line break ahead of it.
    const QByteArray head = "\"" + name + "\",\"";
    const qsizetype start = file.indexOf("\r\n" + head) + 2 + head.size();
    // The value ends at a quote followed by a line break, so quotes and commas inside it do not
    // cut it short. For an empty value start and end are equal, and the replacement is simply
    // inserted.
    const qsizetype end = file.indexOf("\"\r\n", start);
    return file.replace(start, end - start, value);
}

// Every line of a section replaced by its line of lines.
QByteArray WithSection(QByteArray file, const QByteArray& section, const QList<QByteArray>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        file = WithValue(file, section + QByteArray::number(i + 1), lines.at(i));
    return file;
}

// n lines of width characters, each with blanks at both ends.
QList<QByteArray> FullLines(int n, int width)
{
    QList<QByteArray> lines;
    for (int i = 0; i < n; ++i) {
        // Two blanks in front and one behind leave width - 3 for the middle: for width 45 that is
        // 2 + 42 + 1.
        const QByteArray middle = "line " + QByteArray::number(i + 1) + ", \"full\" ";
        // Lines with an even index get dots for their inner blanks, so they are solid text between
        // the outer blanks. Those with an odd index keep the padding and end in a long run of
        // blanks, which trimming would lose.
        lines.append("  " + Pad(middle, width - 3).replace(' ', i % 2 ? ' ' : '.') + " ");
    }
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table of
// rows for the slot of the same name without that ending, which then runs once per row and reads
// its columns with QFETCH.
class TestJsonExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sampleFilesExportWhole()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), SampleProgramFile()));

        const CommandRun author = RunExportCommand({"--format=json", dir.filePath("author.qmb")});
        QCOMPARE(author.code, 0);
        QCOMPARE(author.err, QByteArray());
        QCOMPARE(author.out, kAuthorJson);

        const CommandRun program =
            RunExportCommand({"--format=json", dir.filePath("ADDRBOOK.qmb")});
        QCOMPARE(program.code, 0);
        QCOMPARE(program.out, SampleProgramJson());
    }

    void severalFilesGiveAnArrayOfTheSameObjects()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), SampleProgramFile()));
        const CommandRun both = RunExportCommand(
            {"--format=json", dir.filePath("author.qmb"), dir.filePath("ADDRBOOK.qmb")});
        QCOMPARE(both.code, 0);
        // The objects are compared after parsing, because their indentation inside an array may
        // differ from that of a single object. The order of the array is checked: it follows the
        // order of the arguments.
        const QJsonDocument array = QJsonDocument::fromJson(both.out);
        QVERIFY(array.isArray());
        QCOMPARE(array.array().size(), 2);
        QCOMPARE(array.array().at(0).toObject(), QJsonDocument::fromJson(kAuthorJson).object());
        QCOMPARE(array.array().at(1).toObject(),
                 QJsonDocument::fromJson(SampleProgramJson()).object());
    }

    void exportThenImportGivesTheSameBytes()
    {
        // Separate folders make sure that the BIGPROG.qmb read at the end was written by the
        // import and is not the file that was exported.
        QTemporaryDir from, to;
        const QByteArray original = LargestProgramFile();
        // Guards the fixture itself: 44 single fields, 10 FIDDIZ lines and 6 sections of 150 lines
        // make 44 + 10 + 900 = 954. A lost line would otherwise weaken the test unnoticed.
        QCOMPARE(original.count("\r\n"), 954);
        QVERIFY(WriteRaw(from.filePath("BIGPROG.qmb"), original));
        // Importing only a program must leave an author file in the folder alone; this one is
        // compared again after the import.
        QVERIFY(WriteRaw(to.filePath("author.qmb"), SampleAuthorFile()));
        const CommandRun exported = RunExportCommand(
            {"--format=json", "-o", from.filePath("big.json"), from.filePath("BIGPROG.qmb")});
        QCOMPARE(exported.code, 0);
        QCOMPARE(exported.out, QByteArray());

        const CommandRun imported =
            Import({"--format=json", "--yes", from.filePath("big.json")}, to.path());
        QCOMPARE(imported.code, 0);
        QCOMPARE(ReadRaw(to.filePath("BIGPROG.qmb")), original);
        QCOMPARE(ReadRaw(to.filePath("author.qmb")), SampleAuthorFile());

        // The author file too: replacing the one there is asked first.
        const CommandRun author = RunExportCommand(
            {"--format=json", "-o", from.filePath("author.json"), to.filePath("author.qmb")});
        QCOMPARE(author.code, 0);
        // Different content makes a write visible. Had the real author file stayed, a refused
        // import and one that replaced it would leave the same bytes.
        QVERIFY(WriteRaw(to.filePath("author.qmb"), "old author"));
        const CommandRun refused =
            Import({"--format=json", from.filePath("author.json")}, to.path());
        QCOMPARE(refused.code, 3);
        QVERIFY2(refused.err.contains("author.qmb exists. Replace it?"), refused.err);
        QCOMPARE(ReadRaw(to.filePath("author.qmb")), QByteArray("old author"));
        QCOMPARE(Import({"--format=json", "--yes", from.filePath("author.json")}, to.path()).code,
                 0);
        QCOMPARE(ReadRaw(to.filePath("author.qmb")), SampleAuthorFile());
    }

    // What a file holds comes back byte for byte from an export and an
    // import, whatever blanks, quotes and commas its values hold.
    void roundTripKeepsEveryByte_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The name is used on both sides, so it must be the one the import derives from the
        // content: the PROGRAM value without its blanks, or author.qmb for an author file.
        QTest::addColumn<QString>("name");
        const QByteArray big = LargestProgramFile();
        const QByteArray author = SampleAuthorFile();
        QTest::newRow("section line with blanks around")
            << WithValue(big, "FIDDIZ3", "   copy all files  ") << "BIGPROG.qmb";
        QTest::newRow("section line of blanks only")
            << WithValue(big, "LONG2", "     ") << "BIGPROG.qmb";
        // Replaces KEYW1 to KEYW4 only. The empty lines before and after "x" have to keep their
        // places rather than being dropped or closed up.
        QTest::newRow("empty section lines")
            << WithSection(big, "KEYW", {"", "", "x", ""}) << "BIGPROG.qmb";
        // The value ends in a quote, so two quotes stand before the line break and only the last
        // closes the field.
        QTest::newRow("quotes and commas")
            << WithValue(big, "REG1", "\"a\",\"b\", c,,\"") << "BIGPROG.qmb";
        QTest::newRow("short description with two leading blanks")
            << WithValue(big, "SHORTDESC", Pad("  Two blanks", 20)) << "BIGPROG.qmb";
        // The three fields sit inside fixed widths of 40, 10 and 20. Only the blanks behind the
        // text are padding; those in front belong to the value.
        QTest::newRow("blanks in front of every kind of text")
            << WithValue(WithValue(WithValue(big, "MEDDESC", Pad(" medium", 40)), "VERSION",
                                   Pad("   1.0", 10)),
                         "MAINTCOMMENT", Pad("  reason", 20))
            << "BIGPROG.qmb";
        QTest::newRow("10 lines of 45")
            << WithSection(big, "FIDDIZ", FullLines(10, 45)) << "BIGPROG.qmb";
        QTest::newRow("150 lines of 70")
            << WithSection(big, "PERM", FullLines(150, 70)) << "BIGPROG.qmb";
        QTest::newRow("author names with blanks in front")
            << WithValue(WithValue(author, "FIRSTNAME", Pad("  Ann", 20)), "CITY",
                         Pad(" \"Spring\", field", 20))
            << "author.qmb";
    }
    void roundTripKeepsEveryByte()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        // The target folder starts empty, so the file compared below can only come from the
        // import.
        QTemporaryDir from, to;
        QVERIFY(WriteRaw(from.filePath(name), file));
        const CommandRun exported =
            RunExportCommand({"--format=json", "-o", from.filePath("x.json"), from.filePath(name)});
        QVERIFY2(exported.code == 0, exported.err);
        const CommandRun imported =
            Import({"--format=json", "--yes", from.filePath("x.json")}, to.path());
        QVERIFY2(imported.code == 0, imported.err);
        QCOMPARE(ReadRaw(to.filePath(name)), file);
    }

    void authorAndProgramImportFromStandardInput()
    {
        QTemporaryDir dir;
        const QByteArray both = "[" + kAuthorJson + "," + SampleProgramJson() + "]";
        // The "-" reads the JSON from standard input, here the third argument of Import. One array
        // may hold an author and a program object, and each goes to its own file.
        const CommandRun run = Import({"--format=json", "--yes", "-"}, dir.path(), both);
        QCOMPARE(run.code, 0);
        QCOMPARE(ReadRaw(dir.filePath("author.qmb")), SampleAuthorFile());
        // Lines the sample leaves out are written as Update writes them.
        const QByteArray program = ReadRaw(dir.filePath("ADDRBOOK.qmb"));
        // Only some lines are checked, since the written program file has more lines than the
        // sample. An empty ZIP3 in the JSON becomes eight blanks and class "0" becomes "   0".
        QVERIFY(program.contains(NvLine("ZIP3", "        ")));
        QVERIFY(program.contains(NvLine("CLASS2", "   0")));
        QVERIFY(program.contains(
            NvLine("PERM5", "Line 5 of the PERM section, as the author typed it.")));
    }

    void questionsAreRefusedWithoutYes()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), "old bytes"));
        const CommandRun replace = Import({"--format=json", "-"}, dir.path(), SampleProgramJson());
        QCOMPARE(replace.code, 3);
        QVERIFY2(replace.err.contains("Program Description File ADDRBOOK.qmb exists. Replace it?"),
                 replace.err);
        QVERIFY(replace.err.contains("--yes"));
        QCOMPARE(ReadRaw(dir.filePath("ADDRBOOK.qmb")), QByteArray("old bytes"));

        // In a folder without the program file a different question is asked, about adding rather
        // than replacing, and it too is refused with code 3.
        QTemporaryDir empty;
        const CommandRun add = Import({"--format=json", "-"}, empty.path(), SampleProgramJson());
        QCOMPARE(add.code, 3);
        QVERIFY(add.err.contains("About to add New Program Description File. Continue?"));
        QVERIFY(!QFile::exists(empty.filePath("ADDRBOOK.qmb")));
    }

    // Without --yes nothing is written, not even a file no question is
    // asked about; the files it would write are named.
    void importWithoutYesLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<bool>("filesThere");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("said");
        const QByteArray both = "[" + kAuthorJson + "," + SampleProgramJson() + "]";
        // A new author file raises no question, so the message has to name the file instead. This
        // row shows that --yes is needed even when there is nothing to ask.
        QTest::newRow("empty folder, the author alone")
            << false << kAuthorJson
            << QByteArray("nothing written without --yes; it would write author.qmb");
        QTest::newRow("empty folder, author and program")
            << false << both << QByteArray("About to add New Program Description File");
        QTest::newRow("both files there")
            << true << both << QByteArray("author.qmb exists. Replace it?");
    }
    void importWithoutYesLeavesTheFolderAsItWas()
    {
        QFETCH(bool, filesThere);
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, said);
        QTemporaryDir dir;
        if (filesThere) {
            QVERIFY(WriteRaw(dir.filePath("author.qmb"), "old author\r\n"));
            QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), "old program"));
        }
        // Hidden files are listed as well, so a temporary file left behind under a dot name would
        // also make the comparison fail.
        const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const CommandRun run = Import({"--format=json", "-"}, dir.path(), json);
        QCOMPARE(run.code, 3);
        QVERIFY2(run.err.contains(said), run.err);
        QVERIFY2(run.err.contains("nothing written"), run.err);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), names);
        if (filesThere) {
            QCOMPARE(ReadRaw(dir.filePath("author.qmb")), QByteArray("old author\r\n"));
            QCOMPARE(ReadRaw(dir.filePath("ADDRBOOK.qmb")), QByteArray("old program"));
        }
    }

    // With --yes every file is written or none: a program file that may not
    // be replaced keeps the new author file from being written as well.
    void importWritesAllOrNone()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), "old program"));
        // Only the program file is read-only. The folder still accepts new files, so author.qmb
        // could have been created, and its absence afterwards shows that the import held it back.
        QVERIFY(QFile::setPermissions(dir.filePath("ADDRBOOK.qmb"), QFileDevice::ReadOwner));
        const QByteArray both = "[" + kAuthorJson + "," + SampleProgramJson() + "]";
        const CommandRun run = Import({"--format=json", "--yes", "-"}, dir.path(), both);
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains("cannot save ADDRBOOK.qmb - Permission denied"), run.err);
        QVERIFY2(run.err.contains("nothing written: every file is as it was"), run.err);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"ADDRBOOK.qmb"});
        QCOMPARE(ReadRaw(dir.filePath("ADDRBOOK.qmb")), QByteArray("old program"));

        // With write permission restored the same input succeeds, which shows that the file's mode
        // was the only obstacle.
        QVERIFY(QFile::setPermissions(dir.filePath("ADDRBOOK.qmb"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(Import({"--format=json", "--yes", "-"}, dir.path(), both).code, 0);
        QCOMPARE(ReadRaw(dir.filePath("author.qmb")), SampleAuthorFile());
    }

    void unfitJsonWritesNothing_data()
    {
        // Each row pairs a JSON text with a piece of the message it must cause. Where a row has
        // several objects, the others may be valid, yet they are not written either.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("not json") << QByteArray("{\"PROGRAM\": ") << QByteArray("not JSON");
        // The text counts 1 to 9 and 0 twice and then adds a 1, so it is 21 characters long, one
        // more than fits.
        QTest::newRow("too long")
            << QByteArray(R"({"PROGRAM": "P", "SHORTDESC": "123456789012345678901"})")
            << QByteArray("the object: SHORTDESC is 21 characters, 20 fit");
        QTest::newRow("misspelt member") << QByteArray(R"({"PROGRAM": "P", "SHORTDSC": "x"})")
                                         << QByteArray("SHORTDSC is not a field of the file");
        QTest::newRow("bad date") << QByteArray(R"({"PROGRAM": "P", "CURDATE": "8/30/1996"})")
                                  << QByteArray("CURDATE must be a date YYYY-MM-DD or null");
        QTest::newRow("flag as text") << QByteArray(R"({"PROGRAM": "P", "ENVDOS": "T"})")
                                      << QByteArray("ENVDOS must be true or false");
        QTest::newRow("unknown class")
            << QByteArray(R"({"PROGRAM": "P", "CLASS1": {"code": "201"}})")
            << QByteArray("CLASS1 must be a class");
        QTest::newRow("too many lines")
            << QByteArray(
                   R"({"PROGRAM": "P", "FIDDIZ": ["1","2","3","4","5","6","7","8","9","10","11"]})")
            << QByteArray("FIDDIZ has 11 lines, 10 fit");
        QTest::newRow("no program name")
            << QByteArray(R"({"PROGRAM": " "})") << QByteArray("PROGRAM must name the program");
        QTest::newRow("second object bad")
            << QByteArray(R"([{"PROGRAM": "A"}, {"PROGRAM": "B", "SIZE1": "x"}])")
            << QByteArray("object 2: SIZE1 must be a number");
        // Names are compared without outer blanks and without regard to case, so " a " meets "A"
        // and the third object clashes with the first. The object between them shows that the
        // check is not limited to neighbours.
        QTest::newRow("two objects for one program")
            << QByteArray(R"([{"PROGRAM": "A"}, {"PROGRAM": "B"}, {"PROGRAM": " a "}])")
            << QByteArray("object 3: describes a.qmb, as object 1 does; each file is "
                          "described once");
        // These objects have no PROGRAM, and LINK makes them author objects. Both would go to
        // author.qmb although their numbers differ.
        QTest::newRow("two author objects") << QByteArray(R"([{"LINK": 1}, {"LINK": 2}])")
                                            << QByteArray("object 2: describes author.qmb, as "
                                                          "object 1 does");
        QTest::newRow("array not closed") << QByteArray(R"([{"PROGRAM": "A"},)")
                                          << QByteArray("not JSON: the array is not closed");
        QTest::newRow("text after the object") << QByteArray(R"({"PROGRAM": "A"} {"PROGRAM": "B"})")
                                               << QByteArray("not JSON: more follows the object");
        // The first SHORTDESC is the text ]}"[{, with its quote escaped. Brackets inside a string
        // must not end the object; if they did, the reader would report broken JSON instead of
        // reaching the duplicate in object 2.
        QTest::newRow("brackets and quotes inside texts")
            << QByteArray("[{\"PROGRAM\": \"A\", \"SHORTDESC\": \"]}\\\"[{,\"}, "
                          "{\"PROGRAM\": \"A\"}]")
            << QByteArray("object 2: describes A.qmb, as object 1 does");
    }
    void unfitJsonWritesNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, error);
        QTemporaryDir dir;
        // With --yes no question can be the cause of code 3, so the refusal comes from the JSON
        // itself.
        const CommandRun run = Import({"--format=json", "--yes", "-"}, dir.path(), json);
        QCOMPARE(run.code, 3);
        QVERIFY2(run.err.contains(error), run.err);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // What cfm exports, cfm imports, at any size: an export of a folder far
    // over 16 MB is read back object by object and gives the same bytes.
    void aLargeExportImportsBack()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        QVERIFY(WriteRaw(QDir(from.path()).filePath("author.qmb"), SampleAuthorFile()));
        QByteArray lines;
        for (int i = 1; i <= 150; ++i)
            for (const char* section : {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"})
                lines += NvLine(section + QByteArray::number(i), QByteArray(70, 'a' + i % 26));
        const int files = 300;
        for (int n = 0; n < files; ++n) {
            // Gives names of eight characters, from P0000000 to P0000299, so each program gets a
            // file of its own.
            const QByteArray name = "P" + QByteArray::number(n).rightJustified(7, '0');
            QByteArray program = SampleProgramFile();
            program.replace(NvLine("PROGRAM", "ADDRBOOK"), NvLine("PROGRAM", name));
            QVERIFY(WriteRaw(QDir(from.path()).filePath(name + ".qmb"), program + lines));
        }
        const QString json = QDir(to.path()).filePath("all.json");
        const CommandRun exported = RunExportCommand({"--format=json", "-o", json, from.path()});
        QCOMPARE(exported.code, 0);
        // Fails if a smaller sample or fewer files ever brings the export below the size this test
        // is about.
        QVERIFY(QFileInfo(json).size() > 16 * 1024 * 1024);
        // The target is a folder beside the JSON file, so that the count and the second export see
        // nothing but imported files.
        const QString into = QDir(to.path()).filePath("folder");
        QVERIFY(QDir().mkdir(into));
        const CommandRun imported = Import({"--format=json", "--yes", json}, into);
        QCOMPARE(imported.code, 0);
        QCOMPARE(QDir(into).entryList(QDir::Files).size(), files + 1);
        // Compares the two exports rather than the program files, because the import also writes
        // lines that the sample leaves out.
        const CommandRun again = RunExportCommand({"--format=json", into});
        QCOMPARE(again.out, ReadRaw(json));
    }

    // A named pipe given as the JSON file is refused at once, never waited
    // on; so is a folder.
    void inputThatIsNoPlainFileIsRefused()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe.json");
        // Nothing ever opens this pipe for writing. An ordinary open for reading would block until
        // something did, and the test would hang instead of failing.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        const CommandRun fromPipe = Import({"--format=json", "--yes", pipe}, dir.path());
        QCOMPARE(fromPipe.code, 2);
        QCOMPARE(fromPipe.err,
                 "cfm import: cannot read " + pipe.toUtf8() + " - Not a regular file\n");
        const CommandRun fromFolder = Import({"--format=json", "--yes", dir.path()}, dir.path());
        QCOMPARE(fromFolder.code, 2);
        QVERIFY(fromFolder.err.endsWith(" - Is a directory\n"));
    }

    // An author file that is there but cannot be read is never replaced
    // without its own question.
    void anUnreadableAuthorFileIsAskedAbout()
    {
        QTemporaryDir dir;
        // The sample plus 16 MB of carriage returns is over the limit by exactly the length of the
        // sample. It still starts like a valid author file, so size is the reason it is not read.
        const QByteArray big = SampleAuthorFile() + QByteArray(16 * 1024 * 1024, '\r');
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), big));
        const CommandRun refused = Import({"--format=json", "-"}, dir.path(), kAuthorJson);
        QCOMPARE(refused.code, 3);
        QVERIFY2(refused.err.contains("refused: \"author.qmb could not be read (the file is larger "
                                      "than 16 MB). Replace it?\" needs an answer"),
                 refused.err.constData());
        QCOMPARE(ReadRaw(dir.filePath("author.qmb")), big);
        const CommandRun yes = Import({"--format=json", "--yes", "-"}, dir.path(), kAuthorJson);
        QCOMPARE(yes.code, 0);
        // The old file also starts with the sample, so this checks the beginning of the new
        // content: LINK 417 right-aligned to five characters.
        QVERIFY(ReadRaw(dir.filePath("author.qmb")).startsWith(NvLine("LINK", "  417")));
    }

    void importUsage()
    {
        QTemporaryDir dir;
        // There is no x.json in the folder, yet the result is 1 and not 2: a missing or unknown
        // format is reported ahead of a missing file.
        QCOMPARE(Import({"x.json"}, dir.path()).code, 1);
        QCOMPARE(Import({"--format=xml", "x.json"}, dir.path()).code, 1);
        QCOMPARE(Import({"--format=json", dir.filePath("missing.json")}, dir.path()).code, 2);
        const CommandRun help = Import({"--help"}, dir.path());
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.startsWith("Usage: cfm import"));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestJsonExport)
#include "test_jsonexport.moc"
