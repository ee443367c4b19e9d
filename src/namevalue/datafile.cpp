#include "namevalue/datafile.h"

#include "namevalue/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    ForEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

namespace {

const QString kIsDirectory = QStringLiteral("Is a directory");
// Only regular files are data files: opening a named pipe waits for a writer
// that may never come, and a device such as /dev/zero never ends.
const QString kNotRegular = QStringLiteral("Not a regular file");
const QString kLinkOutside = QStringLiteral("it is a link to a file outside this folder");
const QString kLinkToNothing = QStringLiteral("it is a link to a file that does not exist");
const QString kLinkLoops = QStringLiteral("it is a link that loops");
const QString kTooLarge = TooLargeReason(kMaxDataFileBytes);

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes out of scope; for reading, where a
// failing close loses nothing.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Where a data file's bytes really are: the path itself, or the final target
// of a link, which must exist and lie inside the folder of the path.
struct Target
{
    QString path;
    bool exists = false;
    QString error; // a link that may not be followed
};

bool InsideFolder(const QString& canonicalFile, const QString& folder)
{
    const QString canonicalFolder = QDir(folder).canonicalPath();
    return !canonicalFolder.isEmpty() &&
           canonicalFile.startsWith(QDir(canonicalFolder).filePath(QString()));
}

Target ResolveTarget(const QString& path)
{
    Target target;
    target.path = path;
    struct stat entry;
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) {
        // Any other reason is given by the open that follows.
        target.exists = errno != ENOENT;
        return target;
    }
    target.exists = true;
    if (!S_ISLNK(entry.st_mode))
        return target;
    // A chain of links that comes back on itself leads nowhere, and says
    // so before anything else is made of it.
    struct stat followed;
    if (::stat(QFile::encodeName(path).constData(), &followed) != 0 && errno == ELOOP) {
        target.error = kLinkLoops;
        return target;
    }
    const QFileInfo link(path);
    const QString canonical = link.canonicalFilePath();
    if (canonical.isEmpty())
        target.error = kLinkToNothing;
    else if (!InsideFolder(canonical, link.absolutePath()))
        target.error = kLinkOutside;
    target.path = canonical;
    return target;
}

// Opens path without blocking and without following a link (the link was
// resolved before), then checks that what was opened is a regular file. The
// check is made on the open file itself, so nothing put in the file's place
// after any earlier look can slip past it. openError, when given, receives
// the errno of a failed open.
int OpenRegular(const QString& path, int flags, struct stat* status, QString* error,
                int* openError = nullptr)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (openError)
            *openError = errno;
        // A named pipe without a reader refuses a writer with ENXIO.
        *error = errno == EISDIR  ? kIsDirectory
                 : errno == ENXIO ? kNotRegular
                                  : SystemReason(errno);
        return -1;
    }
    if (::fstat(fd, status) != 0)
        *error = SystemReason(errno);
    else if (!S_ISREG(status->st_mode))
        *error = S_ISDIR(status->st_mode) ? kIsDirectory : kNotRegular;
    else
        return fd;
    ::close(fd);
    return -1;
}

qint64 ModifiedNs(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// Tells bytes apart for a stamp: another program's change, not an attacker's
// forgery, is what a stamp has to catch, and size and time are compared
// beside it. Qt's hash of bytes costs a fraction of a cryptographic one,
// which cost more than all the rest of reading a program file. The seed is
// fixed, so the same bytes give the same hash in every run.
QByteArray HashOf(const QByteArray& bytes)
{
    const quint64 hash = qHashBits(bytes.constData(), size_t(bytes.size()), 0);
    return QByteArray(reinterpret_cast<const char*>(&hash), sizeof hash);
}

// The bytes of a data file, read whole, and its stamp.
struct FileBytes
{
    bool ok = false;
    bool absent = false; // there is no file at all
    QByteArray bytes;
    FileStamp stamp;
    QString error;
};

// Reads up to limit bytes. The size is checked before reading, and the
// reading stops one byte past the limit, so that a file that grows meanwhile
// is refused as well.
bool ReadAll(int fd, qint64 expected, qint64 limit, QByteArray& bytes, QString* error)
{
    bytes.resize(std::min(expected, limit) + 1);
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit)
                break;
            bytes.resize(std::min(std::max<qint64>(have * 2, 4096), limit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = SystemReason(errno);
            return false;
        }
        if (n == 0)
            break;
        have += n;
    }
    if (have > limit) {
        *error = TooLargeReason(limit);
        return false;
    }
    bytes.truncate(have);
    return true;
}

