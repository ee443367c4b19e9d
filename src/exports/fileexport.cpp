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
    const QDir folder = QFileInfo(file).absoluteDir();
    const QString found = FindEntryNoCase(folder.path(), kAuthorFileName);
    return found.isEmpty() ? QString() : folder.filePath(found);
}

} // namespace

FileExport ExportFileFor(ExportFormat format, const QString& file, DizOptions diz)
{
    FileExport out;
    const ClassTable& classes = LevelOneTable();
    const ExportSource source = ReadForExport(file, classes);
    if (!source.ok) {
        out.failure = ReadFailureMessage(file, source.error);
        return out;
    }
    out.lineNotes.append({file, source.messages, source.messagesNotShown});
    const bool pad = format == ExportFormat::Pad;
    const QString authorPath = AuthorPathBeside(file);
    ExportSource author;
    PadFileRead details;
    if (pad) {
        if (authorPath.isEmpty()) {
            out.failure = QStringLiteral("cannot read author.qmb beside %1 - there is none, and "
                                         "PAD takes the company from it")
                              .arg(file);
            return out;
        }
        author = ReadForExport(authorPath, classes);
        if (!author.ok) {
            out.failure = ReadFailureMessage(authorPath, author.error);
            return out;
        }
        out.lineNotes.append({authorPath, author.messages, author.messagesNotShown});
        const QString detailsPath = PadFileBeside(file);
        details = ReadPadFile(detailsPath);
        if (!details.ok) {
            out.failure = ReadFailureMessage(detailsPath, details.error);
            return out;
        }
    }
    out.result =
        ExportProgram(format, author.author, source.program, classes, diz, details.document);

    // The check rules on the file (and for PAD on its author file) as the
    // export sees them.
    const std::optional<qint32> link =
        authorPath.isEmpty() ? std::nullopt : AuthorLinkOf(authorPath);
    const FileCheck program = CheckProgramFile(file, link);
    QList<CheckIssue> issues = program.issues;
    if (pad)
        issues += CheckAuthorFile(authorPath).issues;
    out.lines = program.lines;
    AddCheckIssues(format, issues, out.result);
    return out;
}
