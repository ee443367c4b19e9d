#include "namevalue/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodePage = "windows-1252";

// windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F; text
// without them converts through Qt's Latin-1 routines, much faster than a
// code page converter.
// Both tests run over whole files; they keep one running flag rather than
// stop early, so that the compiler can test many characters at a time.
bool HasByteFrom80To9F(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype length = bytes.size();
    unsigned char found = 0;
    for (qsizetype i = 0; i < length; ++i)
        found |= static_cast<unsigned char>((data[i] & 0xE0) == 0x80);
    return found != 0;
}

bool IsLatin1Without80To9F(const QString& text)
{
    const QChar* data = text.constData();
    const qsizetype length = text.size();
    char16_t other = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = data[i].unicode();
        other |= static_cast<char16_t>(u > 0xFF || (u >= 0x80 && u <= 0x9F));
    }
    return other == 0;
}
} // namespace

QString DecodeCp1252(const QByteArray& bytes)
{
    if (!HasByteFrom80To9F(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QByteArray EncodeCp1252(const QString& text)
{
    if (IsLatin1Without80To9F(text))
        return text.toLatin1();
    QStringEncoder encoder(kCodePage);
    return encoder.encode(text);
}

bool FitsCp1252(const QString& text)
{
    // Fast path: Latin-1 letters below 0x80 are the same in every 8-bit page.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return true;
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    return DecodeCp1252(bytes) == text;
}

QString CodePageRefusal(const QString& fieldLabel)
{
    return QStringLiteral("cannot save - %1 holds a character that the file cannot store")
        .arg(fieldLabel);
}

QString CharacterName(char32_t character)
{
    const QString number =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    const QString text = QString::fromUcs4(&character, 1);
    const bool visible = character >= 0x20 && character != 0x7F &&
                         !(character >= 0x80 && character < 0xA0) && text.at(0).isPrint();
    if (!visible)
        return number;
    return QStringLiteral("\"%1\" (%2)").arg(text, number);
}

bool Cp437Holds(char32_t c)
{
    if (c < 0x20 || c == 0x7F)
        return false;
    if (c < 0x7F)
        return true;
    const QString text = QString::fromUcs4(&c, 1);
    QStringEncoder encoder("IBM437");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || bytes.size() != 1)
        return false;
    QStringDecoder decoder("IBM437");
    return QString(decoder.decode(bytes)) == text;
}

char32_t FirstCharacterCp437CannotHold(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Most text is ASCII; only the rest needs the code page.
        const char16_t u = text.at(i).unicode();
        if (u >= 0x20 && u < 0x7F)
            continue;
        const char32_t c = QChar::isHighSurrogate(u) && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(u, text.at(i + 1).unicode())
                               : char32_t(u);
        if (!Cp437Holds(c))
            return c;
        if (c > 0xFFFF)
            ++i;
    }
    return 0;
}
