/*
 * Builds an export from the unsaved program screen: the screen goes into a copy of the session,
 * the copy's records are rendered, and the findings of the screen checks join the problems of that
 * same result.
 */
#include "exports/screenexport.h"

#include "checks/authorchecks.h"
#include "checks/screenchecks.h"
#include "exports/exportchecks.h"
#include "exports/paddetails.h"
#include "exports/padfile.h"
#include "forms/programtransfer.h"
#include "namevalue/trim.h"
#include "session/session.h"

ExportResult ExportScreen(ExportFormat format, const FormValues& screen, const Session& session,
                          DizOptions diz, const PadDocument* padDetails)
{
    Session copy = session;
    ProgramScreenToRecord(screen, copy);
    PadFileRead details;
    if (format == ExportFormat::Pad && padDetails) {
        details.document = *padDetails;
    } else if (format == ExportFormat::Pad) {
        // The name is taken from the copy, so the program name now on the screen decides which
        // details file is read.
        const QString name = PadFileName(session.directory, TrimBlanks(copy.Program.PROGRAM));
        details = ReadPadFile(session.PathOf(name));
        if (!details.ok) {
            ExportResult refused;
            refused.target = Target::Pad;
            refused.Add(Problem::PadDetailsUnreadable, ReadFailureMessage(name, details.error));
            return refused;
        }
    }
    // For the other formats details.document is still the default one, with only its root.
    ExportResult result =
        ExportProgram(format, copy.Author, copy.Program, copy.Classes, diz, details.document);
    QList<CheckIssue> issues = CheckProgramScreen(screen, session);
    if (format == ExportFormat::Pad)
        issues += CheckAuthor(session.Author, CheckContext());
    AddCheckIssues(format, issues, result);
    return result;
}
