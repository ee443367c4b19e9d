#pragma once

#include <QString>
#include <QStringList>

// Free text of the seven sections, as typed into the multi-line boxes.
// A line break is an LF; a CR is dropped wherever it stands.

// Runs typed lines together into paragraphs: a single line break inside a
// paragraph becomes one blank (unless a blank already stands on either side),
// while a run of k >= 2 line breaks becomes k CR LF pairs. The result holds
// only CR LF pairs as line breaks.
QString JoinParagraphs(const QString& text);

// Cuts text into lines of at most width characters, all of them. Each typed
// line is cut on its own; an empty typed line gives an empty line. The
// search for a break starts at position width: a line ending at a blank
// holds at most width - 1 characters, a word longer than width is cut hard.
QStringList WrapAll(const QString& text, int width);

// Stores the lines of WrapAll in the caller's fixed-size array, never beyond
// lines.size() (nor beyond the 32767 lines a 16-bit count can name), and
// sets count to the lines stored. Returns how many lines
// the whole text needs, so that a caller can warn when that is more than the
// array holds. An empty text sets lines[0] to empty and count to 0 and
// leaves the rest of the array alone; any other text clears the whole array
// first.
int WrapLines(const QString& text, QStringList& lines, qint16& count, int width);

// What a Format button puts into its box: the text joined into paragraphs,
// cut at width, and the lines joined by CR LF with nothing after the last.
// Every line is kept, however many there are.
QString FormatBoxText(const QString& text, int width);

// How many lines the text of a box takes when it is stored (WrapLines on the
// text as it stands).
int StoredLineCount(const QString& text, int width);
