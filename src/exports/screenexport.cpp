#include "exports/screenexport.h"

#include "checks/authorchecks.h"
#include "checks/screenchecks.h"
#include "exports/exportchecks.h"
#include "forms/programtransfer.h"
#include "session/session.h"

ExportResult ExportScreen(ExportFormat format, const FormValues& screen, const Session& session,
                          DizEncoding encoding)
{
    Session copy = session;
    ProgramScreenToRecord(screen, copy);
    ExportResult result = ExportProgram(format, copy.Author, copy.Program, copy.Classes, encoding);
    QList<CheckIssue> issues = CheckProgramScreen(screen, session);
    if (format == ExportFormat::Pad)
        issues += CheckAuthor(session.Author, CheckContext());
    AddCheckIssues(format, issues, result);
    return result;
}