// Opens the data file at path for reading: the path itself when it is no
// link, else the final target of the link when that may be read.
int OpenForReading(const QString& path, struct stat* status, FileBytes& result)
{
    // Most data files are no links, so the path is opened first; the open
    // does not follow a link, and refuses one with ELOOP, which is when the
    // link is resolved and its target opened instead.
    int openError = 0;
    const int fd = OpenRegular(path, O_RDONLY, status, &result.error, &openError);
    if (fd >= 0 || openError != ELOOP)
        return fd;
    result.error.clear();
    const Target target = ResolveTarget(path);
    if (!target.error.isEmpty()) {
        result.error = target.error;
        return -1;
    }
    if (!target.exists) {
        result.error = SystemReason(ENOENT);
        return -1;
    }
    return OpenRegular(target.path, O_RDONLY, status, &result.error);
}

FileBytes ReadFileBytes(const QString& path, StampHash hash)
{
    FileBytes result;
    struct stat status;
    const Descriptor fd(OpenForReading(path, &status, result));
    if (fd.get() < 0) {
        result.absent = result.error == SystemReason(ENOENT);
        return result;
    }
    if (status.st_size > kMaxDataFileBytes) {
        result.error = kTooLarge;
        return result;
    }
    if (!ReadAll(fd.get(), status.st_size, kMaxDataFileBytes, result.bytes, &result.error))
        return result;
    result.stamp.kind = FileStamp::Kind::Present;
    result.stamp.size = result.bytes.size();
    result.stamp.modifiedNs = ModifiedNs(status);
    if (hash == StampHash::With)
        result.stamp.hash = HashOf(result.bytes);
    result.ok = true;
    return result;
}

} // namespace

QString TooLargeReason(qint64 limit)
{
    return QStringLiteral("the file is larger than %1 MB").arg(limit / (1024 * 1024));
}

BoundedRead ReadRegularFile(const QString& path, qint64 limit)
{
    BoundedRead result;
    struct stat status;
    // Links are followed here: the file is the user's own, wherever it is.
    const QByteArray name = QFile::encodeName(path);
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        result.absent = errno == ENOENT;
        result.error = SystemReason(errno);
        return result;
    }
    if (::fstat(fd.get(), &status) != 0) {
        result.error = SystemReason(errno);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = S_ISDIR(status.st_mode) ? kIsDirectory : kNotRegular;
        return result;
    }
    if (status.st_size > limit) {
        result.error = TooLargeReason(limit);
        return result;
    }
    result.ok = ReadAll(fd.get(), status.st_size, limit, result.bytes, &result.error);
    return result;
}

bool IsRegularFileWithin(const QString& path, qint64 limit, QString* error)
{
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    QString reason;
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0)
        reason = SystemReason(errno);
    else if (!S_ISREG(status.st_mode))
        reason = S_ISDIR(status.st_mode) ? kIsDirectory : kNotRegular;
    else if (status.st_size > limit)
        reason = TooLargeReason(limit);
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

ReadResult ReadDataFile(const QString& path, StampHash hash)
{
    ReadResult result;
    FileBytes file = ReadFileBytes(path, hash);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    result.stamp = file.stamp;
    result.text = DecodeCp1252(file.bytes);
    result.ok = true;
    return result;
}

BytesResult ReadDataBytes(const QString& path)
{
    FileBytes file = ReadFileBytes(path, StampHash::With);
    return {file.ok, file.absent, file.bytes, file.error, file.stamp};
}

FileStamp FailedReadStamp(const QString& path, const QString& reason)
{
    FileStamp stamp;
    struct stat entry;
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &entry) != 0 && errno == ENOENT) {
        stamp.kind = FileStamp::Kind::Absent;
    } else if (::stat(name.constData(), &entry) == 0 && S_ISREG(entry.st_mode)) {
        // A file with bytes in it that were never seen. Anything else in its
        // place (a folder, a pipe) is refused by the save itself.
        stamp.kind = FileStamp::Kind::Unreadable;
        stamp.reason = reason;
    }
    return stamp;
}

