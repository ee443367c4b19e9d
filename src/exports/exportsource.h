#pragma once

#include "checks/filechecks.h"
#include "model/authorrecord.h"
#include "model/programrecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class ClassTable;

// A data file read for export: every field as the file holds it, the
// revision and the author number included (which loading for the screen
// replaces), texts at their widths with their blanks, and class codes as
// class positions.
struct ExportSource
{
    bool ok = false;
    QString error;         // the system's reason when ok is false
    bool isAuthor = false; // author.qmb in any letter case
    AuthorRecord author;
    ProgramRecord program;
    // What the reader said about the file's lines: the first kShownPerTag
    // messages, and how many more there were.
    QStringList messages;
    qint64 messagesNotShown = 0;
};

ExportSource ReadForExport(const QString& path, const ClassTable& classes);

// A program file read once for both the publisher's check and an export:
// the check as CheckProgramFile gives it, and the source as ReadForExport
// gives it; when the file cannot be read, the check's issue and the
// source's error say why.
struct CheckedSource
{
    FileCheck check;
    ExportSource source;
};

CheckedSource CheckForExport(const QString& path, std::optional<qint32> authorLink,
                             const QDate& today, const ClassTable& classes);

// The author file read once for its check, the source an export takes, and
// its LINK (none when it cannot be read or names none).
struct CheckedAuthor
{
    FileCheck check;
    ExportSource source;
    std::optional<qint32> link;
};

CheckedAuthor CheckAuthorForExport(const QString& path, const QDate& today);
