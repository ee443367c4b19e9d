#pragma once

#include "exports/exportformat.h"

#include <QString>
#include <QStringList>

class Messenger;
struct FormValues;
struct Session;

// The filters of the window's save dialogs: one per format for "Export…",
// the two code pages for "Save FILE_ID.DIZ…".
struct ExportFilter
{
    QString filter; // as a file dialog shows it: "PAD 3.11 XML (*.xml)"
    ExportFormat format;
    DizEncoding encoding;
    QString suffix; // the file name the dialog proposes ends with it
};
const QList<ExportFilter>& ExportDialogFilters();
const QList<ExportFilter>& DizDialogFilters();
// The filter of that text; the first of the list when there is none.
const ExportFilter& FilterNamed(const QList<ExportFilter>& filters, const QString& filter);

// The file the dialog proposes in the program's folder: FILE_ID.DIZ, or the
// program's name with the filter's suffix.
QString ProposedExportPath(const ExportFilter& filter, const FormValues& screen,
                           const Session& session);

// Exports what the program screen holds to path, as the command line would
// from the file Update writes. A refusal is shown and nothing written; errors
// are listed with the question whether to export anyway (default No);
// warnings are shown once the file is written. True when it was.
bool ExportScreenToFile(const ExportFilter& filter, const FormValues& screen,
                        const Session& session, const QString& path, Messenger& messenger);
