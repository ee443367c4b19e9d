/*
 * Tests for turning typed text into lines of limited width. JoinParagraphs makes one line of each
 * paragraph, WrapAll cuts text into a list of lines, WrapLines puts the same lines into an array
 * of fixed size and reports how many were needed, and FormatBoxText gives the wrapped lines back
 * as one text. The wrapsLines rows pin WrapAll to literal results, and later tests use it as the
 * reference for WrapLines. Arrays often start with filler and counts with a wrong value, so that
 * whatever a call fails to write shows.
 */
#include "textfmt/paragraphs.h"

#include <QtTest>

namespace {
// The worked example in its three stages: as typed, with the single break turned into a blank, and
// cut at 45. The typed break already stands where the wrap puts one, after 39 characters, because
// "birthday" would run past 45.
const QString kTyped = QStringLiteral("Keeps your address book, phone list and\r\n"
                                      "birthday reminders in one place.\r\n\r\n"
                                      "Runs under DOS and Windows.");
const QString kJoined = QStringLiteral("Keeps your address book, phone list and birthday "
                                       "reminders in one place.\r\n\r\n"
                                       "Runs under DOS and Windows.");
const QStringList kWrapped = {"Keeps your address book, phone list and",
                              "birthday reminders in one place.", "",
                              "Runs under DOS and Windows."};

// True when every CR is followed by an LF and every LF follows a CR.
bool OnlyCrLfPairs(const QString& text)
{
    // The bounds tests come first in each condition, so a CR at the very end or an LF at the very
    // start is rejected without reading outside the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n'))
            return false;
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            return false;
    }
    return true;
}

QStringList Filled(int size, const QString& text)
{
    // The lines are numbered from 1, so Filled(3, "old") gives old1, old2, old3, and a filler line
    // that was moved or left behind can be told from its neighbours.
    QStringList lines;
    for (int k = 0; k < size; ++k)
        lines.append(text + QString::number(k + 1));
    return lines;
}
} // namespace