FileStamp CurrentStamp(const QString& path)
{
    const FileBytes file = ReadFileBytes(path, StampHash::With);
    return file.ok ? file.stamp : FailedReadStamp(path, file.error);
}

QString ReplaceQuestionFor(const QString& path, const QString& fileName, const FileStamp& known)
{
    const FileStamp now = CurrentStamp(path);
    if (now.kind == FileStamp::Kind::Absent)
        return QString();
    if (now.kind == FileStamp::Kind::Unreadable)
        return UnreadableFileQuestion(fileName, now.reason);
    if (known.kind == FileStamp::Kind::Unreadable)
        return UnreadableFileQuestion(fileName, known.reason);
    if (known.kind == FileStamp::Kind::Unknown || now == known)
        return QString();
    return ChangedFileQuestion(fileName);
}

QString ChangedFileQuestion(const QString& fileName)
{
    return fileName + QStringLiteral(" was changed by another program after it was read. "
                                     "Replace it? ");
}

QString UnreadableFileQuestion(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1 could not be read (%2). Replace it? ").arg(fileName, reason);
}

bool WriteAllBytes(QIODevice& device, const QByteArray& bytes, QString* error)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            if (error)
                *error = device.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

namespace {

// Writes bytes straight to the file descriptor, so that a failure gives the
// system's own reason ("No space left on device"), never a generic one.
bool WriteToDescriptor(int fd, const QByteArray& bytes, QString* error)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = SystemReason(n < 0 ? errno : ENOSPC);
            return false;
        }
        written += n;
    }
    return true;
}

