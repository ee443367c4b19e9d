#pragma once

// Making the file system fail on purpose, the way a user's machine can: a
// file system that is full or mounted read-only, a file or directory this
// process may not touch. The tests run as root as often as not, and root
// passes every permission check, so a permission fault is produced by
// dropping the file-system identity to an ordinary user for the one call.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

// Gives the test process a mount namespace of its own, so that what it
// mounts is seen by nobody else and goes away with the process even when it
// crashes. Must run before any thread starts. Where the process may not do
// this, the mounts below are tried in the shared namespace and undone by
// their destructors.
inline void TryPrivateMounts()
{
    if (unshare(CLONE_NEWNS) == 0)
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

inline QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A memory file system of a given size mounted on a directory.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString& path, qint64 bytes) : path_(QFile::encodeName(path))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        mounted_ = mount("tmpfs", path_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                         options.constData()) == 0;
        if (!mounted_)
            error_ = SystemReason(errno);
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            umount2(path_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    QString Error() const { return error_; }

    bool SetReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", path_.constData(), "tmpfs", flags, nullptr) == 0;
    }

private:
    QByteArray path_;
    bool mounted_ = false;
    QString error_;
};

// A file bind-mounted onto another, which makes the target a mount point:
// it can be written, but not replaced by a rename.
class BindMount
{
public:
    BindMount(const QString& source, const QString& target) : target_(QFile::encodeName(target))
    {
        mounted_ = mount(QFile::encodeName(source).constData(), target_.constData(), nullptr,
                         MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (mounted_)
            umount2(target_.constData(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool Mounted() const { return mounted_; }

private:
    QByteArray target_;
    bool mounted_ = false;
};

// Fills the file system that holds directory until a write fails with "No
// space left on device". True when it did.
inline bool FillFileSystem(const QString& directory)
{
    QFile filler(QDir(directory).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) == 1) {
    }
    return filler.error() != QFileDevice::NoError && errno == ENOSPC;
}

// For its lifetime, the calling thread reaches the file system as an
// ordinary user ("nobody"), without root's power to override permissions.
// Nothing changes when the process is not root.
class OrdinaryUser
{
public:
    static constexpr uid_t kNobody = 65534;

    OrdinaryUser()
    {
        if (geteuid() != 0)
            return;
        setfsgid(kNobody);
        setfsuid(kNobody);
        active_ = true;
    }
    ~OrdinaryUser()
    {
        if (!active_)
            return;
        setfsuid(0);
        setfsgid(0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool active_ = false;
};

// Everything below a directory: each entry's relative path with its kind;
// for a file its size, modification time and bytes, for a link its target.
inline QMap<QString, QByteArray> TreeSnapshot(const QString& root)
{
    QMap<QString, QByteArray> tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QByteArray entry;
        if (info.isSymLink()) {
            entry = "link " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            entry = "dir"; // its time changes with every entry made and removed
        } else if (!info.isFile()) {
            entry = "special"; // a named pipe: opening it would wait for a writer
        } else {
            QFile file(info.filePath());
            entry = QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' +
                    QByteArray::number(info.size()) + ' ' +
                    (file.open(QIODevice::ReadOnly) ? "file " + file.readAll() : "unreadable");
        }
        tree.insert(base.relativeFilePath(info.filePath()), entry);
    }
    return tree;
}

// The names in a directory, to see that a failed save left no file behind.
inline QStringList EntryNames(const QString& directory)
{
    return QDir(directory).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}
