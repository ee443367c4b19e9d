/*
 * Exports a list of program files in two passes, so that nothing is written until the user has
 * been asked about replacing files. The first pass reads and checks each program and keeps the
 * finished bytes in memory, or a line saying why the program is left out. Then one question covers
 * the targets that exist already, and the second pass makes folders and saves. Both passes fill
 * the same BatchExport, which BatchSummary turns into the closing message.
 */
#include "programlist/batchexport.h"

#include "checks/filechecks.h"
#include "core/messenger.h"
#include "exports/exportchecks.h"
#include "exports/exportsource.h"
#include "exports/jsonexport.h"
#include "exports/padfile.h"
#include "model/authorrecord.h"
#include "namevalue/datafile.h"
#include "namevalue/datatarget.h"
#include "namevalue/filelookup.h"
#include "programlist/programrow.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The most files or refusals a summary names one by one.
constexpr int kListedAtMost = 15;

// One file ready to be written. The bytes are complete before the first save, so a program refused
// while planning leaves no file half done.
struct Planned
{
    QString relative; // inside target
    QByteArray bytes;
    // Stays 1 for FILE_ID.DIZ and PAD; the one JSON file sets it to the number of its objects, so
    // that the summary counts programs and not files.
    int programs = 1; // how many programs the file holds
};

// Only the last suffix is dropped: MY.PROG.qmb gives MY.PROG.xml, or MY.PROG/FILE_ID.DIZ. JSON
// ignores the file name, as all programs share one file.
QString RelativeTarget(ExportFormat format, const QString& fileName)
{
    const QString name = QFileInfo(fileName).completeBaseName();
    switch (format) {
    case ExportFormat::Diz:
        return name + QStringLiteral("/FILE_ID.DIZ");
    case ExportFormat::Pad:
        return name + QStringLiteral(".xml");
    case ExportFormat::Json:
        break;
    }
    return kBatchJsonName;
}

// Gives the first problem that is not a warning and counts the others: with three of them the line
// ends in "(and 2 more)".
QString Refusal(const QString& fileName, const ExportResult& result)
{
    QStringList reasons;
    for (const ExportProblem& p : result.problems) {
        if (p.severity != ExportProblem::Severity::Warning)
            reasons.append(p.message);
    }
    const QString more =
        reasons.size() > 1 ? QStringLiteral(" (and %1 more)").arg(reasons.size() - 1) : QString();
    // value(0) gives an empty text when there is no reason, where at(0) would need one. The three
    // texts go in with a single arg call, so a percent sign within a message is not taken for a
    // place marker.
    return QStringLiteral("%1: %2%3").arg(fileName, reasons.value(0), more);
}

// With 20 lines the first 15 are shown, followed by "and 5 more"; with exactly 15 nothing is
// added.
QString Listed(const QStringList& lines)
{
    QString text = lines.mid(0, kListedAtMost).join(u'\n');
    if (lines.size() > kListedAtMost)
        text += QStringLiteral("\n\u2026 and %1 more").arg(lines.size() - kListedAtMost);
    return text;
}

} // namespace

QString FormatTitle(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Diz:
        return QStringLiteral("FILE_ID.DIZ");
    case ExportFormat::Pad:
        return QStringLiteral("PAD");
    case ExportFormat::Json:
        break;
    }
    return QStringLiteral("JSON");
}

