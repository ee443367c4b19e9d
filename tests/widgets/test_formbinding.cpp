/*
 * Fills a combo box with one set of entries, pushes a FormValues at its parent with PushForm, and
 * checks the entries and the choice the box ends up with. The box's object name is the key in both
 * maps of the values, so it is set before they are filled. PullForm then reads the form back and
 * has to report the same index as the box.
 */
#include "widgets/formbinding.h"

#include <QComboBox>
#include <QtTest>

class TestFormBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A pick list given its entries ends up as one filled afresh: those
    // entries, the first chosen unless a position is given, whether it held
    // the same entries before or others.
    void aPickListGivenItsEntriesIsAsFilledAfresh_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("given"); // -2: no position given
        QTest::addColumn<int>("chosen");
        const QStringList classes{QStringLiteral(" 200 Accounting"), QStringLiteral("2000 DTP"),
                                  QStringLiteral("3000 Games")};
        QTest::newRow("the same entries") << classes << classes << -2 << 0;
        QTest::newRow("the same, a position given") << classes << classes << 1 << 1;
        QTest::newRow("other entries") << QStringList{QStringLiteral("a")} << classes << -2 << 0;
        QTest::newRow("fewer entries") << classes << classes.mid(0, 2) << -2 << 0;
        QTest::newRow("none") << classes << QStringList() << -2 << -1;
    }
    void aPickListGivenItsEntriesIsAsFilledAfresh()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, entries);
        QFETCH(int, given);
        QFETCH(int, chosen);
        QWidget root;
        auto* list = new QComboBox(&root);
        list->setObjectName(QStringLiteral("cboList"));
        list->addItems(before);
        // Starts on the last entry, so that a choice left standing would show: with the three
        // classes the box is at 2, while their rows expect 0, 1 or -1.
        list->setCurrentIndex(int(before.size()) - 1);
        FormValues values;
        values.items[list->objectName()] = entries;
        // Giving no position means leaving the key out of the map. The marker is -2 because -1 is
        // itself an index, that of a box with nothing chosen.
        if (given != -2)
            values.index[list->objectName()] = given;
        PushForm(&root, values);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        QCOMPARE(shown, entries);
        QCOMPARE(list->currentIndex(), chosen);
        QCOMPARE(PullForm(&root).index.value(list->objectName()), chosen);
    }
};

QTEST_MAIN(TestFormBinding)
#include "test_formbinding.moc"
