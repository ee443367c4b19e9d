/*
 * Turns a program description file into a row of the list: its fields, its problem counts and
 * whether its two exports would be written. ReadListContext runs first, once per folder, and its
 * result is passed read-only to the reading of each row. ReadProgramRow checks the file once and
 * uses that one result for the counts and for both verdicts. The file states and fingerprints
 * stored in a row are compared later with fresh ones to tell whether the file must be read again.
 */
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

#include <algorithm>
#include <climits>

namespace {

qint64 Nanoseconds(const timespec& t)
{
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005. The range lasts until
    // the year 2262.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Issues with a line in the order of their lines, then those without one,
// as cfm check lists them.
void SortByLine(QList<CheckIssue>& issues)
{
    std::stable_sort(issues.begin(), issues.end(), [](const CheckIssue& a, const CheckIssue& b) {
        const int la = a.line > 0 ? a.line : INT_MAX;
        const int lb = b.line > 0 ? b.line : INT_MAX;
        return la < lb;
    });
}

QString ProblemText(const CheckIssue& issue)
{
    // The number is filled in before the message, so a "%1" inside the message is left as it
    // stands.
    return issue.line > 0 ? QStringLiteral("Line %1: %2").arg(issue.line).arg(issue.message)
                          : issue.message;
}

// What `cfm check --for` says of an export: the exporter's problems with
// the checks that matter for its target, as issues; ready without errors.
Readiness VerdictOf(ExportFormat format, ExportResult result, const FileCheck& check)
{
    // result is this function's own copy, so what is added here does not reach the caller.
    AddCheckIssues(format, check.issues, result);
    QList<CheckIssue> issues = TargetIssues(result, check.lines);
    SortByLine(issues);
    Readiness readiness;
    for (const CheckIssue& issue : issues) {
        // The count is raised for errors only, and it is 0 just at the first one. After the sort
        // that is the error with the lowest line, which becomes the tooltip.
        if (issue.severity == Severity::Error && readiness.errors++ == 0)
            readiness.first = ProblemText(issue);
    }
    return readiness;
}

Readiness PadVerdict(const ProgramRecord& record, FileCheck check, const ListContext& context,
                     const QString& padPath, quint64& padStamp)
{
    // Without a readable author file padAuthor is unset, and it is dereferenced below, so the
    // verdict ends here with one error.
    if (!context.authorFailure.isEmpty())
        return {1, AuthorFailureFor(context, QFileInfo(check.file).fileName())};
    PadFileRead details;
    if (!padPath.isEmpty()) {
        // Stamped before the reading: a change in between leaves the older stamp in the row, and
        // the next comparison notices it. A file that fails to read is stamped too, so mending it
        // is noticed.
        padStamp = Fingerprint(StateOf(padPath));
        details = ReadPadFile(padPath);
        if (!details.ok)
            return {1, ReadFailureMessage(QFileInfo(padPath).fileName(), details.error)};
    }
    // check is a copy, so the author file's issues count against PAD without entering the row's
    // own counts.
    check.issues += context.authorIssues;
    return VerdictOf(ExportFormat::Pad,
                     ExportPad(*context.padAuthor, record, context.classes, details.document,
                               PadOutput::ProblemsOnly),
                     check);
}

// The errors and warnings of the publisher's check, those past the
// report's limit included, as cfm check counts them.
void CountProblems(const FileCheck& check, ProgramRow& row)
{
    QString firstWarning;
    for (const CheckIssue& issue : check.issues) {
        if (issue.severity == Severity::Error) {
            if (row.errors++ == 0)
                row.firstProblem = ProblemText(issue);
        } else if (issue.severity == Severity::Warning) {
            if (row.warnings++ == 0)
                firstWarning = ProblemText(issue);
        }
    }
    // These carry counts without texts: 50 errors listed and 12 not shown make 62.
    for (const NotShown& n : check.notShown) {
        if (n.severity == Severity::Error)
            row.errors += int(n.count);
        else if (n.severity == Severity::Warning)
            row.warnings += int(n.count);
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
    // Whatever makes stat fail, the result is the state of a missing file.
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    // The values follow the order of FileState's fields.
    return {true, qint64(s.st_size), Nanoseconds(s.st_mtim), Nanoseconds(s.st_ctim),
            quint64(s.st_ino)};
}

quint64 Fingerprint(const FileState& state)
{
    if (!state.exists)
        return 0;
    const quint64 mixed = qHashMulti(0, state.size, state.modifiedNs, state.changedNs, state.inode);
    // 0 is kept for a missing file, so a hash that happens to be 0 becomes 1. The fixed seed above
    // makes equal states give equal numbers.
    return mixed == 0 ? 1 : mixed;
}

ListContext ReadListContext(const QString& folder, const QDate& today)
{
    ListContext context;
    context.today = today;
    SilentMessenger unheard;
    context.classes.BuildClasses(1, unheard);
    const QString found = FindEntryNoCase(folder, kAuthorFileName);
    if (found.isEmpty()) {
        // The %1 stays in the text until AuthorFailureFor puts in a row's file name.
        context.authorFailure = QStringLiteral(
            "cannot read author.qmb beside %1 - there is none, and PAD takes the company from it");
        return context;
    }
    const CheckedAuthor author = CheckAuthorForExport(QDir(folder).filePath(found), today);
    if (!author.source.ok) {
        // No %1 in it: every row names the author file the same way.
        context.authorFailure = ReadFailureMessage(found, author.source.error);
        return context;
    }
    context.hasAuthor = true;
    context.author = author.source.author;
    // Built from the author record, so that must be assigned first.
    context.padAuthor.emplace(context.author);
    context.authorLink = author.link;
    context.authorIssues = author.check.issues;
    return context;
}

QString ProgramName(const ProgramRow& row)
{
    // Only the last suffix is cut: my.tool.qmb becomes MY.TOOL.
    return QFileInfo(row.fileName).completeBaseName().toUpper();
}

QDateTime ChangedAt(const ProgramRow& row)
{
    return row.state.exists ? QDateTime::fromMSecsSinceEpoch(row.state.modifiedNs / 1000000)
                            : QDateTime();
}

QString AuthorFailureFor(const ListContext& context, const QString& fileName)
{
    const QString& failure = context.authorFailure;
    // QString::arg warns when a text has no place marker, hence the test.
    return failure.contains(QStringLiteral("%1")) ? failure.arg(fileName) : failure;
}

PadFiles PadFilesIn(const QString& folder)
{
    PadFiles pads;
    // Looks at this folder alone, not those below it, and includes hidden files, which QDir::Files
    // by itself passes over.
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
    // The key must be built as PadFilesIn builds it: Tool.qmb looks up tool.xml and may find
    // TOOL.XML, whose spelling is then used for the path.
    const QString name = pads.value((info.completeBaseName() + QStringLiteral(".xml")).toLower());
    return name.isEmpty() ? QString() : info.dir().filePath(name);
}

ProgramRow ReadProgramRow(const QString& path, const ListContext& context, const QString& padPath)
{
    const QFileInfo info(path);
    ProgramRow row;
    row.fileName = info.fileName();
    // Taken before the contents are read, so a change during the reading shows as a different
    // state afterwards.
    row.state = StateOf(path);

    // One reading gives the check and the record the exports take (blanks
    // as the file holds them), as cfm export and cfm check --for read it.
    const CheckedSource both =
        CheckForExport(path, context.authorLink, context.today, context.classes);
    const FileCheck& check = both.check;
    if (!check.readable) {
        row.readable = false;
        row.firstProblem = check.issues.isEmpty() ? QString() : check.issues.first().message;
        // One error is set even if the check lists no issue, so the row never passes as free of
        // problems.
        row.errors = 1;
        row.diz = row.pad = {1, row.firstProblem};
        return row;
    }
    const ProgramRecord& record = both.source.program;
    row.version = TrimBlanks(record.VERSION);
    row.shortDescription = TrimBlanks(record.SHORTDESC);
    row.mediumDescription = TrimBlanks(record.MEDDESC).toUtf8();
    row.revisionType = TrimBlanks(record.MAINTTYPE);
    // NoDate() marks an empty date in the record; the row leaves its QDate invalid instead.
    if (record.MAINTDATE != NoDate())
        row.revisionDate = record.MAINTDATE;
    if (record.CURDATE != NoDate())
        row.released = record.CURDATE;
    CountProblems(check, row);

    // What ExportProgram writes for FILE_ID.DIZ by default, as cfm check
    // --for=diz judges it, without the bytes.
    row.diz = VerdictOf(ExportFormat::Diz,
                        ExportDiz(record.FIDDIZ, DizOptions().encoding, DizOptions().transliterate,
                                  DizOutput::ProblemsOnly),
                        check);
    // Also fills row.padStamp, which is passed by reference.
    row.pad = PadVerdict(record, check, context, padPath, row.padStamp);
    return row;
}

QStringList ProgramFilesIn(const QString& folder)
{
    QStringList names = FolderCheckNames(folder);
    // Removing in place keeps the order FolderCheckNames gave.
    names.removeIf([](const QString& name) { return IsAuthorFileName(name); });
    return names;
}