class TestParagraphs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void joinsParagraphs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joined");
        const auto row = [](const char* tag, const QString& text, const QString& joined) {
            QTest::newRow(tag) << text << joined;
        };
        // A single break adds a blank only when neither side has one, so words are not run
        // together and no second blank appears. Blanks that were typed are not removed, which is
        // why blanks on both sides leave two.
        row("single break becomes a blank", "one\r\ntwo", "one two");
        row("blank before the break", "one \r\ntwo", "one two");
        row("blank after the break", "one\r\n two", "one two");
        row("blanks on both sides stay", "one \r\n two", "one  two");
        row("double blank stays", "a  b", "a  b");
        row("two breaks unchanged", "one\r\n\r\ntwo", "one\r\n\r\ntwo");
        row("three breaks unchanged", "one\r\n\r\n\r\ntwo", "one\r\n\r\n\r\ntwo");
        // At the end a single break has no word to separate and disappears, while two or more are
        // blank lines and stay as they are.
        row("one break at the end goes", "one\r\n", "one");
        row("two breaks at the end stay", "one\r\n\r\n", "one\r\n\r\n");
        row("three breaks at the end stay", "one\r\n\r\n\r\n", "one\r\n\r\n\r\n");
        row("single break first gives a blank", "\r\none", " one");
        row("two breaks first stay", "\r\n\r\none", "\r\n\r\none");
        // CRs are dropped and LFs alone count as breaks; the breaks that remain are written as CR
        // LF. So "a\r\r\nb" holds one break, not two.
        row("lone CR dropped", "a\rb", "ab");
        row("lone LF is a break", "a\nb", "a b");
        row("LF breaks become CR LF", "a\n\nb", "a\r\n\r\nb");
        row("CR before CR LF", "a\r\r\nb", "a b");
        row("empty", "", "");
        row("only CRs", "\r\r\r", "");
        row("only one break", "\r\n", "");
        row("only two breaks", "\r\n\r\n", "\r\n\r\n");
        row("tab is not a blank", "a\t\r\nb", "a\t b");
        row("blank after blank line stays", "one\r\n\r\n two\r\nthree", "one\r\n\r\n two three");
        row("several lines of a paragraph", "a\r\nb\r\nc\r\n\r\nd\r\ne", "a b c\r\n\r\nd e");
        row("worked example", kTyped, kJoined);
    }
    void joinsParagraphs()
    {
        QFETCH(QString, text);
        QFETCH(QString, joined);
        const QString result = JoinParagraphs(text);
        QCOMPARE(result, joined);
        QVERIFY(OnlyCrLfPairs(result));
    }

    void wrapsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        const auto row = [](const char* tag, const QString& text, int width,
                            const QStringList& lines) {
            QTest::newRow(tag) << text << width << lines;
        };
        using L = QStringList;
        // The search for a break starts at the width itself.
        row("break before width", "aa bb cc dd", 5, L{"aa", "bb", "cc dd"});
        // A break uses up one blank. In "two  three" the second blank, at index 4, is the break
        // and the first stays at the end of "two ".
        row("further blanks stay", "one two  three", 5, L{"one", "two ", "three"});
        row("double blank at break", "ab  cd", 3, L{"ab", " cd"});
        row("blank just after width", "aaaa bb", 4, L{"aaaa", " bb"});
        row("blank after width, more words", "aaaa bb cc", 4, L{"aaaa", " bb", "cc"});
        // With no blank among the first four characters the line is cut hard, and the blank after
        // it starts the rest. " bbbb" is again too long, its only blank is at index 0, and
        // breaking there gives an empty line.
        row("blank after width, long rest", "aaaa bbbb", 4, L{"aaaa", "", "bbbb"});
        row("long word cut hard", "abcdefghij", 4, L{"abcd", "efgh", "ij"});
        row("leading blank kept", " abc", 4, L{" abc"});
        row("leading blank, break later", " ab cdef", 4, L{" ab", "cdef"});
        row("leading blank, long word", " abcde", 4, L{"", "abcd", "e"});
        row("trailing blank", "abcd ", 4, L{"abcd", " "});
        row("exactly width", "abcd", 4, L{"abcd"});
        row("width plus one", "abcde", 4, L{"abcd", "e"});
        row("blank at width", "abc de", 4, L{"abc", "de"});
        row("tab is no break", "a\tb c", 3, L{"a\tb", " c"});
        row("width one", "ab c", 1, L{"a", "b", "", "c"});
        row("last line without break", "abc", 10, L{"abc"});
        // A break ends a line rather than starting one, so text after the last break counts as a
        // line only if there is some. Hence one break alone gives one empty line and two give two.
        row("break at the end adds nothing", "abc\r\n", 10, L{"abc"});
        row("lone LF", "a\nb", 10, L{"a", "b"});
        row("lone CR dropped", "a\rb", 10, L{"ab"});
        row("two breaks alone", "\r\n\r\n", 10, L{"", ""});
        row("one break alone", "\r\n", 10, L{""});
        row("blank line between paragraphs", "one\r\n\r\ntwo", 10, L{"one", "", "two"});
        row("typed lines stay lines", "ab\r\ncd ef\r\ngh", 10, L{"ab", "cd ef", "gh"});
        row("each typed line cut alone", "aaa bbb\r\nccccccc", 5, L{"aaa", "bbb", "ccccc", "cc"});
        // Of six blanks the fourth is the break: three stay before it and two after.
        row("line of blanks", "      ", 4, L{"   ", "  "});
        row("worked example", kJoined, 45, kWrapped);
    }
    void wrapsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);

        QCOMPARE(WrapAll(text, width), lines);

        // The array is longer than any result here, so the loop below can check that the lines
        // after count were emptied and hold no stale text.
        QStringList array = Filled(150, QStringLiteral("stale"));
        qint16 count = -1;
        const int needed = WrapLines(text, array, count, width);
        QCOMPARE(needed, int(lines.size()));
        QCOMPARE(count, qint16(lines.size()));
        QCOMPARE(array.size(), 150);
        QCOMPARE(array.mid(0, count), lines);
        for (qsizetype k = count; k < array.size(); ++k)
            QVERIFY2(array.at(k).isEmpty(), qPrintable(array.at(k)));
    }

    void workedExampleThroughBothSteps()
    {
        QStringList array = Filled(150, QStringLiteral("stale"));
        qint16 count = 0;
        QCOMPARE(WrapLines(JoinParagraphs(kTyped), array, count, 45), 4);
        QCOMPARE(count, qint16(4));
        QCOMPARE(array.mid(0, 4), kWrapped);
        QCOMPARE(array.at(0).size(), 39);
    }

    // The second text's lines are written over the first's, some longer and
    // some shorter than the lines they replace; a copy of the array taken
    // before a wrap keeps the lines it had.
    void wrapsAgainIntoTheSameArray()
    {
        // At width 20 the first text needs six lines and the second five, so the second wrap must
        // also empty the sixth line, "more", left by the first.
        const QString first = QStringLiteral("a much longer first line of words\r\n"
                                             "second\r\n\r\nthird line here and more");
        const QString second = QStringLiteral("short\r\nand a line longer than it was before\r\n"
                                              "\r\nx y z");
        const QStringList firstLines = WrapAll(first, 20);
        const QStringList secondLines = WrapAll(second, 20);
        QStringList array(12);
        qint16 count = 0;
        QCOMPARE(WrapLines(first, array, count, 20), int(firstLines.size()));
        QCOMPARE(WrapLines(second, array, count, 20), int(secondLines.size()));
        QCOMPARE(array.mid(0, count), secondLines);
        QCOMPARE(array.mid(count), QStringList(array.size() - count, QString()));

        // The copy shares its strings with the array until one side changes. A wrap that wrote
        // into those strings in place without detaching them would change the copy too.
        const QStringList kept = array;
        QCOMPARE(WrapLines(first, array, count, 20), int(firstLines.size()));
        QCOMPARE(array.mid(0, count), firstLines);
        QCOMPARE(kept.mid(0, secondLines.size()), secondLines);
    }

    // A line of the array may itself be the text wrapped into it, even the
    // line that takes an empty typed line and so lets go of its string.
    void wrapsOneOfTheArraysOwnLines()
    {
        const QString text = QStringLiteral("one two\r\n\r\nthree four five six seven eight");
        QStringList array = Filled(8, QStringLiteral("old"));
        array[1] = text;
        // Reserving gives the element a buffer of its own. Otherwise it would share the one held
        // by text, which would keep the characters alive and hide a read of released memory.
        array[1].reserve(200);
        qint16 count = 0;
        QCOMPARE(WrapLines(array.at(1), array, count, 10), int(WrapAll(text, 10).size()));
        QCOMPARE(array.mid(0, count), WrapAll(text, 10));
    }

    void emptyTextTouchesOnlyTheFirstLine()
    {
        // Empty text clears the first line and sets count to 0, but the other lines keep what they
        // held. Text of CRs alone, in the next test, also needs no lines yet clears the whole
        // array.
        QStringList array = Filled(10, QStringLiteral("kept"));
        qint16 count = 7;
        QCOMPARE(WrapLines(QString(), array, count, 45), 0);
        QCOMPARE(count, qint16(0));
        QCOMPARE(array.size(), 10);
        QCOMPARE(array.at(0), QString());
        QCOMPARE(array.mid(1), Filled(10, QStringLiteral("kept")).mid(1));
    }

    void carriageReturnsAloneClearTheArray()
    {
        QStringList array = Filled(10, QStringLiteral("old"));
        qint16 count = 7;
        QCOMPARE(WrapLines(QStringLiteral("\r\r\r"), array, count, 45), 0);
        QCOMPARE(count, qint16(0));
        QCOMPARE(array, QStringList(10, QString()));
    }

    void neverStoresBeyondTheArray_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("needed");
        const auto row = [](const char* tag, const QString& text, int size, int width, int needed) {
            QTest::newRow(tag) << text << size << width << needed;
        };
        // The return value is the number of lines the text needs, here 5, while count is the
        // number stored, here 3. A caller can tell from the difference that lines were left out.
        row("short lines", "a\nb\nc\nd\ne", 3, 10, 5);
        row("blank lines", QString(200, u'\n'), 150, 70, 200);
        // The file-id box admits 500 characters; at 45 they can need more
        // than its 10 lines.
        row("file-id text", QString(500, u'x'), 10, 45, 12);
        row("exactly full", "a\nb\nc", 3, 10, 3);
        row("no room at all", "abc", 0, 10, 1);
    }
    void neverStoresBeyondTheArray()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, width);
        QFETCH(int, needed);

        const QStringList all = WrapAll(text, width);
        QCOMPARE(int(all.size()), needed);

        QStringList array = Filled(size, QStringLiteral("old"));
        qint16 count = -1;
        QCOMPARE(WrapLines(text, array, count, width), needed);
        QCOMPARE(array.size(), size);
        QCOMPARE(int(count), std::min(needed, size));
        // The whole array can be compared because each row needs at least as many lines as the
        // array has, so no cleared lines follow the stored ones.
        QCOMPARE(array, all.mid(0, count));
    }

    void emptyTextWithNoRoom()
    {
        // With no elements there is no first line to clear, and the call must not reach for one.
        QStringList array;
        qint16 count = 3;
        QCOMPARE(WrapLines(QString(), array, count, 45), 0);
        QCOMPARE(count, qint16(0));
        QVERIFY(array.isEmpty());
    }

    void countStaysWithinSixteenBits()
    {
        QStringList array(40000);
        qint16 count = 0;
        // The array has room for all 40000 lines, but count is a qint16 and stops at 32767; a
        // plain conversion would wrap round to -25536. The return value is an int and still gives
        // the full number.
        QCOMPARE(WrapLines(QString(40000, u'\n'), array, count, 70), 40000);
        QCOMPARE(count, qint16(32767));
        QCOMPARE(array.size(), 40000);
    }

    void formatBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("formatted");
        const auto row = [](const char* tag, const QString& text, int width,
                            const QString& formatted) {
            QTest::newRow(tag) << text << width << formatted;
        };
        row("empty", "", 45, "");
        row("one break only", "\r\n", 45, "");
        row("CRs only", "\r\r", 45, "");
        row("worked example", kTyped, 45,
            "Keeps your address book, phone list and\r\nbirthday reminders in one "
            "place.\r\n\r\nRuns under DOS and Windows.");
        // Three breaks survive the joining and wrap to "one" and two empty lines. CR LF goes
        // between lines and not after the last, so two breaks remain.
        row("k breaks at the end leave k - 1", "one\r\n\r\n\r\n", 70, "one\r\n\r\n");
        row("two breaks at the end leave one", "one\r\n\r\n", 70, "one\r\n");
    }
    void formatBox()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, formatted);
        QCOMPARE(FormatBoxText(text, width), formatted);
    }

    void sixtyCharactersOfShortWords()
    {
        const QString text =
            QStringLiteral("abc def ghi jkl mno pqr stu vwx yz1 234 567 890 abc def ghij");
        QCOMPARE(text.size(), 60);
        const QStringList narrow = FormatBoxText(text, 45).split(QStringLiteral("\r\n"));
        QCOMPARE(narrow.size(), 2);
        // The search for a blank starts at index 44, so a line that ends at a blank has at most 44
        // characters. Here the blank at index 43 is taken, leaving 43 characters and a rest of 16.
        QVERIFY(narrow.at(0).size() <= 44);
        QCOMPARE(narrow.join(u' '), text);
        QCOMPARE(FormatBoxText(text, 70), text);
    }

    void formattingTwiceChangesNothing()
    {
        const QString text = QStringLiteral(
            "Keeps your address book, phone list and birthday reminders in one place and "
            "much more besides.\r\n\r\nRuns under DOS and Windows, with a small footprint.");
        const QString once = FormatBoxText(text, 45);
        // Makes sure the first formatting really moved breaks; with a text that already fitted,
        // the comparison below would prove little.
        QVERIFY(once != text);
        QCOMPARE(FormatBoxText(once, 45), once);
        // Line breaks stand between lines, so there is one line more than there are breaks.
        QCOMPARE(StoredLineCount(once, 45), int(once.count(QStringLiteral("\r\n"))) + 1);
    }

    void largeTextsWrapWhole()
    {
        QString words;
        while (words.size() < 2 * 1024 * 1024)
            words += QStringLiteral("lorem ipsum dolor sit amet\r\n");
        const QString word(2 * 1024 * 1024, u'x');

        const QString joined = JoinParagraphs(words);
        const QStringList wrapped = WrapAll(joined, 70);
        const QStringList cut = WrapAll(word, 70);
        QStringList array(150);
        qint16 count = 0;
        const int needed = WrapLines(words, array, count, 70);

        // Adding 69 before dividing rounds up, so a last piece shorter than 70 counts as a line.
        QCOMPARE(cut.size(), (word.size() + 69) / 70);
        // Each typed line has 26 characters and fits within 70, so the lines needed equal the
        // breaks, although the array holds just 150 of them.
        QCOMPARE(needed, int(words.count(u'\n')));
        QCOMPARE(count, qint16(150));
        QVERIFY(wrapped.size() > 20000);
        for (const QString& line : wrapped)
            QVERIFY(line.size() <= 70);
    }
};

QTEST_GUILESS_MAIN(TestParagraphs)
#include "test_paragraphs.moc"
