#include "exports/exportsource.h"

#include "author/authorfile.h"
#include "checks/filechecks.h"
#include "checks/issuecap.h"
#include "core/messenger.h"
#include "forms/formvalues.h"
#include "model/fields.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programload.h"

namespace {

// Keeps what the readers say instead of showing it, as many messages as a
// report shows of one kind, and counts the rest.
class CollectingMessenger : public Messenger
{
public:
    explicit CollectingMessenger(ExportSource& source) : source_(source) {}
    void Show(const QString& text) override
    {
        if (source_.messages.size() < kShownPerTag)
            source_.messages.append(text);
        else
            ++source_.messagesNotShown;
    }
    bool AskYesNo(const QString& text, Default) override
    {
        Show(text);
        return false;
    }

private:
    ExportSource& source_;
};

void ReadAuthor(const QString& path, ExportSource& source)
{
    // An export never compares the file's stamp, so the bytes are not hashed.
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok) {
        source.error = file.error;
        return;
    }
    source.ok = true;
    FormValues screen;
    CollectingMessenger messenger(source);
    QString name;
    QString value;
    ForEachLine(file.text, [&](QStringView line) {
        ReadNameValue(line, name, value, messenger);
        ApplyAuthorLine(FieldKey(name), value, source.author, screen, messenger);
    });
}

// One line of a program file as the loader reads it, and then, for a text
// the loader trims because the screen shows it trimmed, the value as the file
// holds it: blanks typed in front of a text, and around a section's line, are
// the file's bytes too.
void KeepAsTheFileHolds(const QString& key, const QString& value, ProgramRecord& record,
                        FormValues& screen, const ClassTable& classes, Messenger& messenger)
{
    ApplyProgramLine(key, value, record, screen, classes, messenger);
    if (const ProgramTextField* f = EntryNamed(ProgramTextFields(), key)) {
        record.*f->field = FixedWidth(value, f->width);
        return;
    }
    if (const std::optional<SectionLineName> line = ParseSectionLineName(key);
        line && line->line > 0)
        (record.*SectionEntry(line->section).field).lines[line->line - 1] = value;
}

// One line of a program file as an export wants it.
void ApplyExportLine(const QString& key, const QString& value, ProgramRecord& record,
                     FormValues& screen, const ClassTable& classes, Messenger& messenger)
{
    // Loading for the screen passes over the author number and the
    // revision, which the next Update sets; an export wants them as the
    // file holds them.
    if (key == NameOf(ProgramField::PLINK))
        record.PLINK = ToInt32(value).value_or(0);
    else if (key == NameOf(ProgramField::MAINTTYPE))
        record.MAINTTYPE = FixedWidth(TrimBlanks(value), 1);
    else if (key == NameOf(ProgramField::MAINTDATE))
        record.MAINTDATE = LoadDate(value).date;
    else if (key == NameOf(ProgramField::MAINTCOMMENT))
        record.MAINTCOMMENT = FixedWidth(value, kMaintCommentWidth);
    else
        KeepAsTheFileHolds(key, value, record, screen, classes, messenger);
}

void SetClasses(ProgramRecord& record, const FormValues& screen)
{
    for (const ProgramClassField& f : ProgramClassFields())
        record.*f.field = static_cast<qint16>(screen.Index(f.control));
}

void ReadProgram(const QString& path, const ClassTable& classes, ExportSource& source)
{
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok) {
        source.error = file.error;
        return;
    }
    source.ok = true;
    ProgramRecord& record = source.program;
    record.Reset(1, 0);
    FormValues screen;
    CollectingMessenger messenger(source);
    QString name;
    QString value;
    ForEachLine(file.text, [&](QStringView line) {
        ReadNameValue(line, name, value, messenger);
        ApplyExportLine(FieldKey(name), value, record, screen, classes, messenger);
    });
    SetClasses(record, screen);
}

} // namespace

ExportSource ReadForExport(const QString& path, const ClassTable& classes)
{
    ExportSource source;
    source.isAuthor = IsAuthorFileName(path);
    if (source.isAuthor)
        ReadAuthor(path, source);
    else
        ReadProgram(path, classes, source);
    return source;
}

CheckedSource CheckForExport(const QString& path, std::optional<qint32> authorLink,
                             const QDate& today, const ClassTable& classes)
{
    CheckedSource both;
    ProgramRecord& record = both.source.program;
    record.Reset(1, 0);
    FormValues screen;
    // The check keeps what the reader says, as issues of their lines.
    SilentMessenger unheard;
    both.check =
        CheckProgramFile(path, authorLink, today, [&](const QString& key, const QString& value) {
            ApplyExportLine(key, value, record, screen, classes, unheard);
        });
    both.source.ok = both.check.readable;
    if (both.source.ok)
        SetClasses(record, screen);
    return both;
}
