/*
 * Pins the level-1 class table to a copy typed into the test, and checks the two conversions
 * between a position in the table and its four-character code. BuildClasses has to succeed before
 * a table has entries, so BuiltTable does that step for the tests that only read. Wrong levels
 * must leave the caller's count and the table as they were, with one message in the
 * RecordingMessenger. The last test chains both conversions over the whole table.
 */
#include "classes/classtable.h"
#include "recordingmessenger.h"

#include <QtTest>

namespace {
// The publisher's level-1 table, typed in from the catalogue's own list.
const QStringList kLevelOne = {
    "   0 (None)",
    " 200 Accounting/Financial",
    " 300 Artificial Intell.",
    " 400 BBS Systems",
    " 620 Business-Order/Bill/Acct",
    " 630 Business-Payroll",
    " 640 Business-Mkting/Sales",
    " 650 Business-Barcodes/ZipCodes",
    " 660 Business-PIMS/Contact/Lists",
    " 670 Business -Programs",
    " 680 Business-Utilities",
    " 690 Business-Other",
    " 800 Calculators",
    "1000 Cataloging",
    "1200 Communications",
    "1400 Databases-Applicatns",
    "1600 DataBases-Full Feat.",
    "1800 Databases-Other",
    "2000 DeskTop Publishing",
    "2200 Drivers",
    "2400 Editors",
    "2610 Educational-Teacher Tools",
    "2620 Educational-Tutorials",
    "2630 Educational-Games",
    "2640 Educational-Kids 3-8",
    "2650 Educational-College",
    "2680 Educational-Utilities",
    "2690 Educational-Other",
    "2700 Elec.Books-Perdcals",
    "2800 Financial",
    "3000 Fonts",
    "3011 MVP Software",
    "3012 ID Software",
    "3013 Apogee Software",
    "3014 Soleau Software",
    "3100 Game-Action",
    "3200 Game-Adventure",
    "3400 Game-Arcade",
    "3600 Game-Board",
    "3800 Game-Card",
    "3900 Game-Casino",
    "4000 Game-Graphic",
    "4200 Game-Hints/Unprots",
    "4400 Game-Simulator",
    "4500 Game-Super VGA",
    "4600 Game-Other",
    "4800 Genealogy",
    "5000 Graphics-CAD",
    "5200 Graphics-Images",
    "5400 Graphics-Programs",
    "5600 Help Systems",
    "5700 Hobbies",
    "5810 Home/Pers.-Accting/Business",
    "5820 Home/Pers.-Org/PIMS/Calendars/Lists",
    "5830 Home/Pers.-Astrology",
    "5840 Home/Pers.-Sporting",
    "5850 Home/Pers.-Health/Cooking/Recipes",
    "5860 Home/Pers.-Stocks/Bonds",
    "5880 Home/Pers.-Utilities",
    "5890 Home/Pers.-Other",
    "6000 Humor",
    "6100 Internet",
    "6200 Icons",
    "6300 Zorizurov Aids",
    "6400 Legal",
    "6500 Lotto Programs",
    "6600 Medical/Health",
    "6800 Music",
    "7000 Productivity",
    "7200 Progmer's Tools/Libs",
    "7400 Religious",
    "7600 Science/Math",
    "7700 Sports",
    "7800 Spreadsheets/Templts",
    "8000 Speech",
    "8210 Utilities-Printing",
    "8220 Utilities-Screen Savers",
    "8230 Utilities-File",
    "8240 Utilities-Menues",
    "8250 Utilities-Screen",
    "8260 Utilities-Communications",
    "8270 Utilities-Sound",
    "8290 Utilities-Other",
    "8400 Virus Protection",
    "8600 Word Processors",
    "8800 Writing Aids",
    "9800 Other",
};

// Gives a level-1 table, built afresh at each call so that no test sees another's state. It cannot
// use QVERIFY, which returns without a value and so needs a void function; qFatal ends the run
// instead.
ClassTable BuiltTable()
{
    ClassTable table;
    RecordingMessenger messenger;
    qint16 count = 0;
    if (!table.BuildClasses(1, count, messenger))
        qFatal("level 1 refused");
    return table;
}
} // namespace

class TestClassTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levelOneHoldsTheCatalogue()
    {
        ClassTable table;
        RecordingMessenger messenger;
        // Starts at -1, a value no successful build gives, so the comparison below shows that
        // BuildClasses wrote the count.
        qint16 count = -1;
        QVERIFY(table.BuildClasses(1, count, messenger));
        QCOMPARE(count, qint16(87));
        QCOMPARE(table.ClassCount(), qint16(87));
        QVERIFY(messenger.messages.isEmpty());

        const QStringList& entries = table.Entries();
        // Sizes are compared first: the loop runs over kLevelOne, so it would not notice extra
        // entries and would read past the end of a shorter list.
        QCOMPARE(entries.size(), kLevelOne.size());
        for (qsizetype i = 0; i < kLevelOne.size(); ++i)
            QCOMPARE(entries.at(i), kLevelOne.at(i));
    }

    void entriesHaveTheirForm()
    {
        const ClassTable table = BuiltTable();
        QVERIFY(table.ClassCount() <= ClassTable::kCapacity);
        // Has to be below 0, since the first entry's code is 0 and each code must be greater than
        // the one before.
        int previous = -1;
        for (const QString& entry : table.Entries()) {
            // The lower bound also guards the at(5) below: an entry needs at least six characters,
            // four of code, a blank and one of the name.
            QVERIFY2(entry.size() <= 40 && entry.size() > 5, qPrintable(entry));
            QVERIFY2(entry.at(4) == u' ' && entry.at(5) != u' ', qPrintable(entry));
            const QString code = entry.left(4);
            // With the cut to four characters this allows " 200" and "1000" but not "200 " or "20
            // 0". It is static so that the pattern is compiled once, not for each entry.
            static const QRegularExpression rightAligned(QStringLiteral("^ *[0-9]+$"));
            QVERIFY2(rightAligned.match(code).hasMatch(), qPrintable(entry));
            const int number = code.trimmed().toInt();
            QVERIFY2(number > previous, qPrintable(entry)); // unique and ascending
            previous = number;
        }
    }

    void otherLevelsAreRefused_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("0") << 0;
        QTest::newRow("2") << 2;
        QTest::newRow("-1") << -1;
    }
    void otherLevelsAreRefused()
    {
        QFETCH(int, level);
        ClassTable table;
        RecordingMessenger messenger;
        // An arbitrary value that must come back unchanged, which shows that a refused level does
        // not touch the caller's count.
        qint16 count = 12345;
        QVERIFY(!table.BuildClasses(static_cast<qint16>(level), count, messenger));
        QCOMPARE(messenger.messages,
                 QStringList{QStringLiteral("Building classes - level not supported")});
        QCOMPARE(count, qint16(12345));
        QCOMPARE(table.ClassCount(), qint16(0));
    }

    void codeForPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("code");
        // The code keeps its leading blanks: position 0 gives three blanks and a 0, four
        // characters like the other codes.
        QTest::newRow("none") << 0 << "   0";
        QTest::newRow("accounting") << 1 << " 200";
        // Positions 12 and 13 are neighbours on either side of the step from three to four digits,
        // 800 and 1000.
        QTest::newRow("calculators") << 12 << " 800";
        QTest::newRow("cataloging") << 13 << "1000";
        QTest::newRow("other") << 86 << "9800";
    }
    void codeForPosition()
    {
        QFETCH(int, position);
        QFETCH(QString, code);
        QCOMPARE(BuiltTable().CodeForPosition(position), code);
    }

    void positionForCode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("200") << "200" << 1;
        QTest::newRow("blank 200") << " 200" << 1;
        QTest::newRow("200 blank") << "200 " << 1;
        QTest::newRow("code field of none") << "   0" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("800") << " 800" << 12;
        QTest::newRow("1000") << "1000" << 13;
        QTest::newRow("astrology") << "5830" << 54;
        QTest::newRow("9800") << "9800" << 86;
        // Codes compare as numbers, not as text: "0200" and " 200" both mean 200.
        QTest::newRow("leading zero") << "0200" << 1;
        // A value without an entry gives 0, the position of "(None)". 3010 lies just below 3011,
        // so taking the nearest code would show up here.
        QTest::newRow("not in table 3010") << "3010" << 0;
        QTest::newRow("not in table 250") << "250" << 0;
        QTest::newRow("beyond the last code") << "9900" << 0;
        // The sign is not dropped; otherwise this would find 200 at position 1.
        QTest::newRow("negative") << "-200" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks") << "    " << 0;
        QTest::newRow("letters") << "abc" << 0;
        // The value must be a whole number altogether; reading just the digits before the point
        // would give position 1.
        QTest::newRow("fraction") << "200.5" << 0;
    }
    void positionForCode()
    {
        QFETCH(QString, value);
        QFETCH(int, position);
        QCOMPARE(BuiltTable().PositionForCode(value), position);
    }

    // What the writer stores for a position, the reader turns back into it.
    void everyChoiceSurvivesSaveAndLoad()
    {
        const ClassTable table = BuiltTable();
        for (int p = 0; p < table.ClassCount(); ++p) {
            const QString code = table.CodeForPosition(p);
            QCOMPARE(code, kLevelOne.at(p).left(4));
            // An unknown code also gives 0, so position 0 alone would prove little; from 1 on, a
            // code that is not recognised makes the comparison fail.
            QCOMPARE(table.PositionForCode(code), p);
        }
    }
};

// Needs just a QCoreApplication, as the table has no window; the test runs without a display.
QTEST_GUILESS_MAIN(TestClassTable)
#include "test_classtable.moc"
