/*
 * Turns PAD values into the words the PAD Details window shows and writes the window's edits to
 * the PAD file. A value is marked by its element's rule, the problems of an export are boiled down
 * to one validity line, and an edit goes into a copy of the document. Saving first checks the file
 * on disk against the stamp kept from the last read or write, then renews that stamp for the next
 * save.
 */
#include "exports/paddetailsform.h"

#include "core/messenger.h"
#include "exports/paddetails.h"
#include "exports/padfacts.h"
#include "exports/padwords.h"

QString PadDetailMark(const PadDetailField& field, const QString& value)
{
    const PadElement* e = FindPadElement(field.element);
    // An empty derived field gets no mark even when the rule refuses the empty text, because cfm
    // supplies a value of its own.
    if (!e || e->Accepts(value) || (field.derived && value.isEmpty()))
        return QString();
    const QString need = WordsFor(field.element).need;
    if (value.isEmpty())
        return QStringLiteral("needed: ") + need;
    return QStringLiteral("PAD needs ") + need;
}

QString PadValidityLine(const ExportResult& result)
{
    QStringList missing;
    QStringList refused;
    for (const ExportProblem& p : result.problems) {
        if (p.severity == ExportProblem::Severity::Warning)
            continue;
        // Only the part of the message before " is empty;" is kept, so the line lists bare names;
        // a message without those words is kept whole.
        if (p.problem == Problem::PadElementEmpty)
            missing.append(p.message.section(QStringLiteral(" is empty;"), 0, 0));
        else
            refused.append(p.message);
    }
    if (missing.isEmpty() && refused.isEmpty())
        return QStringLiteral("PAD 3.11: valid");
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("%1 %2 still missing: %3")
                         .arg(missing.size())
                         .arg(missing.size() == 1 ? QStringLiteral("element is")
                                                  : QStringLiteral("elements"))
                         .arg(missing.join(QStringLiteral(", "))));
    if (!refused.isEmpty())
        parts.append(
            QStringLiteral("%1 %2 PAD does not take: %3")
                .arg(refused.size())
                .arg(refused.size() == 1 ? QStringLiteral("value") : QStringLiteral("values"))
                .arg(refused.join(QStringLiteral("; "))));
    return parts.join(QStringLiteral(". "));
}

PadDocument WithDetail(const PadDocument& document, const PadDetailField& field,
                       const QString& value)
{
    const PadElement* e = FindPadElement(field.element);
    if (!e || document.ValueOr(e->path) == value)
        return document;
    PadDocument changed = document;
    changed.SetValue(e->path, value);
    return changed;
}

bool SavePadDetails(PadDetailsFile& file, const PadDocument& document, Messenger& messenger)
{
    if (const QString question = ReplaceQuestionFor(file.path, file.fileName, file.stamp);
        !question.isEmpty() && !messenger.AskYesNo(question, Messenger::Default::No))
        return false;
    QString error;
    FileStamp written;
    if (!SaveDataFile(file.path, document.ToXml(), &error, &written)) {
        messenger.Show(SaveFailureMessage(file.fileName, error));
        return false;
    }
    // Taken over only after a successful write: a failed save keeps the old document and stamp, so
    // the next try still compares with the file as last known.
    file.document = document;
    file.stamp = written;
    return true;
}
