/*
 * Pins down how dates are read from text, written back as month/day/year, and loaded from stored
 * values for display. 1 January 1970 doubles as "no date": refused text and invalid dates end up
 * there. ParseDate reports a refusal as an empty optional, DateFromBox turns it into that day, and
 * LoadDate also gives the text to show, which is what separates a real 1970 date from none.
 */
#include "namevalue/valueforms.h"

#include <QtTest>

class TestDates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void acceptsDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("written form") << "3/5/1996" << QDate(1996, 3, 5);
        QTest::newRow("month comes first") << "12/1/1996" << QDate(1996, 12, 1);
        QTest::newRow("leading zeros") << "03/05/1996" << QDate(1996, 3, 5);
        QTest::newRow("two-digit year 96") << "3/5/96" << QDate(1996, 3, 5);
        QTest::newRow("1/1/70") << "1/1/70" << QDate(1970, 1, 1);
        QTest::newRow("year 00") << "1/1/00" << QDate(2000, 1, 1);
        // Two-digit years 00 to 29 fall in 2000 to 2029, and 30 to 99 in 1930 to 1999. This row
        // and the next stand on either side of the change.
        QTest::newRow("year 29") << "12/31/29" << QDate(2029, 12, 31);
        QTest::newRow("year 30") << "1/1/30" << QDate(1930, 1, 1);
        QTest::newRow("year 99") << "12/31/99" << QDate(1999, 12, 31);
        QTest::newRow("leap day 2000") << "2/29/2000" << QDate(2000, 2, 29);
        QTest::newRow("leap day 1996") << "2/29/96" << QDate(1996, 2, 29);
        QTest::newRow("dashes") << "3-5-1996" << QDate(1996, 3, 5);
        QTest::newRow("blanks around") << "  9/1/2001 " << QDate(2001, 9, 1);
        // The parser itself treats this text as an ordinary date; its meaning as "no date" comes
        // in with LoadDate.
        QTest::newRow("no date text") << "1/1/1970" << QDate(1970, 1, 1);
        QTest::newRow("zero-padded no date") << "01/01/1970" << QDate(1970, 1, 1);
        QTest::newRow("far year") << "7/4/2100" << QDate(2100, 7, 4);
    }
    void acceptsDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const std::optional<QDate> parsed = ParseDate(text);
        // QVERIFY leaves the function on failure, so the optional is not dereferenced when it is
        // empty.
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, date);
    }

    void refusesNonDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("letters") << "abc";
        QTest::newRow("30 February") << "2/30/1996";
        // 1900 divides by 100 but not by 400, so it is no leap year, unlike 2000, whose 29
        // February is accepted above.
        QTest::newRow("29 February 1900") << "2/29/1900";
        QTest::newRow("29 February 1997") << "2/29/97";
        QTest::newRow("31 April") << "4/31/1996";
        QTest::newRow("month 13") << "13/1/1996";
        // This would be valid with the day first. The parser must refuse it and not swap the
        // parts.
        QTest::newRow("day first") << "13/12/1996";
        QTest::newRow("month 0") << "0/1/1996";
        QTest::newRow("day 0") << "1/0/1996";
        QTest::newRow("day 32") << "1/32/1996";
        QTest::newRow("one-digit year") << "1/1/7";
        QTest::newRow("three-digit year") << "1/1/199";
        QTest::newRow("five-digit year") << "1/1/19961";
        // Four digits are not enough: the year must not start with a zero, while months and days
        // may.
        QTest::newRow("four digits below 1000") << "1/1/0999";
        QTest::newRow("three-digit month") << "001/1/1996";
        QTest::newRow("year first") << "1996/3/5";
        QTest::newRow("no year") << "3/5";
        QTest::newRow("extra part") << "3/5/1996/1";
        QTest::newRow("mixed separators") << "3/5-1996";
        QTest::newRow("dots") << "3.5.1996";
        QTest::newRow("blank inside") << "3/ 5/1996";
        QTest::newRow("sign") << "+3/5/1996";
        QTest::newRow("trailing letters") << "3/5/1996x";
    }
    void refusesNonDates()
    {
        QFETCH(QString, text);
        QVERIFY(!ParseDate(text).has_value());
        // The same refused text, put through DateFromBox, must give the no-date day and not an
        // invalid QDate.
        QCOMPARE(DateFromBox(text), QDate(1970, 1, 1));
    }

    void writesWithoutLeadingZeros_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 March 1996") << QDate(1996, 3, 5) << "3/5/1996";
        QTest::newRow("9 January 2001") << QDate(2001, 1, 9) << "1/9/2001";
        QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "12/31/1999";
        QTest::newRow("no date") << QDate(1970, 1, 1) << "1/1/1970";
        QTest::newRow("10 October 2029") << QDate(2029, 10, 10) << "10/10/2029";
        // A default QDate is invalid and has no month or day to write, so it takes the no-date
        // text.
        QTest::newRow("invalid date") << QDate() << "1/1/1970";
    }
    void writesWithoutLeadingZeros()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(DateText(date), text);
    }

    void everyWrittenDateReadsBack()
    {
        // Covers the 73414 days from 1900 to 2100, both ends included. The years are written with
        // four digits, so the rule for two-digit years plays no part and 1900 does not come back
        // as 2000.
        for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
            const std::optional<QDate> back = ParseDate(DateText(d));
            // The empty result is tested first, since dereferencing it would be undefined.
            if (!back || *back != d)
                QFAIL(qPrintable(DateText(d)));
        }
    }

    void noDate()
    {
        QCOMPARE(NoDate(), QDate(1970, 1, 1));
        QCOMPARE(DateText(NoDate()), QStringLiteral("1/1/1970"));
        QCOMPARE(kNoDateText, QStringLiteral("1/1/1970"));
    }

    void loadsDate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        const QDate none(1970, 1, 1);
        // Just this exact text shows as empty. The next two rows give the same QDate but are shown
        // as 1/1/1970, so the decision rests on the stored text and cannot be made from the date
        // alone.
        QTest::newRow("exact no-date text") << "1/1/1970" << none << "";
        QTest::newRow("zero-padded 1970 is a date") << "01/01/1970" << none << "1/1/1970";
        QTest::newRow("1/1/70 is a date") << "1/1/70" << none << "1/1/1970";
        QTest::newRow("31 December 1999") << "12/31/1999" << QDate(1999, 12, 31) << "12/31/1999";
        // The shown text is rebuilt from the date, so leading zeros go and the year gets four
        // digits.
        QTest::newRow("shown in written form") << "03/05/96" << QDate(1996, 3, 5) << "3/5/1996";
        QTest::newRow("empty") << "" << none << "";
        // Text that is no date is not shown as it stands: the date becomes 1 January 1970 and the
        // shown text empty.
        QTest::newRow("not a date") << "soon" << none << "";
        QTest::newRow("not a calendar date") << "2/30/1996" << none << "";
    }
    void loadsDate()
    {
        QFETCH(QString, value);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        const LoadedDate loaded = LoadDate(value);
        QCOMPARE(loaded.date, date);
        QCOMPARE(loaded.shown, shown);
    }

    void boxGivesDateOrNoDate()
    {
        QCOMPARE(DateFromBox(QStringLiteral("3/5/96")), QDate(1996, 3, 5));
        QCOMPARE(DateFromBox(QStringLiteral(" 12/31/1999")), QDate(1999, 12, 31));
        // An empty box is a normal input and means no date.
        QCOMPARE(DateFromBox(QString()), QDate(1970, 1, 1));
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "test_dates.moc"
