#pragma once

#include <QString>

// A caption as it reads, without the & that marks its mnemonic letter (a
// doubled && stands for one &).
inline QString WithoutMnemonic(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        plain.append(caption.at(i));
    }
    return plain;
}
