#include "core/programsettings.h"
#include "folder/startfolder.h"
#include "folder/workfolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

// The folder a start works in. Home and the settings live in a temporary
// folder, set before anything reads them, so the user's own are never
// touched.
class TestStartFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir home_;
    QString Config() const { return QDir(home_.path()).filePath(S("config")); }
    QString Documents() const { return QDir(home_.path()).filePath(S("Documents")); }

    // A start as the program makes it: the request, and the folder
    // remembered once the windows are up.
    StartRequest Start(const QStringList& arguments)
    {
        const StartRequest request = PrepareStart(QStringList{S("cfm")} + arguments);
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
        SetProgramNames();
    }

    void init() { QDir(Config()).removeRecursively(); }

    void aFolderArgumentIsTheFolder()
    {
        QTemporaryDir dir;
        const StartRequest start = Start({dir.path() + S("/./")});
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
        QDir::setCurrent(before);
        QCOMPARE(start.action, StartRequest::Action::Run);
        QCOMPARE(start.folder, QDir(dir.path()).canonicalPath());
    }

    // First --last-folder: the cfm folder in the documents folder, made;
    // then a start in a folder; then --last-folder comes back to it.
    void lastFolderIsRememberedAcrossRuns()
    {
        const QString fallback = QDir(Documents()).filePath(S("cfm"));
        QDir(fallback).removeRecursively();
        StartRequest first = Start({S("--last-folder")});
        QCOMPARE(first.action, StartRequest::Action::Run);
        QCOMPARE(first.folder, fallback);
        QVERIFY(QFileInfo(fallback).isDir());
        QVERIFY(first.notice.isEmpty());

        QTemporaryDir dir;
        QCOMPARE(Start({dir.path()}).folder, dir.path());
        QVERIFY(QFile::exists(QDir(Config()).filePath(S("cfm/cfm.conf"))));
        QCOMPARE(Start({S("--last-folder")}).folder, dir.path());
        // A second look, as the next run would take it.
        QCOMPARE(Start({S("-last-folder")}).folder, dir.path());
    }

    void aRememberedFolderThatIsGoneFallsBackAndSaysSo()
    {
        auto gone = std::make_unique<QTemporaryDir>();
        const QString path = gone->path();
        QVERIFY(RememberWorkFolder(path));
        gone.reset();
        const StartRequest start = Start({S("--last-folder")});
        QCOMPARE(start.action, StartRequest::Action::Run);
        QCOMPARE(start.folder, QDir(Documents()).filePath(S("cfm")));
        QVERIFY2(start.notice.contains(ShownFolder(path)), qPrintable(start.notice));
        QCOMPARE(RememberedWorkFolder(), start.folder);
    }

    // The folder an earlier version kept in cfm.ini is taken into the one
    // settings file beside the choices already there, and the old file is
    // read only once.
    void theOldSecondFileIsTakenOverOnce()
    {
        QTemporaryDir dir;
        const QString old = QDir(Config()).filePath(S("cfm/cfm.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
        QFile oldFile(old);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write("[General]\nfolder=" + QFile::encodeName(dir.path()) + "\n");
        oldFile.close();
        QSettings().setValue(S("dictionary"), S("en_US"));
        QSettings().sync();

        TakeOverOldSettings();
        QVERIFY(!QFile::exists(old));
        QCOMPARE(QSettings().fileName(), QDir(Config()).filePath(S("cfm/cfm.conf")));
        QCOMPARE(RememberedWorkFolder(), dir.path());
        QCOMPARE(QSettings().value(S("dictionary")).toString(), S("en_US"));
        QCOMPARE(Start({S("--last-folder")}).folder, dir.path());

        // A later choice is not undone by an old file that turns up again.
        QTemporaryDir other;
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
        QTest::newRow("--help") << S("--help") << S("--last-folder");
        QTest::newRow("-h") << S("-h") << S("[folder]");
    }

    void helpAndVersionPrint()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        const StartRequest start = Start({argument});
        QCOMPARE(start.action, StartRequest::Action::Print);
        QVERIFY2(start.output.contains(expected), qPrintable(start.output));
        QVERIFY(start.output.endsWith(u'\n'));
        QVERIFY(!QFile::exists(QDir(Config()).filePath(S("cfm/cfm.conf"))));
    }

    void wrongArgumentsFail_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTemporaryDir dir;
        const QString file = QDir(QDir::tempPath()).filePath(S("cfm-startfolder-file"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QTest::newRow("unknown option") << QStringList{S("--bogus")} << S("bogus");
        QTest::newRow("missing folder")
            << QStringList{S("/no/such/folder")} << S("'/no/such/folder' does not exist");
        QTest::newRow("a file") << QStringList{file} << S("is not a folder");
        QTest::newRow("two folders") << QStringList{S("/tmp"), S("/")} << S("one folder only");
        QTest::newRow("folder and --last-folder")
            << QStringList{S("/tmp"), S("--last-folder")} << S("not both");
        QTest::newRow("a value for a flag")
            << QStringList{S("--last-folder=x")} << S("last-folder");
    }

    void wrongArgumentsFail()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const StartRequest start = Start(arguments);
        QCOMPARE(start.action, StartRequest::Action::Fail);
        QVERIFY2(start.error.startsWith(S("cfm: ")), qPrintable(start.error));
        QVERIFY2(start.error.contains(expected), qPrintable(start.error));
        QVERIFY(!QFile::exists(QDir(Config()).filePath(S("cfm/cfm.conf"))));
    }

    // Given the commands, --help lists them, and a word that is neither a
    // command nor a folder says so; a path is still a folder that is not there.
    void theCommandsAreIntroduced_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << S("--help")
                                << S("Commands:\n  check  checks\n  list   lists\n\n"
                                     "'cfm COMMAND --help' tells more about each command.\n");
        QTest::newRow("a word") << S("chek")
                                << S("cfm: 'chek' is neither a command (check, list) nor a folder\n"
                                     "Try 'cfm --help' for more information.\n");
        QTest::newRow("a path") << S("no/such")
                                << S("cfm: the folder 'no/such' does not exist\n"
                                     "Try 'cfm --help' for more information.\n");
    }
    void theCommandsAreIntroduced()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        const StartRequest start = PrepareStart(
            {S("cfm"), argument}, {{S("check"), S("checks")}, {S("list"), S("lists")}});
        const QString said =
            start.action == StartRequest::Action::Print ? start.output : start.error;
        QVERIFY2(said.endsWith(expected), qPrintable(said));
        QCOMPARE(start.action, argument.startsWith(u'-') ? StartRequest::Action::Print
                                                         : StartRequest::Action::Fail);
    }

    // Qt's own options are left for the application object.
    void qtOptionsPass()
    {
        QTemporaryDir dir;
        const StartRequest start =
            Start({S("-platform"), S("offscreen"), S("-reverse"), dir.path()});
        QCOMPARE(start.action, StartRequest::Action::Run);
        QCOMPARE(start.folder, dir.path());
    }

    void shownFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        const QString home = home_.path();
        QTest::newRow("home") << home << S("~");
        QTest::newRow("inside home") << home + S("/Documents/cfm") << S("~/Documents/cfm");
        QTest::newRow("a name that only starts like home")
            << home + S("x/cfm") << home + S("x/cfm");
        QTest::newRow("elsewhere") << S("/srv/data") << S("/srv/data");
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