// A refusal concerns one program or file and the loop goes on; only a No to the question ends the
// whole export early, with cancelled set.
BatchExport ExportPrograms(ExportFormat format, const QString& folder, const QStringList& fileNames,
                           const QString& target, Messenger& messenger)
{
    BatchExport result;
    result.format = format;
    result.target = target;
    result.programs = int(fileNames.size());
    // Classes, author and today's date are read once, so every program of the batch is judged
    // against the same values.
    const ListContext context = ReadListContext(folder);
    const QDir dir(folder);
    const PadFiles pads = PadFilesIn(folder);
    QList<Planned> planned;
    QList<QByteArray> objects;
    for (const QString& fileName : fileNames) {
        const QString path = dir.filePath(fileName);
        // One reading gives the record and, for the targets the checks
        // matter for, the check.
        const CheckedSource read =
            format == ExportFormat::Json
                ? CheckedSource{{}, ReadForExport(path, context.classes)}
                : CheckForExport(path, context.authorLink, context.today, context.classes);
        const ExportSource& source = read.source;
        if (!source.ok) {
            result.refused.append(QStringLiteral("%1: %2").arg(fileName, source.error));
            continue;
        }
        // JSON programs are only collected here; the shared file is planned after the loop, when
        // the number of objects is known.
        if (format == ExportFormat::Json) {
            objects.append(ProgramJson(source.program, context.classes, 1));
            continue;
        }
        if (format == ExportFormat::Pad && !context.hasAuthor) {
            result.refused.append(
                QStringLiteral("%1: %2").arg(fileName, AuthorFailureFor(context, fileName)));
            continue;
        }
        PadFileRead details;
        if (format == ExportFormat::Pad) {
            // No PAD file for the program is no obstacle: details stays empty and the export goes
            // on. One that is found but cannot be read refuses the program.
            const QString padPath = PadFileOf(path, pads);
            if (!padPath.isEmpty())
                details = ReadPadFile(padPath);
            if (!padPath.isEmpty() && !details.ok) {
                result.refused.append(QStringLiteral("%1: %2").arg(
                    fileName, ReadFailureMessage(QFileInfo(padPath).fileName(), details.error)));
                continue;
            }
        }
        ExportResult exported = ExportProgram(format, context.author, source.program,
                                              context.classes, {}, details.document);
        // Copied because read is const and the author's issues are added for PAD alone. The issues
        // must be handed to exported before Writable is asked, or they could not count in its
        // answer.
        QList<CheckIssue> issues = read.check.issues;
        if (format == ExportFormat::Pad)
            issues += context.authorIssues;
        AddCheckIssues(format, issues, exported);
        if (!exported.Writable(false)) {
            result.refused.append(Refusal(fileName, exported));
            continue;
        }
        planned.append({RelativeTarget(format, fileName), exported.bytes});
    }
    // When every program was refused no JSON file is planned, so an existing one is not replaced
    // by an empty array.
    if (format == ExportFormat::Json && !objects.isEmpty())
        planned.append({kBatchJsonName, JsonDocument(objects), int(objects.size())});

    // Looks for existing targets before anything is written, so that a No leaves the folder
    // untouched.
    const QDir out(target);
    QStringList present;
    for (const Planned& p : planned) {
        if (QFileInfo::exists(out.filePath(p.relative)))
            present.append(p.relative);
    }
    if (!present.isEmpty() &&
        !messenger.AskYesNo(
            QStringLiteral("%1 of the files to write %2 already in %3:\n%4\n\n"
                           "Replace them? ")
                .arg(present.size())
                .arg(present.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                .arg(QDir::toNativeSeparators(target), Listed(present)),
            Messenger::Default::No)) {
        result.cancelled = true;
        return result;
    }
    const DataFileTargets dataFiles = DataFileTargets::OfFolder(folder);
    for (const Planned& p : planned) {
        const QString path = out.filePath(p.relative);
        // Tested for each path just before its folder is made and its bytes are saved; a target
        // that matches a data file of the source folder is refused even after a Yes to the
        // question.
        if (dataFiles.Includes(path)) {
            result.refused.append(
                QStringLiteral("%1: not written, it would replace a .qmb file").arg(p.relative));
            continue;
        }
        QString error;
        // FILE_ID.DIZ needs a folder for each program. mkpath also succeeds when the folder is
        // there already.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            result.refused.append(QStringLiteral("%1: the folder cannot be made").arg(p.relative));
            continue;
        }
        if (!SaveDataFile(path, p.bytes, &error)) {
            result.refused.append(QStringLiteral("%1: %2").arg(p.relative, error));
            continue;
        }
        result.written.append(p.relative);
        // Counted only after the save succeeded: a JSON file of three programs adds one path to
        // written but three here.
        result.exported += p.programs;
    }
    return result;
}

QString BatchSummary(const BatchExport& result)
{
    const QString where = QDir::toNativeSeparators(result.target);
    // A cancelled export returns before the lists, so refusals met while planning are not shown.
    if (result.cancelled)
        return QStringLiteral("%1 export: nothing was written; the files in %2 are as they were.")
            .arg(FormatTitle(result.format), where);
    QString text = QStringLiteral("%1 export to %2: %3 of %4 programs written.")
                       .arg(FormatTitle(result.format), where)
                       .arg(result.exported)
                       .arg(result.programs);
    if (!result.written.isEmpty())
        text += QStringLiteral("\n\nWritten:\n") + Listed(result.written);
    if (!result.refused.isEmpty())
        text += QStringLiteral("\n\nRefused:\n") + Listed(result.refused);
    return text;
}
