// Joining typed text into paragraphs and cutting it into stored lines. The
// first two bytes choose the width and the size of the line array; the rest
// is the text, one character per byte, so that CR, LF and blanks are common.

#include "fuzzsupport.h"

#include "textfmt/paragraphs.h"

namespace {

// The text without line breaks and blanks: what no joining or wrapping may
// add to or take from.
QString Letters(const QString& text)
{
    QString letters;
    for (QChar c : text) {
        if (c != u'\r' && c != u'\n' && c != u' ')
            letters += c;
    }
    return letters;
}

void CheckJoined(const QString& text, const QString& joined)
{
    // Only CR LF pairs remain as line breaks.
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined.at(i) == u'\r')
            FUZZ_CHECK(i + 1 < joined.size() && joined.at(i + 1) == u'\n');
        if (joined.at(i) == u'\n')
            FUZZ_CHECK(i > 0 && joined.at(i - 1) == u'\r');
    }
    FUZZ_CHECK(Letters(joined) == Letters(text));
    FUZZ_CHECK(joined.count(u' ') >= text.count(u' '));
    FUZZ_CHECK(joined.count(u'\n') <= text.count(u'\n'));
    // Joined text has no single line break left to join.
    FUZZ_CHECK(JoinParagraphs(joined) == joined);
}

void CheckWrapped(const QString& text, const QStringList& all, int width)
{
    QString kept;
    for (const QString& line : all) {
        FUZZ_CHECK(line.size() <= width);
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        kept += line;
    }
    FUZZ_CHECK(Letters(kept) == Letters(text));
    // Only the one blank at each break is dropped.
    FUZZ_CHECK(text.count(u' ') - kept.count(u' ') <= all.size());
}

void CheckStored(const QString& text, const QStringList& all, int capacity, int width)
{
    const QString untouched = QStringLiteral("untouched");
    QStringList lines(capacity, untouched);
    qint16 count = -1;
    const int needed = WrapLines(text, lines, count, width);
    FUZZ_CHECK(lines.size() == capacity);
    FUZZ_CHECK(count >= 0 && count <= capacity);
    if (text.isEmpty()) {
        FUZZ_CHECK(needed == 0 && count == 0);
        FUZZ_CHECK(capacity == 0 || lines.at(0).isEmpty());
        for (int k = 1; k < capacity; ++k)
            FUZZ_CHECK(lines.at(k) == untouched);
        return;
    }
    FUZZ_CHECK(needed == all.size());
    FUZZ_CHECK(count == std::min<qsizetype>(all.size(), capacity));
    for (int k = 0; k < capacity; ++k)
        FUZZ_CHECK(lines.at(k) == (k < count ? all.at(k) : QString()));
    FUZZ_CHECK(StoredLineCount(text, width) == needed);
}

// Wrapping a second text into an array that already holds the lines of a
// first one writes over them where they have room; what is stored must be
// the second text's lines alone.
void CheckStoredOver(const QString& first, const QString& second, const QStringList& all,
                     int capacity, int width)
{
    if (second.isEmpty())
        return;
    QStringList lines(capacity);
    qint16 count = -1;
    WrapLines(first, lines, count, width);
    FUZZ_CHECK(WrapLines(second, lines, count, width) == all.size());
    FUZZ_CHECK(count == std::min<qsizetype>(all.size(), capacity));
    for (int k = 0; k < capacity; ++k)
        FUZZ_CHECK(lines.at(k) == (k < count ? all.at(k) : QString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int width = 1 + data[0] % 100;
    const int capacity = data[1] % 160;
    const QString text = QString::fromLatin1(FuzzBytes(data + 2, size - 2));

    const QString joined = JoinParagraphs(text);
    CheckJoined(text, joined);

    const QStringList typed = WrapAll(text, width);
    CheckWrapped(text, typed, width);
    CheckStored(text, typed, capacity, width);

    const QStringList formatted = WrapAll(joined, width);
    CheckWrapped(joined, formatted, width);
    CheckStored(joined, formatted, capacity, width);
    FUZZ_CHECK(FormatBoxText(text, width) == formatted.join(QStringLiteral("\r\n")));
    CheckStoredOver(text, joined, formatted, capacity, width);
    CheckStoredOver(joined, text, typed, capacity, width);
    return 0;
}
