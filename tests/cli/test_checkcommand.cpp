/*
 * Tests the check command from its arguments to its output, error text and exit code. Most tests
 * write small .qmb files to a temporary folder and call RunCheck within the test process, mostly
 * through RunIn, so that reports show bare file names. The display and full-disk tests start the
 * built program instead, because they depend on its environment and its real standard output.
 * CleanProgram is the base that single faults are put into, so the line numbers in the expected
 * reports follow from the order of its fields.
 */
#include "checks/checkrules.h"
#include "cli/checkcommand.h"
#include "namevalue/valueforms.h"

#include "filebytes.h"
#include "samplefiles.h"
#include "spellingfixture.h"
#include "testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <QtTest>

#include <sys/stat.h>

namespace {

// A program file of the given name that breaks no rule when its author's
// number is 417: 17 lines, FIDDIZ1 on line 16.
QByteArray CleanProgram(const QByteArray& name)
{
    return NvLine("PLINK", "417") + NvLine("CLASSLEVEL", "1") + NvLine("PROGRAM", Pad(name, 8)) +
           NvLine("MAINTTYPE", "U") + NvLine("MAINTDATE", "9/1/1996") +
           NvLine("SHORTDESC", Pad("Calendar", 20)) + NvLine("MEDDESC", Pad("A calendar", 40)) +
           NvLine("VERSION", Pad("2.1", 10)) + NvLine("ORIGDATE", "5/2/1994") +
           NvLine("CURDATE", "8/30/1996") + NvLine("ZIP1", Pad(name, 8)) + NvLine("SIZE1", "350") +
           NvLine("ENVDOS", "T") + NvLine("CLASS1", " 200") + NvLine("HDREQ", "F") +
           NvLine("FIDDIZ1", name + " 2.1 - a calendar") + NvLine("KEYW1", "calendar");
}

QString Today()
{
    // Formats with DateText, as the expected messages need the month/day/year form of the report,
    // and takes the date at run time because the rule compares with today.
    return DateText(QDate::currentDate());
}

// A folder with an author file and two program files with a few faults:
// a warning in the author file, a warning in GAME, an info and an error in
// MYPROG, whose FIDDIZ4 is its line 57.
class FaultyFolder
{
public:
    FaultyFolder()
    {
        QByteArray author = SampleAuthorFile();
        // QByteArray::replace does nothing when the text is not found, so the first argument must
        // equal the sample's line byte for byte, padding included. The new value is padded to the
        // same 50 characters, which leaves the address itself as the fault.
        author.replace(NvLine("EMAIL", Pad("ann@lee-software.example", 50)),
                       NvLine("EMAIL", Pad("ann-at-lee", 50)));
        Write("author.qmb", author);
        QByteArray game = CleanProgram("GAME");
        game.replace(NvLine("VERSION", Pad("2.1", 10)), NvLine("VERSION", Pad("", 10)));
        Write("GAME.qmb", game);
        QByteArray mine = CleanProgram("MYPROG");
        // This date stands in CURDATE alone; ORIGDATE and MAINTDATE have other dates, so one line
        // changes.
        mine.replace("8/30/1996", "8/30/2999");
        for (int i = 1; i <= 37; ++i)
            mine += NvLine("LONG" + QByteArray::number(i), "Long text.");
        mine += NvLine("FIDDIZ2", "b") + NvLine("FIDDIZ3", "c") +
                NvLine("FIDDIZ4", QByteArray(47, 'x'));
        Write("MYPROG.qmb", mine);
    }
    void Write(const QString& name, const QByteArray& bytes)
    {
        // A failed QVERIFY marks the test as failed and leaves Write, not its caller, so the
        // constructor or test goes on after it.
        QVERIFY(WriteRaw(dir.filePath(name), bytes));
    }
    QString Path() const { return dir.path(); }
    // Deletes the folder with its files when the object goes out of scope, so a FaultyFolder has
    // to live until the last run that reads it.
    QTemporaryDir dir;
};

// Runs the check with the folder as the current directory.
CheckRun RunIn(const QString& folder, const QStringList& args)
{
    // The current directory belongs to the whole process. It is put back before returning, so that
    // later tests do not start in a temporary folder that has been deleted.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    CheckRun run = RunCheck(args);
    QDir::setCurrent(before);
    return run;
}

QString Out(const CheckRun& run)
{
    return QString::fromUtf8(run.out);
}

QString Explanation(const char* tag)
{
    // The tag must be that of an existing rule, since the result is used at once. Taking the text
    // from the rule keeps the JSON test right when the wording of an explanation changes.
    return FindCheckRule(QString::fromLatin1(tag))->explanation;
}

} // namespace

class TestCheckCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textReportOfAFolder()
    {
        FaultyFolder folder;
        // No arguments means the current folder. The author file comes first, then the programs,
        // and within a file the issues follow the line numbers.
        const CheckRun run = RunIn(folder.Path(), {});
        QCOMPARE(
            Out(run),
            "W: author.qmb:18: email-invalid EMAIL (Internet EMail) \"ann-at-lee\" is not an "
            "address\n"
            "W: GAME.qmb:8: version-missing VERSION (Program Version, General tab) is "
            "empty: no program version\n"
            "I: MYPROG.qmb:10: date-in-future CURDATE (Cur. Release Date, General tab) "
            "8/30/2999 is after today, " +
                Today() +
                "\n"
                "E: MYPROG.qmb:57: fiddiz-line-too-long FIDDIZ4 (File_id.Diz tab, line 4) is 47 "
                "characters, 45 fit\n"
                "✘ 3 files checked: 1 error, 2 warnings, 1 info\n");
        QCOMPARE(run.err, QString());
        // The error in MYPROG decides this; the warnings alone would give 0 without --strict.
        QCOMPARE(run.exitCode, 3);
    }

    void jsonReportOfAFolder()
    {
        FaultyFolder folder;
        // Naming files limits the check to them: author.qmb lies in the same folder, but its
        // warning is missing from the totals.
        const CheckRun run = RunIn(folder.Path(), {"--format=json", "GAME.qmb", "MYPROG.qmb"});
        QCOMPARE(run.exitCode, 3);
        // One call of arg with four texts fills the places in a single pass, so a percent sign
        // within an explanation is not taken for a place. The numbers follow the order of the
        // arguments, not of the text, which is why %4 comes before %2.
        const QString expected =
            QStringLiteral(R"({
  "files": [
    {"file": "GAME.qmb", "passed": true, "issues": [
      {"tag": "version-missing", "severity": "warning", "line": 8, "field": "VERSION",
       "message": "VERSION is empty: no program version", "explanation": "%1"}]},
    {"file": "MYPROG.qmb", "passed": false, "issues": [
      {"tag": "date-in-future", "severity": "info", "line": 10, "field": "CURDATE",
       "message": "CURDATE 8/30/2999 is after today, %4", "explanation": "%2"},
      {"tag": "fiddiz-line-too-long", "severity": "error", "line": 57, "field": "FIDDIZ4",
       "message": "FIDDIZ4 is 47 characters, 45 fit", "explanation": "%3"}]}],
  "totals": {"files": 2, "errors": 1, "warnings": 1, "info": 1},
  "passed": false
})")
                .arg(Explanation("version-missing"), Explanation("date-in-future"),
                     Explanation("fiddiz-line-too-long"), Today());
        QJsonParseError error;
        const QJsonDocument wanted = QJsonDocument::fromJson(expected.toUtf8(), &error);
        // The explanations go into the text without JSON escaping. Should one hold a quotation
        // mark, it fails here as a parse error and not below as a puzzling difference.
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Compares parsed documents, so blanks and the order of keys do not matter, but the order
        // of files and issues in their arrays does.
        QCOMPARE(QJsonDocument::fromJson(run.out), wanted);
    }

    void jsonGivesNullForNoLine()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("EMPTY.qmb"), NvLine("PROGRAM", "EMPTY")));
        // Also covers the format given as an argument of its own; the other tests join it with an
        // equals sign.
        const CheckRun run = RunIn(dir.path(), {"--format", "json", "--strict"});
        const QJsonObject issue =
            QJsonDocument::fromJson(run.out)["files"][0]["issues"][0].toObject();
        QCOMPARE(issue["tag"].toString(), "short-description-missing");
        // A field that is absent has no line to point to. isNull is false for a key that is
        // missing, so the report must hold "line" with the value null.
        QVERIFY(issue["line"].isNull());
        QCOMPARE(issue["field"].toString(), "SHORTDESC");
    }

    void explainAddsTheParagraph()
    {
        FaultyFolder folder;
        const CheckRun run = RunIn(folder.Path(), {"--explain", "GAME.qmb"});
        QCOMPARE(Out(run),
                 "W: GAME.qmb:8: version-missing VERSION (Program Version, General tab) is "
                 "empty: no program version\n"
                 "    VERSION (Program Version, General tab): The program's version (VERSION)\n"
                 "    tells readers and vendors which release the description is about. Fill\n"
                 "    it in on the General tab.\n"
                 "✔ 1 file checked: 0 errors, 1 warning, 0 info\n");
        // --explain adds text but does not change the verdict: a warning without --strict still
        // passes.
        QCOMPARE(run.exitCode, 0);
    }

    // A new author has no number until the publisher gives one: the author
    // file and a program file that carry 0 pass, even with --strict.
    void aNewAuthorPasses()
    {
        FaultyFolder folder;
        // Starts from the sample again, not from the folder's author file, whose bad address would
        // add a warning and fail under --strict.
        QByteArray author = SampleAuthorFile();
        // Both numbers fill five characters, so the width of the field stays the same and the
        // value 0 is the one change.
        author.replace(NvLine("LINK", "  417"), NvLine("LINK", "    0"));
        folder.Write("author.qmb", author);
        QByteArray program = CleanProgram("NEWPROG");
        program.replace(NvLine("PLINK", "417"), NvLine("PLINK", "0"));
        folder.Write("NEWPROG.qmb", program);
        // GAME and MYPROG are still in the folder; naming the two files keeps their faults out of
        // this run.
        const CheckRun run = RunIn(folder.Path(), {"--strict", "author.qmb", "NEWPROG.qmb"});
        QCOMPARE(Out(run), "I: author.qmb:1: author-number-missing LINK (Author Number) is 0: no "
                           "author number yet; the publisher gives one\n"
                           "✔ 2 files checked: 0 errors, 0 warnings, 1 info\n");
        QCOMPARE(run.exitCode, 0);
    }

    // 0 passed, 3 failed, 2 unreadable, 1 usage; --strict fails on warnings.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("summary"); // the last line of stdout
        QTest::addColumn<QString>("err");
        QTest::newRow("warnings only")
            << QStringList{"GAME.qmb"} << 0 << "✔ 1 file checked: 0 errors, 1 warning, 0 info"
            << "";
        QTest::newRow("warnings only, strict") << QStringList{"--strict", "GAME.qmb"} << 3
                                               << "✘ 1 file checked: 0 errors, 1 warning, 0 info"
                                               << "";
        QTest::newRow("info only, strict") << QStringList{"--strict", "CLEAN.qmb"} << 0
                                           << "✔ 1 file checked: 0 errors, 0 warnings, 1 info"
                                           << "";
        QTest::newRow("an error") << QStringList{"MYPROG.qmb"} << 3
                                  << "✘ 1 file checked: 1 error, 0 warnings, 1 info"
                                  << "";
        // The unreadable file counts as checked and as an error, and its exit code 2 wins over the
        // 0 that GAME alone would give.
        QTest::newRow("a missing file") << QStringList{"GAME.qmb", "NOPE.qmb"} << 2
                                        << "✘ 2 files checked: 1 error, 1 warning, 0 info"
                                        << "";
        // The sum of the folder: author.qmb and GAME one warning each, CLEAN one info, MYPROG an
        // error and an info. The subfolder "empty" is neither counted nor named.
        QTest::newRow("a folder") << QStringList{"."} << 3
                                  << "✘ 4 files checked: 1 error, 2 warnings, 2 info"
                                  << "";
        // Nothing to check is not a pass: the exit code is 2, the reason goes to stderr and stdout
        // stays empty, without a summary of 0 files.
        QTest::newRow("empty folder") << QStringList{"empty"} << 2 << ""
                                      << "cfm check: no author.qmb or .qmb file in empty\n";
        QTest::newRow("unknown option")
            << QStringList{"--fast"} << 1 << ""
            << "cfm check: Unknown option 'fast'.\nTry 'cfm check --help'.\n";
        QTest::newRow("unknown format")
            << QStringList{"--format=xml"} << 1 << ""
            << "cfm check: --format is text or json, not 'xml'\nTry 'cfm check --help'.\n";
        QTest::newRow("format without value")
            << QStringList{"--format"} << 1 << ""
            << "cfm check: Missing value after '--format'.\nTry 'cfm check --help'.\n";
    }

    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, summary);
        QFETCH(QString, err);
        FaultyFolder folder;
        QByteArray clean = CleanProgram("CLEAN");
        // CLEAN also stands in PROGRAM and ZIP1, so the pattern includes the field name to change
        // just the first word of the description.
        clean.replace("FIDDIZ1\",\"CLEAN", "FIDDIZ1\",\"A"); // only fiddiz-first-line
        folder.Write("CLEAN.qmb", clean);
        QVERIFY(QDir(folder.Path()).mkdir("empty"));
        const CheckRun run = RunIn(folder.Path(), args);
        QCOMPARE(run.exitCode, exitCode);
        // An empty summary in a row means that stdout must be wholly empty, not merely without a
        // last line.
        if (summary.isEmpty())
            QCOMPARE(run.out, QByteArray()); // nothing was checked
        else
            QCOMPARE(Out(run).split('\n', Qt::SkipEmptyParts).last(), summary);
        QCOMPARE(run.err, err);
    }

    // Misspelt words of the free text as infos, only when asked for: with
    // the line, the field, the word and the suggestions.
    void spellingInfos()
    {
        // Has to exist before the first RunCheck and stay until the last one, as the runs below
        // depend on its settings.
        SpellingFixture spelling; // the settings of the test, not the user's
        QTemporaryDir dir;
        QByteArray bytes = CleanProgram("GAME");
        bytes.replace(NvLine("MEDDESC", Pad("A calendar", 40)),
                      NvLine("MEDDESC", Pad("A calandar", 40)));
        bytes += NvLine("LONG1", "It keeps SETUP.EXE and every date you recieve.");
        QVERIFY(WriteRaw(dir.filePath("GAME.qmb"), bytes));
        // The same file without --spelling: the tag must not occur anywhere in the report.
        QCOMPARE(Out(RunCheck({"--format=json", dir.path()})).count(QStringLiteral("spelling")), 0);

        const CheckRun run = RunCheck({"--spelling", "--format=json", dir.path()});
        QCOMPARE(run.exitCode, 0); // infos never fail a check
        QCOMPARE(run.err, QByteArray());
        const QJsonArray issues = QJsonDocument::fromJson(run.out)["files"][0]["issues"].toArray();
        QStringList seen;
        for (const QJsonValue& issue : issues) {
            // Other rules may report on this file as well; they are passed over so that the test
            // depends on the spelling issues alone.
            if (issue["tag"] != QStringLiteral("spelling"))
                continue;
            QCOMPARE(issue["severity"].toString(), QStringLiteral("info"));
            seen.append(QStringLiteral("%1:%2:%3")
                            .arg(issue["line"].toInt())
                            .arg(issue["field"].toString(), issue["word"].toString()));
            // The number of suggestions is limited to 8, though "receive" has to be among them.
            QVERIFY(issue["suggestions"].toArray().size() <= 8);
            if (issue["word"] == QStringLiteral("recieve"))
                QVERIFY(issue["suggestions"].toArray().contains(QStringLiteral("receive")));
        }
        QCOMPARE(seen, QStringList({QStringLiteral("7:MEDDESC:calandar"),
                                    QStringLiteral("18:LONG1:recieve")}));
        const QString text = Out(RunCheck({"--spelling", dir.path()}));
        // Starts at the colon before the line number, so the comparison does not depend on how the
        // report writes the file's path, which differs from run to run.
        QVERIFY2(text.contains(QStringLiteral(
                     ":18: spelling \"recieve\" is not in the dictionary; perhaps receive")),
                 qPrintable(text));
    }

    // A file of junk of any shape gives a report a person can read: the
    // first 20 problems of each tag, then one line with the exact count of
    // the rest. JSON gives the same count, and the totals count every
    // problem, shown or not.
    void hostileFilesGiveABoundedReport_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Also tells how strictly a row is checked: above 0, both reports must give this count; 0,
        // nothing may be left out; -1, the count is not compared.
        QTest::addColumn<qint64>("notShown"); // file-line-ignored; -1: only the sum is known
        // Each lone CR is a line and a problem of its own: 100,000 problems, 20 shown, 99,980
        // counted.
        QTest::newRow("100,000 lone CRs") << QByteArray(100000, '\r') << qint64(100000 - 20);
        QTest::newRow("100,000 lone LFs") << QByteArray(100000, '\n') << qint64(100000 - 20);
        QTest::newRow("5,000 lines of an unknown field")
            << NvLine("NOSUCH", "x").repeated(5000) << qint64(5000 - 20);
        // 10 << 20 is 10,485,760 bytes in one line. The number of problems stays small here, so it
        // is the length of the quoted value that must be cut.
        QTest::newRow("one value of 10 MB")
            << CleanProgram("BIG") + NvLine("LONG1", QByteArray(10 << 20, 'x')) << qint64(0);
        QTest::newRow("one name of 10 MB")
            << CleanProgram("BIG") + NvLine(QByteArray(10 << 20, 'N'), "x") << qint64(0);
        QTest::newRow("3,000 lines of junk")
            << QByteArray("junk line\r\n").repeated(3000) << qint64(-1);
        QByteArray random(1 << 20, '\0');
        // A fixed seed gives the same bytes in each run, so a failure can be repeated;
        // bounded(256) covers the byte values 0 to 255, line ends and zero bytes among them.
        QRandomGenerator generator(22);
        for (char& c : random)
            c = char(generator.bounded(256));
        QTest::newRow("1 MB of random bytes") << random << qint64(-1);
    }
    void hostileFilesGiveABoundedReport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, notShown);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("BIG.qmb"), bytes));

        const CheckRun text = RunIn(dir.path(), {"BIG.qmb"});
        // Read and judged: passed with warnings, or failed; never unreadable.
        QVERIFY2(text.exitCode == 0 || text.exitCode == 3, qPrintable(text.err));
        // Far below the size of the 10 MB rows, so a report that repeats such a value or name in
        // full fails. The failure message itself is cut to 2,000 bytes for the same reason.
        QVERIFY2(text.out.size() < 16 * 1024, text.out.left(2000).constData());
        const QString line =
            QStringLiteral("%1 more file-line-ignored problems in BIG.qmb not shown\n")
                .arg(notShown);
        if (notShown > 0)
            QVERIFY2(Out(text).contains(line), qPrintable(Out(text)));
        if (notShown == 0)
            QVERIFY(!Out(text).contains("more file-line-ignored"));

        const CheckRun json = RunIn(dir.path(), {"--format=json", "BIG.qmb"});
        // JSON may be larger than the text, as it carries keys and explanations with its issues,
        // but has a fixed limit too.
        QVERIFY2(json.out.size() < 64 * 1024, json.out.left(2000).constData());
        const QJsonObject report = QJsonDocument::fromJson(json.out).object();
        const QJsonObject file = report["files"].toArray().first().toObject();
        QHash<QString, qint64> perTag;
        // Adds up the problems in two steps, the issues shown and then the counts in not_shown,
        // for the comparison with the totals at the end.
        qint64 listed = 0;
        for (const QJsonValue issue : file["issues"].toArray()) {
            ++perTag[issue["tag"].toString()];
            ++listed;
        }
        for (const QJsonValue more : file["not_shown"].toArray()) {
            // A tag may have problems left out just when its 20 places are used up; fewer shown
            // would mean that the report hides something without need.
            QCOMPARE(perTag.value(more["tag"].toString()), qint64(20));
            listed += more["count"].toInteger();
            if (notShown >= 0 && more["tag"] == "file-line-ignored")
                QCOMPARE(more["count"].toInteger(), notShown);
        }
        // With nothing left out the key itself is absent, not present with an empty array.
        if (notShown == 0)
            QVERIFY(!file.contains("not_shown"));
        for (auto it = perTag.begin(); it != perTag.end(); ++it)
            QVERIFY2(it.value() <= 20, qPrintable(it.key()));
        const QJsonObject totals = report["totals"].toObject();
        // For the lone CRs this means 20 shown plus 99,980 left out, plus the issues of other
        // tags: the totals must not count shown issues alone.
        QCOMPARE(totals["errors"].toInteger() + totals["warnings"].toInteger() +
                     totals["info"].toInteger(),
                 listed);
    }

    // Every argument and every *.qmb entry that is not checked is named,
    // with why.
    void skippedEntriesAreNamed()
    {
        FaultyFolder folder;
        // A folder whose name fits the pattern for program files. It has to be named as skipped,
        // while the folder "empty", which does not fit, goes unmentioned in the same run.
        QVERIFY(QDir(folder.Path()).mkdir("y.qmb"));
        QVERIFY(QDir(folder.Path()).mkdir("empty"));
        const CheckRun inFolder = RunIn(folder.Path(), {});
        QCOMPARE(inFolder.err,
                 QStringLiteral("cfm check: skipped y.qmb - it is a folder, not a file\n"));
        QCOMPARE(inFolder.exitCode, 3);
        // Given as an argument, the same folder "empty" must be named, since the user asked for
        // it; the run goes on with GAME.
        const CheckRun given = RunIn(folder.Path(), {"empty", "GAME.qmb"});
        QCOMPARE(
            given.err,
            QStringLiteral("cfm check: skipped empty - it holds no author.qmb or .qmb file\n"));
        QVERIFY(Out(given).endsWith("✔ 1 file checked: 0 errors, 1 warning, 0 info\n"));
        // With no other argument left to check, the message changes from "skipped" to "no file",
        // and the exit code is 2.
        const CheckRun nothing = RunIn(folder.Path(), {"empty"});
        QCOMPARE(nothing.err, QStringLiteral("cfm check: no author.qmb or .qmb file in empty\n"));
        QCOMPARE(nothing.exitCode, 2);
    }

    // A *.qmb entry that is neither a folder nor a readable file is checked
    // as a file and reported with its true reason, never skipped as a folder.
    void brokenEntriesAreReportedAsFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dangling link") << "link"
                                       << "it is a link to a file that does not exist";
        QTest::newRow("named pipe") << "fifo"
                                    << "Not a regular file";
    }
    void brokenEntriesAreReportedAsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        FaultyFolder folder;
        // mkfifo takes the path as bytes in the encoding of the file system, which encodeName
        // supplies.
        const QByteArray gone = QFile::encodeName(QDir(folder.Path()).filePath("GONE.qmb"));
        // The link's target is relative and so is looked up in the folder of the link, where no
        // NOTHERE.qmb exists.
        if (kind == "link")
            QVERIFY(QFile::link("NOTHERE.qmb", QString::fromLocal8Bit(gone)));
        else
            QCOMPARE(::mkfifo(gone.constData(), 0600), 0);
        // Opening a pipe for reading normally waits for a writer, and there is none here. The
        // check must therefore notice the kind of entry first, or this call would not return.
        const CheckRun run = RunIn(folder.Path(), {});
        QCOMPARE(run.err, QString());
        QVERIFY2(
            Out(run).contains("E: GONE.qmb:~: unreadable cannot read GONE.qmb: " + reason + "\n"),
            qPrintable(Out(run)));
        // MYPROG in the same folder has an error, which alone gives 3; a file that cannot be read
        // outranks it.
        QCOMPARE(run.exitCode, 2);
    }

    void helpGoesToStdout()
    {
        const CheckRun run = RunCheck({"--help"});
        QCOMPARE(run.exitCode, 0);
        // Help that was asked for is a result, not a usage error: it goes to stdout with exit code
        // 0, where an unknown option gives 1 and writes to stderr.
        QVERIFY(Out(run).startsWith("Usage: cfm check [--format=text|json] [--strict] [--explain] "
                                    "[--spelling] [FILE...|DIR]\n"));
        QCOMPARE(run.err, QString());
    }

    // The program itself, with no display at all and with a platform that
    // does not exist: a check loads no platform plugin.
    void runsWithoutDisplay_data()
    {
        QTest::addColumn<QString>("platform"); // empty: unset
        QTest::newRow("no platform set") << "";
        QTest::newRow("a platform that does not exist") << "nosuchplatform";
    }

    void runsWithoutDisplay()
    {
        QFETCH(QString, platform);
        FaultyFolder folder;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Taken out of the inherited environment, so the result is the same whether the tests run
        // on a desktop or on a machine without one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env.remove(QString::fromLatin1(name));
        // Inserted after the removal above, which would otherwise delete it again. A Qt program
        // that loads its platform plugin ends with a fatal error when the named one does not
        // exist, so this row shows that the check never tries.
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.Path());
        process.start(QStringLiteral(CFM_BINARY), {"check", "--strict", "GAME.qmb"});
        // False when the program could not be started or runs longer than 60 seconds, so a hanging
        // program fails the test instead of stopping the run.
        QVERIFY(process.waitForFinished(60000));
        // Comes before the exit code, which has no meaning after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
                 "W: GAME.qmb:8: version-missing VERSION (Program Version, General tab) is "
                 "empty: no program version\n"
                 "✘ 1 file checked: 0 errors, 1 warning, 0 info\n");
        QCOMPARE(process.exitCode(), 3);

        // The same QProcess keeps its environment and working folder, so the second start runs
        // under the same conditions. The output of the first run has been read above, so what
        // follows belongs to this run.
        process.start(QStringLiteral(CFM_BINARY), {"check", "--bogus"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QVERIFY(process.readAllStandardError().startsWith("cfm check: Unknown option 'bogus'."));
    }

    // A report that cannot be written (a full disk) is a failure, never
    // success with an empty file.
    void reportThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("text") << QStringList{"check", "GAME.qmb"};
        QTest::newRow("json") << QStringList{"check", "--format=json", "GAME.qmb"};
        QTest::newRow("help") << QStringList{"check", "--help"};
    }
    void reportThatCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        FaultyFolder folder;
        QProcess process;
        process.setWorkingDirectory(folder.Path());
        // Writes to this Linux device fail with "No space left on device", which stands in for a
        // full disk. Stderr is not redirected and can still be read for the message.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(CFM_BINARY), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("cfm: cannot write the output - No space left on device\n"));
        // Without the write error these three commands would give 0, as GAME has just a warning;
        // the code must come from the failed output.
        QCOMPARE(process.exitCode(), 2);
    }
};

// The tests within the process need no display either: this main creates a QCoreApplication and
// loads no platform plugin.
QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_checkcommand.moc"
