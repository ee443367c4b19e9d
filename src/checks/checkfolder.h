#pragma once

#include "checks/filechecks.h"

#include <QDate>
#include <QList>
#include <QStringList>

// The files a check of a folder covers, as paths inside it: the author file
// first, then every other .qmb file (any letter case) in name order.
// Directories are left out.
QStringList FolderCheckFiles(const QString& directory);

// Checks each file in turn: the author file by the author rules, any other
// by the program rules against the LINK of the author file in its own
// folder (read once per folder).
QList<FileCheck> CheckFiles(const QStringList& paths, const QDate& today = QDate::currentDate());
