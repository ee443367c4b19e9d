/*
 * Exports one program file together with the check issues that concern the format. The author file
 * beside it is looked up and checked first, since the program's check wants its link; then the
 * program is read, and for PAD the details file too. A file the format needs but cannot get sets
 * failure and ends the work before the exporter runs. Otherwise ExportProgram makes the result and
 * AddCheckIssues completes it.
 */
#include "exports/fileexport.h"

#include "checks/filechecks.h"
#include "classes/classtable.h"
#include "core/messenger.h"
#include "exports/exportchecks.h"
#include "exports/exportsource.h"
#include "exports/padfile.h"
#include "model/authorrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/filelookup.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The author file beside a program file, which PAD takes the company from;
// empty when there is none.
QString AuthorPathBeside(const QString& file)
{
    // A bare file name works too, as absoluteDir resolves it against the current directory.
    const QDir folder = QFileInfo(file).absoluteDir();
    const QString found = FindEntryNoCase(folder.path(), kAuthorFileName);
    return found.isEmpty() ? QString() : folder.filePath(found);
}

} // namespace

FileExport ExportFileFor(ExportFormat format, const QString& file, DizOptions diz)
{
    FileExport out;
    const ClassTable& classes = LevelOneTable();
    const QDate today = QDate::currentDate();
    // Each file is read once, for the export and for the check rules as the
    // export sees them; the program's check wants the author's number.
    const QString authorPath = AuthorPathBeside(file);
    // Without an author file, link is empty and source.ok false. Neither that nor a failed read
    // stops a DIZ or JSON export.
    const CheckedAuthor author =
        authorPath.isEmpty() ? CheckedAuthor() : CheckAuthorForExport(authorPath, today);
    const CheckedSource program = CheckForExport(file, author.link, today, classes);
    if (!program.source.ok) {
        out.failure = ReadFailureMessage(file, program.source.error);
        return out;
    }
    // Added before the PAD tests, so these notes are there even when one of those fails.
    out.lineNotes.append({file, program.source.messages, program.source.messagesNotShown});
    const bool pad = format == ExportFormat::Pad;
    PadFileRead details;
    if (pad) {
        if (authorPath.isEmpty()) {
            out.failure = QStringLiteral("cannot read author.qmb beside %1 - there is none, and "
                                         "PAD takes the company from it")
                              .arg(file);
            return out;
        }
        if (!author.source.ok) {
            out.failure = ReadFailureMessage(authorPath, author.source.error);
            return out;
        }
        out.lineNotes.append({authorPath, author.source.messages, author.source.messagesNotShown});
        const QString detailsPath = PadFileBeside(file);
        details = ReadPadFile(detailsPath);
        if (!details.ok) {
            out.failure = ReadFailureMessage(detailsPath, details.error);
            return out;
        }
    }
    // For DIZ and JSON details.document is still the default one, which ExportProgram leaves
    // unread.
    out.result = ExportProgram(format, author.source.author, program.source.program, classes, diz,
                               details.document);

    QList<CheckIssue> issues = program.check.issues;
    // Only PAD takes data from the author file, so only there do its issues bear on the export.
    if (pad)
        issues += author.check.issues;
    out.lines = program.check.lines;
    AddCheckIssues(format, issues, out.result);
    return out;
}
