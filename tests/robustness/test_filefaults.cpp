// The file system failing under the program: files that cannot be read, and
// saves that cannot be completed. Every fault gives one message naming the
// file and the system's reason, leaves every file as it was, and keeps the
// progress flags where they belong; the program goes on, and once the fault
// is gone the same record is saved.

#include "author/authorfile.h"
#include "forms/authorload.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programreset.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "namevalue/datafile.h"
#include "namevalue/valueforms.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "datafixtures.h"
#include "faults.h"

#include <QtTest>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

enum class Unreadable { Directory, NoPermission, Vanished, NamedPipe, Device };

enum class SaveFault {
    ReadOnlyFile,
    DirectoryInPlace,
    MountPoint,
    ReadOnlyFileSystem,
    DirectoryNotWritable,
    DirectoryMissing,
    DiskFull,
};

const QString kProgram = QStringLiteral("OLDPROG");
const QString kProgramFile = QStringLiteral("OLDPROG.qmb");

QString Path(const QString& directory, const QString& name)
{
    return QDir(directory).filePath(name);
}

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kAllRead =
    kReadOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// Puts the fault in place of the file at path, which was read a moment ago.
// For a permission fault the caller reads as an ordinary user; skip tells
// when even such a user can open the file here.
void MakeUnreadable(Unreadable fault, const QString& directory, const QString& path, QString* skip)
{
    switch (fault) {
    case Unreadable::Directory:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        break;
    case Unreadable::NoPermission: {
        QVERIFY(QFile::setPermissions(directory, kAllRead | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(path, {}));
        const OrdinaryUser user;
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            *skip = QStringLiteral("this process reads a file without read permission");
        break;
    }
    case Unreadable::Vanished:
        // The entry is still there when the directory is searched, but what
        // it names is gone by the time it is opened.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(QStringLiteral("removed-meanwhile"), path));
        break;
    case Unreadable::NamedPipe:
        // Opening it would wait for a writer that never comes.
        QVERIFY(QFile::remove(path));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    case Unreadable::Device:
        // Reading it would never end.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    }
}

void AddUnreadableRows()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory in its place")
        << int(Unreadable::Directory) << QStringLiteral("Is a directory");
    QTest::newRow("no read permission") << int(Unreadable::NoPermission) << SystemReason(EACCES);
    QTest::newRow("removed between the search and the open")
        << int(Unreadable::Vanished)
        << QStringLiteral("it is a link to a file that does not exist");
    QTest::newRow("a named pipe in its place")
        << int(Unreadable::NamedPipe) << QStringLiteral("Not a regular file");
    // /dev is outside the folder, which the link may not leave.
    QTest::newRow("a link to a device")
        << int(Unreadable::Device) << QStringLiteral("it is a link to a file outside this folder");
}

// One directory on a file system of its own where a fault needs one.
struct SaveScene
{
    QTemporaryDir root;
    QString directory;
    std::unique_ptr<SmallFileSystem> fileSystem;
    std::unique_ptr<BindMount> bind;
    std::optional<OrdinaryUser> user;
};

bool NeedsOwnFileSystem(SaveFault fault)
{
    return fault == SaveFault::ReadOnlyFileSystem || fault == SaveFault::DiskFull;
}

} // namespace

