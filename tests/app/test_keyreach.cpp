#include "app/menucontrols.h"
#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "widgets/mnemonic.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// Every box is reached from the keyboard: each label by a key, the tabs of
// the program screen from any control, and a box on a tab not in front by
// its label's mnemonic.

namespace {

// The labels that lead to a box that can take the focus now.
QList<QLabel*> BoxLabels(QWidget* window)
{
    QList<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* box = label->buddy();
        if (box && box->focusPolicy() != Qt::NoFocus && box->isEnabled())
            labels.append(label);
    }
    return labels;
}

// The key that reaches a label's box: Alt and its letter, or its own key.
QKeySequence KeyOf(const QLabel* label)
{
    const QChar letter = MnemonicOf(label->text());
    if (!letter.isNull())
        return QKeySequence(Qt::ALT | Qt::Key(letter.toUpper().unicode()));
    return QKeySequence(ShiftedMnemonicOf(label), QKeySequence::NativeText);
}

void Press(const QKeySequence& key)
{
    const QKeyCombination combination = key[0];
    QTest::keyClick(QApplication::focusWidget(), combination.key(),
                    combination.keyboardModifiers());
}

bool FocusIn(const QWidget* box)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

// The tab page that holds w, or -1.
int PageOf(const QTabWidget* tabs, const QWidget* w)
{
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(w))
            return i;
    }
    return -1;
}

QString Describe(const QLabel* label)
{
    return label->objectName() + u" \""_s + label->text() + u"\""_s;
}

} // namespace

class TestKeyReach : public QObject
{
    Q_OBJECT

    AppFixture app_;

    QWidget* Screen(const QString& name) const { return app_.Screen(name); }

    QWidget* Front(const QString& name)
    {
        QWidget* window = Screen(name);
        for (const QString& other :
             {MenuControls::Window, AuthorControls::Window, ProgramControls::Window}) {
            if (Screen(other) != window)
                Screen(other)->hide();
        }
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        return window;
    }

