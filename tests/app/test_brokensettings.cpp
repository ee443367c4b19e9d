// A settings file or a word list that is no plain file, or far too large:
// the program starts all the same, says so once, and leaves the file as it
// is.

#include "core/programsettings.h"
#include "spelling/personalwords.h"
#include "spelling/spellingservice.h"

#include "appfixture.h"
#include "spellingfixture.h"

#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

class TestBrokenSettings : public QObject
{
    Q_OBJECT
    SpellingFixture fixture; // the user's settings and data folders, of this test alone

    QString ConfigPath(const QString& name) const
    {
        return fixture.dir.filePath(QStringLiteral("config/cfm/") + name);
    }

    // Puts kind in path's place: a named pipe, or a regular file of bytes.
    static void PutInPlace(const QString& path, const QString& kind, qint64 bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (kind == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(WriteRaw(path, QByteArray(bytes, '#')));
    }

private Q_SLOTS:
    void initTestCase() { SetProgramNames(); }

    // Each settings file in turn; the check is made before anything reads
    // the files, and from then on every QSettings of the run works on its
    // own defaults.
    void settingsFileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe as cfm.conf") << "cfm.conf"
                                            << "pipe"
                                            << "Not a regular file";
        QTest::newRow("a pipe as the earlier cfm.ini") << "cfm.ini"
                                                       << "pipe"
                                                       << "Not a regular file";
        QTest::newRow("cfm.conf over 1 MB") << "cfm.conf"
                                            << "large"
                                            << "the file is larger than 1 MB";
    }
    void settingsFileThatCannotBeRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = ConfigPath(name);
        PutInPlace(path, kind, kMaxSettingsBytes + 1);
        const QFileInfo before(path);

        const QString problem = GuardSettingsFiles();
        QCOMPARE(problem, QStringLiteral("The settings file %1 cannot be read: %2. cfm starts "
                                         "with its defaults and leaves the file as it is; "
                                         "choices made now last until cfm ends.")
                              .arg(path, reason));
        TakeOverOldSettings();
        QSettings().setValue(QStringLiteral("folder"), QStringLiteral("/somewhere"));
        QCOMPARE(QSettings().value(QStringLiteral("folder")).toString(),
                 QStringLiteral("/somewhere"));

        AppFixture app;
        QVERIFY(app.Start());
        QTRY_VERIFY(app.controller->Menu() && app.controller->Menu()->isVisible());
        QCOMPARE(QFileInfo(path).size(), before.size());
        QCOMPARE(QFileInfo(path).isFile(), kind != "pipe");
        QFile::remove(path);
    }

    // The word list is tried once the menu is up, and said once.
    void wordListThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "pipe"
                                << "Not a regular file";
        QTest::newRow("over 4 MB") << "large"
                                   << "the file is larger than 4 MB";
    }
    void wordListThatCannotBeRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = PersonalWords::DefaultPath();
        QCOMPARE(path, fixture.WordsPath());
        PutInPlace(path, kind, PersonalWords::kMaxBytes + 1);
        const QFileInfo before(path);

        AppFixture app;
        QVERIFY(app.Start());
        QTRY_VERIFY(app.controller->Menu() && app.controller->Menu()->isVisible());
        const QString told =
            WordListProblemMessage(QStringLiteral("%1 cannot be read: %2").arg(path, reason));
        QTRY_COMPARE(app.messenger.messages, QStringList{told});
        QCOMPARE(QFileInfo(path).size(), before.size());
        QCOMPARE(QFileInfo(path).isFile(), kind != "pipe");
        QFile::remove(path);
    }
};

QTEST_MAIN(TestBrokenSettings)
#include "test_brokensettings.moc"
