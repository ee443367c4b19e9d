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

bool TakeSingleField(const QString& key, QString& value, ProgramRead& read,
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
            record.*f.field = std::move(value);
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
bool TakeSectionLine(const QString& key, QString& value, ProgramRecord& record, QString& ignored)
{
    const std::optional<SectionLineName> name = ParseSectionLineName(key);
    if (!name)
        return false;
    if (name->line == 0) {
        ignored = QStringLiteral("Invalid line in %1. Ignored").arg(NameOf(name->section));
        return true;
    }
    LineSection& section = record.*SectionEntry(name->section).field;
    section.lines[name->line - 1] = std::move(value);
    section.count = std::max<qint16>(section.count, static_cast<qint16>(name->line));
    return true;
}

// Why the line of key was not taken, or empty when it was. A text the
// record takes is moved out of value.
QString TakeLine(const QString& key, QString& value, ProgramRead& read, const ClassTable& classes)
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

bool HasBlankAtEnd(const QString& text)
{
    return !text.isEmpty() && (text.front() == u' ' || text.back() == u' ');
}

// A text at the width of its field, left alone when it is: most are, and
// every field the file does not name holds the blanks it started with.
void BringToWidth(QString& text, int width)
{
    if (text.size() != width)
        text = FixedWidth(text, width);
}

// The text as its box shows it, trimmed, at the width of its field. A text
// of that width with no blank in front already is, blanks behind or not.
void TrimToWidth(QString& text, int width)
{
    if (text.size() != width || (text.startsWith(u' ') && !TrimBlanks(text).isEmpty()))
        text = FixedWidth(TrimBlanks(text), width);
}

} // namespace

ProgramRead ReadProgramText(QStringView text, const ClassTable& classes, FieldLines fieldLines,
                            ProgramRecord start)
{
    ProgramRead read{std::move(start), {}};
    const bool keepLines = fieldLines == FieldLines::Kept;
    // Room for the names of a program file with a few lines in each section
    // without growing on the way.
    if (keepLines)
        read.notes.lines.reserve(128);
    QString name;
    QString value;
    int number = 0;
    ForEachLine(text, [&](QStringView line) {
        ++number;
        const int misplaced = ReadNameValue(line, name, value);
        QString key = FieldKey(name);
        QString ignored = TakeLine(key, value, read, classes);
        if (keepLines && ignored.isEmpty())
            read.notes.lines.insert(key, number);
        if (misplaced > 0 || !ignored.isEmpty())
            read.notes.Add(
                {number, Problem::FileLineIgnored, std::move(key), misplaced, std::move(ignored)});
    });
    return read;
}

ProgramRecord ProgramAsLoaded(ProgramRecord record)
{
    BringToWidth(record.MAINTCOMMENT, kMaintCommentWidth);
    for (const ProgramTextField& f : ProgramTextFields())
        TrimToWidth(record.*f.field, f.width);
    for (const ProgramSectionField& f : ProgramSections()) {
        LineSection& section = record.*f.field;
        // Looked at before written: most lines have no blanks around them,
        // and a write would copy a list the read record shares.
        const QStringList& lines = section.lines;
        for (qsizetype i = 0; i < section.count; ++i) {
            if (HasBlankAtEnd(lines[i]))
                section.lines[i] = TrimBlanks(lines[i]);
        }
    }
    return record;
}

ProgramRecord ProgramAsWritten(ProgramRecord record)
{
    BringToWidth(record.MAINTCOMMENT, kMaintCommentWidth);
    for (const ProgramTextField& f : ProgramTextFields())
        BringToWidth(record.*f.field, f.width);
    return record;
}

QString SectionBoxText(const LineSection& section)
{
    return section.lines.mid(0, section.count).join(QStringLiteral("\r\n"));
}
