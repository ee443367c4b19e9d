#pragma once

#include <QString>

// Texts as a PAD file holds them. An XML parser hands every line end over
// as LF (CR LF and a lone CR alike) and counts characters, not bytes; the
// lengths here are counted the same way, so that a value cfm finds to fit
// is one a catalogue's parser finds to fit.

// The text with CR LF and lone CRs as LF.
QString XmlLineEnds(const QString& text);

// Characters (code points) of the text once its line ends are LF.
qsizetype XmlLength(const QString& text);

// A text brought to at most a number of characters.
struct FittedText
{
    enum class Cut { None, Sentence, Word, Hard };
    QString text;
    Cut cut = Cut::None;
};

// The text whole when it fits; otherwise cut at the last sentence end that
// fits (when that keeps at least half of the room), else at the last word
// end, else hard. Line ends are LF; blanks at the cut are dropped.
FittedText FitText(const QString& text, qsizetype most);

// "a sentence end", "a word end", "no word end"; for messages.
QString CutWords(FittedText::Cut cut);
