#include "spelling/wordsplitter.h"

namespace {
bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool IsLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// A character that may stand inside a word-like run; digits and underscores
// are taken in so that "Win95" is seen whole and left out, not cut into
// "Win".
bool IsRunChar(QChar c)
{
    return IsLetter(c) || c.isDigit() || c == u'_';
}

// An apostrophe between two run characters joins them.
bool IsInnerApostrophe(QStringView text, qsizetype i)
{
    return i > 0 && i + 1 < text.size() && IsApostrophe(text[i]) && IsRunChar(text[i - 1]) &&
           IsRunChar(text[i + 1]);
}

bool StartsWithCaseless(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// A whitespace-separated piece of text that is an address, not words.
// Looked at once for every piece of every line, so the one walk over it
// looks for both signs of an address.
bool IsAddress(QStringView token)
{
    for (qsizetype i = 0; i < token.size(); ++i) {
        if (token[i] == u'@')
            return true;
        if (token[i] == u':' && token.sliced(i).startsWith(u"://"))
            return true;
    }
    return StartsWithCaseless(token, u"www.") || StartsWithCaseless(token, u"mailto:");
}

// The end of the run of run characters and inner apostrophes from start.
qsizetype RunEnd(QStringView text, qsizetype start)
{
    qsizetype i = start;
    while (i < text.size() && (IsRunChar(text[i]) || IsInnerApostrophe(text, i)))
        ++i;
    return i;
}

// Whether a run is a word that spelling should look at.
bool IsCheckedWord(QStringView word)
{
    if (word.size() > kLongestCheckedWord)
        return false;
    bool lower = false;
    for (QChar c : word) {
        if (c.isDigit() || c == u'_')
            return false;
        if (c.isLower())
            lower = true;
    }
    // Every letter a capital: a program or file name, or an initial.
    return lower;
}

// The words of one whitespace-free token that begins at offset.
void AddTokenWords(QStringView text, qsizetype offset, qsizetype tokenEnd, QList<WordSpan>& out)
{
    qsizetype i = offset;
    while (i < tokenEnd) {
        if (!IsRunChar(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = RunEnd(text.first(tokenEnd), i);
        // Runs joined by dots make one dotted name (setup.exe, e.g.), left
        // out whole.
        bool dotted = false;
        while (end + 1 < tokenEnd && text[end] == u'.' && IsRunChar(text[end + 1])) {
            dotted = true;
            end = RunEnd(text.first(tokenEnd), end + 1);
        }
        if (!dotted && IsCheckedWord(text.sliced(i, end - i)))
            out.append({i, end - i});
        i = end;
    }
}
} // namespace

QList<WordSpan> CheckedWords(QStringView text)
{
    QList<WordSpan> words;
    // Room for the words of a line of prose (about one in six characters
    // begins one), so that the list is seldom grown.
    words.reserve(text.size() / 6 + 1);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        if (!IsAddress(text.sliced(i, end - i)))
            AddTokenWords(text, i, end, words);
        i = end;
    }
    return words;
}

WordSpan WordAround(QStringView text, qsizetype position)
{
    if (position < 0 || position > text.size())
        return {};
    const auto isWordChar = [&](qsizetype i) {
        return IsRunChar(text[i]) || IsInnerApostrophe(text, i);
    };
    qsizetype start = position;
    while (start > 0 && isWordChar(start - 1))
        --start;
    qsizetype end = position;
    while (end < text.size() && isWordChar(end))
        ++end;
    return {start, end - start};
}
