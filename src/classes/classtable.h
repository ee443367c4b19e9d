#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Messenger;

// The publisher's fixed table of catalogue classes. An entry is a class code
// right-aligned in four characters, a blank and the class name. A class
// choice is held as a list position counted from 0: position p is entry
// p + 1 of the table, and position 0 is "   0 (None)".
class ClassTable
{
public:
    static constexpr int kCapacity = 200;

    // Fills the table for a class level; only level 1 exists. For any other
    // level it shows "Building classes - level not supported" and returns
    // false, leaving the table and count as they were; the caller then ends
    // the program.
    bool BuildClasses(qint16 level, qint16& count, Messenger& messenger);
    // The same for a caller that reads the count from ClassCount().
    bool BuildClasses(qint16 level, Messenger& messenger)
    {
        qint16 count = 0;
        return BuildClasses(level, count, messenger);
    }

    qint16 ClassCount() const { return static_cast<qint16>(entries_.size()); }
    const QStringList& Entries() const { return entries_; }

    // The stored form of a choice: the first four characters of its entry,
    // blanks included ("   0", " 200", "1000").
    QString CodeForPosition(int position) const;

    // The list position whose code equals the stored value read as a whole
    // number ("200" and " 200" alike). A code not in the table, or a value
    // that is not a whole number, gives position 0.
    int PositionForCode(const QString& value) const;

private:
    QStringList entries_;
    // Each entry's code read as a whole number, read once when the table is
    // built: a program file looks codes up for every class line it holds.
    QList<std::optional<qint32>> codes_;
};

// The 87 entries of level 1, in table order.
const QStringList& LevelOneClasses();

// The table of level 1, built once: what the checks and exports of files,
// which have no session, look class codes up in.
const ClassTable& LevelOneTable();
