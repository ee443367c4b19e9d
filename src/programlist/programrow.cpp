#include "programlist/programrow.h"

#include "checks/checkfolder.h"
#include "checks/filechecks.h"
#include "core/messenger.h"
#include "exports/diz.h"
#include "exports/exportchecks.h"
#include "exports/exportformat.h"
#include "exports/exportsource.h"
#include "exports/pad.h"
#include "exports/padfile.h"
#include "model/programrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/filelookup.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

qint64 Nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The verdict of an export: what it refuses on, the check's errors for its
// form in front of its own.
Readiness VerdictOf(ExportFormat format, ExportResult result, const QList<CheckIssue>& issues)
{
    AddCheckIssues(format, issues, result);
    Readiness readiness;
    for (const ExportProblem& p : result.problems) {
        if (p.severity == ExportProblem::Severity::Warning)
            continue;
        if (readiness.errors++ == 0)
            readiness.first = p.message;
    }
    return readiness;
}

Readiness PadVerdict(const ProgramRecord& record, const QList<CheckIssue>& issues,
                     const ListContext& context, const QString& padPath, FileState& padState)
{
    PadFileRead details;
    if (!padPath.isEmpty()) {
        padState = StateOf(padPath);
        details = ReadPadFile(padPath);
        if (!details.ok)
            return {1, ReadFailureMessage(QFileInfo(padPath).fileName(), details.error)};
    }
    if (!context.hasAuthor)
        return {1, QStringLiteral("there is no author.qmb in the folder, and PAD takes the "
                                  "company from it")};
    return VerdictOf(ExportFormat::Pad,
                     ExportPad(context.author, record, context.classes, details.document,
                               PadOutput::ProblemsOnly),
                     issues + context.authorIssues);
}

QString ProblemText(const CheckIssue& issue)
{
    return issue.line > 0 ? QStringLiteral("Line %1: %2").arg(issue.line).arg(issue.message)
                          : issue.message;
}

void CountProblems(const QList<CheckIssue>& issues, ProgramRow& row)
{
    QString firstWarning;
    for (const CheckIssue& issue : issues) {
        if (issue.severity == Severity::Error) {
            if (row.errors++ == 0)
                row.firstProblem = ProblemText(issue);
        } else if (issue.severity == Severity::Warning) {
            if (row.warnings++ == 0)
                firstWarning = ProblemText(issue);
        }
    }
    if (row.firstProblem.isEmpty())
        row.firstProblem = firstWarning;
}

} // namespace

FileState StateOf(const QString& path)
{
    struct stat s
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    return {true, qint64(s.st_size), Nanoseconds(s.st_mtim), Nanoseconds(s.st_ctim),
            quint64(s.st_ino)};
}

ListContext ReadListContext(const QString& folder, const QDate& today)
{
    ListContext context;
    context.today = today;
    SilentMessenger unheard;
    context.classes.BuildClasses(1, unheard);
    const QString found = FindEntryNoCase(folder, kAuthorFileName);
    if (found.isEmpty())
        return context;
    const QString path = QDir(folder).filePath(found);
    const ExportSource source = ReadForExport(path, context.classes);
    if (!source.ok)
        return context;
    context.hasAuthor = true;
    context.author = source.author;
    context.authorLink = AuthorLinkOf(path);
    context.authorIssues = CheckAuthorFile(path, today).issues;
    return context;
}

PadFiles PadFilesIn(const QString& folder)
{
    PadFiles pads;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // The first in the folder's order, as a lookup by name finds it.
        if (name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) &&
            !pads.contains(name.toLower()))
            pads.insert(name.toLower(), name);
    }
    return pads;
}

QString PadFileOf(const QString& programPath, const PadFiles& pads)
{
    const QFileInfo info(programPath);
    const QString name = pads.value((info.completeBaseName() + QStringLiteral(".xml")).toLower());
    return name.isEmpty() ? QString() : info.dir().filePath(name);
}

ProgramRow ReadProgramRow(const QString& path, const ListContext& context, const QString& padPath)
{
    const QFileInfo info(path);
    ProgramRow row;
    row.fileName = info.fileName();
    row.program = info.completeBaseName().toUpper();
    row.state = StateOf(path);
    row.changed = info.lastModified();

    ProgramRecord record;
    const FileCheck check = CheckProgramFile(path, context.authorLink, context.today, &record);
    if (!check.readable) {
        row.readable = false;
        row.error = check.issues.isEmpty() ? QString() : check.issues.first().message;
        row.errors = 1;
        row.firstProblem = row.error;
        row.diz = row.pad = {1, row.error};
        return row;
    }
    row.version = TrimBlanks(record.VERSION);
    row.shortDescription = TrimBlanks(record.SHORTDESC);
    row.mediumDescription = TrimBlanks(record.MEDDESC);
    row.revisionType = TrimBlanks(record.MAINTTYPE);
    if (record.MAINTDATE != NoDate())
        row.revisionDate = record.MAINTDATE;
    if (record.CURDATE != NoDate())
        row.released = record.CURDATE;
    CountProblems(check.issues, row);

    row.diz =
        VerdictOf(ExportFormat::Diz, ExportDiz(record.FIDDIZ, DizEncoding::Cp437), check.issues);
    row.pad = PadVerdict(record, check.issues, context, padPath, row.padState);
    return row;
}

QStringList ProgramFilesIn(const QString& folder)
{
    QStringList names;
    for (const QString& path : FolderCheckFiles(folder)) {
        if (!IsAuthorFileName(path))
            names.append(QFileInfo(path).fileName());
    }
    return names;
}
