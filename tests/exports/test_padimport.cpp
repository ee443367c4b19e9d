/*
 * Runs `cfm import --format=pad` in process and checks its exit code, its error text and what it
 * leaves in the target folder. The round trip exports a program file to PAD, imports that into a
 * second folder and compares the two program files name by name. The other tests feed it a
 * hand-made file whose values do not fit, or input that cannot be used. Each test works in
 * temporary folders of its own, with the input kept apart from the target, so a listing of the
 * target shows exactly what the import wrote.
 */
#include "cli/importcommand.h"
#include "exports/padimportplan.h"

#include "commandrun.h"
#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Calls RunImport with memory buffers in place of the standard streams and gathers the exit code
// and both outputs. Relative names would depend on the directory passed here, so the tests pass
// the PAD file by its full path.
CommandRun Import(const QStringList& arguments, const QString& directory)
{
    QBuffer in, out, err;
    // The input is open but empty: a question put to the user meets end of file at once, so a run
    // without --yes can neither hang nor be confirmed.
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CommandRun run;
    run.code = RunImport(arguments, directory, in, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}

// The fields a PAD file carries, by their names in the program file: each
// comes back from export and import as it was.
const QList<QByteArray> kCarried = {
    "PLINK",   "PROGRAM", "MAINTTYPE", "MAINTCOMMENT", "SHORTDESC", "MEDDESC", "VERSION",
    "CURDATE", "SIZE1",   "TEXTENV",   "ENVDOS",       "ENVWIN",    "CLASS1",  "MEMSIZE",
    "HDREQ",   "HDSIZE",  "FIDDIZ",    "LONG",         "KEYW",      "PERM",
};

// The lines of a program file by their names; section lines under the
// section's name, in order.
QMap<QByteArray, QList<QByteArray>> Lines(const QByteArray& file)
{
    // Whole lines are stored, padding and line ending included, so comparing two maps compares
    // bytes and not just the values. The order within a name is that of the file.
    QMap<QByteArray, QList<QByteArray>> lines;
    for (const QByteArray& line : file.split('\n')) {
        // The text after the last newline is an empty piece, not a line.
        if (line.isEmpty())
            continue;
        // The name stands between the opening quote and the first `",`. For a line that starts
        // `"FIDDIZ12",` that mark is at 9, so 8 characters are taken from position 1: FIDDIZ12.
        QByteArray name = line.mid(1, line.indexOf("\",") - 1);
        // Only a section name followed by nothing but digits is folded: FIDDIZ12 becomes FIDDIZ,
        // while SIZE1 and CLASS1 keep their digits because they are not sections. Once folded, the
        // name has no digits left, so later turns of the loop leave it alone.
        for (const char* section : {"FIDDIZ", "LONG", "KEYW", "REG", "INST", "VINST", "PERM"}) {
            const QByteArray number = name.mid(qstrlen(section));
            if (name.startsWith(section) && !number.isEmpty() &&
                std::all_of(number.begin(), number.end(),
                            [](char c) { return c >= '0' && c <= '9'; }))
                name = section;
        }
        lines[name].append(line);
    }
    return lines;
}

// The sample program as the Format buttons leave it: its File_id.Diz one
// paragraph wrapped at 45, keywords a list.
QByteArray RoundTripProgram()
{
    // PAD has no place for the sample's own line breaks, so the sections that would come back laid
    // out differently are replaced first. Each splice keeps what stands before the section's first
    // line and what follows from the next section on.
    QByteArray b = SampleProgramFile();
    const qsizetype from = b.indexOf("\"FIDDIZ1\"");
    const qsizetype to = b.indexOf("\"LONG1\"");
    b = b.left(from) + NvLine("FIDDIZ1", "ADDRBOOK 2.1 - address book and dialer.") +
        NvLine("FIDDIZ2", "Keeps names, addresses and phone numbers,") +
        NvLine("FIDDIZ3", "dials through the modem, prints labels and") +
        NvLine("FIDDIZ4", "lists. ASP member.") + b.mid(to);
    // Looked up only now, since the first splice may have moved everything behind it; positions
    // taken earlier would cut in the wrong place.
    const qsizetype keyFrom = b.indexOf("\"KEYW1\"");
    const qsizetype keyTo = b.indexOf("\"REG1\"");
    b = b.left(keyFrom) + NvLine("KEYW1", "address, phone, dialer, labels, modem") + b.mid(keyTo);
    return b;
}

// Unlike a bare root element, this begins with an XML declaration and ends with a newline, as a
// file on disk would.
const QByteArray kDetails = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>" +
                            SamplePadDetailsElements() + "</XML_DIZ_INFO>\n";

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    // Two of these maps are equal only if the folders hold the same file names with the same
    // bytes. Subfolders are not listed.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = ReadRaw(QDir(folder).filePath(name));
    return files;
}

} // namespace

class TestPadImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cfmsOwnPadFileGivesBackEveryValuePadCarries()
    {
        // Three folders keep the steps apart: the source program, the folder imported into, and
        // the exported file. The import therefore cannot pick up values from the original program
        // file.
        QTemporaryDir from, to, exported;
        const QByteArray program = RoundTripProgram();
        QVERIFY(WriteRaw(from.filePath("author.qmb"), SampleAuthorFile()));
        QVERIFY(WriteRaw(from.filePath("ADDRBOOK.qmb"), program));
        QVERIFY(WriteRaw(from.filePath("ADDRBOOK.xml"), kDetails));
        const QString pad = exported.filePath("ADDRBOOK.xml");
        const CommandRun run =
            RunExportCommand({"--format=pad", "-o", pad, from.filePath("ADDRBOOK.qmb")});
        QVERIFY2(run.code == 0, run.err);
        QCOMPARE(run.err, QByteArray());

        QVERIFY(WriteRaw(to.filePath("author.qmb"), SampleAuthorFile()));
        // Taken after the author file is written, so the comparison below covers that file as
        // well.
        const QMap<QString, QByteArray> before = Contents(to.path());
        const CommandRun asked = Import({"--format=pad", pad}, to.path());
        // Without --yes and with no answer to read, the import ends with code 3 and must leave the
        // folder as it was.
        QCOMPARE(asked.code, 3);
        QVERIFY2(asked.err.contains("nothing written"), asked.err);
        QCOMPARE(Contents(to.path()), before);

        const CommandRun taken = Import({"--format=pad", "--yes", pad}, to.path());
        QVERIFY2(taken.code == 0, taken.err);
        // Notes on a value that did not fit begin with the PAD file's name and a colon, as the
        // hand-made file's test shows, so this text would betray one.
        QVERIFY2(!taken.err.contains(".xml: "), taken.err); // nothing was cut or left out
        const QMap<QByteArray, QList<QByteArray>> original = Lines(program);
        const QMap<QByteArray, QList<QByteArray>> back =
            Lines(ReadRaw(to.filePath("ADDRBOOK.qmb")));
        for (const QByteArray& name : kCarried)
            QVERIFY2(back.value(name) == original.value(name),
                     (name + ": " + back.value(name).join('|')).constData());
        // The imported PAD file is kept beside the program byte for byte, under the program's
        // name.
        QCOMPARE(ReadRaw(to.filePath("ADDRBOOK.xml")), ReadRaw(pad));
        QCOMPARE(ReadRaw(to.filePath("author.qmb")), SampleAuthorFile()); // never replaced
    }

    // Each value here is too long for its field or has no counterpart in the program file, and
    // each has to be reported by its own note. The import still succeeds.
    void aHandMadeFileReportsEachCut()
    {
        QTemporaryDir dir, source;
        const QString pad = source.filePath("tidy disk pad.xml");
        QVERIFY(WriteRaw(
            pad, "<?xml version=\"1.0\"?><XML_DIZ_INFO>"
                 "<Company_Info><Company_Name>Tidy Tools</Company_Name>"
                 "<City_Town>Leeds</City_Town><State_Province>West Yorkshire</State_Province>"
                 "<Contact_Info><Author_First_Name>Sam</Author_First_Name>"
                 "<Author_Last_Name>Tidy</Author_Last_Name></Contact_Info></Company_Info>"
                 "<Program_Info><Program_Name>Tidy Disk Pro</Program_Name>"
                 "<Program_Version>2025.12.24-rc1</Program_Version>"
                 "<Program_Release_Status>Beta</Program_Release_Status>"
                 "<Program_OS_Support>WinXP,Linux</Program_OS_Support>"
                 "<Program_Category_Class>Utilities::Cleaners</Program_Category_Class>"
                 "</Program_Info><Program_Descriptions><English>"
                 "<Char_Desc_45>Cleans disks of files nobody needs any more</Char_Desc_45>"
                 "<Char_Desc_80>Finds and removes the duplicate and temporary files.</Char_Desc_80>"
                 "</English></Program_Descriptions></XML_DIZ_INFO>"));
        // An empty folder is no exception: without --yes not even an author file may appear.
        const CommandRun none = Import({"--format=pad", pad}, dir.path());
        QCOMPARE(none.code, 3);
        QCOMPARE(Contents(dir.path()), (QMap<QString, QByteArray>()));

        const CommandRun run = Import({"--format=pad", "--yes", pad}, dir.path());
        QVERIFY2(run.code == 0, run.err);
        // The cuts follow from the field widths. "Cleans disks of" is 15 characters and the next
        // word would make 21, over 20; "Finds and removes the duplicate and" is 35 and the next
        // word would make 45, over 40. The version has no space to cut at, so its first 10
        // characters stay. A state too long for its 2 characters is dropped, not cut.
        const QStringList expected = {
            "tidy disk pad.xml: the program is named TIDYDISK (TIDYDISK.qmb, TIDYDISK.xml), made "
            "from Program_Name \"Tidy Disk Pro\"",
            "tidy disk pad.xml: Program_Release_Status \"Beta\" has no Type of Revision; Add is "
            "taken",
            "tidy disk pad.xml: Char_Desc_45 is 43 characters; Short Description holds 20, cut at "
            "a word end: \"Cleans disks of\"",
            "tidy disk pad.xml: Char_Desc_80 is 52 characters; Medium Description holds 40, cut "
            "at a word end: \"Finds and removes the duplicate and\"",
            "tidy disk pad.xml: Program_Version is 14 characters; Program Version holds 10, cut at "
            "no word end: \"2025.12.24\"",
            "tidy disk pad.xml: Program_OS_Support Linux has no environment of its own; Other is "
            "ticked",
            "tidy disk pad.xml: Program_Category_Class \"Utilities::Cleaners\" has no class; Class "
            "1 is (None)",
            "tidy disk pad.xml: State_Province \"West Yorkshire\" is more than State holds (2); it "
            "is left empty",
        };
        // Each note must be a whole line with the command's prefix up to the newline, but their
        // order is left open and other lines may stand between them.
        for (const QString& note : expected)
            QVERIFY2(run.err.contains(("cfm import: " + note + "\n").toUtf8()), run.err);
        const QByteArray program = ReadRaw(dir.filePath("TIDYDISK.qmb"));
        // The stored value is the cut text padded to the full width of 20, not the 15 characters
        // alone.
        QVERIFY(program.contains(NvLine("SHORTDESC", Pad("Cleans disks of", 20))));
        // WinXP ends up as the ENVWIN95 tick; Linux, which the note above mentions, as ENVOTHER.
        QVERIFY(program.contains(NvLine("ENVWIN95", "T")));
        QVERIFY(program.contains(NvLine("ENVOTHER", "T")));
        QCOMPARE(ReadRaw(dir.filePath("TIDYDISK.xml")), ReadRaw(pad));
        // The empty folder gets its author file from the company.
        const QByteArray author = ReadRaw(dir.filePath("author.qmb"));
        QVERIFY(author.contains(NvLine("COMPANY", Pad("Tidy Tools", 30))));
        QVERIFY(author.contains(NvLine("FIRSTNAME", Pad("Sam", 20))));
    }

    // A PAD file is read as data files are: a named pipe is refused at
    // once, never waited on; a folder and a file past the limit too, the
    // latter before a byte of it is read.
    void inputThatIsNoPlainFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("named pipe") << "pipe" << QByteArray("Not a regular file");
        QTest::newRow("folder") << "folder" << QByteArray("Is a directory");
        QTest::newRow("too large") << "large" << QByteArray("the file is larger than 16 MB");
    }
    void inputThatIsNoPlainFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, reason);
        QTemporaryDir dir, source;
        const QString path = source.filePath("P.xml");
        // Nothing ever opens the other end of this pipe, so a plain blocking open for reading
        // would hang the test instead of failing it.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else {
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly));
            // One byte over the limit is the smallest size that must be refused. Resizing sets the
            // length without writing that many bytes from here.
            QVERIFY(large.resize(kMaxPadImportBytes + 1));
        }
        const CommandRun run = Import({"--format=pad", "--yes", path}, dir.path());
        // Code 2 stands for input that cannot be read; content that was read but refused gives 3,
        // as in the next test.
        QCOMPARE(run.code, 2);
        // The whole error stream is compared, so a second message would fail the test too. This
        // message names the full path, where a refusal of the content names just the file.
        QCOMPARE(run.err, "cfm import: cannot read " + path.toUtf8() + " - " + reason + "\n");
        QVERIFY(Contents(dir.path()).isEmpty());
    }

    void refusalsLeaveTheFolderAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("message");
        // The expected text stops after the line number, because the words that follow describe
        // the XML error and are not fixed here; the test compares only the start.
        QTest::newRow("not XML") << QByteArray("<XML_DIZ_INFO>")
                                 << QByteArray("cfm import: cannot import P.xml - it is not "
                                               "well-formed XML: line 1: ");
        QTest::newRow("not PAD") << QByteArray("<rss/>")
                                 << QByteArray("cfm import: cannot import P.xml - it is not a PAD "
                                               "file: its root element is rss, not XML_DIZ_INFO");
    }
    void refusalsLeaveTheFolderAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, message);
        QTemporaryDir dir, source;
        QVERIFY(WriteRaw(source.filePath("P.xml"), bytes));
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        const CommandRun run =
            Import({"--format=pad", "--yes", source.filePath("P.xml")}, dir.path());
        QCOMPARE(run.code, 3);
        QVERIFY2(run.err.startsWith(message), run.err);
        // The author file was there before the import; no program file and no copy of the PAD file
        // may have joined it.
        QCOMPARE(Contents(dir.path()).keys(), QStringList{"author.qmb"});
    }
};

QTEST_GUILESS_MAIN(TestPadImport)
#include "test_padimport.moc"
