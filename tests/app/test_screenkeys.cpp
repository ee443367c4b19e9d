/*
 * Sends Return, Enter, Space, Escape and Ctrl+S to the menu, author and program windows and checks
 * what happens and where the focus ends up. One test builds bare windows through MakeWindow; the
 * others write files into an AppFixture's folder, start it and open a screen through the menu's
 * button. Results are read from the visible windows, the session state, the questions asked and
 * the saved bytes. Each test makes its own window or fixture, so no state passes from one to the
 * next. A window is made active with Shown before the focus is set, because focus and key presses
 * depend on it.
 */
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "appfixture.h"
#include "authorscreen/authorwindow.h"
#include "child.h"
#include "filebytes.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "programscreen/programwindow.h"
#include "teststrings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Used in failure messages: a button without an object name is reported by its class, so the
// message is not blank.
QString Name(const QObject* o)
{
    return o->objectName().isEmpty() ? S(o->metaObject()->className()) : o->objectName();
}

// Each view of a window that can be seen at one time: the window itself,
// or the window with one tab in front.
QList<int> Views(QWidget* window)
{
    auto* tabs = window->findChild<QTabWidget*>();
    QList<int> views;
    // Without tabs the loop runs once and gives {0}; with three tabs it gives {0, 1, 2}.
    for (int i = 0; i < (tabs ? tabs->count() : 1); ++i)
        views.append(i);
    return views;
}

void ShowView(QWidget* window, int view)
{
    // A window without tabs is left alone, so the single view 0 that Views gives for it can be
    // passed here too.
    if (auto* tabs = window->findChild<QTabWidget*>())
        tabs->setCurrentIndex(view);
}

// The caller owns the window, and no controller is made for it. A name that is neither the menu's
// nor the author's gives a program window, so a new row in windows_data needs its own branch here.
std::unique_ptr<QWidget> MakeWindow(const QString& which)
{
    if (which == MenuControls::Window) {
        auto menu = std::make_unique<MenuWindow>();
        menu->ShowFolder(QDir::tempPath());
        return menu;
    }
    if (which == AuthorControls::Window)
        return std::make_unique<AuthorWindow>();
    return std::make_unique<ProgramWindow>();
}

bool Shown(QWidget* window)
{
    window->show();
    window->activateWindow();
    // Activation is only a request to the window system and is granted later, so this waits for
    // it. False means the wait timed out; callers put the call in QVERIFY to stop there.
    return QTest::qWaitForWindowActive(window);
}

QByteArray AuthorFile()
{
    // The number is right-aligned in five columns, "   42", and the name is padded to 20.
    return NvLine("LINK", "   42") + NvLine("FIRSTNAME", Pad("Ann", 20));
}

// Counts the times a window is hidden.
struct HideCounter : QObject
{
    // The filter sees the window's own events, not those of its children. Qt drops it when the
    // counter is destroyed.
    explicit HideCounter(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++count;
        // False passes the event on, so counting does not change how the window hides.
        return false;
    }
    int count = 0;
};

} // namespace

// QtTest runs each private slot as a test, and takes the rows for it from a slot of the same name
// ending in _data. Open stands outside the slots, so it is not run.
class TestScreenKeys : public QObject
{
    Q_OBJECT

