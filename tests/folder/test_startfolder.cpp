/*
 * Checks how a command line becomes a StartRequest that runs in a folder, prints text or fails
 * with an error, and how the work folder is remembered from one start to the next. Start() calls
 * PrepareStart() and then RememberStart() inside the test process, so the tests read the request's
 * fields directly. The environment and program names are set once, before the first test, and the
 * settings folder is removed before each test and each data row. A test that needs a remembered
 * folder therefore has to store one itself.
 */
#include "core/programsettings.h"
#include "folder/startfolder.h"
#include "folder/workfolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {} // namespace

// The folder a start works in. Home and the settings live in a temporary
// folder, set before anything reads them, so the user's own are never
// touched.
class TestStartFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir home_;
    QString Config() const { return QDir(home_.path()).filePath(u"config"_s); }
    // Where the tests expect the documents folder; initTestCase() unsets XDG_DOCUMENTS_DIR so that
    // a value from the user's session cannot move it.
    QString Documents() const { return QDir(home_.path()).filePath(u"Documents"_s); }

    // A start as the program makes it: the request, and the folder
    // remembered once the windows are up.
    StartRequest Start(const QStringList& arguments)
    {
        // The program's name comes first, as in argv.
        const StartRequest request = PrepareStart(QStringList{u"cfm"_s} + arguments);
        // Called whatever the action is: the tests of printing and failing rely on it to write no
        // settings for a start that does not run.
        RememberStart(request);
        return request;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Config().toLocal8Bit());
        qunsetenv("XDG_DOCUMENTS_DIR");
        // A QSettings made without arguments finds its file by the organization and application
        // names, so they must be set before the tests use one and expect cfm/cfm.conf.
        SetProgramNames();
    }

    // Runs before each data row as well. The documents folder is left alone, so a test that needs
    // its cfm folder absent must remove it.
    void init() { QDir(Config()).removeRecursively(); }

    void aFolderArgumentIsTheFolder()
    {
        QTemporaryDir dir;
        // The added "/./" must be cleaned away: /tmp/x/./ becomes /tmp/x.
        const StartRequest start = Start({dir.path() + u"/./"_s});
        QCOMPARE(start.action, StartRequest::Action::Run);
        QCOMPARE(start.folder, QDir::cleanPath(dir.path()));
        QVERIFY(start.notice.isEmpty());
    }

    void noArgumentIsTheCurrentFolder()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const StartRequest start = Start({});
        // Restored before the comparisons, since a failing QCOMPARE returns at once and would
        // leave later tests in a folder that is then deleted.
        QDir::setCurrent(before);
        QCOMPARE(start.action, StartRequest::Action::Run);
        // The system reports the current folder with links resolved, so the expected path must be
        // resolved too in case the temporary folder lies behind a link.
        QCOMPARE(start.folder, QDir(dir.path()).canonicalPath());
    }

    // First --last-folder: the cfm folder in the documents folder, made;
    // then a start in a folder; then --last-folder comes back to it.
    void lastFolderIsRememberedAcrossRuns()
    {
        const QString fallback = QDir(Documents()).filePath(u"cfm"_s);
        // Removed first, so that the isDir() check below proves this start made it.
        QDir(fallback).removeRecursively();
        StartRequest first = Start({u"--last-folder"_s});
        QCOMPARE(first.action, StartRequest::Action::Run);
        QCOMPARE(first.folder, fallback);
        QVERIFY(QFileInfo(fallback).isDir());
        QVERIFY(first.notice.isEmpty());

        QTemporaryDir dir;
        QCOMPARE(Start({dir.path()}).folder, dir.path());
        QVERIFY(QFile::exists(QDir(Config()).filePath(u"cfm/cfm.conf"_s)));
        QCOMPARE(Start({u"--last-folder"_s}).folder, dir.path());
        // A second look, as the next run would take it.
        QCOMPARE(Start({u"-last-folder"_s}).folder, dir.path());
    }

    void aRememberedFolderThatIsGoneFallsBackAndSaysSo()
    {
        // Held by pointer so that reset() can delete the folder on disk in the middle of the test.
        auto gone = std::make_unique<QTemporaryDir>();
        const QString path = gone->path();
        QVERIFY(RememberWorkFolder(path));
        gone.reset();
        const StartRequest start = Start({u"--last-folder"_s});
        QCOMPARE(start.action, StartRequest::Action::Run);
        QCOMPARE(start.folder, QDir(Documents()).filePath(u"cfm"_s));
        QVERIFY2(start.notice.contains(ShownFolder(path)), qPrintable(start.notice));
        // The fallback takes the place of the lost folder in the settings.
        QCOMPARE(RememberedWorkFolder(), start.folder);
    }

    // The folder an earlier version kept in cfm.ini is taken into the one
    // settings file beside the choices already there, and the old file is
    // read only once.
    void theOldSecondFileIsTakenOverOnce()
    {
        QTemporaryDir dir;
        const QString old = QDir(Config()).filePath(u"cfm/cfm.ini"_s);
        // Needed because init() removed the settings folder and QFile does not create missing
        // parents.
        QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        // QSettings keeps keys that have no group under [General] in an INI file.
        oldFile.write("[General]\nfolder=" + QFile::encodeName(dir.path()) + "\n");
        oldFile.close();
        QSettings().setValue(u"dictionary"_s, u"en_US"_s);
        // Writes the choice to disk now, so the takeover meets a settings file that already has
        // content.
        QSettings().sync();

        TakeOverOldSettings();
        QVERIFY(!QFile::exists(old));
        QCOMPARE(QSettings().fileName(), QDir(Config()).filePath(u"cfm/cfm.conf"_s));
        QCOMPARE(RememberedWorkFolder(), dir.path());
        QCOMPARE(QSettings().value(u"dictionary"_s).toString(), u"en_US"_s);
        QCOMPARE(Start({u"--last-folder"_s}).folder, dir.path());

        // A later choice is not undone by an old file that turns up again.
        QTemporaryDir other;
        // The takeover deleted the file, so opening it for writing makes it anew, this time naming
        // another folder.
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write("[General]\nfolder=" + QFile::encodeName(other.path()) + "\n");
        oldFile.close();
        TakeOverOldSettings();
        QCOMPARE(RememberedWorkFolder(), dir.path());
    }

    void helpAndVersionPrint_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << u"--help"_s << u"--last-folder"_s;
        QTest::newRow("-h") << u"-h"_s << u"[folder]"_s;
    }

    void helpAndVersionPrint()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        const StartRequest start = Start({argument});
        QCOMPARE(start.action, StartRequest::Action::Print);
        QVERIFY2(start.output.contains(expected), qPrintable(start.output));
        QVERIFY(start.output.endsWith(u'\n'));
        // Start() has also called RememberStart(), so a missing file shows that printing help
        // remembers nothing.
        QVERIFY(!QFile::exists(QDir(Config()).filePath(u"cfm/cfm.conf"_s)));
    }

    void wrongArgumentsFail_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTemporaryDir dir;
        // A plain file at a fixed path, because the rows run after this function returns and a
        // temporary file local to it would be gone by then.
        const QString file = QDir(QDir::tempPath()).filePath(u"cfm-startfolder-file"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << u"bogus"_s;
        QTest::newRow("missing folder")
            << QStringList{u"/no/such/folder"_s} << u"'/no/such/folder' does not exist"_s;
        QTest::newRow("a file") << QStringList{file} << u"is not a folder"_s;
        QTest::newRow("two folders") << QStringList{u"/tmp"_s, u"/"_s} << u"one folder only"_s;
        QTest::newRow("folder and --last-folder")
            << QStringList{u"/tmp"_s, u"--last-folder"_s} << u"not both"_s;
        // The option is a flag, so a value after "=" must be refused and not ignored.
        QTest::newRow("a value for a flag")
            << QStringList{u"--last-folder=x"_s} << u"last-folder"_s;
    }

    void wrongArgumentsFail()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const StartRequest start = Start(arguments);
        QCOMPARE(start.action, StartRequest::Action::Fail);
        QVERIFY2(start.error.startsWith(u"cfm: "_s), qPrintable(start.error));
        QVERIFY2(start.error.contains(expected), qPrintable(start.error));
        QVERIFY(!QFile::exists(QDir(Config()).filePath(u"cfm/cfm.conf"_s)));
    }

    // Given the commands, --help lists them, and a word that is neither a
    // command nor a folder says so; a path is still a folder that is not there.
    void theCommandsAreIntroduced_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        // The summaries line up two blanks after the longest name: "check" is followed by two
        // blanks, the shorter "list" by three.
        QTest::newRow("--help") << u"--help"_s
                                << u"Commands:\n  check  checks\n  list   lists\n\n"
                                   "'cfm COMMAND --help' tells more about each command.\n"_s;
        QTest::newRow("a word") << u"chek"_s
                                << u"cfm: 'chek' is neither a command (check, list) nor a folder\n"
                                   "Try 'cfm --help' for more information.\n"_s;
        // The slash makes this a path, so the message speaks of a missing folder and not of an
        // unknown command.
        QTest::newRow("a path") << u"no/such"_s
                                << u"cfm: the folder 'no/such' does not exist\n"
                                   "Try 'cfm --help' for more information.\n"_s;
    }
    void theCommandsAreIntroduced()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        // PrepareStart() is called directly because Start() passes no commands; nothing is
        // remembered here.
        const StartRequest start = PrepareStart(
            {u"cfm"_s, argument}, {{u"check"_s, u"checks"_s}, {u"list"_s, u"lists"_s}});
        const QString said =
            start.action == StartRequest::Action::Print ? start.output : start.error;
        // Only the end is compared, as the help text has its usage and options before the
        // commands.
        QVERIFY2(said.endsWith(expected), qPrintable(said));
        QCOMPARE(start.action, argument.startsWith(u'-') ? StartRequest::Action::Print
                                                         : StartRequest::Action::Fail);
    }

    // Qt's own options are left for the application object.
    void qtOptionsPass()
    {
        QTemporaryDir dir;
        // "offscreen" belongs to -platform and must not be counted as a folder, or the start would
        // fail with two of them.
        const StartRequest start =
            Start({u"-platform"_s, u"offscreen"_s, u"-reverse"_s, dir.path()});
        QCOMPARE(start.action, StartRequest::Action::Run);
        QCOMPARE(start.folder, dir.path());
    }

    void shownFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        const QString home = home_.path();
        QTest::newRow("home") << home << u"~"_s;
        QTest::newRow("inside home") << home + u"/Documents/cfm"_s << u"~/Documents/cfm"_s;
        // With home /tmp/a this is /tmp/ax/cfm. Comparing only the leading characters would
        // wrongly show it as ~x/cfm, so the match has to end at a slash or at the end of the path.
        QTest::newRow("a name that only starts like home")
            << home + u"x/cfm"_s << home + u"x/cfm"_s;
        QTest::newRow("elsewhere") << u"/srv/data"_s << u"/srv/data"_s;
    }

    void shownFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, shown);
        QCOMPARE(ShownFolder(folder), shown);
    }
};

QTEST_GUILESS_MAIN(TestStartFolder)
#include "test_startfolder.moc"
