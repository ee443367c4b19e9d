#include "textfmt/paragraphs.h"

#include <algorithm>
#include <limits>

QString JoinParagraphs(const QString& text)
{
    enum class State { InText, AfterOneBreak, AfterBlankLine };
    State state = State::InText;
    // The empty starting value counts as a character that is not a blank.
    bool lastWasBlank = false;
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        if (c == u'\n') {
            if (state == State::InText) {
                state = State::AfterOneBreak;
            } else if (state == State::AfterOneBreak) {
                result += u"\r\n\r\n";
                state = State::AfterBlankLine;
            } else {
                result += u"\r\n";
            }
            continue;
        }
        if (c == u'\r')
            continue;
        const bool blank = c == u' ';
        if (state == State::AfterOneBreak && !lastWasBlank && !blank)
            result += u' ';
        result += c;
        lastWasBlank = blank;
        state = State::InText;
    }
    return result;
}

namespace {
// Hands each line of one piece (a typed line, never empty) to take, as lines
// of at most width characters. Works on offsets into the piece, so the rest
// of a long piece is never copied again for each line.
template <typename Take> void CutPiece(QStringView piece, int width, Take& take)
{
    qsizetype start = 0;
    while (piece.size() - start > width) {
        qsizetype i = width; // 1-based position inside the rest
        while (i > 1 && piece.at(start + i - 1) != u' ')
            --i;
        if (piece.at(start + i - 1) == u' ') {
            take(piece.sliced(start, i - 1));
            start += i;
        } else {
            take(piece.sliced(start, width));
            start += width;
        }
    }
    take(piece.sliced(start));
}

// Hands each typed line of the text to take, with whether a line feed ended
// it: the text between line feeds, without its CRs. Each line is a view into
// the text; only a line that holds a CR other than its last character is
// copied to drop them.
template <typename Take> void ForEachTypedLine(const QString& text, Take take)
{
    const QStringView all(text);
    const qsizetype length = all.size();
    QString withoutCr;
    qsizetype start = 0;
    while (start <= length) {
        const qsizetype lf = all.indexOf(u'\n', start);
        const qsizetype end = lf < 0 ? length : lf;
        QStringView piece = all.sliced(start, end - start);
        if (piece.endsWith(u'\r'))
            piece.chop(1);
        if (piece.contains(u'\r')) {
            withoutCr = piece.toString();
            withoutCr.remove(u'\r');
            piece = withoutCr;
        }
        take(piece, lf >= 0);
        if (lf < 0)
            break;
        start = lf + 1;
    }
}

// How many lines EmitPiece gives for the piece, without making them.
qsizetype PieceLineCount(QStringView piece, int width)
{
    qsizetype lines = 1;
    qsizetype start = 0;
    while (piece.size() - start > width) {
        qsizetype i = width;
        while (i > 1 && piece.at(start + i - 1) != u' ')
            --i;
        start += piece.at(start + i - 1) == u' ' ? i : width;
        ++lines;
    }
    return lines;
}

// Hands each line of the wrapped text to take, in order, as a view that is
// valid only during the call. An empty typed line comes as a null view; a
// cut that leaves nothing before its blank comes as an empty one.
template <typename Take> void ForEachWrappedLine(const QString& text, int width, Take take)
{
    ForEachTypedLine(text, [&](QStringView piece, bool endsInLineFeed) {
        if (!piece.isEmpty())
            CutPiece(piece, width, take);
        else if (endsInLineFeed)
            take(QStringView());
    });
}

// Puts the line into a slot of the caller's array. A slot that holds a
// buffer of its own with room enough is written over in place, so that
// wrapping a text again into the same array allocates nothing; a shared or
// too small one gets a new string of the line's size.
void StoreLine(QString& slot, QStringView line)
{
    if (line.isNull()) {
        slot = QString();
    } else if (slot.isDetached() && slot.capacity() >= line.size()) {
        slot.resize(line.size());
        std::copy(line.begin(), line.end(), slot.data());
    } else {
        slot = line.toString();
    }
}
} // namespace

QStringList WrapAll(const QString& text, int width)
{
    width = std::max(width, 1);
    QStringList out;
    out.reserve(text.size() / width + 1);
    ForEachWrappedLine(text, width, [&](QStringView line) { out.append(line.toString()); });
    return out;
}

int WrapLines(const QString& text, QStringList& lines, qint16& count, int width)
{
    if (text.isEmpty()) {
        if (!lines.isEmpty())
            lines[0].clear();
        count = 0;
        return 0;
    }
    // The lines are written over the array's strings while the text is still
    // read; holding the text keeps its buffer shared, so that a slot holding
    // the very text gets a new string instead of being written into.
    const QString source = text;
    // The count is a 16-bit number; an array larger than it can count keeps
    // only the lines the count can name.
    const qsizetype room = std::min(lines.size(), qsizetype(std::numeric_limits<qint16>::max()));
    QString* const array = lines.data();
    qsizetype needed = 0;
    ForEachWrappedLine(source, std::max(width, 1), [&](QStringView line) {
        if (needed < room)
            StoreLine(array[needed], line);
        ++needed;
    });
    const qsizetype stored = std::min(needed, room);
    for (qsizetype k = stored; k < lines.size(); ++k)
        array[k] = QString();
    count = static_cast<qint16>(stored);
    return static_cast<int>(needed);
}

QString FormatBoxText(const QString& text, int width)
{
    return WrapAll(JoinParagraphs(text), width).join(QStringLiteral("\r\n"));
}

int StoredLineCount(const QString& text, int width)
{
    // WrapAll's walk over the typed lines, counting instead of cutting.
    width = std::max(width, 1);
    qsizetype lines = 0;
    ForEachTypedLine(text, [&](QStringView piece, bool endsInLineFeed) {
        if (!piece.isEmpty())
            lines += PieceLineCount(piece, width);
        else if (endsInLineFeed)
            ++lines;
    });
    return static_cast<int>(lines);
}
