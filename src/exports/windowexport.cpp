/*
 * Carries an export from the save dialog to the disk. A filter, found again by its text, gives the
 * format, encoding and suffix; the screen is then exported in memory, and its problems decide what
 * happens. Refusals end the run, errors need a Yes, and warnings wait until the file is written. A
 * refused FILE_ID.DIZ gets a second export with replacements allowed, and that result takes the
 * place of the first only when the user agrees.
 */
#include "exports/windowexport.h"

#include "core/messenger.h"
#include "exports/screenexport.h"
#include "forms/formvalues.h"
#include "model/programcontrols.h"
#include "namevalue/datafile.h"
#include "namevalue/datatarget.h"
#include "namevalue/trim.h"
#include "session/session.h"

#include <QFileInfo>

namespace {

// Picks by severity and keeps the order of the problems; an empty list means there are none of
// that severity, which the caller uses to stay silent about warnings.
QStringList Messages(const ExportResult& result, ExportProblem::Severity severity)
{
    QStringList lines;
    for (const ExportProblem& p : result.problems) {
        if (p.severity == severity)
            lines.append(p.message);
    }
    return lines;
}

// A FILE_ID.DIZ refused only for characters its code page cannot hold,
// each of which has a nearest form: the user may have them replaced. The
// result with the replacements when Yes; the refused one otherwise.
ExportResult OfferNearestForms(const ExportFilter& filter, const FormValues& screen,
                               const Session& session, const QString& fileName,
                               const ExportResult& refused, Messenger& messenger)
{
    // Built from the same screen with only the replacing switched on. Nothing is on disk yet, so a
    // No simply drops this result.
    const ExportResult replaced =
        ExportScreen(filter.format, screen, session, {filter.encoding, true});
    // Still refused with replacements means that something else stands in the way. Asking would be
    // pointless, so the caller gets the first refusal and shows its reasons.
    if (replaced.Has(ExportProblem::Severity::Refusal))
        return refused;
    QStringList replacements;
    for (const ExportProblem& p : replaced.problems) {
        if (p.problem == Problem::DizTransliterated)
            replacements.append(p.message);
    }
    const QString question =
        QStringLiteral("%1 cannot hold these characters:\n%2\nReplace %3 %4 with their "
                       "nearest ASCII forms? ")
            .arg(fileName, replacements.join(u'\n'))
            .arg(replacements.size())
            .arg(replacements.size() == 1 ? QStringLiteral("character")
                                          : QStringLiteral("characters"));
    if (!messenger.AskYesNo(question, Messenger::Default::Yes))
        return refused;
    ExportResult kept = replaced;
    // The replacements were just listed and agreed to.
    kept.problems.removeIf(
        [](const ExportProblem& p) { return p.problem == Problem::DizTransliterated; });
    return kept;
}

} // namespace

const QList<ExportFilter>& ExportDialogFilters()
{
    // Static, so that the reference returned, and one FilterNamed takes from it, stay valid for
    // the whole run.
    static const QList<ExportFilter> filters = {
        {QStringLiteral("FILE_ID.DIZ (*.diz *.DIZ)"), ExportFormat::Diz, DizEncoding::Cp437,
         QStringLiteral(".DIZ")},
        {QStringLiteral("JSON (*.json)"), ExportFormat::Json, DizEncoding::Cp437,
         QStringLiteral(".json")},
        {QStringLiteral("PAD 3.11 XML (*.xml)"), ExportFormat::Pad, DizEncoding::Cp437,
         QStringLiteral(".xml")},
    };
    return filters;
}

const QList<ExportFilter>& DizDialogFilters()
{
    static const QList<ExportFilter> filters = {
        {QStringLiteral("FILE_ID.DIZ, code page 437 (*.diz *.DIZ)"), ExportFormat::Diz,
         DizEncoding::Cp437, QStringLiteral(".DIZ")},
        {QStringLiteral("FILE_ID.DIZ, ASCII (*.diz *.DIZ)"), ExportFormat::Diz, DizEncoding::Ascii,
         QStringLiteral(".DIZ")},
    };
    return filters;
}

const ExportFilter& FilterNamed(const QList<ExportFilter>& filters, const QString& filter)
{
    // The whole text must match exactly, since the texts of the lists above serve as keys:
    // changing one in the dialog alone would end in the fallback below.
    for (const ExportFilter& f : filters) {
        if (f.filter == filter)
            return f;
    }
    // Needs a list that is not empty. The result refers into the list, so the list must outlive
    // it.
    return filters.first();
}

QString ProposedExportPath(const ExportFilter& filter, const FormValues& screen,
                           const Session& session)
{
    // Both code pages propose this same fixed name; the filter's suffix plays no part here.
    if (filter.format == ExportFormat::Diz)
        return session.PathOf(QStringLiteral("FILE_ID.DIZ"));
    // Read from the screen, not the session's record. With the suffix .xml, CFM gives CFM.xml, and
    // an empty field gives program.xml.
    QString name = TrimBlanks(screen.Text(ProgramControls::Prog));
    if (name.isEmpty())
        name = QStringLiteral("program");
    return session.PathOf(name + filter.suffix);
}

bool ExportScreenToFile(const ExportFilter& filter, const FormValues& screen,
                        const Session& session, const QString& path, Messenger& messenger)
{
    const QString fileName = QFileInfo(path).fileName();
    // The dialog lets any file be chosen; the folder's own data is refused
    // before anything is built, as the command line refuses it for -o.
    if (DataFileTargets::OfFolder(session.directory).Includes(path)) {
        messenger.Show(DataFileTargetMessage(fileName));
        return false;
    }
    ExportResult result = ExportScreen(filter.format, screen, session, {filter.encoding, false});
    if (filter.format == ExportFormat::Diz && result.Has(ExportProblem::Severity::Refusal))
        result = OfferNearestForms(filter, screen, session, fileName, result, messenger);
    // Tested again because the offer may hand back the refused result, after a No as well; the
    // user then still sees why nothing was written.
    if (result.Has(ExportProblem::Severity::Refusal)) {
        messenger.Show(QStringLiteral("cannot export %1 - %2")
                           .arg(fileName, Messages(result, ExportProblem::Severity::Refusal)
                                              .join(QStringLiteral("; "))));
        return false;
    }
    if (result.Has(ExportProblem::Severity::Error)) {
        const QString question =
            QStringLiteral("%1 would break these rules:\n%2\nExport it anyway? ")
                .arg(fileName,
                     Messages(result, ExportProblem::Severity::Error).join(QStringLiteral("\n")));
        // A No ends here without another message, as the user has just decided it.
        if (!messenger.AskYesNo(question, Messenger::Default::No))
            return false;
    }
    QString error;
    QString notSynced;
    if (!SaveDataFile(path, result.bytes, &error, nullptr, &notSynced)) {
        messenger.Show(SaveFailureMessage(fileName, error));
        return false;
    }
    // The save itself succeeded, so this is only a notice and the function still returns true.
    if (!notSynced.isEmpty())
        messenger.Show(NotSyncedMessage(fileName, notSynced));
    // Taken from the final result, so replacements the user agreed to are not listed a second
    // time.
    const QStringList warnings = Messages(result, ExportProblem::Severity::Warning);
    if (!warnings.isEmpty())
        messenger.Show(QStringLiteral("%1 written. Note:\n%2")
                           .arg(fileName, warnings.join(QStringLiteral("\n"))));
    return true;
}
