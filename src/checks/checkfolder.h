#pragma once

#include "checks/filechecks.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

// The files a check of a folder covers, as paths inside it: the author file
// first, then every other .qmb file (any letter case) in name order.
// Directories are left out; skipped, when given, receives the path of each
// directory whose name ends in .qmb, in the same order.
QStringList FolderCheckFiles(const QString& directory, QStringList* skipped = nullptr);
// The same files by their names alone.
QStringList FolderCheckNames(const QString& directory);

// The data files that command-line arguments name: a folder gives its data
// files (FolderCheckFiles), anything else is taken as a file.
struct FileArguments
{
    QStringList files;
    QStringList skippedFolders; // entries named *.qmb that are folders
    QStringList emptyFolders;   // folders given that hold no data file
};
FileArguments FilesOfArguments(const QStringList& arguments);

// Checks each file in turn and hands its check to done before the next file
// is read: the author file by the author rules, any other by the program
// rules against the LINK of the author file in its own folder (read once per
// folder).
void ForEachFileCheck(const QStringList& paths, const QDate& today,
                      const std::function<void(FileCheck&)>& done);

// The same, all checks at once.
QList<FileCheck> CheckFiles(const QStringList& paths, const QDate& today = QDate::currentDate());
