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

#include <QtTest>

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
        author.replace(NvLine("EMAIL", Pad("ann@lee-software.example", 50)),
                       NvLine("EMAIL", Pad("ann-at-lee", 50)));
        Write("author.qmb", author);
        QByteArray game = CleanProgram("GAME");
        game.replace(NvLine("VERSION", Pad("2.1", 10)), NvLine("VERSION", Pad("", 10)));
        Write("GAME.qmb", game);
        QByteArray mine = CleanProgram("MYPROG");
        mine.replace("8/30/1996", "8/30/2999");
        for (int i = 1; i <= 37; ++i)
            mine += NvLine("LONG" + QByteArray::number(i), "Long text.");
        mine += NvLine("FIDDIZ2", "b") + NvLine("FIDDIZ3", "c") +
                NvLine("FIDDIZ4", QByteArray(47, 'x'));
        Write("MYPROG.qmb", mine);
    }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QVERIFY(WriteRaw(dir.filePath(name), bytes));
    }
    QString Path() const { return dir.path(); }
    QTemporaryDir dir;
};

// Runs the check with the folder as the current directory.
CheckRun RunIn(const QString& folder, const QStringList& args)
{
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
        const CheckRun run = RunIn(folder.Path(), {});
        QCOMPARE(Out(run),
                 "W: author.qmb:18: email-invalid EMAIL \"ann-at-lee\" is not an address\n"
                 "W: GAME.qmb:8: version-missing VERSION is empty: no program version\n"
                 "I: MYPROG.qmb:10: date-in-future CURDATE 8/30/2999 is after today, " +
                     Today() +
                     "\n"
                     "E: MYPROG.qmb:57: fiddiz-line-too-long FIDDIZ4 is 47 characters, 45 fit\n"
                     "✘ 3 files checked: 1 error, 2 warnings, 1 info\n");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 3);
    }

    void jsonReportOfAFolder()
    {
        FaultyFolder folder;
        const CheckRun run = RunIn(folder.Path(), {"--format=json", "GAME.qmb", "MYPROG.qmb"});
        QCOMPARE(run.exitCode, 3);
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
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(QJsonDocument::fromJson(run.out), wanted);
    }

    void jsonGivesNullForNoLine()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("EMPTY.qmb"), NvLine("PROGRAM", "EMPTY")));
        const CheckRun run = RunIn(dir.path(), {"--format", "json", "--strict"});
        const QJsonObject issue =
            QJsonDocument::fromJson(run.out)["files"][0]["issues"][0].toObject();
        QCOMPARE(issue["tag"].toString(), "short-description-missing");
        QVERIFY(issue["line"].isNull());
        QCOMPARE(issue["field"].toString(), "SHORTDESC");
    }

    void explainAddsTheParagraph()
    {
        FaultyFolder folder;
        const CheckRun run = RunIn(folder.Path(), {"--explain", "GAME.qmb"});
        QCOMPARE(Out(run),
                 "W: GAME.qmb:8: version-missing VERSION is empty: no program version\n"
                 "    The program's version (VERSION) tells readers and vendors which release\n"
                 "    the description is about. Fill it in on the General tab.\n"
                 "✔ 1 file checked: 0 errors, 1 warning, 0 info\n");
        QCOMPARE(run.exitCode, 0);
    }

    // A new author has no number until the publisher gives one: the author
    // file and a program file that carry 0 pass, even with --strict.
    void aNewAuthorPasses()
    {
        FaultyFolder folder;
        QByteArray author = SampleAuthorFile();
        author.replace(NvLine("LINK", "  417"), NvLine("LINK", "    0"));
        folder.Write("author.qmb", author);
        QByteArray program = CleanProgram("NEWPROG");
        program.replace(NvLine("PLINK", "417"), NvLine("PLINK", "0"));
        folder.Write("NEWPROG.qmb", program);
        const CheckRun run = RunIn(folder.Path(), {"--strict", "author.qmb", "NEWPROG.qmb"});
        QCOMPARE(Out(run), "I: author.qmb:1: author-number-missing LINK is 0: no author number "
                           "yet; the publisher gives one\n"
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
        QTest::newRow("a missing file") << QStringList{"GAME.qmb", "NOPE.qmb"} << 2
                                        << "✘ 2 files checked: 1 error, 1 warning, 0 info"
                                        << "";
        QTest::newRow("a folder") << QStringList{"."} << 3
                                  << "✘ 4 files checked: 1 error, 2 warnings, 2 info"
                                  << "";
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
        clean.replace("FIDDIZ1\",\"CLEAN", "FIDDIZ1\",\"A"); // only fiddiz-first-line
        folder.Write("CLEAN.qmb", clean);
        QVERIFY(QDir(folder.Path()).mkdir("empty"));
        const CheckRun run = RunIn(folder.Path(), args);
        QCOMPARE(run.exitCode, exitCode);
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
        SpellingFixture spelling; // the settings of the test, not the user's
        QTemporaryDir dir;
        QByteArray bytes = CleanProgram("GAME");
        bytes.replace(NvLine("MEDDESC", Pad("A calendar", 40)),
                      NvLine("MEDDESC", Pad("A calandar", 40)));
        bytes += NvLine("LONG1", "It keeps SETUP.EXE and every date you recieve.");
        QVERIFY(WriteRaw(dir.filePath("GAME.qmb"), bytes));
        QCOMPARE(Out(RunCheck({"--format=json", dir.path()})).count(QStringLiteral("spelling")), 0);

        const CheckRun run = RunCheck({"--spelling", "--format=json", dir.path()});
        QCOMPARE(run.exitCode, 0); // infos never fail a check
        QCOMPARE(run.err, QByteArray());
        const QJsonArray issues = QJsonDocument::fromJson(run.out)["files"][0]["issues"].toArray();
        QStringList seen;
        for (const QJsonValue& issue : issues) {
            if (issue["tag"] != QStringLiteral("spelling"))
                continue;
            QCOMPARE(issue["severity"].toString(), QStringLiteral("info"));
            seen.append(QStringLiteral("%1:%2:%3")
                            .arg(issue["line"].toInt())
                            .arg(issue["field"].toString(), issue["word"].toString()));
            QVERIFY(issue["suggestions"].toArray().size() <= 8);
            if (issue["word"] == QStringLiteral("recieve"))
                QVERIFY(issue["suggestions"].toArray().contains(QStringLiteral("receive")));
        }
        QCOMPARE(seen, QStringList({QStringLiteral("7:MEDDESC:calandar"),
                                    QStringLiteral("18:LONG1:recieve")}));
        const QString text = Out(RunCheck({"--spelling", dir.path()}));
        QVERIFY2(text.contains(QStringLiteral(
                     ":18: spelling \"recieve\" is not in the dictionary; perhaps receive")),
                 qPrintable(text));
    }

    void helpGoesToStdout()
    {
        const CheckRun run = RunCheck({"--help"});
        QCOMPARE(run.exitCode, 0);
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
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            env.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.Path());
        process.start(QStringLiteral(CFM_BINARY), {"check", "--strict", "GAME.qmb"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
                 "W: GAME.qmb:8: version-missing VERSION is empty: no program version\n"
                 "✘ 1 file checked: 0 errors, 1 warning, 0 info\n");
        QCOMPARE(process.exitCode(), 3);

        process.start(QStringLiteral(CFM_BINARY), {"check", "--bogus"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QVERIFY(process.readAllStandardError().startsWith("cfm check: Unknown option 'bogus'."));
    }
};

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_checkcommand.moc"
