#include "exports/diz.h"

#include "checks/programchecks.h"
#include "exports/nearestform.h"
#include "model/fields.h"
#include "model/linesection.h"
#include "namevalue/trim.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// True when the character has a byte of its own in the encoding and reads
// back as itself. Control characters, tabs included, are refused: in code
// page 437 their bytes show as pictures, and a DIZ holds none of them.
bool Holds(DizEncoding encoding, char32_t c)
{
    if (encoding == DizEncoding::Ascii)
        return c >= 0x20 && c < 0x7F;
    return Cp437Holds(c);
}

QByteArray Encode(DizEncoding encoding, const QString& text)
{
    if (encoding == DizEncoding::Ascii)
        return text.toLatin1();
    QStringEncoder encoder("IBM437");
    return encoder.encode(text);
}

QString EncodingName(DizEncoding encoding)
{
    return encoding == DizEncoding::Ascii ? QStringLiteral("ASCII")
                                          : QStringLiteral("code page 437");
}

bool HoldsAll(DizEncoding encoding, const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        if (!Holds(encoding, c))
            return false;
    }
    return !text.isEmpty();
}

// The line with each character the encoding cannot hold replaced by its
// nearest form, each replacement said as a warning; a character with no
// form that fits is refused.
QString Replaced(const QString& line, const QString& name, DizEncoding encoding, bool transliterate,
                 ExportResult& result)
{
    // Most lines hold nothing to replace: they stay as they are, without a
    // text made for each character.
    if (std::all_of(line.cbegin(), line.cend(), [encoding](QChar c) {
            return !c.isSurrogate() && Holds(encoding, c.unicode());
        }))
        return line;
    const QList<uint> characters = line.toUcs4();
    QString kept;
    for (char32_t c : characters) {
        const QString one = QString::fromUcs4(&c, 1);
        if (Holds(encoding, c)) {
            kept += one;
            continue;
        }
        const QString nearest = transliterate ? NearestAsciiForm(one) : QString();
        if (transliterate && nearest != one && HoldsAll(encoding, nearest)) {
            result.Report(Problem::DizTransliterated, {name, CharacterName(c), nearest}, name);
            kept += nearest;
            continue;
        }
        result.Report(Problem::DizCharacter, {name, CharacterName(c), EncodingName(encoding)},
                      name);
        kept += one;
    }
    return kept;
}

} // namespace

ExportResult ExportDiz(const LineSection& fiddiz, DizEncoding encoding, bool transliterate,
                       DizOutput output)
{
    ExportResult result;
    result.target = Target::Diz;
    LineSection written(fiddiz.Capacity());
    written.count = fiddiz.count;
    written.needed = fiddiz.needed;
    QString text;
    for (int i = 0; i < fiddiz.count; ++i) {
        const QString name = FormatSectionLineName(ProgramField::FIDDIZ, i + 1);
        const QString line = TrimTrailingBlanks(fiddiz.lines.at(i));
        written.lines[i] = Replaced(line, name, encoding, transliterate, result);
        text += written.lines[i] + QStringLiteral("\r\n");
    }
    // The File_id.Diz rules of the checks, on the lines as they are written.
    for (const CheckIssue& issue : DizTextIssues(written, CheckContext()))
        result.Add(issue.problem, issue.message, issue.field);
    if (output == DizOutput::File && !result.Has(ExportProblem::Severity::Refusal))
        result.bytes = Encode(encoding, text);
    return result;
}

bool ParseDizEncoding(const QString& name, DizEncoding& encoding)
{
    if (name == QStringLiteral("cp437")) {
        encoding = DizEncoding::Cp437;
        return true;
    }
    if (name == QStringLiteral("ascii")) {
        encoding = DizEncoding::Ascii;
        return true;
    }
    return false;
}
