
/*
 * Tests cfm export from its arguments to its exit code, output, messages and the files it leaves.
 * Except for the help test, each builds a Folder, may change files in it, runs the command and
 * compares the result; the tests of full output and of a missing display start the built program,
 * the others call RunExportCommand(). The exit code is 0 when the export is done, even with
 * warnings, 1 for wrong arguments or a forbidden target, 2 when a file cannot be read or written,
 * and 3 when errors in the data refuse the export.
 */
#include "commandrun.h"
#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder with the sample author and the sample program ADDRBOOK, whose
// File_id.Diz lines the test may replace.
class Folder
{
public:
    explicit Folder(const QByteArray& fiddiz = {})
    {
        QByteArray program = SampleProgramFile();
        if (!fiddiz.isEmpty()) {
            // Everything from the first FIDDIZ line up to the first LONG line is swapped for the
            // given lines, which must carry their own line ends. The cut relies on both tags being
            // in the sample, FIDDIZ1 first.
            const qsizetype from = program.indexOf("\"FIDDIZ1\"");
            const qsizetype to = program.indexOf("\"LONG1\"");
            program = program.left(from) + fiddiz + program.mid(to);
        }
        WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile());
        WriteRaw(dir.filePath("ADDRBOOK.qmb"), program);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Tests also use it directly, to make the folder the current one. The folder is deleted with
    // its contents when the Folder goes out of scope.
    QTemporaryDir dir;
};

// The sample's File_id.Diz lines as a FILE_ID.DIZ holds them.
const QByteArray kSampleDiz = SampleDizLines().join("\r\n") + "\r\n";

} // namespace

class TestExportCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dizGoesToStandardOutputOrToOut()
    {
        Folder f;
        const CommandRun run = RunExportCommand({"--format=diz", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, kSampleDiz);

        // ASCII and the default encoding give the same bytes here, since both are compared with
        // kSampleDiz. Standard output stays empty once -o names a file.
        const CommandRun toFile = RunExportCommand({"--format=diz", "-o", f.Path("FILE_ID.DIZ"),
                                                    "--encoding=ascii", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(toFile.code, 0);
        QCOMPARE(toFile.out, QByteArray());
        QCOMPARE(ReadRaw(f.Path("FILE_ID.DIZ")), kSampleDiz);
    }

    void refusalsNameTheLineAndWriteNothing()
    {
        // Byte 0x80 is read as the euro sign, as the message below shows, and 0xE9 as é. Code page
        // 437 has é but no euro sign, so one error is expected, in FIDDIZ2.
        Folder f(NvLine("FIDDIZ1", "Short") + NvLine("FIDDIZ2", "Caf\xe9 \x80 5"));
        const CommandRun cp437 =
            RunExportCommand({"--format=diz", "-o", f.Path("FILE_ID.DIZ"), f.Path("ADDRBOOK.qmb")});
        QCOMPARE(cp437.code, 3);
        QCOMPARE(cp437.out, QByteArray());
        QCOMPARE(cp437.err, QString("E: %1: diz-character FIDDIZ2 holds \"\u20ac\" (U+20AC), which "
                                    "code page 437 cannot hold\n"
                                    "cfm export: %1 not exported: 1 error\n")
                                .arg(f.Path("ADDRBOOK.qmb"))
                                .toUtf8());
        // A refused export must not leave even an empty file behind.
        QVERIFY(!QFile::exists(f.Path("FILE_ID.DIZ")));
        // --force writes what breaks a limit, never what cannot be written.
        QCOMPARE(RunExportCommand({"--format=diz", "--force", f.Path("ADDRBOOK.qmb")}).code, 3);
    }

    void overlongLinesAreErrorsThatForceWrites()
    {
        // One character more than the 45 that fit.
        const QByteArray line(46, 'x');
        Folder f(NvLine("FIDDIZ1", line));
        const CommandRun refused = RunExportCommand({"--format=diz", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(refused.code, 3);
        // The check rule and the exporter find the same fault; it is said once.
        QCOMPARE(refused.err.count("fiddiz-line-too-long FIDDIZ1 is 46 characters, 45 fit"), 1);
        QVERIFY(refused.err.contains("(--force exports it anyway)"));
        QCOMPARE(refused.out, QByteArray());
        const CommandRun forced =
            RunExportCommand({"--format=diz", "--force", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(forced.code, 0);
        // Force writes the line whole, not cut to 45.
        QCOMPARE(forced.out, line + "\r\n");
    }

    void padTakesTheAuthorAndTheDetailsBesideTheFile()
    {
        Folder f;
        // Without ADDRBOOK.xml the facts of PAD Details are missing.
        const CommandRun refused = RunExportCommand({"--format=pad", f.Path("ADDRBOOK.qmb")});
        // Missing facts are errors (E:) and refuse the export; the cut keywords are only a warning
        // (W:), so the same program exports with code 0 once the details are there.
        QCOMPARE(refused.code, 3);
        QCOMPARE(refused.out, QByteArray());
        const QByteArray file = f.Path("ADDRBOOK.qmb").toUtf8();
        QVERIFY2(refused.err.contains("E: " + file +
                                      ": pad-element-empty Program type (PAD Details) is empty; "
                                      "PAD needs one of Shareware, Freeware, Adware, Demo, "
                                      "Commercial, Data Only\n"),
                 refused.err);
        // The sample's five keyword lines are more than PAD's 250 characters.
        QVERIFY2(refused.err.contains("W: " + file +
                                      ": pad-text-cut Keywords cut to 238 characters at a keyword "
                                      "end, from Keywords (program screen, Keywords tab)\n"),
                 refused.err);

        // Extra is added to see that an element beyond the sample ones also reaches the export.
        const QByteArray details = "<?xml version=\"1.0\"?>\n<XML_DIZ_INFO>" +
                                   SamplePadDetailsElements() +
                                   "<Extra>kept</Extra></XML_DIZ_INFO>";
        // The name is in small letters while the program is ADDRBOOK.qmb, so the file beside it
        // must be found without regard to case.
        QVERIFY(WriteRaw(f.Path("addrbook.xml"), details));
        const CommandRun run = RunExportCommand({"--format=pad", f.Path("ADDRBOOK.qmb")});
        QVERIFY2(run.code == 0, run.err);
        QVERIFY(run.out.contains("<Company_Name>Lee Software</Company_Name>"));
        QVERIFY(run.out.contains("<Program_Name>Address Book</Program_Name>"));
        QVERIFY(run.out.contains("<Extra>kept</Extra>"));
        QCOMPARE(ReadRaw(f.Path("addrbook.xml")), details); // only read

        // The root element is not closed. Details that exist but cannot be read give 2, a read
        // failure, where absent ones led to 3, a refusal.
        QVERIFY(WriteRaw(f.Path("addrbook.xml"), "<XML_DIZ_INFO>"));
        const CommandRun broken = RunExportCommand({"--format=pad", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(broken.code, 2);
        QVERIFY2(broken.err.contains("addrbook.xml - it is not well-formed XML: line 1: "),
                 broken.err);
        // A named pipe in its place is refused at once, never waited on.
        QVERIFY(QFile::remove(f.Path("addrbook.xml")));
        // Opening a pipe for reading normally blocks until someone opens it for writing, and here
        // nobody does, so a plain open would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(f.Path("addrbook.xml")).constData(), 0644), 0);
        const CommandRun pipe = RunExportCommand({"--format=pad", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(pipe.code, 2);
        QVERIFY2(pipe.err.contains("addrbook.xml - Not a regular file"), pipe.err);
        QVERIFY(QFile::remove(f.Path("addrbook.xml")));

        // Now both author.qmb and the details are missing. The unreadable author decides the code:
        // 2, not the 3 that missing details gave at the start.
        QFile::remove(f.Path("author.qmb"));
        const CommandRun alone = RunExportCommand({"--format=pad", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(alone.code, 2);
        QVERIFY(alone.err.contains("cannot read author.qmb beside"));
    }

    void checkErrorsThatMatterRefuseTheExport()
    {
        Folder f;
        QByteArray program = ReadRaw(f.Path("ADDRBOOK.qmb"));
        // replace() changes nothing when the text is not found, so both lines must match the
        // sample byte for byte. The number 999 no longer matches the author's, which brings on
        // program-author-differs.
        program.replace(NvLine("PLINK", "417"), NvLine("PLINK", "999"));
        program.replace(NvLine("KEYW1", "Line 1 of the KEYW section, as the author typed it."), "");
        QVERIFY(WriteRaw(f.Path("ADDRBOOK.qmb"), program));
        const CommandRun pad = RunExportCommand({"--format=pad", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(pad.code, 3);
        // There is no details file here, so PAD would be refused anyway; only the tag in the
        // message shows that the author number was checked.
        QVERIFY2(pad.err.contains(": program-author-differs "), pad.err);
        QCOMPARE(RunExportCommand({"--format=pad", "--force", f.Path("ADDRBOOK.qmb")}).code, 0);
        // The author number is no part of a DIZ or of JSON.
        QCOMPARE(RunExportCommand({"--format=diz", f.Path("ADDRBOOK.qmb")}).code, 0);
        QCOMPARE(RunExportCommand({"--format=json", f.Path("ADDRBOOK.qmb")}).code, 0);
    }

    void loaderMessagesAreWarnings()
    {
        Folder f;
        QFile file(f.Path("ADDRBOOK.qmb"));
        // The line goes to the end of an otherwise good file: the loader skips it, the export is
        // done, and the one message is a warning that leaves the code at 0.
        QVERIFY(file.open(QIODevice::Append));
        file.write(NvLine("BOGUS", "x"));
        file.close();
        const CommandRun run = RunExportCommand({"--format=json", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, "W: " + f.Path("ADDRBOOK.qmb").toUtf8() +
                              ": file-line-ignored Unknown line in Program in file. Ignored\n");
    }

    void usageErrorsAndUnreadableFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        // Rows with code 1 fail on what was asked for; the last two, with code 2, fail on reading
        // or saving a file.
        QTest::newRow("no format")
            << QStringList{"ADDRBOOK.qmb"} << 1 << QByteArray("--format=diz");
        QTest::newRow("unknown format") << QStringList{"--format=csv", "ADDRBOOK.qmb"} << 1
                                        << QByteArray("unknown format \"csv\"");
        QTest::newRow("encoding for json")
            << QStringList{"--format=json", "--encoding=ascii", "ADDRBOOK.qmb"} << 1
            << QByteArray("--encoding is for --format=diz only");
        QTest::newRow("unknown encoding")
            << QStringList{"--format=diz", "--encoding=utf8", "ADDRBOOK.qmb"} << 1
            << QByteArray("unknown encoding \"utf8\"");
        QTest::newRow("no file") << QStringList{"--format=diz"} << 1 << QByteArray("no file named");
        QTest::newRow("two files for diz")
            << QStringList{"--format=diz", "ADDRBOOK.qmb", "author.qmb"} << 1
            << QByteArray("diz and pad take one file");
        QTest::newRow("unknown option")
            << QStringList{"--format=diz", "--frobnicate", "ADDRBOOK.qmb"} << 1
            << QByteArray("frobnicate");
        QTest::newRow("author file for diz") << QStringList{"--format=diz", "author.qmb"} << 1
                                             << QByteArray("author.qmb is the author file");
        QTest::newRow("missing file") << QStringList{"--format=json", "NOPE.qmb"} << 2
                                      << QByteArray("cannot read NOPE.qmb - ");
        QTest::newRow("output into a missing folder")
            << QStringList{"--format=json", "-o", "no/such/dir/x.json", "ADDRBOOK.qmb"} << 2
            << QByteArray("cannot save no/such/dir/x.json - ");
    }
    void usageErrorsAndUnreadableFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        Folder f;
        const QString here = QDir::currentPath();
        // The rows use bare file names, so the folder must be current during the run. It is
        // changed back before the first QCOMPARE, because a failing check returns from the
        // function at once and would leave later tests in a deleted folder.
        QDir::setCurrent(f.dir.path());
        const CommandRun run = RunExportCommand(arguments);
        QDir::setCurrent(here);
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains(message), run.err);
    }

    // -o never replaces one of the folder's data files, the export's own
    // input included, under any name; the file stays byte for byte.
    void outputOntoADataFileIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target");
        QTest::newRow("json onto the author file")
            << QStringList{"--format=json", "-o", "author.qmb", "ADDRBOOK.qmb"} << "author.qmb";
        QTest::newRow("diz onto its own input")
            << QStringList{"--format=diz", "-o", "ADDRBOOK.qmb", "ADDRBOOK.qmb"} << "ADDRBOOK.qmb";
        // Other.QMB takes no part in the export; its ending alone, here in capitals, marks it as a
        // data file.
        QTest::newRow("any letter case")
            << QStringList{"--format=json", "-o", "Other.QMB", "ADDRBOOK.qmb"} << "Other.QMB";
        QTest::newRow("a link to a data file")
            << QStringList{"--format=json", "-o", "link.txt", "ADDRBOOK.qmb"} << "link.txt";
        // hard.txt is a second directory entry for the same file as ADDRBOOK.qmb. Neither its name
        // nor a link target gives that away, so only the identity of the file itself can.
        QTest::newRow("the input under another name")
            << QStringList{"--format=json", "-o", "hard.txt", "ADDRBOOK.qmb"} << "hard.txt";
    }
    void outputOntoADataFileIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        Folder f;
        // The target is relative, so it is resolved from the folder that holds the link.
        QVERIFY(QFile::link("author.qmb", f.Path("link.txt")));
        QVERIFY(::link(QFile::encodeName(f.Path("ADDRBOOK.qmb")).constData(),
                       QFile::encodeName(f.Path("hard.txt")).constData()) == 0);
        QVERIFY(WriteRaw(f.Path("Other.QMB"), "kept"));
        const QByteArray author = ReadRaw(f.Path("author.qmb"));
        const QByteArray program = ReadRaw(f.Path("ADDRBOOK.qmb"));
        const QString here = QDir::currentPath();
        QDir::setCurrent(f.dir.path());
        const CommandRun run = RunExportCommand(arguments);
        QDir::setCurrent(here);
        QCOMPARE(run.code, 1);
        QCOMPARE(run.out, QByteArray());
        // The message repeats the name given to -o, not the file a link leads to.
        QCOMPARE(QString::fromUtf8(run.err), "cfm export: cannot export to " + target +
                                                 " - it is one of the folder's data files\n");
        // Writing through link.txt would change author.qmb and writing through hard.txt would
        // change ADDRBOOK.qmb, so the contents of both are compared and not just the code.
        QCOMPARE(ReadRaw(f.Path("author.qmb")), author);
        QCOMPARE(ReadRaw(f.Path("ADDRBOOK.qmb")), program);
        QCOMPARE(ReadRaw(f.Path("Other.QMB")), QByteArray("kept"));
    }

    // Any other file is replaced, but only once the whole output is written:
    // an export that fails half-way leaves it as it was.
    void outputReplacesAnOtherFileWhole()
    {
        Folder f;
        QVERIFY(WriteRaw(f.Path("all.json"), "old"));
        // The good file comes first, so output may already exist when NOPE.qmb fails.
        const CommandRun failed = RunExportCommand({"--format=json", "-o", f.Path("all.json"),
                                                    f.Path("ADDRBOOK.qmb"), f.Path("NOPE.qmb")});
        QCOMPARE(failed.code, 2);
        QCOMPARE(ReadRaw(f.Path("all.json")), QByteArray("old"));
        // The three are author.qmb, ADDRBOOK.qmb and all.json: no half-written file shows beside
        // them.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 3);

        const CommandRun done = RunExportCommand({"--format=json", "-o", f.Path("all.json"),
                                                  f.Path("author.qmb"), f.Path("ADDRBOOK.qmb")});
        QCOMPARE(done.code, 0);
        QCOMPARE(
            ReadRaw(f.Path("all.json")),
            RunExportCommand({"--format=json", f.Path("author.qmb"), f.Path("ADDRBOOK.qmb")}).out);
    }

    // A folder gives the author file and every program file in name order,
    // as cfm check takes them; its *.qmb folders are named and skipped.
    void aFolderIsExportedWhole()
    {
        Folder f;
        // ZED sorts after ADDRBOOK, so the comparison with the named files below also fixes the
        // order: author, ADDRBOOK, ZED.
        QVERIFY(WriteRaw(f.Path("ZED.qmb"), SampleProgramFile()));
        QVERIFY(QDir(f.dir.path()).mkdir("sub.qmb"));
        const CommandRun folder = RunExportCommand({"--format=json", f.dir.path()});
        QCOMPARE(folder.code, 0);
        // The skipped folder is told on standard error and leaves the code at 0.
        QCOMPARE(folder.err, "cfm export: skipped " + f.Path("sub.qmb").toUtf8() +
                                 " - it is a folder, not a file\n");
        const CommandRun files = RunExportCommand(
            {"--format=json", f.Path("author.qmb"), f.Path("ADDRBOOK.qmb"), f.Path("ZED.qmb")});
        QCOMPARE(folder.out, files.out);
        QVERIFY(QJsonDocument::fromJson(folder.out).isArray());
    }

    // The reader's messages about a file of junk are bounded like a check's.
    void readerMessagesAreBounded()
    {
        Folder f;
        QFile file(f.Path("ADDRBOOK.qmb"));
        QVERIFY(file.open(QIODevice::Append));
        // Each CR counts as a line of its own: 20 messages are shown and 50000 - 20 = 49980 are
        // counted in the closing line.
        file.write(QByteArray(50000, '\r'));
        file.close();
        const CommandRun run = RunExportCommand({"--format=json", f.Path("ADDRBOOK.qmb")});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err.count("file-line-ignored Unknown line"), 20);
        QVERIFY2(run.err.endsWith("49980 more file-line-ignored problems in " +
                                  f.Path("ADDRBOOK.qmb").toUtf8() + " not shown\n"),
                 run.err.right(300).constData());
    }

    // Output that cannot be written, on standard output or to -o, is a
    // failure with the system's reason.
    void outputThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("toStandardOutput");
        // The output of each row goes to /dev/full, a Linux device on which writes fail as if the
        // disk were full; that is the reason the message quotes.
        QTest::newRow("json on standard output")
            << QStringList{"--format=json", "ADDRBOOK.qmb"} << true;
        QTest::newRow("json of a folder on standard output")
            << QStringList{"--format=json", "."} << true;
        QTest::newRow("diz on standard output")
            << QStringList{"--format=diz", "ADDRBOOK.qmb"} << true;
        QTest::newRow("json to -o")
            << QStringList{"--format=json", "-o", "/dev/full", "ADDRBOOK.qmb"} << false;
    }
    void outputThatCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toStandardOutput);
        Folder f;
        // A separate process is needed because its standard output is sent to a device, which has
        // to be set before start().
        QProcess cfm;
        cfm.setWorkingDirectory(f.dir.path());
        if (toStandardOutput)
            cfm.setStandardOutputFile(QStringLiteral("/dev/full"));
        cfm.start(CFM_BINARY, QStringList{"export"} + arguments);
        QVERIFY(cfm.waitForFinished(60000));
        // The same single message is expected for each row, whichever way the output goes.
        QCOMPARE(QString::fromUtf8(cfm.readAllStandardError()),
                 QStringLiteral("cfm: cannot write the output - No space left on device\n"));
        QCOMPARE(cfm.exitCode(), 2);
    }

    void helpGoesToStandardOutput()
    {
        // Help needs neither a format nor a file.
        const CommandRun run = RunExportCommand({"--help"});
        QCOMPARE(run.code, 0);
        QVERIFY(run.out.startsWith("Usage: cfm export --format=diz|json|pad"));
        QCOMPARE(run.err, QByteArray());
    }

    // The program itself, with no display and no platform named: the command
    // must not need a window system.
    void runsWithoutADisplay()
    {
        Folder f;
        QProcess cfm;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // The platform variable goes too, since a value such as offscreen would let a program that
        // needs a display start all the same.
        env.remove("QT_QPA_PLATFORM");
        cfm.setProcessEnvironment(env);
        cfm.setWorkingDirectory(f.dir.path());
        cfm.start(CFM_BINARY, {"export", "--format=diz", "ADDRBOOK.qmb"});
        QVERIFY(cfm.waitForFinished(60000));
        QCOMPARE(cfm.exitCode(), 0);
        QCOMPARE(cfm.readAllStandardOutput(), kSampleDiz);
        QCOMPARE(cfm.readAllStandardError(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestExportCommand)
#include "test_exportcommand.moc"
