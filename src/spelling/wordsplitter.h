#pragma once

#include <QList>
#include <QStringView>

// Where a word stands in a text: its first character and its length.
struct WordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool isEmpty() const { return length == 0; }
    // True when position lies in the word or just after its last character,
    // where the cursor stands while the word is typed.
    bool touches(qsizetype position) const { return position >= start && position <= end(); }
    friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The words of text that spelling looks at, in order. Left out, because a
// dictionary cannot know them and marking them would only be noise:
// - words all in capitals (program and file names: CFM, SETUP, README),
// - words holding a digit or an underscore (MP3, Win95, 2nd, my_file),
// - e-mail addresses and anything with an @,
// - URLs (with a scheme such as http:// or starting with www.),
// - dotted names (setup.exe, example.com, e.g),
// - runs of letters longer than any real word.
// A word is a run of letters (with their combining marks); an apostrophe,
// straight or typographic, between two letters belongs to it (don't, it's);
// hyphens and every other character separate words.
QList<WordSpan> CheckedWords(QStringView text);

// The run of word characters (letters, marks, digits, underscores and
// inner apostrophes) that holds position or ends just before it; empty
// when the characters on both sides of position are no word characters.
// Used to tell which word the cursor is in.
WordSpan WordAround(QStringView text, qsizetype position);

// The longest word that is checked; a longer run of letters is no word of
// any language.
inline constexpr qsizetype kLongestCheckedWord = 60;