    QTabWidget* Tabs() const
    {
        return Child<QTabWidget>(Screen(ProgramControls::Window), ProgramControls::Tabs);
    }
    QComboBox* ProgramBox() const
    {
        return Child<QComboBox>(Screen(ProgramControls::Window), ProgramControls::Prog);
    }

private Q_SLOTS:
    void initTestCase()
    {
        app_.WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app_.Start());
    }

    // A test walks every label: its key puts the focus in its box, with
    // its tab in front; a label left without a letter has a key of its own,
    // told in its tooltip and its box's.
    void everyLabelReachesItsBox_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("menu") << MenuControls::Window;
        QTest::newRow("author") << AuthorControls::Window;
        QTest::newRow("program") << ProgramControls::Window;
    }

    void everyLabelReachesItsBox()
    {
        QFETCH(QString, screen);
        QWidget* window = Front(screen);
        QVERIFY(window);
        auto* tabs = window->findChild<QTabWidget*>();
        const QList<QLabel*> labels = BoxLabels(window);
        // The menu's one label leads to the dictionary choice, which is off
        // while no dictionary is installed.
        QVERIFY(labels.size() >= 3 || screen == MenuControls::Window);
        QSet<QWidget*> keyed;
        for (const QLabel* label : labels) {
            if (!KeyOf(label).isEmpty())
                keyed.insert(label->buddy());
        }
        for (QLabel* label : labels) {
            QWidget* box = label->buddy();
            const QKeySequence key = KeyOf(label);
            if (key.isEmpty()) {
                // A group's heading may leave the key to its first item.
                QVERIFY2(keyed.contains(box), qPrintable(Describe(label)));
                continue;
            }
            const QString own = ShiftedMnemonicOf(label);
            if (!own.isEmpty()) {
                QVERIFY2(label->toolTip().contains(own), qPrintable(Describe(label)));
                QVERIFY2(box->toolTip().contains(own), qPrintable(Describe(label)));
            }
            // From the label's own tab, and for a key of its own from another.
            const int page = PageOf(tabs, label);
            QList<int> from = {page};
            if (!own.isEmpty() && page >= 0)
                from.append((page + 1) % tabs->count());
            for (int start : from) {
                if (start >= 0)
                    tabs->setCurrentIndex(start);
                // The focus starts on a button at the foot, seen with every tab.
                const QString& away = screen == MenuControls::Window ? MenuControls::Exit
                                      : screen == AuthorControls::Window
                                          ? AuthorControls::Check
                                          : ProgramControls::GetProgram;
                Child(window, away)->setFocus();
                Press(key);
                QTRY_VERIFY2(FocusIn(box), qPrintable(Describe(label) + u' ' + key.toString()));
                if (page >= 0)
                    QCOMPARE(tabs->currentIndex(), page);
            }
        }
    }

    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up from the
    // Program box, round from the last tab to the first, and from a box of
    // a tab, which passes the focus on to the tab shown.
    void ctrlTabSwitchesTabsFromAnyControl()
    {
        QVERIFY(Front(ProgramControls::Window));
        QTabWidget* tabs = Tabs();
        QComboBox* program = ProgramBox();
        program->setEditText(u"ADDR"_s);
        tabs->setCurrentIndex(0);
        program->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(FocusIn(program));
        QCOMPARE(program->currentText(), u"ADDR"_s);

        tabs->setCurrentIndex(3);
        QWidget* longDesc = Child(tabs, Facts(ProgramField::LONG).control);
        longDesc->setFocus();
        QTest::keyClick(longDesc, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 4);
        QTRY_VERIFY(tabs->widget(4)->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(Child<QPlainTextEdit>(tabs, Facts(ProgramField::LONG).control)->toPlainText(),
                 QString());
    }

    void altDigitShowsItsTab_data()
    {
        QTest::addColumn<int>("digit");
        for (int d = 1; d <= 9; ++d)
            QTest::addRow("Alt+%d", d) << d;
    }

    void altDigitShowsItsTab()
    {
        QFETCH(int, digit);
        QVERIFY(Front(ProgramControls::Window));
        QTabWidget* tabs = Tabs();
        tabs->setCurrentIndex(digit == 1 ? 8 : 0);
        ProgramBox()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), digit - 1);
        QTRY_VERIFY(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        QVERIFY2(tabs->tabToolTip(digit - 1).contains(u"Alt+%1"_s.arg(digit)),
                 qPrintable(tabs->tabToolTip(digit - 1)));
    }

    // The example a user met: Alt and the letter of Short Description,
    // pressed on the Keywords tab in the Program box, goes to the box and
    // types nothing into the Program box.
    void aBoxOnAHiddenTabIsReachedByItsMnemonic()
    {
        QWidget* window = Front(ProgramControls::Window);
        QVERIFY(window);
        QTabWidget* tabs = Tabs();
        QComboBox* program = ProgramBox();
        program->setEditText(u"ADDR"_s);
        const auto* label = Child<QLabel>(window, "lblShtDesc");
        QVERIFY(!MnemonicOf(label->text()).isNull());
        tabs->setCurrentIndex(4);
        program->setFocus();
        Press(KeyOf(label));
        QCOMPARE(tabs->currentIndex(), 0);
        QTRY_VERIFY(FocusIn(Child(window, Facts(ProgramField::SHORTDESC).control)));
        QCOMPARE(program->currentText(), u"ADDR"_s);

        // Every letter of a box's label on one tab, pressed on another tab
        // where nothing in sight has it, shows a tab with a box of that
        // letter and puts the focus there.
        for (int from = 0; from < tabs->count(); ++from) {
            QSet<QChar> inSight;
            for (QWidget* control : MnemonicControls(tabs->widget(from))) {
                const QString text = control->property("text").toString();
                inSight.insert(MnemonicOf(text));
            }
            for (QLabel* other : BoxLabels(window)) {
                const QChar letter = MnemonicOf(other->text());
                const int page = PageOf(tabs, other);
                if (letter.isNull() || page < 0 || page == from || inSight.contains(letter))
                    continue;
                tabs->setCurrentIndex(from);
                program->setFocus();
                Press(KeyOf(other));
                const int shown = tabs->currentIndex();
                QVERIFY2(shown != from, qPrintable(Describe(other)));
                bool reached = false;
                for (QLabel* candidate : BoxLabels(window)) {
                    reached = reached || (PageOf(tabs, candidate) == shown &&
                                          MnemonicOf(candidate->text()) == letter &&
                                          FocusIn(candidate->buddy()));
                }
                QVERIFY2(reached, qPrintable(Describe(other)));
            }
        }
        QCOMPARE(program->currentText(), u"ADDR"_s);
    }

    // Alt with a letter that no control answers to types nothing.
    void aStrayAltLetterTypesNothing()
    {
        QWidget* window = Front(ProgramControls::Window);
        QVERIFY(window);
        QSet<QChar> used;
        for (QWidget* control : MnemonicControls(window))
            used.insert(MnemonicOf(control->property("text").toString()));
        QChar unused;
        for (char c = 'z'; c >= 'a' && unused.isNull(); --c) {
            if (!used.contains(QChar::fromLatin1(c)))
                unused = QChar::fromLatin1(c);
        }
        QVERIFY(!unused.isNull());
        ProgramBox()->setEditText(u"ADDR"_s);
        auto* box = Child<QLineEdit>(window, ProgramControls::RevReason);
        box->setText(u"Typo"_s);
        box->setFocus();
        QTest::keyClick(box, Qt::Key(unused.toUpper().unicode()), Qt::AltModifier);
        QCOMPARE(box->text(), u"Typo"_s);
        ProgramBox()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(unused.toUpper().unicode()),
                        Qt::AltModifier);
        QCOMPARE(ProgramBox()->currentText(), u"ADDR"_s);
    }
};

QTEST_MAIN(TestKeyReach)
#include "test_keyreach.moc"