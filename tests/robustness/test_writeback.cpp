// Failures that only the system calls see: the sync of a save's data to the
// device, its close, the sync of the folder after the rename, and a named
// pipe put in a file's place at the moment it is opened. The library
// preloaded into this test (faultshim.cpp) makes them happen.

#include "author/authorfile.h"
#include "forms/authorload.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "namevalue/valueforms.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "datafixtures.h"
#include "faults.h"

#include <QtTest>

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

// The shim's controls, found at run time so that the test also builds and
// says why it cannot run where the shim is not loaded.
struct Shim
{
    void (*set)(const char*, int, const char*) = nullptr;
    void (*clear)() = nullptr;
    int (*hits)() = nullptr;

    Shim()
    {
        set = reinterpret_cast<void (*)(const char*, int, const char*)>(
            dlsym(RTLD_DEFAULT, "cfm_fault_set"));
        clear = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "cfm_fault_clear"));
        hits = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "cfm_fault_hits"));
    }
    bool Loaded() const { return set && clear && hits; }
};

// The fault lasts for one scope.
class Fault
{
public:
    Fault(const Shim& shim, const char* call, int error, const QString& part) : shim_(shim)
    {
        shim_.set(call, error, QFile::encodeName(part).constData());
    }
    ~Fault() { shim_.clear(); }
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

private:
    const Shim& shim_;
};

struct Scene
{
    QTemporaryDir dir;
    Session session;
    FormValues screen;
    RecordingMessenger messenger;

    Scene() { session.directory = dir.path(); }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

} // namespace

class TestWriteBack : public QObject
{
    Q_OBJECT

    Shim shim_;

private Q_SLOTS:
    void initTestCase()
    {
        if (!shim_.Loaded())
            QSKIP("the fault library is not preloaded: run this test through ctest");
    }