// Makes the new file, still under its temporary name, what the old one was
// for everybody else: the same permission bits, and when root replaces
// another user's file, the same owner and group.
bool KeepOwnership(int fd, const struct stat& old, QString* error)
{
    struct stat now;
    if (::fstat(fd, &now) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    if (::geteuid() == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    // After the owner, which may clear the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    return true;
}

// Brings the written bytes to the device and reports what the device says.
// A file system that reports its errors only at close (a network share, a
// USB stick behind FUSE) reports them on closing a duplicate descriptor too,
// which leaves QSaveFile's own descriptor for it to close.
bool SyncToDevice(int fd, QString* error)
{
    if (::fdatasync(fd) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    const int copy = ::dup(fd);
    if (copy < 0 || ::close(copy) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    return true;
}

// After the rename, the folder's entry must reach the device too, or a
// crash could bring back the old file.
bool SyncFolder(const QString& folder, QString* error)
{
    const Descriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    return true;
}

} // namespace

StagedFile::StagedFile() = default;
StagedFile::~StagedFile() = default;

bool StagedFile::Stage(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    auto fail = [this, error, &reason]() {
        if (file_)
            file_->cancelWriting();
        file_.reset();
        if (error)
            *error = reason;
        return false;
    };
    const Target target = ResolveTarget(path);
    if (!target.error.isEmpty()) {
        reason = target.error;
        return fail();
    }
    struct stat old;
    if (target.exists) {
        // QSaveFile replaces the file by a rename, which asks only the
        // directory. Opening the file to append changes nothing in it and
        // gives the system's reason when this process may not write it (a
        // read-only file system, no permission). Root may write any file,
        // but one without any write permission stays as it is for every user.
        const Descriptor probe(OpenRegular(target.path, O_WRONLY | O_APPEND, &old, &reason));
        if (probe.get() < 0)
            return fail();
        if (!(old.st_mode & 0222)) {
            reason = SystemReason(EACCES);
            return fail();
        }
    }
    file_ = std::make_unique<QSaveFile>(target.path);
    if (!file_->open(QIODevice::WriteOnly)) {
        reason = file_->errorString();
        return fail();
    }
    const int fd = file_->handle();
    struct stat now;
    if (!WriteToDescriptor(fd, bytes, &reason) ||
        (target.exists && !KeepOwnership(fd, old, &reason)) || !SyncToDevice(fd, &reason) ||
        ::fstat(fd, &now) != 0) {
        if (reason.isEmpty())
            reason = SystemReason(errno);
        return fail();
    }
    stamp_.kind = FileStamp::Kind::Present;
    stamp_.size = bytes.size();
    stamp_.modifiedNs = ModifiedNs(now);
    stamp_.hash = HashOf(bytes);
    folder_ = QFileInfo(target.path).absolutePath();
    return true;
}

bool StagedFile::Commit(QString* error, FileStamp* written, QString* notSynced)
{
    QString reason;
    if (!file_)
        reason = SystemReason(EBADF);
    else if (!file_->commit())
        reason = file_->errorString();
    file_.reset();
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    if (written)
        *written = stamp_;
    // The new file is in place whatever the folder's sync says: the save is
    // done, and only whether it would survive a crash is in doubt.
    if (!SyncFolder(folder_, &reason) && notSynced)
        *notSynced = reason;
    return true;
}

bool SaveDataFile(const QString& path, const QByteArray& bytes, QString* error, FileStamp* written,
                  QString* notSynced)
{
    StagedFile file;
    return file.Stage(path, bytes, error) && file.Commit(error, written, notSynced);
}

namespace {

// A file as it was before a save of several, to put it back.
struct Kept
{
    bool absent = false;
    bool unread = false; // a regular file that could not be read (too large)
    QByteArray bytes;
};

bool Restore(const QString& path, const Kept& kept)
{
    if (kept.absent)
        return QFile::remove(path);
    if (kept.unread)
        return false;
    return SaveDataFile(path, kept.bytes, nullptr);
}

} // namespace

SaveAllResult SaveDataFiles(const QList<PlannedSave>& plans)
{
    // Every staged file holds a descriptor until it takes its place, so the
    // files are staged and put in place some hundreds at a time; a failure
    // in any of them puts back every file already replaced.
    constexpr qsizetype kOpenAtOnce = 256;
    SaveAllResult result;
    std::vector<Kept> kept;
    kept.reserve(size_t(plans.size()));
    auto putBack = [&](qsizetype placed) {
        for (qsizetype j = placed - 1; j >= 0; --j) {
            if (!Restore(plans.at(j).path, kept.at(size_t(j))))
                result.notRestored.append(plans.at(j).fileName);
        }
        return result;
    };
    for (qsizetype first = 0; first < plans.size(); first += kOpenAtOnce) {
        const qsizetype end = std::min(plans.size(), first + kOpenAtOnce);
        std::vector<std::unique_ptr<StagedFile>> staged;
        // Each file is written and synced under a temporary name, and what it
        // replaces read, before the first of them takes its place.
        for (qsizetype i = first; i < end; ++i) {
            const FileBytes old = ReadFileBytes(plans.at(i).path, StampHash::Without);
            // A file that could not be read was replaced only when the user
            // said so (its question names it); it cannot be put back.
            const bool unread =
                !old.ok && !old.absent &&
                FailedReadStamp(plans.at(i).path, old.error).kind == FileStamp::Kind::Unreadable;
            if (!old.ok && !old.absent && !unread) {
                result.failed = int(i);
                result.error = old.error;
                return putBack(first);
            }
            kept.push_back(Kept{old.absent, unread, old.bytes});
            staged.push_back(std::make_unique<StagedFile>());
            if (!staged.back()->Stage(plans.at(i).path, plans.at(i).bytes, &result.error)) {
                result.failed = int(i);
                return putBack(first);
            }
        }
        for (qsizetype i = first; i < end; ++i) {
            QString error;
            QString notSynced;
            if (!staged.at(size_t(i - first))->Commit(&error, nullptr, &notSynced)) {
                result.failed = int(i);
                result.error = error;
                return putBack(i);
            }
            if (!notSynced.isEmpty())
                result.notSynced.append(NotSyncedMessage(plans.at(i).fileName, notSynced));
        }
    }
    result.ok = true;
    return result;
}

QString ReadFailureMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("cannot read %1 - %2").arg(fileName, reason);
}

QString SaveFailureMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("cannot save %1 - %2").arg(fileName, reason);
}

QString NotSyncedMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1 is saved, but the folder could not be synced: %2")
        .arg(fileName, reason);
}
