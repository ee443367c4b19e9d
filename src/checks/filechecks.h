#pragma once

#include "checks/checkissue.h"
#include "checks/issuecap.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Checking the files themselves: each is read with the program's own reader,
// so a check sees what a load would see, and every line the reader notes
// becomes one file-line-ignored issue with its line. Issues of one tag past
// the first kShownPerTag are counted, not kept.

struct AuthorRead;
struct ProgramRead;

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

// A program description file: the record as read, with the revision and
// the author's number that a load replaces, checked against the author
// file's LINK when there is one.
FileCheck CheckProgramFile(const QString& path, std::optional<qint32> authorLink,
                           const QDate& today = QDate::currentDate());

// The same for a file already read, from path, for another use as well;
// classes were the level-one table, as the check reads class codes.
FileCheck CheckProgramRead(const QString& path, const ProgramRead& read,
                           std::optional<qint32> authorLink, const QDate& today);

// The check of a file that could not be read, for the system's reason.
FileCheck Unreadable(const QString& path, const QString& reason);

FileCheck CheckAuthorFile(const QString& path, const QDate& today = QDate::currentDate());
// The same for an author file already read, from path.
FileCheck CheckAuthorRead(const QString& path, const AuthorRead& read, const QDate& today);

// LINK of the author file at path, when it can be read and names one.
std::optional<qint32> AuthorLinkOf(const QString& path);
// LINK of an author file read, when it names one.
std::optional<qint32> AuthorLinkIn(const AuthorRead& read);
