#pragma once

#include "checks/checkissue.h"
#include "checks/issuecap.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct ProgramRecord;

// Checking the files themselves: each is read with the program's own reader,
// so a check sees what a load would see, and every message the reader gives
// becomes a file-line-ignored issue with its line. Issues of one tag past the
// first kShownPerTag are counted, not kept, from the moment they arise.

struct FileCheck
{
    QString file; // the path as the check was given it
    bool readable = true;
    QList<CheckIssue> issues; // in the order of their lines; issues without a line last
    // The problems past the first kShownPerTag of their tag, only counted.
    QList<NotShown> notShown;
    // The line that holds each field, by the field's name in the file.
    QHash<QString, int> lines;
};

// True for the author file's name, author.qmb in any letter case.
bool IsAuthorFileName(const QString& fileName);

// Each line's name (as a key) and value, as the check reads them.
using LineReader = std::function<void(const QString& key, const QString& value)>;

// A program description file: the record as read, with the PLINK, MAINTTYPE
// and MAINTDATE lines that a load passes over, checked against the author
// file's LINK when there is one. Each line also goes to alsoRead when given,
// so that a caller wanting another record of the file reads it only once;
// read, when given, receives the record the check was made on.

FileCheck CheckProgramFile(const QString& path, std::optional<qint32> authorLink,
                           const QDate& today = QDate::currentDate(),
                           const LineReader& alsoRead = {}, ProgramRecord* read = nullptr);

FileCheck CheckAuthorFile(const QString& path, const QDate& today = QDate::currentDate());

// LINK of the author file at path, when it can be read and names one.
std::optional<qint32> AuthorLinkOf(const QString& path);
