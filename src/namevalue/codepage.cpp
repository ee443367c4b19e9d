#include "namevalue/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodePage = "windows-1252";
}

QString DecodeCp1252(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QByteArray EncodeCp1252(const QString& text)
{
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