    // Each failure before the rename leaves the old file byte for byte and
    // no temporary file; the message names the file and the system's reason.
    void syncOrCloseFails_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        for (const bool author : {true, false}) {
            const char* who = author ? "author" : "program";
            QTest::addRow("%s: fdatasync input/output error", who)
                << author << QByteArray("fdatasync") << EIO;
            QTest::addRow("%s: fdatasync finds the disk full", who)
                << author << QByteArray("fdatasync") << ENOSPC;
            QTest::addRow("%s: close input/output error", who)
                << author << QByteArray("close") << EIO;
            QTest::addRow("%s: close over quota", who) << author << QByteArray("close") << EDQUOT;
        }
    }
    void syncOrCloseFails()
    {
        QFETCH(bool, author);
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        Scene s;
        const QString fileName = author ? kAuthorFileName : QStringLiteral("OLDPROG.qmb");
        const QByteArray old = author ? FullAuthorFile() : SampleLargestProgram("OLDPROG");
        QVERIFY(WriteRaw(s.Path(fileName), old));
        QVERIFY(s.session.Classes.BuildClasses(1, s.messenger));
        if (author) {
            LoadAuthor(s.session, s.screen, s.messenger);
            s.session.Author.FIRSTNAME = FixedWidth(QStringLiteral("Changed"), 20);
        } else {
            LoadProgram(QStringLiteral("OLDPROG"), s.session, s.screen, s.messenger);
            s.session.Program.SHORTDESC = FixedWidth(QStringLiteral("Changed"), 20);
        }
        QCOMPARE(s.messenger.messages, QStringList());

        bool saved = true;
        {
            // Every file in the folder fails; the new one, still without a
            // name of its own, is the one that matters.
            const Fault fault(shim_, call.constData(), error, s.dir.path());
            saved =
                author ? SaveAuthor(s.session, s.messenger) : SaveProgram(s.session, s.messenger);
            QVERIFY(shim_.hits() > 0);
        }
        QVERIFY(!saved);
        QCOMPARE(
            s.messenger.messages,
            QStringList{QStringLiteral("cannot save %1 - %2").arg(fileName, SystemReason(error))});
        QCOMPARE(ReadRaw(s.Path(fileName)), old);
        QCOMPARE(EntryNames(s.dir.path()), QStringList{fileName});

        // The next try, without the fault, saves what was typed.
        s.messenger.messages.clear();
        QVERIFY(author ? SaveAuthor(s.session, s.messenger) : SaveProgram(s.session, s.messenger));
        QCOMPARE(s.messenger.questions, QStringList());
        QVERIFY(ReadRaw(s.Path(fileName))
                    .contains(author ? NvLine("FIRSTNAME", Pad("Changed", 20))
                                     : NvLine("SHORTDESC", Pad("Changed", 20))));
    }

    // The folder's sync comes after the rename: the new file is in place, so
    // the save is done, and the user is warned that it may not have reached
    // the device.
    void folderSyncFails_data()
    {
        QTest::addColumn<bool>("author");
        QTest::newRow("author file") << true;
        QTest::newRow("program file") << false;
    }
    void folderSyncFails()
    {
        QFETCH(bool, author);
        Scene s;
        const QString fileName = author ? kAuthorFileName : QStringLiteral("MYPROG.qmb");
        QVERIFY(WriteRaw(s.Path(fileName),
                         author ? FullAuthorFile() : SampleProgramHead("MYPROG", "x")));
        QVERIFY(s.session.Classes.BuildClasses(1, s.messenger));
        if (author) {
            LoadAuthor(s.session, s.screen, s.messenger);
            s.session.Author.FIRSTNAME = FixedWidth(QStringLiteral("Changed"), 20);
        } else {
            LoadProgram(QStringLiteral("MYPROG"), s.session, s.screen, s.messenger);
            s.session.Program.SHORTDESC = FixedWidth(QStringLiteral("Changed"), 20);
        }
        bool saved = false;
        {
            const Fault fault(shim_, "fsync", EIO, s.dir.path());
            saved =
                author ? SaveAuthor(s.session, s.messenger) : SaveProgram(s.session, s.messenger);
            QVERIFY(shim_.hits() > 0);
        }
        QVERIFY(saved);
        QCOMPARE(s.messenger.messages,
                 QStringList{QStringLiteral("%1 is saved, but the folder could not be synced: %2")
                                 .arg(fileName, SystemReason(EIO))});
        QVERIFY(ReadRaw(s.Path(fileName))
                    .contains(author ? NvLine("FIRSTNAME", Pad("Changed", 20))
                                     : NvLine("SHORTDESC", Pad("Changed", 20))));
        if (author)
            QCOMPARE(s.session.AuthorState, qint16(2));
        // What is on disk is this program's own file: the next save asks nothing.
        s.messenger.messages.clear();
        QVERIFY(author ? SaveAuthor(s.session, s.messenger) : SaveProgram(s.session, s.messenger));
        QCOMPARE(s.messenger.questions, QStringList());
        QCOMPARE(s.messenger.messages, QStringList());
    }

    // A named pipe appears in the file's place between every check and the
    // open. The read must not wait for a writer: if it does, the test opens
    // the pipe itself to let it go, and fails.
    void pipeSwappedInWhileOpening_data()
    {
        QTest::addColumn<bool>("author");
        QTest::newRow("author file") << true;
        QTest::newRow("program file") << false;
    }
    void pipeSwappedInWhileOpening()
    {
        QFETCH(bool, author);
        Scene s;
        const QString fileName = author ? kAuthorFileName : QStringLiteral("MYPROG.qmb");
        const QString path = s.Path(fileName);
        QVERIFY(WriteRaw(path, author ? FullAuthorFile() : SampleProgramHead("MYPROG", "x")));

        std::atomic<bool> done = false;
        std::thread reader;
        {
            const Fault fault(shim_, "fifo", 0, path);
            reader = std::thread([&] {
                if (author)
                    LoadAuthor(s.session, s.screen, s.messenger);
                else
                    LoadProgram(QStringLiteral("MYPROG"), s.session, s.screen, s.messenger);
                done = true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(shim_.hits() > 0, 10000);
        }
        const bool waited = !QTest::qWaitFor([&] { return done.load(); }, 10000);
        if (waited) {
            const int release = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (release >= 0)
                ::close(release);
        }
        reader.join();
        QVERIFY2(!waited, "the open waited for a writer to the named pipe");
        QCOMPARE(s.messenger.messages,
                 QStringList{QStringLiteral("cannot read %1 - Not a regular file").arg(fileName)});
        QCOMPARE(author ? s.session.AuthorState : s.session.ProgramState, qint16(author ? 0 : 1));
    }

    // Saving onto a pipe that took the file's place: refused at once.
    void pipeInPlaceWhenSaving()
    {
        Scene s;
        const QString path = s.Path(kAuthorFileName);
        QVERIFY(WriteRaw(path, FullAuthorFile()));
        LoadAuthor(s.session, s.screen, s.messenger);
        QVERIFY(QFile::remove(path));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        s.messenger.answers = {true};
        QVERIFY(!SaveAuthor(s.session, s.messenger));
        QCOMPARE(s.messenger.messages,
                 QStringList{QStringLiteral("cannot save author.qmb - Not a regular file")});
        QVERIFY(!QFileInfo(path).isFile());
    }
};

QTEST_GUILESS_MAIN(TestWriteBack)

#include "test_writeback.moc"
