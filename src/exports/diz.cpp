#include "exports/diz.h"

#include "exports/nearestform.h"
#include "model/linesection.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

QString WithoutTrailingBlanks(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == u' ')
        --end;
    return line.left(end);
}

// True when the character has a byte of its own in the encoding and reads
// back as itself. Control characters, tabs included, are refused: in code
// page 437 their bytes show as pictures, and a DIZ holds none of them.
bool Holds(DizEncoding encoding, char32_t c)
{
    if (c < 0x20 || c == 0x7F)
        return false;
    if (encoding == DizEncoding::Ascii || c < 0x7F)
        return c < 0x7F;
    const QString text = QString::fromUcs4(&c, 1);
    QStringEncoder encoder("IBM437");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || bytes.size() != 1)
        return false;
    QStringDecoder decoder("IBM437");
    return QString(decoder.decode(bytes)) == text;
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
    const QList<uint> characters = line.toUcs4();
    // Most lines hold nothing to replace: they stay as they are, without a
    // text made for each character.
    if (std::all_of(characters.cbegin(), characters.cend(),
                    [encoding](uint c) { return Holds(encoding, c); }))
        return line;
    QString kept;
    for (char32_t c : characters) {
        const QString one = QString::fromUcs4(&c, 1);
        if (Holds(encoding, c)) {
            kept += one;
            continue;
        }
        const QString nearest = transliterate ? NearestAsciiForm(one) : QString();
        if (transliterate && nearest != one && HoldsAll(encoding, nearest)) {
            result.Warn(
                QStringLiteral("diz-transliterated"),
                QStringLiteral("%1: %2 replaced by \"%3\"").arg(name, CharacterName(c), nearest));
            kept += nearest;
            continue;
        }
        result.Refuse(QStringLiteral("diz-character"),
                      QStringLiteral("%1 holds %2, which %3 cannot hold")
                          .arg(name, CharacterName(c), EncodingName(encoding)));
        kept += one;
    }
    return kept;
}

} // namespace

ExportResult ExportDiz(const LineSection& fiddiz, DizEncoding encoding, bool transliterate)
{
    ExportResult result;
    QStringList lines;
    for (int i = 0; i < fiddiz.count; ++i)
        lines.append(WithoutTrailingBlanks(fiddiz.lines.at(i)));
    bool empty = true;
    for (const QString& line : lines)
        empty = empty && line.isEmpty();
    if (empty) {
        result.Refuse(QStringLiteral("fiddiz-missing"),
                      QStringLiteral("FIDDIZ is empty: no File_id.Diz text"));
        return result;
    }

    const int needed = std::max<int>(fiddiz.needed, static_cast<int>(lines.size()));
    if (needed > kDizMaxLines)
        result.Error(QStringLiteral("fiddiz-too-many-lines"),
                     QStringLiteral("FIDDIZ needs %1 lines, %2 fit").arg(needed).arg(kDizMaxLines));
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = QStringLiteral("FIDDIZ%1").arg(i + 1);
        const QString line = Replaced(lines.at(i), name, encoding, transliterate, result);
        if (line.size() > kDizLineWidth)
            result.Error(QStringLiteral("fiddiz-line-too-long"),
                         QStringLiteral("%1 is %2 characters, %3 fit")
                             .arg(name)
                             .arg(line.size())
                             .arg(kDizLineWidth));
        text += line + QStringLiteral("\r\n");
    }
    if (!result.Has(ExportProblem::Severity::Refusal))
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
