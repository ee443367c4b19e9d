#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <ctime>
#include <functional>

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

    // What list gives for directory. The last result is given again when it
    // was made for the same directory and the folder is known to be
    // unchanged since; otherwise list is called. One FolderListing serves
    // one kind of listing: it does not tell listers apart.
    QStringList Names(const QString& directory, const Lister& list);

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
    Clock clock_;
    QString directory_;
    Stamp stamp_;
    bool kept_ = false;
    QStringList names_;
};
