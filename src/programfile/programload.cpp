#include "programfile/programload.h"

#include "core/cappedmessenger.h"
#include "core/messenger.h"
#include "model/fields.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"
#include "session/session.h"

// Up a layer: the reader still fills the screen values itself.
#include "forms/formvalues.h"
// Loading starts from the reset screen and fills the values it defines.
// Up a layer: the reader still fills the screen values itself.
#include "forms/programreset.h"

#include <limits>

namespace {

namespace C = ProgramControls;

// A flag of the environment boxes: only "F" in any case is false.
bool EnvFlagOn(const QString& trimmed)
{
    return trimmed.toUpper() != QStringLiteral("F");
}

bool ApplySingleField(const QString& key, const QString& value, ProgramRecord& record,
                      FormValues& screen, const ClassTable& classes)
{
    const QString trimmed = TrimBlanks(value);
    if (key == NameOf(ProgramField::PLINK) || key == NameOf(ProgramField::MAINTTYPE) ||
        key == NameOf(ProgramField::MAINTDATE) || key == NameOf(ProgramField::MAINTCOMMENT))
        return true; // the author's number and a fresh revision are set after reading
    if (key == NameOf(ProgramField::CLASSLEVEL)) {
        const std::optional<qint32> level = ToInt32(value);
        if (level && *level >= std::numeric_limits<qint16>::min() &&
            *level <= std::numeric_limits<qint16>::max())
            record.CLASSLEVEL = static_cast<qint16>(*level);
        return true;
    }
    if (key == NameOf(ProgramField::PROGRAM)) {
        record.PROGRAM = FixedWidth(trimmed, kProgramNameWidth);
        return true;
    }
    for (const ProgramTextField& f : ProgramTextFields()) {
        if (key == f.name) {
            record.*f.field = FixedWidth(trimmed, f.width);
            screen.text[f.control] = trimmed;
            return true;
        }
    }
    for (const ProgramDateField& f : ProgramDateFields()) {
        if (key == f.name) {
            const LoadedDate date = LoadDate(value);
            record.*f.field = date.date;
            screen.text[f.control] = date.shown;
            return true;
        }
    }
    for (const ProgramNumberField& f : ProgramSizeFields()) {
        if (key == f.name) {
            // A value that is no number leaves the reset 0; the box shows the text.
            if (const std::optional<float> number = ParseSingle(value))
                record.*f.field = *number;
            screen.text[f.control] = trimmed;
            return true;
        }
    }
    for (const ProgramFlagField& f : ProgramEnvFields()) {
        if (key == f.name) {
            const bool on = EnvFlagOn(trimmed);
            record.*f.field = on ? kTrue : kFalse;
            screen.checked[f.control] = on;
            return true;
        }
    }
    for (const ProgramClassField& f : ProgramClassFields()) {
        if (key == f.name) {
            screen.index[f.control] = classes.PositionForCode(value);
            return true;
        }
    }
    if (key == NameOf(ProgramField::HDREQ)) {
        const bool on = trimmed != QStringLiteral("F"); // no case folding here
        record.HDREQ = on ? kTrue : kFalse;
        screen.checked[C::HDReq] = on;
        return true;
    }
    return false;
}

// A line of a section, named after the section with the line's number.
bool ApplySectionLine(const QString& key, const QString& value, ProgramRecord& record,
                      Messenger& messenger)
{
    const std::optional<SectionLineName> name = ParseSectionLineName(key);
    if (!name)
        return false;
    if (name->line == 0) {
        messenger.Show(QStringLiteral("Invalid line in %1. Ignored").arg(NameOf(name->section)));
        return true;
    }
    LineSection& section = record.*SectionEntry(name->section).field;
    section.lines[name->line - 1] = TrimBlanks(value);
    section.count = std::max<qint16>(section.count, static_cast<qint16>(name->line));
    return true;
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

void ApplyProgramLine(const QString& key, const QString& value, ProgramRecord& record,
                      FormValues& screen, const ClassTable& classes, Messenger& messenger)
{
    // No single field's name begins with a section's name, so trying the
    // section lines first, most of a file, gives the same result sooner. No
    // field has an empty name: a file of empty lines is told so at once.
    if (key.isEmpty() || (!ApplySectionLine(key, value, record, messenger) &&
                          !ApplySingleField(key, value, record, screen, classes)))
        messenger.Show(QStringLiteral("Unknown line in Program in file. Ignored"));
}

QString SectionBoxText(const LineSection& section)
{
    return section.lines.mid(0, section.count).join(QStringLiteral("\r\n"));
}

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

    CappedMessenger capped(messenger);
    QString lineName;
    QString value;
    ForEachLine(file.text, [&](QStringView line) {
        ReadNameValue(line, lineName, value, capped);
        ApplyProgramLine(FieldKey(lineName), value, record, screen, session.Classes, capped);
    });
    capped.Finish(found);

    record.PLINK = session.Author.LINK;
    ShowProgramAuthor(session, screen);
    StartNewRevision(record, screen);
    for (const ProgramSectionField& f : ProgramSections())
        screen.text[f.control] = SectionBoxText(record.*f.field);
}
