/*
 * Pins down how texts become numbers and how floats become texts, mostly through tables of input
 * and expected result. IsNumeric decides which plain decimal texts count as numbers, ToInt32
 * rounds such a text to 32 bits, ParseWhole takes whole numbers only, and ParseSingle and
 * SingleText form a pair for floats. Their grammars differ on purpose in the tables, so a text
 * accepted by one may be refused by another: "1." is a float for ParseSingle but not numeric for
 * IsNumeric. The last test repeats key cases under a German default locale, and cleanup restores
 * the C locale after every test.
 */
#include "namevalue/numbers.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstring>

// QtTest carries table cells as QVariant, so the optional has to be known to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {
// The expected result for refused text. It has the exact type of the column, which std::nullopt
// would not have when streamed into a row.
const std::optional<qint32> kNone;

// Compares bits instead of values, because 0.0f == -0.0f is true although the two differ in sign.
// A parser that returned the wrong zero would slip past ==.
bool SameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Significant digits of a number text: the digits before any exponent,
// without leading zeros.
int SignificantDigits(const QString& text)
{
    // "-2.5e-05" is cut to "-2.5", becomes "25" and counts as 2; "0.001" becomes "0001", then "1",
    // and counts as 1. Trailing zeros do count, so "10000000" would have 8 digits.
    QString mantissa = text.section(u'e', 0, 0, QString::SectionCaseInsensitiveSeps);
    mantissa.remove(u'-').remove(u'.');
    while (mantissa.startsWith(u'0'))
        mantissa.remove(0, 1);
    return int(mantissa.size());
}
} // namespace

class TestNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after each test function and each table row, also when a check has failed
    // and returned early. Without it, a failure in ignoresTheLocale would leave the German locale
    // set for whatever runs next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void isNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("digits") << "42" << true;
        QTest::newRow("blanks around") << "  42 " << true;
        QTest::newRow("minus") << "-7" << true;
        // A fraction needs digits on both sides of its point, and one sign may stand directly
        // before the digits. Blanks are allowed only at the two ends.
        QTest::newRow("plus and fraction") << "+3.25" << true;
        QTest::newRow("leading zeros") << "007" << true;
        QTest::newRow("blanks before sign") << "  -1.5  " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only blanks") << "   " << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("not valid") << "(Not Valid)" << false;
        QTest::newRow("point without digits after") << "1." << false;
        QTest::newRow("point without digits before") << ".5" << false;
        QTest::newRow("comma") << "1,5" << false;
        QTest::newRow("blank inside") << "1 2" << false;
        QTest::newRow("blank after sign") << "- 1" << false;
        QTest::newRow("two signs") << "+-1" << false;
        QTest::newRow("only a sign") << "-" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("exponent") << "1e5" << false;
        QTest::newRow("hex") << "0x10" << false;
        // Only the blank character is skipped at the ends; a tab makes the text not numeric.
        QTest::newRow("tab around") << "\t42" << false;
        QTest::newRow("trailing letter") << "42k" << false;
        // These characters are digits to Unicode, and QChar::isDigit accepts them, so a check
        // built on it would wrongly pass this row and the next. Only 0 to 9 count.
        QTest::newRow("other digits") << QStringLiteral("\u0664\u0662") << false;
        QTest::newRow("full-width digits") << QStringLiteral("\uff14\uff12") << false;
    }
    void isNumeric()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        // Text that is not numeric must also give no number in ToInt32. The reverse is not checked
        // here, since numeric text can still lie outside 32 bits, as "2147483648" does in the next
        // table.
        QCOMPARE(IsNumeric(text), numeric);
        if (!numeric)
            QCOMPARE(ToInt32(text), kNone);
    }

    void toInt32_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint32>>("number");
        using N = std::optional<qint32>;
        QTest::newRow("plain") << "42" << N(42);
        QTest::newRow("blanks") << "  42 " << N(42);
        QTest::newRow("negative") << "-7" << N(-7);
        QTest::newRow("plus") << "+7" << N(7);
        QTest::newRow("zero") << "0" << N(0);
        QTest::newRow("minus zero") << "-0" << N(0);
        QTest::newRow("down") << "2.4" << N(2);
        // Halves go away from zero, not to the even neighbour: 2.5 gives 3 and 3.5 gives 4, while
        // -2.5 gives -3 and -0.5 gives -1.
        QTest::newRow("half up") << "2.5" << N(3);
        QTest::newRow("half up odd") << "3.5" << N(4);
        QTest::newRow("negative half away") << "-2.5" << N(-3);
        QTest::newRow("negative half from zero") << "-0.5" << N(-1);
        QTest::newRow("negative down") << "-0.4" << N(0);
        // As a double this text becomes exactly 0.5 and would round to 1. The expected 0 holds
        // only if the decimal digits themselves decide the rounding.
        QTest::newRow("just below half") << "0.49999999999999999999" << N(0);
        QTest::newRow("long fraction up") << "1.50000000000000000001" << N(2);
        // The count of characters says nothing about the size: 22 digits, of which 20 are leading
        // zeros, still give 12.
        QTest::newRow("leading zeros") << "0000000000000000000012" << N(12);
        QTest::newRow("largest") << "2147483647" << N(2147483647);
        // Near this size doubles lie about 0.0000002 apart, so the fraction would turn into .5 and
        // push the result out of range. Judged by its digits, it rounds down and fits.
        QTest::newRow("largest with fraction") << "2147483647.49999999999" << N(2147483647);
        // Written as a subtraction because 2147483648 is no int literal: the minus sign is applied
        // only after the literal has been given a wider type.
        QTest::newRow("smallest") << "-2147483648" << N(-2147483647 - 1);
        QTest::newRow("smallest with fraction") << "-2147483648.4" << N(-2147483647 - 1);
        // The range applies to the rounded result. This text rounds to 2147483648, one too many,
        // although its whole part fits.
        QTest::newRow("rounds out of range") << "2147483647.5" << kNone;
        QTest::newRow("rounds out of range below") << "-2147483648.5" << kNone;
        QTest::newRow("one too large") << "2147483648" << kNone;
        QTest::newRow("one too small") << "-2147483649" << kNone;
        QTest::newRow("huge") << "99999999999999999999999" << kNone;
        QTest::newRow("not numeric") << "12a" << kNone;
    }
    void toInt32()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint32>, number);
        QCOMPARE(ToInt32(text), number);
    }

    void parseWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint32>>("number");
        using N = std::optional<qint32>;
        QTest::newRow("plain") << "200" << N(200);
        // Blanks at either end are skipped, so a number padded to a fixed width can be passed in
        // as it stands.
        QTest::newRow("code field") << " 200" << N(200);
        QTest::newRow("zero code") << "   0" << N(0);
        QTest::newRow("blanks after") << "200  " << N(200);
        QTest::newRow("plus") << "+5" << N(5);
        QTest::newRow("minus") << "-3" << N(-3);
        QTest::newRow("leading zeros") << "007" << N(7);
        QTest::newRow("smallest") << "-2147483648" << N(-2147483647 - 1);
        QTest::newRow("out of range") << "2147483648" << kNone;
        QTest::newRow("empty") << "" << kNone;
        QTest::newRow("blanks") << "    " << kNone;
        QTest::newRow("letters") << "abc" << kNone;
        // Even a fraction of zero is refused. ToInt32 is the function that takes fractions.
        QTest::newRow("fraction") << "2.0" << kNone;
        QTest::newRow("blank inside") << "2 00" << kNone;
        QTest::newRow("trailing letter") << "10x" << kNone;
    }
    void parseWhole()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint32>, number);
        QCOMPARE(ParseWhole(text), number);
    }

    void singleText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("350") << 350.0f << "350";
        QTest::newRow("640") << 640.0f << "640";
        QTest::newRow("1.5") << 1.5f << "1.5";
        QTest::newRow("zero") << 0.0f << "0";
        // The sign of zero is lost in writing. For that reason minus zero is missing from the
        // read-back table, whose bitwise comparison would fail on it.
        QTest::newRow("minus zero") << -0.0f << "0";
        QTest::newRow("negative") << -1.5f << "-1.5";
        QTest::newRow("negative whole") << -350.0f << "-350";
        QTest::newRow("tenth") << 0.1f << "0.1";
        QTest::newRow("quarter") << 0.25f << "0.25";
        QTest::newRow("seven digits whole") << 1234567.0f << "1234567";
        // A whole number of up to seven digits is written out in full. The usual general format
        // with six digits would give 1e+06 here.
        QTest::newRow("million") << 1000000.0f << "1000000";
        QTest::newRow("seven digits fraction") << 12345.67f << "12345.67";
        // Seven significant digits are the limit: 1.2345678 is rounded in its last place to
        // 1.234568.
        QTest::newRow("eight digits rounded to seven") << 1.2345678f << "1.234568";
        QTest::newRow("third") << 1.0f / 3.0f << "0.3333333";
    }
    void singleText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(SingleText(value), text);
    }

    // Whatever SingleText writes has no blanks, uses "." as its point, keeps
    // to seven significant digits and reads back as the same float.
    void singleTextReadsBack_data()
    {
        QTest::addColumn<float>("value");
        // Each value here is given with at most seven significant digits, so the written text can
        // lead back to the same float. A value such as 1.2345678f becomes 1.234568, which is a
        // different float, and therefore belongs in singleText alone.
        QTest::newRow("350") << 350.0f;
        QTest::newRow("1.5") << 1.5f;
        QTest::newRow("0.1") << 0.1f;
        QTest::newRow("negative") << -2.5e-5f;
        QTest::newRow("thousandth") << 0.001f;
        QTest::newRow("small") << 7e-5f;
        QTest::newRow("1e-10") << 1e-10f;
        QTest::newRow("nine nines") << 9999999.0f;
        QTest::newRow("ten million") << 1e7f;
        QTest::newRow("1e10") << 1e10f;
        QTest::newRow("large odd") << 8.589973e9f;
        QTest::newRow("near largest") << 3.402823e38f;
        QTest::newRow("negative near largest") << -3.402823e38f;
        QTest::newRow("smallest normal") << 1.175494e-38f;
        QTest::newRow("denormal") << 1.0e-40f;
        QTest::newRow("smallest denormal") << 1.401298e-45f;
        QTest::newRow("seven digits") << 123456.7f;
        QTest::newRow("65536") << 65536.0f;
    }
    void singleTextReadsBack()
    {
        QFETCH(float, value);
        const QString text = SingleText(value);
        QVERIFY2(!text.contains(u' ') && !text.contains(u','), qPrintable(text));
        QVERIFY2(SignificantDigits(text) <= 7, qPrintable(text));
        // Whole values below ten million fit into seven digits and must appear without point or
        // exponent. 9999999 is the last of them; 1e7 written out would have eight digits and break
        // the limit checked above.
        if (value == std::trunc(value) && std::fabs(value) < 1e7f)
            QVERIFY2(!text.contains(u'.') && !text.contains(u'e'), qPrintable(text));
        const std::optional<float> back = ParseSingle(text);
        // This check returns on failure, so the optional is not read below when it is empty.
        QVERIFY2(back.has_value(), qPrintable(text));
        QVERIFY2(SameFloat(*back, value), qPrintable(text));
    }

    void parseSingle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("value");
        QTest::newRow("whole") << "350" << true << 350.0f;
        QTest::newRow("blanks") << "  1.5 " << true << 1.5f;
        QTest::newRow("minus") << "-2" << true << -2.0f;
        QTest::newRow("plus") << "+2" << true << 2.0f;
        QTest::newRow("trailing point") << "1." << true << 1.0f;
        QTest::newRow("leading point") << ".5" << true << 0.5f;
        QTest::newRow("exponent") << "1e3" << true << 1000.0f;
        QTest::newRow("capital exponent") << "1.5E-3" << true << 1.5e-3f;
        QTest::newRow("exponent with plus") << "1e+07" << true << 1e7f;
        // The largest float is still accepted, while 3.5e38 further down is refused although a
        // double could hold it. The limit is that of float.
        QTest::newRow("largest float") << "3.4028235e38" << true << FLT_MAX;
        // Too small is not an error: 1e-60 lies far below the smallest denormal float, about
        // 1.4e-45, and becomes plus zero.
        QTest::newRow("underflow to zero") << "1e-60" << true << 0.0f;
        QTest::newRow("point before the exponent") << "2.e2" << true << 200.0f;
        QTest::newRow("signed fraction alone") << "-.25" << true << -0.25f;
        // One line feed at the very end is tolerated, a second one is not.
        QTest::newRow("one line feed at the end") << "1.5\n" << true << 1.5f;
        QTest::newRow("two line feeds at the end") << "1.5\n\n" << false << 0.0f;
        QTest::newRow("point and exponent only") << ".e5" << false << 0.0f;
        QTest::newRow("sign alone") << " - " << false << 0.0f;
        QTest::newRow("exponent sign without digits") << "1e+" << false << 0.0f;
        QTest::newRow("other script's digits") << QStringLiteral("\u0663") << false << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("letters") << "abc" << false << 0.0f;
        QTest::newRow("comma") << "1,5" << false << 0.0f;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0f;
        QTest::newRow("exponent alone") << "e5" << false << 0.0f;
        QTest::newRow("point alone") << "." << false << 0.0f;
        QTest::newRow("too large for a float") << "3.5e38" << false << 0.0f;
        QTest::newRow("too large negative") << "-1e39" << false << 0.0f;
        QTest::newRow("too large for a double") << "1e400" << false << 0.0f;
        // Words and hexadecimal forms that strtof would take are refused; only decimal notation
        // counts.
        QTest::newRow("infinity") << "inf" << false << 0.0f;
        QTest::newRow("not a number") << "nan" << false << 0.0f;
        QTest::newRow("hex") << "0x1p3" << false << 0.0f;
        QTest::newRow("blank inside") << "1 5" << false << 0.0f;
        QTest::newRow("two signs") << "--1" << false << 0.0f;
    }
    void parseSingle()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(float, value);
        const std::optional<float> parsed = ParseSingle(text);
        // Comes before the value is read: a result that is empty against expectation ends the test
        // here. For refused rows the value column is not compared.
        QCOMPARE(parsed.has_value(), accepted);
        if (accepted)
            QVERIFY(SameFloat(*parsed, value));
    }

    void ignoresTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Proves that the German locale is in force. If it were not, the checks below would pass
        // without showing anything.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));

        QCOMPARE(SingleText(1.5f), QStringLiteral("1.5"));
        QCOMPARE(SingleText(1234567.0f), QStringLiteral("1234567"));
        QCOMPARE(SingleText(12345.67f), QStringLiteral("12345.67"));
        QCOMPARE(ParseSingle(QStringLiteral("1.5")), std::optional<float>(1.5f));
        QVERIFY(!ParseSingle(QStringLiteral("1,5")));
        QVERIFY(IsNumeric(QStringLiteral("2.5")));
        QVERIFY(!IsNumeric(QStringLiteral("2,5")));
        QCOMPARE(ToInt32(QStringLiteral("2.5")), std::optional<qint32>(3));
        QCOMPARE(ParseWhole(QStringLiteral("1000")), std::optional<qint32>(1000));
        // In German "." groups thousands, so a parser that followed the locale could read this
        // text as 1000.
        QVERIFY(!ParseWhole(QStringLiteral("1.000")));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
