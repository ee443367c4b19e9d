#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <future>

// What a folder lists, kept from one listing to the next and made again
// only when the folder may have changed since: a folder of 100,000 program
// files need not be read again for every Get Program.
class FolderListing
{
public:
    using Lister = std::function<QStringList(const QString& directory)>;
    // The wall clock, as the file system's stamps count it.
    using Clock = std::function<timespec()>;

    // Against the system's clock unless told otherwise.
    explicit FolderListing(Clock clock = {});
    // Each waits for a listing ahead still under way. A copy keeps
    // nothing: it lists the folder when first asked, and never reads what
    // a listing ahead of the original may still be writing.
    ~FolderListing();
    FolderListing(const FolderListing& other);
    FolderListing& operator=(const FolderListing& other);
    FolderListing(FolderListing&& other) noexcept;
    FolderListing& operator=(FolderListing&& other) noexcept;

    // What list gives for directory. The last result is given again when it
    // was made for the same directory and the folder is known to be
    // unchanged since; otherwise list is called. One FolderListing serves
    // one kind of listing: it does not tell listers apart.
    // Waits for a listing ahead of it first.
    QStringList Names(const QString& directory, const Lister& list);

    // Makes the listing of directory on a thread of its own, so that the
    // next Names for it finds it made (or waits for the rest of it) while
    // the user was busy elsewhere. Nothing is done when the folder changed
    // too recently for a listing to be kept, or the one kept is current.
    void ListAhead(const QString& directory, Lister list);

    // What the folder's own entry says about it: which folder it is, and
    // when and how its list of names last changed.
    struct Stamp
    {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        off_t size = 0;
        nlink_t links = 0;
        bool operator==(const Stamp&) const;
    };

private:
    QStringList ListNow(const QString& directory, const Lister& list);
    // Whether the listing kept is the one of directory as stamp finds it.
    bool Keeps(const QString& directory, const Stamp& stamp) const;
    void WaitForAhead() noexcept;

    Clock clock_;
    QString directory_;
    Stamp stamp_;
    bool kept_ = false;
    QStringList names_;
    // The listing ahead under way, which alone touches the members above
    // until it is waited for.
    std::future<void> ahead_;
};
