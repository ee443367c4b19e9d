#include "exports/exportsource.h"

#include "author/authorfile.h"
#include "checks/filechecks.h"
#include "checks/issuecap.h"
#include "classes/classtable.h"
#include "core/messenger.h"
#include "forms/formvalues.h"
#include "model/fields.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programload.h"

#include <QHash>

#include <utility>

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
void KeepBlanks(const QString& key, const QString& value, ProgramRecord& record)
{
    if (const ProgramTextField* f = EntryNamed(ProgramTextFields(), key)) {
        record.*f->field = FixedWidth(value, f->width);
        return;
    }
    if (const std::optional<SectionLineName> line = ParseSectionLineName(key);
        line && line->line > 0)
        (record.*SectionEntry(line->section).field).lines[line->line - 1] = value;
}

// The place in the record of a text a loader trims: the text field's, or
// the section line's; -1 for any other line.
int PlaceOfText(const QString& key)
{
    const QList<ProgramTextField>& texts = ProgramTextFields();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i).name == key)
            return int(i);
    }
    if (const std::optional<SectionLineName> line = ParseSectionLineName(key);
        line && line->line > 0)
        return (int(line->section) + 1) << 16 | line->line;
    return -1;
}

void KeepAsTheFileHolds(const QString& key, const QString& value, ProgramRecord& record,
                        FormValues& screen, const ClassTable& classes, Messenger& messenger)
{
    ApplyProgramLine(key, value, record, screen, classes, messenger);
    KeepBlanks(key, value, record);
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
    // The check's record differs from the export's only in the texts whose
    // value has blanks around it, which the check trims and an export keeps;
    // in the revision reason, which only an export reads; and in the
    // classes, which an export finds in the table it is given. Those are
    // kept as the last line of each gives them and put over the check's
    // record.
    const QString reason = NameOf(ProgramField::MAINTCOMMENT);
    std::optional<QString> reasonValue;
    FormValues screen;
    QHash<int, std::pair<QString, QString>> blanksKept; // by the place the line fills
    both.check = CheckProgramFile(
        path, authorLink, today,
        [&](const QString& key, const QString& value) {
            if (key == reason) {
                reasonValue = value;
            } else if (const ProgramClassField* f = EntryNamed(ProgramClassFields(), key)) {
                screen.index[f->control] = classes.PositionForCode(value);
            } else if (const int place = PlaceOfText(key); place >= 0) {
                if (value.startsWith(u' ') || value.endsWith(u' '))
                    blanksKept.insert(place, {key, value});
                else
                    blanksKept.remove(place);
            }
        },
        &record);
    both.source.ok = both.check.readable;
    if (!both.source.ok) {
        record.Reset(1, 0);
        return both;
    }
    for (const auto& [key, value] : std::as_const(blanksKept))
        KeepBlanks(key, value, record);
    if (reasonValue)
        record.MAINTCOMMENT = FixedWidth(*reasonValue, kMaintCommentWidth);
    SetClasses(record, screen);
    return both;
}