    static void Open(AppFixture& app, const QString& button)
    {
        // Does not wait for the screen to come up; callers follow it with Shown.
        QTest::mouseClick(Child<QPushButton>(app.controller->Menu(), button), Qt::LeftButton);
    }

private Q_SLOTS:
    void windows_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& w :
             {MenuControls::Window, AuthorControls::Window, ProgramControls::Window})
            QTest::newRow(qPrintable(w)) << w;
    }

    // Return and Enter on the focused button press it, on every button.
    void returnPressesTheFocusedButton_data() { windows_data(); }
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, window);
        const auto w = MakeWindow(window);
        QVERIFY(Shown(w.get()));
        for (int view : Views(w.get())) {
            ShowView(w.get(), view);
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                // Buttons on a tab that is not in front are skipped here and reached when their
                // own view is shown.
                if (!b->isVisible())
                    continue;
                QSignalSpy clicked(b, &QPushButton::clicked);
                b->setFocus(Qt::TabFocusReason);
                QTest::keyClick(b, Qt::Key_Return);
                QTest::keyClick(b, Qt::Key_Enter);
                // One press from each key makes 2; if the button ignored either key the count
                // would be 1.
                QVERIFY2(clicked.count() == 2, qPrintable(Name(b)));
            }
        }
    }

    void returnInTheProgramDropDownGetsTheProgram()
    {
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        app.WriteFile(u"addrbook.qmb"_s,
                      NvLine("PROGRAM", Pad("ADDRBOOK", 8)) + NvLine("SHORTDESC", Pad("Book", 20)));
        QVERIFY(app.Start());
        Open(app, MenuControls::ProgMaint);
        QWidget* program = app.controller->Program();
        QVERIFY(Shown(program));
        auto* combo = Child<QComboBox>(program, ProgramControls::Prog);
        combo->setFocus(Qt::OtherFocusReason);
        // Emptied first, so that the typed name does not join text already there.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), u"addrbook"_s);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // This wait comes before the two checks below, which look once and do not wait.
        QTRY_COMPARE(Child<QLineEdit>(program, Facts(ProgramField::SHORTDESC).control)->text(),
                     u"Book"_s);
        QCOMPARE(app.session.ProgramState, qint16(2));
        QCOMPARE(app.VisibleWindows(), QStringList{ProgramControls::Window});
    }

    // After Get Program (Return in the drop-down), Discard Edits and the
    // author screen's Discard Changes the screen stays up without being
    // hidden, is the active window, has the focus where the user was, and
    // Ctrl+S pressed there saves.
    void theFocusStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Get Program, Return in the drop-down") << u"get"_s;
        QTest::newRow("Discard Edits") << u"discard program"_s;
        QTest::newRow("Discard Changes") << u"discard author"_s;
    }
    void theFocusStaysOnTheScreen()
    {
        QFETCH(QString, action);
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        app.WriteFile(u"addrbook.qmb"_s,
                      NvLine("PROGRAM", Pad("ADDRBOOK", 8)) + NvLine("SHORTDESC", Pad("Book", 20)));
        QVERIFY(app.Start());
        const bool author = action == u"discard author"_s;
        Open(app, author ? MenuControls::AuthMaint : MenuControls::ProgMaint);
        QWidget* screen = author ? static_cast<QWidget*>(app.controller->Author())
                                 : static_cast<QWidget*>(app.controller->Program());
        QVERIFY(Shown(screen));
        // The widget that must hold the focus both before and after the action.
        QWidget* where = nullptr;
        if (action == u"get"_s) {
            // The line edit's keyboard focus is the drop-down's own.
            auto* combo = Child<QComboBox>(screen, ProgramControls::Prog);
            where = combo;
            combo->lineEdit()->setFocus(Qt::OtherFocusReason);
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), u"addrbook"_s);
        } else {
            // The program is loaded and then edited, so that "Book" coming back later shows the
            // edit was really discarded.
            if (!author) {
                Child<QComboBox>(screen, ProgramControls::Prog)->setEditText(u"addrbook"_s);
                Child<QPushButton>(screen, ProgramControls::GetProgram)->click();
                Child<QLineEdit>(screen, Facts(ProgramField::SHORTDESC).control)
                    ->setText(u"changed"_s);
            }
            where = Child<QPushButton>(screen, SharedNames::Discard);
            where->setFocus(Qt::OtherFocusReason);
        }
        QTRY_COMPARE(QApplication::focusWidget(), where);
        // Installed only once the screen is up and the focus is set, so hiding during the setup is
        // not counted.
        HideCounter hides(screen);
        if (action == u"get"_s)
            QTest::keyClick(Child<QComboBox>(screen, ProgramControls::Prog)->lineEdit(),
                            Qt::Key_Return);
        else
            QTest::keyClick(where, Qt::Key_Space);
        if (!author)
            QTRY_COMPARE(Child<QLineEdit>(screen, Facts(ProgramField::SHORTDESC).control)->text(),
                         u"Book"_s);
        // A screen hidden and shown again would look right at the end; only the count tells the
        // difference.
        QCOMPARE(hides.count, 0);
        QTRY_COMPARE(QApplication::activeWindow(), screen);
        QCOMPARE(QApplication::focusWidget(), where);

        // A new value, so that finding "Book two" in the file proves Ctrl+S saved.
        if (!author)
            Child<QLineEdit>(screen, Facts(ProgramField::SHORTDESC).control)
                ->setText(u"Book two"_s);
        // Sent to whichever widget has the focus, not to the screen, so the shortcut must work
        // from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        if (author)
            QCOMPARE(app.session.AuthorState, qint16(2));
        else
            QVERIFY(
                app.ReadFile(u"addrbook.qmb"_s).contains(NvLine("SHORTDESC", Pad("Book two", 20))));
        // The menu that comes back has the focus too.
        QTRY_COMPARE(QApplication::activeWindow(), app.controller->Menu());
        // Checked for null before the next line calls window() on it.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), app.controller->Menu());
    }

    void ctrlSUpdatesTheAuthor()
    {
        // No author.qmb is written beforehand, so the bytes read below come from the program
        // itself.
        AppFixture app;
        QVERIFY(app.Start());
        Open(app, MenuControls::AuthMaint);
        QWidget* author = app.controller->Author();
        QVERIFY(Shown(author));
        auto* number = Child<QLineEdit>(author, AuthorControls::Number);
        number->setFocus(Qt::OtherFocusReason);
        number->setText(u"7"_s);
        QTest::keyClick(number, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        // 7 in five columns is four spaces and the digit. Only the start is compared, as other
        // lines may follow.
        QVERIFY(app.ReadFile(u"author.qmb"_s).startsWith(NvLine("LINK", "    7")));
        QCOMPARE(app.session.AuthorState, qint16(2));
    }

    void ctrlSUpdatesTheProgram()
    {
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        QVERIFY(app.Start());
        Open(app, MenuControls::ProgMaint);
        QWidget* program = app.controller->Program();
        QVERIFY(Shown(program));
        Child<QComboBox>(program, ProgramControls::Prog)->setEditText(u"newprog"_s);
        // Queued before Ctrl+S, since the save of this new name asks one question.
        app.messenger.answers = {true};
        auto* box = Child<QLineEdit>(program, Facts(ProgramField::SHORTDESC).control);
        // The tab comes to the front before setFocus, because a hidden widget cannot take the
        // keyboard focus.
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(0);
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(app.messenger.questions.size(), 1);
        // The two files are author.qmb, written above, and the one saved for the new program.
        QCOMPARE(QDir(app.dir.path()).entryList({u"*.qmb"_s}, QDir::Files).size(), 2);
    }

    // Escape is the close box: the author screen discards and goes back to
    // the menu, the program screen goes back to the menu, the menu stays.
    void escapeIsTheCloseBox()
    {
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        QVERIFY(app.Start());
        QWidget* menu = app.controller->Menu();
        QVERIFY(Shown(menu));
        QTest::keyClick(menu, Qt::Key_Escape);
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(app.endCalls, 0);

        Open(app, MenuControls::AuthMaint);
        QWidget* author = app.controller->Author();
        QVERIFY(Shown(author));
        auto* first = Child<QLineEdit>(author, Facts(AuthorField::FIRSTNAME).control);
        first->setFocus(Qt::OtherFocusReason);
        first->setText(u"Typed"_s);
        // Escape asks, as the close box does, before the change is lost;
        // No keeps it.
        QTest::keyClick(first, Qt::Key_Escape);
        // No answer was queued for this first Escape, and the checks below expect that to count as
        // No.
        QCOMPARE(app.messenger.questions.size(), 1);
        QCOMPARE(app.VisibleWindows(), QStringList{AuthorControls::Window});
        QCOMPARE(first->text(), u"Typed"_s);
        app.messenger.answers = {true};
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_COMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        // The hidden window still exists, so its box can be read: it holds the name from the file
        // again, without the padding.
        QCOMPARE(first->text(), u"Ann"_s);

        Open(app, MenuControls::ProgMaint);
        QWidget* program = app.controller->Program();
        QVERIFY(Shown(program));
        QTest::keyClick(Child(program, ProgramControls::Prog), Qt::Key_Escape);
        QTRY_COMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(app.endCalls, 0);
        // Discarding wrote nothing: the file still has the bytes put there at the start.
        QCOMPARE(app.ReadFile(u"author.qmb"_s), AuthorFile());
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(TestScreenKeys)
#include "test_screenkeys.moc"
