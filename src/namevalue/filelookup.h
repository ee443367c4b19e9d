#pragma once

#include <QString>
#include <QStringList>

// Finding data files in a directory whatever the letter case of their names.

// The name of the entry (file or anything else) called fileName in
// directory: an exact match first, otherwise the first entry, in the
// directory's own order, whose name matches without regard to case. Empty
// when there is none.
QString FindEntryNoCase(const QString& directory, const QString& fileName);

// The names of the files in directory whose extension is ".qmb" in any
// letter case, in the order the directory delivers them. Directories are
// left out.
QStringList ListQmbFiles(const QString& directory);

// The names of the directories in directory whose names end in ".qmb" in any
// letter case (links to directories included), which ListQmbFiles leaves
// out.
QStringList ListQmbFolders(const QString& directory);
