#pragma once

#include "model/authorrecord.h"
#include "model/programrecord.h"

#include <QString>
#include <QStringList>

class ClassTable;

// A data file read for export: every field as the file holds it, the
// revision and the author number included (which loading for the screen
// replaces), and class codes as class positions.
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
