#pragma once

#include "exports/exportformat.h"

#include <QString>
#include <QStringList>

class Messenger;

// Exporting many programs of one folder at once into a folder the user
// chose: FILE_ID.DIZ as NAME/FILE_ID.DIZ, PAD as NAME.xml, JSON as one array
// in programs.json. A program whose export its checks refuse is left out and
// said why; nothing is ever written over a .qmb file.

struct BatchExport
{
    ExportFormat format = ExportFormat::Diz;
    QString target;         // the folder the files go into
    int programs = 0;       // the programs asked for
    int exported = 0;       // of them, the programs whose export was written
    QStringList written;    // paths inside target, in the order of the programs
    QStringList refused;    // "NAME.qmb: reason", one per program left out
    bool cancelled = false; // the user kept the files that were there
};

// The name of the one JSON file.
inline const QString kBatchJsonName = QStringLiteral("programs.json");

// Exports the files (names inside folder) into target. When some of the
// files to write are there already, asks once before replacing them
// (default No; No writes nothing).
BatchExport ExportPrograms(ExportFormat format, const QString& folder, const QStringList& fileNames,
                           const QString& target, Messenger& messenger);

// The one message that ends a batch export: what was written where, and what
// was refused and why; long lists are cut short with how many more there are.
QString BatchSummary(const BatchExport& result);

// "FILE_ID.DIZ", "PAD" or "JSON".
QString FormatTitle(ExportFormat format);
