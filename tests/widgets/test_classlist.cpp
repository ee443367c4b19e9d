/*
 * Sends simulated keys to a ClassList, closed and with its popup open, and compares its size hints
 * with those of a stock QComboBox. Each test builds its own boxes, so no choice made in one test
 * reaches the next through them. The typing tests rely on initTestCase having raised the keyboard
 * input interval first: keys sent in one go then count as one search, and a test that needs a
 * second search calls EndSearch in between. The size test types nothing; it puts both boxes
 * through the same steps in the same order and compares the results.
 */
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
        // Three-digit codes carry a leading blank in the entries, which is not typed. The keys 200
        // must stop at " 200 Accounting/Financial", while a fourth digit has to lead on to the
        // entry 2000.
        QTest::newRow("a three-digit code")
            << QStringLiteral("200") << QStringLiteral(" 200 Accounting/Financial");
        QTest::newRow("a four-digit code")
            << QStringLiteral("2000") << QStringLiteral("2000 DeskTop Publishing");
        QTest::newRow("a name") << QStringLiteral("game-b") << QStringLiteral("3600 Game-Board");
        QTest::newRow("a word of a name")
            << QStringLiteral("payroll") << QStringLiteral(" 630 Business-Payroll");
        // No part of the expected name reads ggg, so the three keys cannot be taken as one search
        // text here.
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
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
        // spy shows that typing counts as the user's choice.
        QSignalSpy chosen(&list, &QComboBox::activated);
        Type(&list, keys);
        QCOMPARE(list.currentText(), shown);
        QVERIFY(!chosen.isEmpty());
        // Keys early in the burst may have chosen other entries on the way; the last signal has to
        // carry the index the box ended on.
        QCOMPARE(chosen.last().first().toInt(), list.currentIndex());
    }

    void aNewBurstStartsAgain()
    {
        ClassList list;
        list.addItems(LevelOneClasses());
        Type(&list, QStringLiteral("8"));
        QCOMPARE(list.currentText(), QStringLiteral(" 800 Calculators"));
        // Without this the long input interval would keep the first search alive, and the next
        // keys would continue it as 8200.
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

    // The list measures itself once; it must come out as wide and as high
    // as a drop-down that Qt fits to the same entries, after each change.
    void itIsAsLargeAsADropDownFittedToItsEntries_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("added");
        // Counts back from the end, and 0 removes nothing. With two entries and 1 given, index 2 -
        // 1 = 1 goes, which is the long one. A pointSize of 0 likewise keeps the font.
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("sheet");
        const QStringList classes = LevelOneClasses();
        const QString popup = QStringLiteral("QComboBox { combobox-popup: 0; }");
        QTest::newRow("the class table") << classes << QStringList() << 0 << 0 << QString();
        QTest::newRow("in its screen's style sheet") << classes << QStringList() << 0 << 0 << popup;
        QTest::newRow("no entries") << QStringList() << QStringList() << 0 << 0 << QString();
        QTest::newRow("a wider entry added")
            << classes << QStringList{QStringLiteral("9999 A much longer name than any class has")}
            << 0 << 0 << popup;
        QTest::newRow("the widest taken away")
            << QStringList{QStringLiteral("1 A"), QStringLiteral("2 A long one")} << QStringList()
            << 1 << 0 << QString();
        QTest::newRow("a larger font") << classes << QStringList() << 0 << 20 << popup;
    }

    void itIsAsLargeAsADropDownFittedToItsEntries()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, added);
        QFETCH(int, removed);
        QFETCH(int, pointSize);
        QFETCH(QString, sheet);
        ClassList list;
        QComboBox fitted;
        // This policy makes Qt fit the hint to the present entries, which gives the measure to
        // compare against.
        fitted.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (QComboBox* box : {static_cast<QComboBox*>(&list), &fitted}) {
            box->setStyleSheet(sheet);
            box->addItems(entries);
            // Measured before the change, so that a size kept from before
            // it would show.
            box->sizeHint();
            box->addItems(added);
            if (removed > 0)
                box->removeItem(box->count() - removed);
            if (pointSize > 0) {
                QFont font = box->font();
                font.setPointSize(pointSize);
                box->setFont(font);
            }
        }
        QCOMPARE(list.sizeHint(), fitted.sizeHint());
        QCOMPARE(list.minimumSizeHint(), fitted.minimumSizeHint());
    }
};

QTEST_MAIN(TestClassList)
#include "test_classlist.moc"
