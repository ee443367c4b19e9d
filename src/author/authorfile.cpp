/*
 * Moves the author record between the session and the author file. Loading decodes the file
 * through ReadAuthorText and keeps its name and stamp in the session; saving uses both to choose
 * the path and to decide whether a question is due before replacing. SaveAuthor writes only after
 * PlanAuthorSave has checked the values, asked and built the bytes.
 */
#include "author/authorfile.h"

#include "core/messenger.h"
#include "model/fields.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/filelookup.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "session/session.h"

std::optional<AuthorRead> LoadAuthorRecord(Session& session, Messenger& messenger)
{
    // Cleared before anything can fail, so that an early return leaves nothing of an earlier load
    // behind.
    session.AuthorState = 0;
    session.Author.Reset();
    session.authorStamp = FileStamp();

    const QString found = FindEntryNoCase(session.directory, kAuthorFileName);
    if (found.isEmpty()) {
        session.authorFileName = kAuthorFileName;
        // Records that the file was looked for and missing, which is different from the empty
        // stamp set above.
        session.authorStamp.kind = FileStamp::Kind::Absent;
        session.AuthorState = 1;
        return std::nullopt;
    }
    session.authorFileName = found;
    const ReadResult file = ReadDataFile(session.PathOf(found));
    if (!file.ok) {
        messenger.Show(ReadFailureMessage(found, file.error));
        // Never seen, so never replaced without a question.
        session.authorStamp = FailedReadStamp(session.PathOf(found), file.error);
        return std::nullopt;
    }
    session.authorStamp = file.stamp;
    AuthorRead read = ReadAuthorText(file.text);
    // The session gets the fitted copy, while the reading returned keeps the text values as they
    // came from the file.
    session.Author = AuthorAsLoaded(read.record);
    session.AuthorState = 2;
    return read;
}

// The order of the field tables is the order of the lines, so reordering a table changes the file.
// LINK and the two dates make 3 of the 27 lines, the text and flag fields the other 24.
QString AuthorFileText(const AuthorRecord& record)
{
    const QList<AuthorTextField>& texts = AuthorTextFields();
    const QList<AuthorDateField>& dates = AuthorDateFields();
    QString out;
    out += NameValueLine(NameOf(AuthorField::LINK), FiveCharacterNumber(record.LINK));
    out += NameValueLine(dates[0].name, DateText(record.*dates[0].field));
    // Every text field but the last, APROVCOMT, which closes the file.
    for (qsizetype i = 0; i + 1 < texts.size(); ++i)
        out += NameValueLine(texts[i].name, record.*texts[i].field);
    for (const AuthorFlagField& f : AuthorFlagFields())
        out += NameValueLine(f.name, FlagText(record.*f.field));
    out += NameValueLine(dates[1].name, DateText(record.*dates[1].field));
    out += NameValueLine(texts.last().name, record.*texts.last().field);
    return out;
}

bool PlanAuthorSave(const Session& session, Messenger& messenger, PlannedSave& plan)
{
    for (const AuthorTextField& f : AuthorTextFields()) {
        // Checked for all text fields before any question is asked; the first that does not fit
        // ends the save.
        if (!FitsCp1252(session.Author.*f.field)) {
            messenger.Show(CodePageRefusal(f.caption));
            return false;
        }
    }
    // The file as it is named on disk now, should another program have
    // made one since the load.
    const QString found = FindEntryNoCase(session.directory, kAuthorFileName);
    // On a No below, plan already holds the name and path but no bytes, so it is of use only when
    // true is returned.
    plan.fileName = found.isEmpty() ? session.authorFileName : found;
    plan.path = session.PathOf(plan.fileName);
    if (const QString question = ReplaceQuestionFor(plan.path, plan.fileName, session.authorStamp);
        !question.isEmpty() && !messenger.AskYesNo(question, Messenger::Default::No))
        return false;
    plan.bytes = EncodeCp1252(AuthorFileText(session.Author));
    return true;
}

bool SaveAuthor(Session& session, Messenger& messenger)
{
    PlannedSave plan;
    if (!PlanAuthorSave(session, messenger, plan))
        return false;
    QString error;
    QString notSynced;
    FileStamp written;
    const bool saved = SaveDataFile(plan.path, plan.bytes, &error, &written, &notSynced);
    // Done before the result is looked at: if a file was put in place although the save failed,
    // the session must know its stamp, or the next save would take it for another program's
    // change.
    if (written.kind == FileStamp::Kind::Present) {
        session.authorFileName = plan.fileName;
        session.authorStamp = written;
    }
    if (!saved) {
        messenger.Show(SaveFailureMessage(plan.fileName, error));
        return false;
    }
    // The file has been written by now, so this is only told to the user and the save still counts
    // as done.
    if (!notSynced.isEmpty())
        messenger.Show(NotSyncedMessage(plan.fileName, notSynced));
    session.AuthorState = 2;
    return true;
}
