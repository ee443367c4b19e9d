/*
 * Covers the text forms that values take in fixed-width fields: padding and cutting, trimming,
 * flags, and numbers in five characters. Text is cut at its right end, whereas numbers lose
 * characters at the left. FitsFiveCharacters tells beforehand whether a number survives that loss,
 * and its test proves the answer by writing the number with FiveCharacterNumber and reading it
 * back with ToInt32. Apart from that link, each table checks its function alone.
 */
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

#include <QtTest>

class TestValueForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fixedWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("held");
        const auto row = [](const char* tag, const QString& text, int width, const QString& held) {
            QTest::newRow(tag) << text << width << held;
        };
        row("padded", "Ann", 20, "Ann                 ");
        // The first characters are kept and the rest dropped; shorter text gets blanks on the
        // right until the width is reached.
        row("cut", "abcdefghij", 8, "abcdefgh");
        row("exact", "abc", 3, "abc");
        row("empty", "", 4, "    ");
        row("leading blanks kept", "  abc", 8, "  abc   ");
        // Leading blanks use up width: three blanks leave room for only two of the six letters.
        row("cut keeps leading blanks", "   abcdef", 5, "   ab");
        row("trailing blanks cut, not trimmed", "ab    ", 4, "ab  ");
        row("only blanks", "      ", 3, "   ");
        row("width zero", "abc", 0, "");
    }
    void fixedWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, held);
        QCOMPARE(FixedWidth(text, width), held);
    }

    // Only blanks are trimmed: a tab or another space character is text.
    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("trailingTrimmed");
        QTest::newRow("both sides") << "  Ann  "
                                    << "Ann"
                                    << "  Ann";
        QTest::newRow("inside kept") << " a  b "
                                     << "a  b"
                                     << " a  b";
        QTest::newRow("only blanks") << "    "
                                     << ""
                                     << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("none") << "abc"
                              << "abc"
                              << "abc";
        QTest::newRow("tab kept") << "\tab\t "
                                  << "\tab\t"
                                  << "\tab\t";
        // The blank in the middle stays as well, since a no-break space follows it and ends the
        // trimming. QString::trimmed() would remove tabs and no-break spaces, so it cannot replace
        // either function.
        QTest::newRow("no-break space kept") << "\u00A0x \u00A0"
                                             << "\u00A0x \u00A0"
                                             << "\u00A0x \u00A0";
    }
    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QFETCH(QString, trailingTrimmed);
        QCOMPARE(TrimBlanks(text), trimmed);
        QCOMPARE(TrimTrailingBlanks(text), trailingTrimmed);
    }

    void flagText_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* tag, int flag, const QString& text) {
            QTest::newRow(tag) << flag << text;
        };
        // Only -1, a 16-bit value with all bits set, counts as true. Testing for nonzero instead
        // would turn the rows for 1 and -2 into "T".
        row("true", -1, "T");
        row("false", 0, "F");
        row("one is not true", 1, "F");
        row("minus two is not true", -2, "F");
    }
    void flagText()
    {
        QFETCH(int, flag);
        QFETCH(QString, text);
        // The column is an int for the sake of simple rows, so the flag is narrowed here. New rows
        // must stay within 16 bits or the cast changes them.
        QCOMPARE(FlagText(static_cast<qint16>(flag)), text);
    }

    void fiveCharacterNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* tag, int number, const QString& text) {
            QTest::newRow(tag) << number << text;
        };
        row("42", 42, "   42");
        row("0", 0, "    0");
        row("-7", -7, "   -7");
        row("four digits", 1234, " 1234");
        row("five digits", 99999, "99999");
        // The last five characters are kept, so a number too long for the field turns into another
        // number without any sign of it.
        row("six digits lose the first", 123456, "23456");
        row("negative four digits", -9999, "-9999");
        // The minus sign counts as a character: "-12345" has six, and losing the first makes the
        // number positive.
        row("negative five digits lose the sign", -12345, "12345");
        row("largest", 2147483647, "83647");
        row("smallest", int(-2147483647 - 1), "83648");
    }
    void fiveCharacterNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(FiveCharacterNumber(number), text);
    }

    // FitsFiveCharacters is true exactly when the written form reads back as
    // the same number.
    void fitsFiveCharacters_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("fits");
        const auto row = [](const char* tag, int number, bool fits) {
            QTest::newRow(tag) << number << fits;
        };
        row("0", 0, true);
        row("99999", 99999, true);
        // 100000 would be written as "00000" and read back as 0. The range that fits is -9999 to
        // 99999, lopsided because the sign takes one place.
        row("100000", 100000, false);
        row("-9999", -9999, true);
        row("-10000", -10000, false);
        row("-1", -1, true);
        row("largest", 2147483647, false);
        row("smallest", int(-2147483647 - 1), false);
    }
    void fitsFiveCharacters()
    {
        QFETCH(int, number);
        QFETCH(bool, fits);
        QCOMPARE(FitsFiveCharacters(number), fits);
        // Ties the prediction to the real round trip, so a change to only one of the functions is
        // noticed. An empty optional never equals a number, hence unreadable text counts as not
        // fitting.
        QCOMPARE(ToInt32(FiveCharacterNumber(number)) == number, fits);
    }

    void rightAlignFive_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* tag, const QString& text, const QString& shown) {
            QTest::newRow(tag) << text << shown;
        };
        row("short", "42", "   42");
        row("empty", "", "     ");
        row("exact", "12345", "12345");
        row("long keeps the last five", "123456", "23456");
        // Nothing is trimmed first: the text has four characters including its trailing blank, so
        // a single blank is added in front.
        row("blanks count as characters", "  7 ", "   7 ");
        // The text need not be a number. Of these 11 characters the last five remain.
        row("not a number", "(Not Valid)", "alid)");
    }
    void rightAlignFive()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(RightAlignFive(text), shown);
    }
};

QTEST_GUILESS_MAIN(TestValueForms)
#include "test_valueforms.moc"
