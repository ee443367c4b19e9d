/*
 * Turns the text of one box into the value an Update stores, with a note where that value differs
 * from what was typed or will be refused. The single-line readers work from their arguments alone;
 * the multi-line ones cut the text into a LineSection, either the caller's or a scratch one that
 * is dropped. Text, program name and section reading share CodePageNote, so an unfit character is
 * described alike in each.
 */
#include "forms/boxreading.h"

#include "model/linesection.h"
#include "model/programrecord.h"
#include "namevalue/codepage.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programname.h"
#include "textfmt/paragraphs.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kWillBeRefused = QStringLiteral(" - Update will refuse it");

bool IsBlank(const QString& text)
{
    return TrimBlanks(text).isEmpty();
}

// The first code point of text that the code page cannot hold on its own.
QString FirstUnfitCharacter(const QString& text)
{
    // Steps by code point: a surrogate pair is tested as one string of two units, since half a
    // pair is no character. An unpaired surrogate is tested by itself.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString character = text.mid(i, length);
        if (!FitsCp1252(character))
            return character;
        i += length;
    }
    return QString();
}

} // namespace

QString CodePageNote(const QString& value)
{
    if (FitsCp1252(value))
        return QString();
    const QString character = FirstUnfitCharacter(value);
    // Empty here means that each character passed alone although the value as a whole did not; the
    // note then names none.
    if (character.isEmpty())
        return QStringLiteral("holds a character that the file cannot store") + kWillBeRefused;
    // The hex code is padded to at least four digits: 0x416 becomes 0416, while 0x1F600 keeps its
    // five.
    const QString code =
        QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("holds \"%1\" (U+%2), which the file cannot store").arg(character, code) +
           kWillBeRefused;
}

BoxReading<QDate> ReadDateBox(const QString& text)
{
    const QDate date = DateFromBox(text);
    if (IsBlank(text) || ParseDate(text))
        return {date, QString()};
    return {date, QStringLiteral("not a date - saved as no date")};
}

BoxReading<float> ReadSizeBox(const QString& text)
{
    if (text.isEmpty())
        return {0.0f, QString()};
    const std::optional<float> number = ParseSingle(text);
    if (number || IsBlank(text))
        return {number.value_or(0.0f), QString()};
    return {0.0f, QStringLiteral("not a number - saved as 0")};
}

BoxReading<QString> ReadTextBox(const QString& text, int width)
{
    BoxReading<QString> reading{FixedWidth(text, width), CodePageNote(FixedWidth(text, width))};
    // The code page note looks at the cut text, and a refusal outranks a mere cut. With width 5,
    // "abcde" followed by blanks gets no note, while "abcdefg" is told that 5 characters are
    // saved.
    if (reading.note.isEmpty() && !IsBlank(text.mid(width)))
        reading.note = QStringLiteral("only the first %1 characters are saved").arg(width);
    return reading;
}

QString SectionBoxNote(const QString& text, int capacity, int width)
{
    // Every line is a piece of the text, so a text that fits has no line
    // that does not.
    if (FitsCp1252(text)) {
        const int needed = StoredLineCount(text, width);
        if (needed <= capacity)
            return QString();
        return QStringLiteral("needs %1 lines, only %2 can be saved").arg(needed).arg(capacity);
    }
    // A scratch section: the lines are needed to find the unfit one, and only the note leaves this
    // function.
    LineSection section(capacity);
    return ReadSectionBox(text, section, width);
}

QString DizBoxNote(const QString& text, int capacity, int width)
{
    // Past this check the text fits the section's capacity, so the lines wrapped below are the
    // whole text.
    if (QString note = SectionBoxNote(text, capacity, width); !note.isEmpty())
        return note;
    // Most text is plain ASCII with line ends, which code page 437 holds.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0x7F) || c == u'\n';
    });
    if (plain)
        return QString();
    LineSection section(capacity);
    section.needed = WrapLines(text, section.lines, section.count, width);
    for (int i = 0; i < section.count; ++i) {
        // Zero means that the line fits. The number in the note counts wrapped lines, which can
        // differ from the lines typed.
        if (const char32_t c = FirstCharacterCp437CannotHold(section.lines.at(i)))
            return QStringLiteral("line %1 holds %2, which a FILE_ID.DIZ (code page 437) cannot "
                                  "hold - Save FILE_ID.DIZ will refuse it")
                .arg(i + 1)
                .arg(CharacterName(c));
    }
    return QString();
}

BoxReading<std::optional<qint32>> ReadAuthorNumberBox(const QString& text, qint32 kept)
{
    if (!IsNumeric(text)) {
        if (kept == 0)
            return {kept, QStringLiteral("no number - saved as 0")};
        return {kept, QStringLiteral("not a number - the number %1 is kept").arg(kept)};
    }
    const std::optional<qint32> number = ToInt32(text);
    // The sign takes one of the five characters, so 99999 and -9999 pass while 100000 and -10000
    // do not. A numeric text for which ToInt32 gives no value is refused here too.
    if (!number || !FitsFiveCharacters(*number))
        return {std::nullopt, QStringLiteral("outside -9999 to 99999") + kWillBeRefused};
    // A fraction is rounded; say so, since the box shows another number.
    if (!ParseWhole(text))
        return {number, QStringLiteral("saved as %1").arg(*number)};
    return {number, QString()};
}

BoxReading<QString> ReadProgramNameBox(const QString& text)
{
    const QString typed = TrimBlanks(text);
    BoxReading<QString> reading{FixedWidth(typed, kProgramNameWidth), QString()};
    // The cut can leave a blank at the end: "ABCDEFG HIJ" cut to eight is "ABCDEFG" and a blank,
    // so the name is trimmed again before it is checked.
    const QString name = TrimBlanks(reading.value);
    if (name.isEmpty())
        return reading;
    // The checks judge the cut name, the one that would be saved, and refusals come before the
    // harmless note: "LONGPROGRAM" is told of LONGPROG only if nothing refuses that name.
    if (!IsSafeProgramName(name))
        reading.note = QStringLiteral("not a name a file can have") + kWillBeRefused;
    else if (IsAuthorProgramName(name))
        reading.note = QStringLiteral("the author file's name") + kWillBeRefused;
    else if (const QString codePage = CodePageNote(reading.value); !codePage.isEmpty())
        reading.note = codePage;
    else if (typed.size() > kProgramNameWidth)
        reading.note = QStringLiteral("saved as %1%2").arg(name, kProgramExtension);
    return reading;
}

QString ReadSectionBox(const QString& text, LineSection& section, int width)
{
    section.needed = WrapLines(text, section.lines, section.count, width);
    QStringList notes;
    if (section.needed > section.Capacity()) {
        notes.append(QStringLiteral("needs %1 lines, only %2 can be saved")
                         .arg(section.needed)
                         .arg(section.Capacity()));
    }
    // Lines beyond the capacity are not looked at, and one unfit line is enough for the note.
    for (int i = 0; i < section.count; ++i) {
        if (const QString note = CodePageNote(section.lines.at(i)); !note.isEmpty()) {
            notes.append(note);
            break;
        }
    }
    return notes.join(QStringLiteral("; "));
}