class TestFileFaults : public QObject
{
    Q_OBJECT

private:
    // Sets up the fault in the directory that holds fileName, which the
    // session has already read; skip tells when it cannot be done here.
    void ApplySaveFault(SaveFault fault, SaveScene& scene, const QString& fileName, QString* skip)
    {
        const QString file = Path(scene.directory, fileName);
        switch (fault) {
        case SaveFault::ReadOnlyFile:
            QVERIFY(QFile::setPermissions(file, kReadOnly));
            break;
        case SaveFault::DirectoryInPlace:
            break; // set up before the load
        case SaveFault::MountPoint: {
            // A copy of the file mounted on it: the same bytes, but the name
            // is a mount point that no rename may replace.
            const QString copy = Path(scene.root.path(), QStringLiteral("mounted-copy"));
            QVERIFY(QFile::copy(file, copy));
            scene.bind = std::make_unique<BindMount>(copy, file);
            if (!scene.bind->Mounted())
                *skip = QStringLiteral("mounting is not permitted here");
            break;
        }
        case SaveFault::ReadOnlyFileSystem:
            QVERIFY(scene.fileSystem->SetReadOnly(true));
            break;
        case SaveFault::DirectoryNotWritable:
            QVERIFY(QFile::setPermissions(scene.root.path(), kAllRead | QFile::WriteOwner));
            QVERIFY(QFile::setPermissions(scene.directory, kAllRead));
            QVERIFY(QFile::setPermissions(file, kReadOnly | QFile::WriteOwner | QFile::WriteUser |
                                                    QFile::WriteGroup | QFile::WriteOther));
            scene.user.emplace();
            break;
        case SaveFault::DirectoryMissing:
            QVERIFY(QDir(scene.directory).removeRecursively());
            break;
        case SaveFault::DiskFull:
            QVERIFY(FillFileSystem(scene.directory));
            break;
        }
    }

    void ClearSaveFault(SaveFault fault, SaveScene& scene, const QString& fileName)
    {
        const QString file = Path(scene.directory, fileName);
        switch (fault) {
        case SaveFault::ReadOnlyFile:
            QVERIFY(QFile::setPermissions(file, kReadOnly | QFile::WriteOwner | QFile::WriteUser));
            break;
        case SaveFault::DirectoryInPlace:
            QVERIFY(QDir(file).removeRecursively());
            break;
        case SaveFault::MountPoint:
            scene.bind.reset();
            break;
        case SaveFault::ReadOnlyFileSystem:
            QVERIFY(scene.fileSystem->SetReadOnly(false));
            break;
        case SaveFault::DirectoryNotWritable:
            scene.user.reset();
            break;
        case SaveFault::DirectoryMissing:
            QVERIFY(QDir().mkdir(scene.directory));
            break;
        case SaveFault::DiskFull:
            QVERIFY(QFile::remove(Path(scene.directory, QStringLiteral("filler"))));
            break;
        }
    }

private Q_SLOTS:
    void authorFileUnreadable_data() { AddUnreadableRows(); }
    void authorFileUnreadable()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Found whatever its letter case: the message names it as it is.
        const QString name = QStringLiteral("Author.QMB");
        const QString path = Path(dir.path(), name);
        QVERIFY(WriteRaw(path, FullAuthorFile()));
        Session session;
        session.directory = dir.path();
        FormValues screen;
        RecordingMessenger messenger;
        LoadAuthor(session, screen, messenger);
        QCOMPARE(session.AuthorState, 2);

