#include "folder/folderlisting.h"

#include <QFile>

#include <sys/stat.h>

#include <system_error>
#include <utility>

namespace {
bool ReadStamp(const QString& directory, FolderListing::Stamp& stamp)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(directory).constData(), &info) != 0)
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    stamp.size = info.st_size;
    stamp.links = info.st_nlink;
    return true;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file system stamps a folder's change with its own clock, which moves
// in ticks: a few milliseconds on Linux's local file systems, two seconds on
// FAT. Two changes within one tick carry the same stamp, so a listing made in
// the tick of a change could not tell a second change in that tick from no
// change at all. A listing is kept only once the folder's last change is
// this much older than the moment the listing began; every change after that
// carries a later stamp. A folder changed less than that long ago is simply
// read again next time.
// Both the modification time and the status-change time are compared: a
// program that sets the folder's modification time back, as unpacking or
// copying with times kept does, still moves its status-change time, which
// no program can set. The size and the link count move with entries on some
// file systems, and cost nothing to compare.
constexpr time_t kSettledSeconds = 3;

bool SettledBefore(const timespec& stamp, const timespec& now)
{
    return stamp.tv_sec + kSettledSeconds < now.tv_sec;
}

// Whether the folder's list of names last changed long enough before now
// for a listing made now to be kept.
bool SettledBefore(const FolderListing::Stamp& stamp, const timespec& now)
{
    return SettledBefore(stamp.modified, now) && SettledBefore(stamp.changed, now);
}
} // namespace

bool FolderListing::Keeps(const QString& directory, const Stamp& stamp) const
{
    return kept_ && directory == directory_ && stamp == stamp_;
}

FolderListing::FolderListing(Clock clock) : clock_(std::move(clock))
{
    if (!clock_) {
        clock_ = [] {
            timespec now = {};
            clock_gettime(CLOCK_REALTIME, &now);
            return now;
        };
    }
}

FolderListing::~FolderListing()
{
    WaitForAhead();
}

FolderListing::FolderListing(const FolderListing& other) : clock_(other.clock_) {}

FolderListing& FolderListing::operator=(const FolderListing& other)
{
    if (this == &other)
        return *this;
    WaitForAhead();
    clock_ = other.clock_;
    directory_.clear();
    kept_ = false;
    names_.clear();
    return *this;
}

FolderListing::FolderListing(FolderListing&& other) noexcept
{
    *this = std::move(other);
}

FolderListing& FolderListing::operator=(FolderListing&& other) noexcept
{
    if (this == &other)
        return *this;
    WaitForAhead();
    other.WaitForAhead();
    clock_ = other.clock_;
    directory_ = std::move(other.directory_);
    stamp_ = other.stamp_;
    kept_ = std::exchange(other.kept_, false);
    names_ = std::move(other.names_);
    return *this;
}

void FolderListing::WaitForAhead() noexcept
{
    if (ahead_.valid())
        ahead_.wait();
    ahead_ = std::future<void>();
}

bool FolderListing::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed) && size == other.size && links == other.links;
}

QStringList FolderListing::Names(const QString& directory, const Lister& list)
{
    WaitForAhead();
    return ListNow(directory, list);
}

void FolderListing::ListAhead(const QString& directory, Lister list)
{
    WaitForAhead();
    Stamp stamp;
    if (!ReadStamp(directory, stamp))
        return;
    if (Keeps(directory, stamp))
        return;
    // A listing that could not be kept would only be made again.
    if (!SettledBefore(stamp, clock_()))
        return;
    try {
        ahead_ = std::async(std::launch::async, [this, directory, list = std::move(list)] {
            try {
                ListNow(directory, list);
            } catch (...) {
                // Nothing kept: the next Names lists the folder itself.
                kept_ = false;
                names_.clear();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the folder is listed when it is asked for.
    }
}

QStringList FolderListing::ListNow(const QString& directory, const Lister& list)
{
    Stamp stamp;
    const bool stamped = ReadStamp(directory, stamp);
    if (stamped && Keeps(directory, stamp))
        return names_;

    const timespec now = clock_();
    QStringList names = list(directory);
    // The stamp was read before the listing: a change while it ran leaves
    // the folder with a later stamp than the one kept, and is read next time.
    kept_ = stamped && SettledBefore(stamp, now);
    if (kept_) {
        directory_ = directory;
        stamp_ = stamp;
        names_ = names;
    } else {
        names_.clear();
    }
    return names;
}
