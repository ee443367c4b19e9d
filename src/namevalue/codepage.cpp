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
