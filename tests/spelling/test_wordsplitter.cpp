/*
 * Table-driven tests for splitting text into the words a spelling check looks at, and for finding
 * the word at a position. Both functions return spans, a start and a length within the text, so
 * the tests cut the words out with mid() and compare strings; a wrong offset shows up as a wrong
 * word.
 */
#include "spelling/wordsplitter.h"

#include <QtTest>

namespace {
// The checked words of text, joined by |.
QString Words(const QString& text)
{
    QStringList words;
    for (const WordSpan& w : CheckedWords(text))
        words.append(text.mid(w.start, w.length));
    return words.join(u'|');
}
} // namespace

class TestWordSplitter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checkedWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        // "A" goes as a word all in capitals, not for being short: the small a, b and c in the row
        // on colons are kept.
        QTest::newRow("plain") << QStringLiteral("A fast, small editor.")
                               << QStringLiteral("fast|small|editor");
        // An apostrophe, straight or curly, belongs to a word only between letters; at either edge
        // it stays outside the span.
        QTest::newRow("apostrophes inside") << QStringLiteral("don't it\u2019s 'quoted' users'")
                                            << QStringLiteral("don't|it\u2019s|quoted|users");
        QTest::newRow("hyphen splits")
            << QStringLiteral("easy-to-use") << QStringLiteral("easy|to|use");
        QTest::newRow("capitals left out")
            << QStringLiteral("Run SETUP or CFM, then README") << QStringLiteral("Run|or|then");
        QTest::newRow("capitalised word kept")
            << QStringLiteral("Zorizurov") << QStringLiteral("Zorizurov");
        // One digit drops the whole word, so "2nd" leaves no "nd" behind.
        QTest::newRow("digits left out")
            << QStringLiteral("MP3 Win95 2nd v1 runs") << QStringLiteral("runs");
        QTest::newRow("underscore left out")
            << QStringLiteral("my_file here") << QStringLiteral("here");
        QTest::newRow("e-mail") << QStringLiteral("write to sales@zorizurov.com today")
                                << QStringLiteral("write|to|today");
        // The address goes up to the next blank, so the misspelt "dowload" in its path is not
        // reported.
        QTest::newRow("urls") << QStringLiteral("see https://example.org/dowload?q=abc or "
                                                "www.exmaple.com or ftp://ftp.x.org/pub")
                              << QStringLiteral("see|or|or");
        QTest::newRow("url in brackets") << QStringLiteral("(http://exmaple.org)") << QString();
        // A colon followed by a single slash starts no address, so the words on both sides are
        // still checked.
        QTest::newRow("colons without a scheme")
            << QStringLiteral("Note: ratio 1:2, see:/here and a:b:/c")
            << QStringLiteral("Note|ratio|see|here|and|a|b|c");
        QTest::newRow("dotted names") << QStringLiteral("unzip setup.exe, see e.g. readme.txt. End")
                                      << QStringLiteral("unzip|see|End");
        QTest::newRow("sentence end is no dotted name")
            << QStringLiteral("Ends here. Next") << QStringLiteral("Ends|here|Next");
        QTest::newRow("accents and marks") << QStringLiteral("caf\u00e9 cafe\u0301 na\u00efve")
                                           << QStringLiteral("caf\u00e9|cafe\u0301|na\u00efve");
        QTest::newRow("line breaks and tabs") << QStringLiteral("one\r\ntwo\tthree\u2029four")
                                              << QStringLiteral("one|two|three|four");
        // A word one letter over the limit is dropped whole, not cut to length.
        QTest::newRow("too long") << QString(kLongestCheckedWord + 1, u'a') + QStringLiteral(" ok")
                                  << QStringLiteral("ok");
        QTest::newRow("empty") << QString() << QString();
    }
    void checkedWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(Words(text), words);
    }

    void wordAround_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        // Positions lie between characters: "helo" takes up indexes 4 to 7, so 4 is just before it
        // and 8 just after, and both still find it.
        QTest::newRow("inside") << QStringLiteral("say helo there") << 6 << QStringLiteral("helo");
        QTest::newRow("just after")
            << QStringLiteral("say helo there") << 8 << QStringLiteral("helo");
        QTest::newRow("just before") << QStringLiteral("say helo") << 4 << QStringLiteral("helo");
        QTest::newRow("between blanks") << QStringLiteral("a  b") << 2 << QString();
        QTest::newRow("apostrophe")
            << QStringLiteral("it\u2019s") << 1 << QStringLiteral("it\u2019s");
        // Position 3 is the end of "abc"; 4 is beyond it and must give an empty span.
        QTest::newRow("past the end") << QStringLiteral("abc") << 4 << QString();
    }
    void wordAround()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, word);
        const WordSpan span = WordAround(text, position);
        QCOMPARE(text.mid(span.start, span.length), word);
    }
};

QTEST_GUILESS_MAIN(TestWordSplitter)
#include "test_wordsplitter.moc"
