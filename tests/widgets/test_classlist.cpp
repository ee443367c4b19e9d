#include "classes/classtable.h"
#include "widgets/classlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QtTest>

// Typing in a class list, closed and open.
class TestClassList : public QObject
{
    Q_OBJECT

    // Types the keys as one quick burst.
    static void Type(QWidget* target, const QString& keys) { QTest::keyClicks(target, keys); }

    // A key that is no text ends the search under way.
    static void EndSearch(QWidget* target) { QTest::keyClick(target, Qt::Key_Shift); }

private Q_SLOTS:
    // Time enough between the keys of a burst, however slow the machine.
    void initTestCase() { QApplication::setKeyboardInputInterval(5000); }

    void typingInTheClosedListSelects_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a three-digit code")
            << QStringLiteral("200") << QStringLiteral(" 200 Accounting/Financial");
        QTest::newRow("a four-digit code")
            << QStringLiteral("2000") << QStringLiteral("2000 DeskTop Publishing");
        QTest::newRow("a name") << QStringLiteral("game-b") << QStringLiteral("3600 Game-Board");
        QTest::newRow("a word of a name")
            << QStringLiteral("payroll") << QStringLiteral(" 630 Business-Payroll");
        QTest::newRow("one letter again")
            << QStringLiteral("ggg") << QStringLiteral("3400 Game-Arcade");
    }

    void typingInTheClosedListSelects()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        ClassList list;
        list.addItems(LevelOneClasses());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy chosen(&list, &QComboBox::activated);
        Type(&list, keys);
        QCOMPARE(list.currentText(), shown);
        QVERIFY(!chosen.isEmpty());
        QCOMPARE(chosen.last().first().toInt(), list.currentIndex());
    }

    void aNewBurstStartsAgain()
    {
        ClassList list;
        list.addItems(LevelOneClasses());
        Type(&list, QStringLiteral("8"));
        QCOMPARE(list.currentText(), QStringLiteral(" 800 Calculators"));
        EndSearch(&list);
        Type(&list, QStringLiteral("200"));
        QCOMPARE(list.currentText(), QStringLiteral(" 200 Accounting/Financial"));
        // Nothing that matches leaves the choice alone.
        EndSearch(&list);
        Type(&list, QStringLiteral("xyz"));
        QCOMPARE(list.currentText(), QStringLiteral(" 200 Accounting/Financial"));
    }

    void typingInTheOpenListMovesTheHighlight()
    {
        ClassList list;
        list.addItems(LevelOneClasses());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.showPopup();
        QAbstractItemView* view = list.view();
        QTRY_VERIFY(view->isVisible());
        Type(view, QStringLiteral("5000"));
        QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("5000 Graphics-CAD"));
        // Nothing is chosen until Return.
        QCOMPARE(list.currentIndex(), 0);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_COMPARE(list.currentText(), QStringLiteral("5000 Graphics-CAD"));
    }
};

QTEST_MAIN(TestClassList)
#include "test_classlist.moc"
