#pragma once

#include "exports/exportformat.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A program description file exported for a target (FILE_ID.DIZ or PAD):
// the file read, for PAD with the author file and the PAD details beside
// it, the exporter run and the checks that matter for the target added. The
// export command writes the result; `cfm check --for` reports its problems,
// so the two always agree.
struct FileExport
{
    ExportResult result;
    // What the reader said about the lines of each file it read.
    struct LineNotes
    {
        QString file;
        QStringList messages;
        qint64 notShown = 0; // the messages past those kept
    };
    QList<LineNotes> lineNotes;
    // Why no export could be tried: a file that cannot be read, named with
    // the system's reason. Empty when the export ran.
    QString failure;
    // The line of the file that holds each field, by the field's name.
    QHash<QString, int> lines;
};

FileExport ExportFileFor(ExportFormat format, const QString& file, DizOptions diz = {});
