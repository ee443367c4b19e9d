#include "exports/diz.h"

#include "model/linesection.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

} // namespace

ExportResult ExportDiz(const LineSection& fiddiz, DizEncoding encoding)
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
        const QString& line = lines.at(i);
        const QString name = QStringLiteral("FIDDIZ%1").arg(i + 1);
        for (char32_t c : line.toUcs4()) {
            if (!Holds(encoding, c))
                result.Refuse(QStringLiteral("diz-character"),
                              QStringLiteral("%1 holds %2, which %3 cannot hold")
                                  .arg(name, CharacterName(c), EncodingName(encoding)));
        }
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
