#include "exports/padtext.h"

#include <QList>

#include <algorithm>

namespace {

bool EndsSentence(uint c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

bool IsSpace(uint c)
{
    return c == u' ' || c == u'\n' || c == u'\t';
}

QString FromPoints(const QList<uint>& points, qsizetype length)
{
    while (length > 0 && IsSpace(points.at(length - 1)))
        --length;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), length);
}

// The cut of a text of more than most characters, the character at i
// given by at and the first length characters by left.
template <typename At, typename Left> FittedText Fit(qsizetype most, At at, Left left)
{
    // A sentence ends at . ! or ? followed by a blank or a line end.
    qsizetype sentence = 0;
    qsizetype word = 0;
    for (qsizetype i = 0; i < most; ++i) {
        if (EndsSentence(at(i)) && IsSpace(at(i + 1)))
            sentence = i + 1;
        if (IsSpace(at(i + 1)) && !IsSpace(at(i)))
            word = i + 1;
    }
    if (sentence > 0 && sentence * 2 >= most)
        return {left(sentence), FittedText::Cut::Sentence};
    if (word > 0)
        return {left(word), FittedText::Cut::Word};
    return {left(most), FittedText::Cut::Hard};
}

} // namespace

QString XmlLineEnds(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString ends = text;
    ends.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ends.replace(u'\r', u'\n');
    return ends;
}

qsizetype XmlLength(const QString& text)
{
    const QString ends = XmlLineEnds(text);
    qsizetype length = ends.size();
    for (QChar c : ends)
        length -= c.isLowSurrogate() ? 1 : 0;
    return length;
}

FittedText FitText(const QString& text, qsizetype most)
{
    const QString ends = XmlLineEnds(text);
    // A text of no more UTF-16 units than that has no more characters.
    if (ends.size() <= most)
        return {ends, FittedText::Cut::None};
    // Without surrogates each unit is a character, and the text is cut
    // where it is; otherwise it is cut as code points.
    const bool plain =
        std::none_of(ends.cbegin(), ends.cend(), [](QChar c) { return c.isSurrogate(); });
    if (plain) {
        return Fit(
            most, [&ends](qsizetype i) { return uint(ends.at(i).unicode()); },
            [&ends](qsizetype length) {
                while (length > 0 && IsSpace(ends.at(length - 1).unicode()))
                    --length;
                return ends.left(length);
            });
    }
    const QList<uint> points = ends.toUcs4();
    if (points.size() <= most)
        return {ends, FittedText::Cut::None};
    return Fit(
        most, [&points](qsizetype i) { return points.at(i); },
        [&points](qsizetype length) { return FromPoints(points, length); });
}

QString CutWords(FittedText::Cut cut)
{
    switch (cut) {
    case FittedText::Cut::Sentence:
        return QStringLiteral("a sentence end");
    case FittedText::Cut::Word:
        return QStringLiteral("a word end");
    case FittedText::Cut::Hard:
        return QStringLiteral("no word end");
    case FittedText::Cut::None:
        break;
    }
    return QString();
}
