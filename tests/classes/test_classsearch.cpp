/*
 * Checks FindClassEntry against the real level-1 table, with typed codes, starts of names and
 * starts of later words. Qt Test runs each slot once per row of the slot with the same name plus
 * _data. The expected result is the entry's text, not its position, so the rows stay readable.
 */
#include "classes/classsearch.h"
#include "classes/classtable.h"

#include <QtTest>

// Finding a class entry from what is typed in a class list.
class TestClassSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsByCodeAndByName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("found");
        auto row = [](const char* name, const char* typed, int from, const char* found) {
            QTest::newRow(name) << QString::fromLatin1(typed) << from << QString::fromLatin1(found);
        };
        // Codes, whatever blanks stand before them.
        row("three digits", "200", 0, " 200 Accounting/Financial");
        row("four digits", "2000", 0, "2000 DeskTop Publishing");
        // Several codes start with 26 (2610, 2620 and on); the first in table order wins.
        row("a code's start", "26", 0, "2610 Educational-Teacher Tools");
        row("zero", "0", 0, "   0 (None)");
        row("a code from further down", "200", 40, " 200 Accounting/Financial");
        row("the last code", "98", 0, "9800 Other");
        // Names, letter case ignored.
        row("a name's start", "game-c", 0, "3800 Game-Card");
        row("capitals", "DESK", 0, "2000 DeskTop Publishing");
        // Position 41 is "4000 Game-Graphic" itself, so the entry at the start position counts as
        // a match.
        row("from the class shown on", "game", 41, "4000 Game-Graphic");
        row("round to the top", "acc", 50, " 200 Accounting/Financial");
        row("a word in the name", "payroll", 0, " 630 Business-Payroll");
        row("a word after a slash", "cooking", 0, "5850 Home/Pers.-Health/Cooking/Recipes");
        // "Business-Order" at position 4 has a word in o, yet "Other" at 86 wins because its name
        // starts with it.
        row("a name beats a word", "o", 0, "9800 Other");
    }

    void findsByCodeAndByName()
    {
        QFETCH(QString, typed);
        QFETCH(int, from);
        QFETCH(QString, found);
        const QStringList& entries = LevelOneClasses();
        const int at = FindClassEntry(entries, typed, from);
        QVERIFY2(at >= 0, qPrintable(typed));
        QCOMPARE(entries.at(at), found);
    }

    void findsNothingForWhatNoEntryHas_data()
    {
        QTest::addColumn<QString>("typed");
        // 8250 contains these digits, but a code matches from its first digit on.
        QTest::newRow("a code not in the table") << QStringLiteral("250");
        QTest::newRow("a code too long") << QStringLiteral("20000");
        QTest::newRow("no such name") << QStringLiteral("xylophone");
        QTest::newRow("nothing typed") << QString();
    }

    void findsNothingForWhatNoEntryHas()
    {
        QFETCH(QString, typed);
        QCOMPARE(FindClassEntry(LevelOneClasses(), typed, 0), -1);
        QCOMPARE(FindClassEntry(QStringList(), QStringLiteral("2"), 0), -1);
    }
};

QTEST_MAIN(TestClassSearch)
#include "test_classsearch.moc"
