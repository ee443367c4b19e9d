#include "programfile/programread.h"

#include "classes/classtable.h"
#include "model/fields.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

#include <limits>

namespace {

// A flag of the environment boxes: only "F" in any case is false.
bool EnvFlagOn(const QString& trimmed)
{
    return trimmed.toUpper() != QStringLiteral("F");
}

// The revision and the author's number, which a load replaces and a check
// and an export want as the file holds them.
bool TakeRevision(const QString& key, const QString& value, ProgramRecord& record)
{
    if (key == NameOf(ProgramField::PLINK))
        record.PLINK = ToInt32(value).value_or(0);
    else if (key == NameOf(ProgramField::MAINTTYPE))
        record.MAINTTYPE = FixedWidth(TrimBlanks(value), 1);
    else if (key == NameOf(ProgramField::MAINTDATE))
        record.MAINTDATE = LoadDate(value).date;
    else if (key == NameOf(ProgramField::MAINTCOMMENT))
        record.MAINTCOMMENT = value;
    else
        return false;
    return true;
}

bool TakeTypedValue(const QString& key, const QString& value, ProgramRead& read)
{
    ProgramRecord& record = read.record;
    for (const ProgramDateField& f : ProgramDateFields()) {
        if (key == f.name) {
            record.*f.field = LoadDate(value).date;
            read.notes.written.insert(key, value);
            return true;
        }
    }
    for (const ProgramNumberField& f : ProgramSizeFields()) {
        if (key == f.name) {
            // A value that is no number leaves the number as it was.
            if (const std::optional<float> number = ParseSingle(value))
                record.*f.field = *number;
            read.notes.written.insert(key, value);
            return true;
        }
    }
    return false;
}

bool TakeSingleField(const QString& key, const QString& value, ProgramRead& read,
                     const ClassTable& classes)
{
    ProgramRecord& record = read.record;
    if (TakeRevision(key, value, record))
        return true;
    if (key == NameOf(ProgramField::CLASSLEVEL)) {
        const std::optional<qint32> level = ToInt32(value);
        if (level && *level >= std::numeric_limits<qint16>::min() &&
            *level <= std::numeric_limits<qint16>::max())
            record.CLASSLEVEL = static_cast<qint16>(*level);
        return true;
    }
    if (key == NameOf(ProgramField::PROGRAM)) {
        record.PROGRAM = FixedWidth(TrimBlanks(value), kProgramNameWidth);
        return true;
    }
    for (const ProgramTextField& f : ProgramTextFields()) {
        if (key == f.name) {
            record.*f.field = value;
            return true;
        }
    }
    if (TakeTypedValue(key, value, read))
        return true;
    for (const ProgramFlagField& f : ProgramEnvFields()) {
        if (key == f.name) {
            record.*f.field = EnvFlagOn(TrimBlanks(value)) ? kTrue : kFalse;
            return true;
        }
    }
    for (const ProgramClassField& f : ProgramClassFields()) {
        if (key == f.name) {
            record.*f.field = static_cast<qint16>(classes.PositionForCode(value));
            return true;
        }
    }
    if (key == NameOf(ProgramField::HDREQ)) {
        // No case folding here, unlike the environment flags.
        record.HDREQ = TrimBlanks(value) != QStringLiteral("F") ? kTrue : kFalse;
        return true;
    }
    return false;
}

// A line of a section, named after the section with the line's number. A
// line of a section with a bad number gets the reason it was ignored.
bool TakeSectionLine(const QString& key, const QString& value, ProgramRecord& record,
                     QString& ignored)
{
    const std::optional<SectionLineName> name = ParseSectionLineName(key);
    if (!name)
        return false;
    if (name->line == 0) {
        ignored = QStringLiteral("Invalid line in %1. Ignored").arg(NameOf(name->section));
        return true;
    }
    LineSection& section = record.*SectionEntry(name->section).field;
    section.lines[name->line - 1] = value;
    section.count = std::max<qint16>(section.count, static_cast<qint16>(name->line));
    return true;
}

// Why the line of key was not taken, or empty when it was.
QString TakeLine(const QString& key, const QString& value, ProgramRead& read,
                 const ClassTable& classes)
{
    // No single field's name begins with a section's name, so trying the
    // section lines first, most of a file, gives the same result sooner. No
    // field has an empty name: a file of empty lines is told so at once.
    QString ignored;
    if (key.isEmpty() || (!TakeSectionLine(key, value, read.record, ignored) &&
                          !TakeSingleField(key, value, read, classes)))
        ignored = QStringLiteral("Unknown line in Program in file. Ignored");
    return ignored;
}

// The text of a box as it shows it, at the width of its field.
QString TrimmedAtWidth(const QString& value, int width)
{
    return FixedWidth(TrimBlanks(value), width);
}

} // namespace

ProgramRead ReadProgramText(QStringView text, const ClassTable& classes, const ProgramRecord& start)
{
    ProgramRead read{start, {}};
    // Room for the names of a program file with a few lines in each section
    // without growing on the way.
    read.notes.lines.reserve(128);
    QString name;
    QString value;
    int number = 0;
    ForEachLine(text, [&](QStringView line) {
        ++number;
        const int misplaced = ReadNameValue(line, name, value);
        QString key = FieldKey(name);
        QString ignored = TakeLine(key, value, read, classes);
        if (ignored.isEmpty())
            read.notes.lines.insert(key, number);
        if (misplaced > 0 || !ignored.isEmpty())
            read.notes.Add(
                {number, Problem::FileLineIgnored, std::move(key), misplaced, std::move(ignored)});
    });
    return read;
}

ProgramRecord ProgramAsLoaded(const ProgramRecord& read)
{
    ProgramRecord record = read;
    record.MAINTCOMMENT = FixedWidth(read.MAINTCOMMENT, kMaintCommentWidth);
    for (const ProgramTextField& f : ProgramTextFields())
        record.*f.field = TrimmedAtWidth(read.*f.field, f.width);
    for (const ProgramSectionField& f : ProgramSections()) {
        LineSection& section = record.*f.field;
        for (qsizetype i = 0; i < section.count; ++i)
            section.lines[i] = TrimBlanks(section.lines[i]);
    }
    return record;
}

ProgramRecord ProgramAsWritten(const ProgramRecord& read)
{
    ProgramRecord record = read;
    record.MAINTCOMMENT = FixedWidth(read.MAINTCOMMENT, kMaintCommentWidth);
    for (const ProgramTextField& f : ProgramTextFields())
        record.*f.field = FixedWidth(read.*f.field, f.width);
    return record;
}

QString SectionBoxText(const LineSection& section)
{
    return section.lines.mid(0, section.count).join(QStringLiteral("\r\n"));
}
