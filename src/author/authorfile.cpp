#include "author/authorfile.h"

#include "core/cappedmessenger.h"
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

// Up a layer: the reader still fills the screen values itself.
#include "forms/formvalues.h"

namespace {
const QString kNotValid = QStringLiteral("(Not Valid)");
} // namespace

void ApplyAuthorLine(const QString& key, const QString& value, AuthorRecord& record,
                     FormValues& screen, Messenger& messenger)
{
    if (key == NameOf(AuthorField::LINK)) {
        // A value that is no whole number of 32 bits leaves the number at 0;
        // the box still shows what the file holds.
        record.LINK = ToInt32(value).value_or(0);
        screen.text[kAuthorNumberControl] = RightAlignFive(value);
        return;
    }
    for (const AuthorDateField& f : AuthorDateFields()) {
        if (key == f.name) {
            const LoadedDate date = LoadDate(value);
            record.*f.field = date.date;
            screen.text[f.control] = date.shown;
            return;
        }
    }
    for (const AuthorTextField& f : AuthorTextFields()) {
        if (key == f.name) {
            record.*f.field = FixedWidth(value, f.width);
            screen.text[f.control] = TrimBlanks(value);
            return;
        }
    }
    for (const AuthorFlagField& f : AuthorFlagFields()) {
        if (key == f.name) {
            const bool on = value == QStringLiteral("T");
            record.*f.field = on ? kTrue : kFalse;
            screen.checked[f.control] = on;
            return;
        }
    }
    messenger.Show(QStringLiteral("Invalid field in Author file - ") + ShownName(key) +
                   QStringLiteral(" - ignored"));
}

void ResetAuthorScreen(FormValues& screen)
{
    screen.text[kAuthorNumberControl] = kNotValid;
    for (const AuthorDateField& f : AuthorDateFields())
        screen.text[f.control].clear();
    for (const AuthorTextField& f : AuthorTextFields())
        screen.text[f.control].clear();
    for (const AuthorFlagField& f : AuthorFlagFields())
        screen.checked[f.control] = false;
}

void LoadAuthor(Session& session, FormValues& screen, Messenger& messenger)
{
    session.AuthorState = 0;
    session.Author.Reset();
    ResetAuthorScreen(screen);
    session.authorStamp = FileStamp();

    const QString found = FindEntryNoCase(session.directory, kAuthorFileName);
    if (found.isEmpty()) {
        session.authorFileName = kAuthorFileName;
        session.authorStamp.kind = FileStamp::Kind::Absent;
        session.AuthorState = 1;
        return;
    }
    session.authorFileName = found;
    const ReadResult file = ReadDataFile(session.PathOf(found));
    if (!file.ok) {
        messenger.Show(ReadFailureMessage(found, file.error));
        // Never seen, so never replaced without a question.
        session.authorStamp = FailedReadStamp(session.PathOf(found), file.error);
        return;
    }
    session.authorStamp = file.stamp;
    CappedMessenger capped(messenger);
    QString name;
    QString value;
    ForEachLine(file.text, [&](QStringView line) {
        ReadNameValue(line, name, value, capped);
        ApplyAuthorLine(FieldKey(name), value, session.Author, screen, capped);
    });
    capped.Finish(found);
    session.AuthorState = 2;
}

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
        if (!FitsCp1252(session.Author.*f.field)) {
            messenger.Show(CodePageRefusal(f.caption));
            return false;
        }
    }
    // The file as it is named on disk now, should another program have
    // made one since the load.
    const QString found = FindEntryNoCase(session.directory, kAuthorFileName);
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
    if (written.kind == FileStamp::Kind::Present) {
        session.authorFileName = plan.fileName;
        session.authorStamp = written;
    }
    if (!saved) {
        messenger.Show(SaveFailureMessage(plan.fileName, error));
        return false;
    }
    if (!notSynced.isEmpty())
        messenger.Show(NotSyncedMessage(plan.fileName, notSynced));
    session.AuthorState = 2;
    return true;
}
