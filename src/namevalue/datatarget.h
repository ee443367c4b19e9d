#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <optional>
#include <utility>

// The files that an export may never write over: cfm's own data. A file
// whose name ends in .qmb in any letter case, a link that leads to one, and
// any of the given data files under another name (a hard link to it, or a
// link whose target it is) all count.
class DataFileTargets
{
public:
    // The given files (an export's inputs) count whatever they are named.
    explicit DataFileTargets(QStringList dataFiles);
    // Every *.qmb file in folder counts.
    static DataFileTargets OfFolder(const QString& folder);

    // True when writing output would replace one of them.
    bool Includes(const QString& output) const;

private:
    QStringList dataFiles_;
    // Which files they are on the disk, looked up once, and only when an
    // output that exists has to be compared with them.
    mutable std::optional<QList<std::pair<dev_t, ino_t>>> identities_;
};

// The refusal of an export to fileName that Includes gives.
QString DataFileTargetMessage(const QString& fileName);