        QString skip;
        MakeUnreadable(Unreadable(fault), dir.path(), path, &skip);
        if (QTest::currentTestFailed())
            return;
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const auto before = TreeSnapshot(dir.path());
        {
            std::optional<OrdinaryUser> user;
            if (Unreadable(fault) == Unreadable::NoPermission)
                user.emplace();
            LoadAuthor(session, screen, messenger);
        }
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages[0].contains(name), qPrintable(messenger.messages[0]));
        QVERIFY2(messenger.messages[0].contains(reason), qPrintable(messenger.messages[0]));
        // Neither "read" nor "no file": the file exists and was not read.
        QCOMPARE(session.AuthorState, 0);
        QCOMPARE(AuthorFileText(session.Author), AuthorFileText(AuthorRecord()));
        QCOMPARE(screen.Text(kAuthorNumberControl), QStringLiteral("(Not Valid)"));
        QCOMPARE(screen.Text(Facts(AuthorField::FIRSTNAME).control), QString());
        QCOMPARE(TreeSnapshot(dir.path()), before);
    }

    void programFileUnreadable_data() { AddUnreadableRows(); }
    void programFileUnreadable()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString name = QStringLiteral("MyProg.QMB");
        const QString path = Path(dir.path(), name);
        QVERIFY(WriteRaw(path, SampleProgramHead("MYPROG", "Was read before")));
        Session session;
        session.directory = dir.path();
        FormValues screen;
        RecordingMessenger messenger;
        LoadProgram(QStringLiteral("MYPROG"), session, screen, messenger);
        QCOMPARE(session.ProgramState, 2);
        QCOMPARE(screen.Text(Facts(ProgramField::SHORTDESC).control),
                 QStringLiteral("Was read before"));

        QString skip;
        MakeUnreadable(Unreadable(fault), dir.path(), path, &skip);
        if (QTest::currentTestFailed())
            return;
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const auto before = TreeSnapshot(dir.path());
        {
            std::optional<OrdinaryUser> user;
            if (Unreadable(fault) == Unreadable::NoPermission)
                user.emplace();
            LoadProgram(QStringLiteral("MYPROG"), session, screen, messenger);
        }
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages[0].contains(name), qPrintable(messenger.messages[0]));
        QVERIFY2(messenger.messages[0].contains(reason), qPrintable(messenger.messages[0]));
        // The name stands, as for a program without a file; nothing of the
        // earlier load survives.
        QCOMPARE(session.ProgramState, 1);
        QVERIFY(session.programFileRead.isEmpty());
        QCOMPARE(screen.Text(ProgramControls::Prog), QStringLiteral("MYPROG"));
        QCOMPARE(session.Program.PROGRAM, QStringLiteral("MYPROG  "));
        QCOMPARE(screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
        QCOMPARE(session.Program.SHORTDESC, QString(20, u' '));
        QCOMPARE(TreeSnapshot(dir.path()), before);
    }

    // A file that is there but could not be read was never seen: Update asks
    // before it replaces it, No keeps every byte, Yes writes the record.
    void neverReadFileIsReplacedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<bool>("tooLarge"); // otherwise no read permission
        for (const bool author : {true, false}) {
            const char* who = author ? "author file" : "program file";
            QTest::addRow("%s larger than 16 MB", who) << author << true;
            QTest::addRow("%s without read permission", who) << author << false;
        }
    }
    void neverReadFileIsReplacedOnlyWhenAsked()
    {
        QFETCH(bool, author);
        QFETCH(bool, tooLarge);
        QTemporaryDir dir;
        const QString name = author ? QStringLiteral("author.qmb") : kProgramFile;
        const QString path = Path(dir.path(), name);
        QByteArray old = author ? FullAuthorFile() : SampleProgramHead("OLDPROG", "Kept");
        if (tooLarge)
            old += QByteArray(kMaxDataFileBytes, '\r');
        QVERIFY(WriteRaw(path, old));
        Session session;
        session.directory = dir.path();
        FormValues screen;
        RecordingMessenger messenger;
        QVERIFY(session.Classes.BuildClasses(1, messenger));
        std::optional<OrdinaryUser> user;
        if (!tooLarge) {
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteUser));
            // The folder and the file stay writable for the ordinary user.
            QVERIFY(QFile::setPermissions(dir.path(), kAllRead | QFile::WriteOwner |
                                                          QFile::WriteGroup | QFile::WriteOther));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0222) == 0);
            user.emplace();
            QFile probe(path);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("this process reads a file without read permission");
        }
        const QString reason =
            tooLarge ? QStringLiteral("the file is larger than 16 MB") : SystemReason(EACCES);
        if (author) {
            LoadAuthor(session, screen, messenger);
            session.Author.FIRSTNAME = FixedWidth(QStringLiteral("Typed"), 20);
        } else {
            LoadProgram(kProgram, session, screen, messenger);
            session.Program.SHORTDESC = FixedWidth(QStringLiteral("Typed"), 20);
        }
        QCOMPARE(messenger.messages,
                 QStringList{QStringLiteral("cannot read %1 - %2").arg(name, reason)});

        const QString question =
            QStringLiteral("%1 could not be read (%2). Replace it? ").arg(name, reason);
        auto save = [&] {
            return author ? SaveAuthor(session, messenger) : SaveProgram(session, messenger);
        };
        messenger.answers = {false};
        QVERIFY(!save());
        QCOMPARE(messenger.questions, QStringList{question});
        user.reset();
        QCOMPARE(ReadRaw(path), old);

        // Read or not by now, the file was never seen: the same question.
        messenger.questions.clear();
        messenger.answers = {true};
        QVERIFY(save());
        QCOMPARE(messenger.questions, QStringList{question});
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(ReadRaw(path).contains(author ? NvLine("FIRSTNAME", Pad("Typed", 20))
                                              : NvLine("SHORTDESC", Pad("Typed", 20))));
    }

    // The program list is made, then the file goes before Get Program: the
    // name is a new program's, without a message, and saving it asks first.
    void programRemovedAfterListing()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(Path(dir.path(), QStringLiteral("GONE.qmb")),
                         SampleProgramHead("GONE", "Soon removed")));
        Session session;
        session.directory = dir.path();
        FormValues screen;
        RecordingMessenger messenger;
        ResetProgramScreen(session, screen);
        QCOMPARE(screen.items.value(ProgramControls::Prog), QStringList{QStringLiteral("GONE")});
        QVERIFY(QFile::remove(Path(dir.path(), QStringLiteral("GONE.qmb"))));

        LoadProgram(screen.Text(ProgramControls::Prog), session, screen, messenger);
        QCOMPARE(session.ProgramState, 1);
        QVERIFY(messenger.messages.isEmpty());
        QCOMPARE(screen.Text(Facts(ProgramField::SHORTDESC).control), QString());

        messenger.answers = {false};
        QVERIFY(!SaveProgram(session, messenger));
        QCOMPARE(messenger.questions, QStringList{kNewProgramQuestion});
        QVERIFY(EntryNames(dir.path()).isEmpty());
    }

    void saveFails_data()
    {
        QTest::addColumn<bool>("author");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        struct Row
        {
            const char* name;
            SaveFault fault;
            QString reason;
        };
        const QList<Row> rows = {
            {"read-only file", SaveFault::ReadOnlyFile, SystemReason(EACCES)},
            {"a directory in its place", SaveFault::DirectoryInPlace,
             QStringLiteral("Is a directory")},
            {"a file system mounted on it", SaveFault::MountPoint, SystemReason(EBUSY)},
            {"read-only file system", SaveFault::ReadOnlyFileSystem, SystemReason(EROFS)},
            {"directory without write permission", SaveFault::DirectoryNotWritable,
             SystemReason(EACCES)},
            {"directory removed", SaveFault::DirectoryMissing, SystemReason(ENOENT)},
            {"disk full", SaveFault::DiskFull, SystemReason(ENOSPC)},
        };
        for (const bool author : {true, false}) {
            for (const Row& row : rows) {
                QTest::addRow("%s: %s", author ? "author" : "program", row.name)
                    << author << int(row.fault) << row.reason;
            }
        }
    }
    void saveFails()
    {
        QFETCH(bool, author);
        QFETCH(int, fault);
        QFETCH(QString, reason);
        const SaveFault kind = SaveFault(fault);
        SaveScene scene;
        scene.directory = Path(scene.root.path(), QStringLiteral("current"));
        QVERIFY(QDir().mkdir(scene.directory));
        if (NeedsOwnFileSystem(kind)) {
            scene.fileSystem = std::make_unique<SmallFileSystem>(scene.directory, 256 * 1024);
            if (!scene.fileSystem->Mounted())
                QSKIP(qPrintable(QStringLiteral("mounting a file system is not permitted here: ") +
                                 scene.fileSystem->Error()));
        }
        // The program file is the largest there is, so that its save fails
        // while it is written; the author file fails when it is completed.
        const QString fileName = author ? kAuthorFileName : kProgramFile;
        const QString file = Path(scene.directory, fileName);
        if (kind == SaveFault::DirectoryInPlace)
            QVERIFY(QDir().mkdir(file));
        else
            QVERIFY(WriteRaw(file, author ? FullAuthorFile() : SampleLargestProgram("OLDPROG")));

        Session session;
        session.directory = scene.directory;
        FormValues screen;
        RecordingMessenger messenger;
        QVERIFY(session.Classes.BuildClasses(1, messenger));
        if (author) {
            LoadAuthor(session, screen, messenger);
            session.Author.FIRSTNAME = FixedWidth(QStringLiteral("Changed"), 20);
        } else {
            LoadProgram(kProgram, session, screen, messenger);
            session.Program.SHORTDESC = FixedWidth(QStringLiteral("Changed"), 20);
        }
        // A directory in the file's place was not read: the author state is
        // not settled, the program is a name without a file read.
        const qint16 state = kind != SaveFault::DirectoryInPlace ? 2 : author ? 0 : 1;
        auto stateNow = [&] { return author ? session.AuthorState : session.ProgramState; };
        QCOMPARE(stateNow(), state);

        QString skip;
        ApplySaveFault(kind, scene, fileName, &skip);
        if (QTest::currentTestFailed())
            return;
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const auto before = TreeSnapshot(scene.root.path());
        messenger.messages.clear();
        messenger.answers = {true, true}; // the file system alone makes the save fail
        const bool saved =
            author ? SaveAuthor(session, messenger) : SaveProgram(session, messenger);
        QVERIFY(!saved);
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages[0].contains(fileName), qPrintable(messenger.messages[0]));
        QVERIFY2(messenger.messages[0].contains(reason), qPrintable(messenger.messages[0]));
        QCOMPARE(stateNow(), state);
        // The old file byte for byte, and no half-written file beside it.
        QCOMPARE(TreeSnapshot(scene.root.path()), before);

        // Nothing typed was lost: once the fault is gone, the same record
        // is saved.
        ClearSaveFault(kind, scene, fileName);
        messenger.messages.clear();
        messenger.answers = {true, true};
        QVERIFY(author ? SaveAuthor(session, messenger) : SaveProgram(session, messenger));
        QCOMPARE(messenger.messages, QStringList());
        const QByteArray changed = author ? NvLine("FIRSTNAME", Pad("Changed", 20))
                                          : NvLine("SHORTDESC", Pad("Changed", 20));
        QVERIFY(ReadBytes(file).contains(changed));
        if (author)
            QCOMPARE(session.AuthorState, 2);
        else
            QCOMPARE(session.ProgramState, state);
    }

    // Several files saved as one, the last of which cannot take its old
    // one's place: the file already replaced gets its old bytes back, the
    // one that was new goes again, and nothing else is left behind.
    void saveAllPutsBackWhenARenameFails()
    {
        SaveScene scene;
        scene.directory = scene.root.path();
        const QByteArray old = SampleLargestProgram("OLDPROG");
        QVERIFY(WriteRaw(Path(scene.directory, kProgramFile), old));
        QVERIFY(WriteRaw(Path(scene.directory, kAuthorFileName), FullAuthorFile()));
        QString skip;
        ApplySaveFault(SaveFault::MountPoint, scene, kAuthorFileName, &skip);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const auto before = TreeSnapshot(scene.directory);
        QList<PlannedSave> plans;
        for (const QString& name : {kProgramFile, QStringLiteral("NEWPROG.qmb"), kAuthorFileName})
            plans.append({name, Path(scene.directory, name), "new bytes of " + name.toLatin1()});

        const SaveAllResult result = SaveDataFiles(plans);
        QVERIFY(!result.ok);
        QCOMPARE(result.failed, 2);
        QCOMPARE(result.error, SystemReason(EBUSY));
        QCOMPARE(result.notRestored, QStringList());
        // The file put back is a new one with the old bytes, of a later time.
        QCOMPARE(ReadRaw(Path(scene.directory, kProgramFile)), old);
        const auto after = TreeSnapshot(scene.directory);
        QCOMPARE(after.keys(), before.keys());
        QCOMPARE(after.value(kAuthorFileName), before.value(kAuthorFileName));
    }
};

int main(int argc, char** argv)
{
    TryPrivateMounts();
    QCoreApplication app(argc, argv);
    TestFileFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_filefaults.moc"
