/*
 * Runs the built cfm binary as a child process and checks what a shell would see of it: the exit
 * code, standard output and standard error. Cfm() starts it with the display variables removed and
 * home and settings under a temporary folder, and hands the three results back as a Run. The test
 * of unwritable output starts its own process instead, because it has to tie standard output to a
 * device.
 */
#include "teststrings.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The program run with no display at all, settings and home in a temporary
// folder.
Run Cfm(const QStringList& arguments, const QString& home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as offscreen would let a window open without a
    // display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(S(name));
    env.insert(u"HOME"_s, home);
    env.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    process.setProcessEnvironment(env);
    process.start(S(CFM_BINARY), arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    // A crash gives no meaningful exit code, so it becomes -1, which no test here expects.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir home_;

private Q_SLOTS:
    void helpAndVersionGoToStandardOutput_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("--help") << u"--help"_s << QByteArray("Usage: cfm [options] [folder]");
        // The two literals are joined at compile time, so CFM_VERSION_TEXT must be defined as a
        // string literal; a version 1.2 would expect "cfm 1.2".
        QTest::newRow("--version") << u"--version"_s << QByteArray("cfm " CFM_VERSION_TEXT);
    }

    void helpAndVersionGoToStandardOutput()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, expected);
        const Run run = Cfm({argument}, home_.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(expected), run.out.constData());
        QVERIFY2(run.err.isEmpty(), run.err.constData());
    }

    // --help introduces the commands too, one line each.
    void helpNamesTheCommands()
    {
        const Run run = Cfm({u"--help"_s}, home_.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Usage: cfm [options] [folder]\n"
                                    "       cfm COMMAND [options] [files]\n"),
                 run.out.constData());
        const qsizetype commands = run.out.indexOf("\nCommands:\n");
        QVERIFY2(commands > 0, run.out.constData());
        QStringList names;
        for (const QByteArray& line : run.out.mid(commands).split('\n')) {
            // The heading and the closing hint are not indented by two blanks, so they are passed
            // over. A line like "  check  checks" is trimmed and cut at its first blank, giving
            // "check".
            if (line.startsWith("  ") && line.size() > 10)
                names.append(QString::fromLatin1(line.trimmed().split(' ').first()));
        }
        QCOMPARE(names, QStringList({u"check"_s, u"export"_s, u"import"_s, u"list"_s}));
        QVERIFY(run.out.contains("'cfm COMMAND --help'"));
    }

    // A wrong argument is told on standard error and ends the run with 1
    // before any window: with no display, a window would have ended it
    // otherwise.
    void wrongArgumentsExitWithOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << QByteArray("bogus");
        QTest::newRow("missing folder")
            << QStringList{u"/no/such/folder"_s} << QByteArray("does not exist");
        // Both folders exist, so only their number can be wrong.
        QTest::newRow("two folders") << QStringList{u"/"_s, u"/tmp"_s} << QByteArray("one folder");
        QTest::newRow("a word that is no command")
            << QStringList{u"help"_s}
            << QByteArray("cfm: 'help' is neither a command (check, export, import, list) nor a "
                          "folder\n");
    }

    void wrongArgumentsExitWithOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Run run = Cfm(arguments, home_.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("cfm: "), run.err.constData());
        QVERIFY2(run.err.contains(expected), run.err.constData());
        // Qt names the platform plugin when it cannot reach a display, so that word would mean the
        // arguments were refused too late.
        QVERIFY2(!run.err.contains("platform"), run.err.constData());
    }

    // Help and the version that cannot be written (a full disk) are a
    // failure, never success.
    void helpThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        for (const char* command : {"", "check", "export", "import", "list"}) {
            QStringList arguments{u"--help"_s};
            // A name with no characters adds no command, leaving plain --help; "check" gives check
            // --help.
            if (*command)
                arguments.prepend(S(command));
            QTest::addRow("%s --help", command) << arguments;
        }
    }
    void helpThatCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        // Linux fails each write to /dev/full with "No space left on device", as a full disk
        // would.
        process.setStandardOutputFile(u"/dev/full"_s);
        process.start(S(CFM_BINARY), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("cfm: cannot write the output - No space left on device\n"));
        // 2 sets a failed write apart from wrong arguments, which end with 1.
        QCOMPARE(process.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
