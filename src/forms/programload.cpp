#include "forms/programload.h"

#include "core/messenger.h"
#include "forms/formvalues.h"
#include "forms/linemessages.h"
#include "forms/programreset.h"
#include "model/fields.h"
#include "namevalue/datafile.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"
#include "programfile/programread.h"
#include "session/session.h"

namespace {

namespace C = ProgramControls;

// A date read as the box shows it: the date written the one way, or, for
// the date that stands for none, empty unless the file wrote it otherwise.
QString ShownDate(const QDate& date, const QString& written)
{
    return date != NoDate() ? DateText(date) : LoadDate(written).shown;
}

// The boxes of the file's fields as read; the texts as the file gives them
// but for the blanks around them, so that a value longer than its field is
// seen, and marked, before an Update cuts it.
void ShowRead(const ProgramRead& read, FormValues& screen)
{
    const ProgramRecord& record = read.record;
    const QHash<QString, QString>& written = read.notes.written;
    for (const ProgramTextField& f : ProgramTextFields())
        screen.text[f.control] = TrimBlanks(record.*f.field);
    for (const ProgramDateField& f : ProgramDateFields()) {
        if (const auto value = written.constFind(f.name); value != written.cend())
            screen.text[f.control] = ShownDate(record.*f.field, *value);
    }
    for (const ProgramNumberField& f : ProgramSizeFields()) {
        if (const auto value = written.constFind(f.name); value != written.cend())
            screen.text[f.control] = TrimBlanks(*value);
    }
    for (const ProgramFlagField& f : ProgramEnvFields())
        screen.checked[f.control] = record.*f.field == kTrue;
    screen.checked[C::HDReq] = record.HDREQ == kTrue;
    for (const ProgramClassField& f : ProgramClassFields())
        screen.index[f.control] = record.*f.field;
}

void StartNewRevision(ProgramRecord& record, FormValues& screen)
{
    record.MAINTTYPE = QStringLiteral("U");
    screen.checked[C::RevAdd] = false;
    screen.checked[C::RevMaint] = false;
    screen.checked[C::RevUpdate] = true;
    screen.checked[C::RevDelete] = false;
    record.MAINTDATE = NoDate();
    screen.text[C::RevDate].clear();
    record.MAINTCOMMENT = QString(kMaintCommentWidth, u' ');
    screen.text[C::RevReason].clear();
}

} // namespace

void LoadProgram(QString name, Session& session, FormValues& screen, Messenger& messenger)
{
    ResetProgramScreen(session, screen);
    ProgramRecord& record = session.Program;
    record.PROGRAM = FixedWidth(name, kProgramNameWidth);
    screen.text[C::Prog] = name;

    const QString trimmed = TrimBlanks(name);
    const QString found = FindProgramFile(session.directory, trimmed);
    if (found.isEmpty()) {
        session.ProgramState = trimmed.isEmpty() ? 0 : 1;
        return;
    }
    const ReadResult file = ReadDataFile(session.PathOf(found));
    if (!file.ok) {
        messenger.Show(ReadFailureMessage(found, file.error));
        session.ProgramState = 1;
        session.programFileUnread = found;
        session.programUnreadStamp = FailedReadStamp(session.PathOf(found), file.error);
        return;
    }
    session.ProgramState = 2;
    session.programFileRead = found;
    session.programStamp = file.stamp;

    // The reading starts from the reset record, which it takes over.
    ProgramRead read =
        ReadProgramText(file.text, session.Classes, FieldLines::NotKept, std::move(record));
    ShowRead(read, screen);
    record = ProgramAsLoaded(std::move(read.record));

    // The author's number and a fresh revision are set after reading,
    // whatever the file holds.
    record.PLINK = session.Author.LINK;
    ShowProgramAuthor(session, screen);
    StartNewRevision(record, screen);
    for (const ProgramSectionField& f : ProgramSections())
        screen.text[f.control] = SectionBoxText(record.*f.field);
    // Told once the record is whole: a message box lets the screens run.
    ShowLineNotes(read.notes, found, messenger);
}
