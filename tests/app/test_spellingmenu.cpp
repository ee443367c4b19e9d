/*
 * Drives the dictionary choice on the menu window and the spelling marks and menus in the program
 * window, on real widgets. A test starts a SpellingService on the places of the shared fixture,
 * connects it to a window through ShowDictionaries or AttachSpelling, and then acts as a user
 * would, with a choice, typed text, Shift+F10 or Paste. What comes back is read from child
 * objects: the highlighter or marker inside a box, and the object names of the menu entries. A
 * chosen dictionary is stored in the fixture's places and outlives the service, so the tests of
 * the program window choose en_US themselves before they attach spelling.
 */
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "model/programrecord.h"
#include "programscreen/programwindow.h"
#include "widgets/boxmark.h"
#include "widgets/keyboardaids.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"
#include "widgets/linespellmarker.h"
#include "widgets/sectioneditor.h"
#include "widgets/spellhighlighter.h"
#include "widgets/spellmenu.h"

#include "recordingmessenger.h"
#include "spellingfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

namespace {
// The names of the widgets that Tab reaches, in the order it reaches them.
QStringList TabOrder(QWidget* window)
{
    // Qt's focus chain is a ring, so the walk ends when it comes back to the window it started
    // from. Only the focus policy is looked at: a box that is hidden, or on another tab page, is
    // listed too.
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            names.append(w->objectName());
    }
    return names;
}

// Presses Shift+F10 in the box and gives the object names of the entries of
// the menu that opens, or "(no menu)"; the menu is closed again.
QStringList EntriesOnShiftF10(QWidget* box)
{
    // The answer until a menu has been seen. It differs from an empty list, which would mean a
    // menu without entries.
    QStringList entries{QStringLiteral("(no menu)")};
    // The menu runs its own loop; it is looked at from there, for a while.
    QTimer look;
    // Counts the looks that found no menu. With a look every 10 ms, the 200th comes after about
    // two seconds and ends the waiting.
    int tries = 0;
    // Runs inside the menu's own event loop, while the key click below has not yet returned.
    // Closing the menu at the end is what lets that loop finish; without it the test would hang in
    // the key click.
    QObject::connect(&look, &QTimer::timeout, box, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu && ++tries < 200)
            return;
        // Stopped before anything else is done, so that the timer cannot fire again while the
        // entries are being read or the menu is closing.
        look.stop();
        if (!menu)
            return;
        entries.clear();
        for (const QAction* action : menu->actions())
            entries.append(action->objectName());
        menu->close();
    });
    // Started before the key press, because the press does not return while the menu is open and
    // nothing after it could look at the menu.
    look.start(10);
    QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    // If the key opened no menu, the click returns at once and the timer is stopped here, leaving
    // "(no menu)" as the answer.
    look.stop();
    // Makes the box's window the active one again after the popup, so that the next call can send
    // its keys to a focused box.
    box->activateWindow();
    return entries;
}

} // namespace

// The dictionary choice on the menu, and spelling in the program screen's
// boxes of free text.
class TestSpellingMenu : public QObject
{
    Q_OBJECT
    SpellingFixture fixture;

private Q_SLOTS:
    // Qt Test runs this before the other slots. Both dictionaries have to be in place by then,
    // because each service finds what is installed when it starts.
    void initTestCase()
    {
        QVERIFY(fixture.AddEnglish());
        QVERIFY(fixture.AddLatin1());
    }

    // Follows a choice from the combo box into the service and on into a second service, which
    // stands for the next start of the program.
    void theMenuOffersTheInstalledDictionaries()
    {
        SpellingService spelling(fixture.Places());
        spelling.Start();
        MenuWindow menu;
        menu.ShowDictionaries(spelling);
        auto* choice = menu.findChild<QComboBox*>(MenuControls::Dictionary);
        QVERIFY(choice && choice->isEnabled());
        QStringList items;
        for (int i = 0; i < choice->count(); ++i)
            items.append(choice->itemText(i));
        QCOMPARE(items, QStringList({QStringLiteral("Off"),
                                     QStringLiteral("English (United States) - en_US"),
                                     QStringLiteral("latin1")}));
        QCOMPARE(choice->currentText(), QStringLiteral("English (United States) - en_US"));
        QVERIFY(choice->toolTip().isEmpty());
        // The longest name is shown whole, not cut by the buttons' column.
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTRY_VERIFY(choice->width() >= choice->sizeHint().width());
        // Setting the index from code does not emit activated, the signal for a choice made by the
        // user, so the test emits it itself. Index 2 is "latin1" in the list checked above, and
        // index 0 is "Off".
        Q_EMIT choice->activated(2);
        QCOMPARE(spelling.Current(), QStringLiteral("latin1"));
        // Nothing is handed over from the first service but the same places, so "latin1" can only
        // be found here if the choice was stored there.
        SpellingService nextRun(fixture.Places());
        nextRun.Start();
        QCOMPARE(nextRun.Current(), QStringLiteral("latin1"));
        Q_EMIT choice->activated(0);
        QVERIFY(!spelling.IsOn());
    }

    void withNoDictionaryTheMenuSaysSoInATooltip()
    {
        SpellingService spelling(fixture.NoDictionaries());
        spelling.Start();
        MenuWindow menu;
        menu.ShowDictionaries(spelling);
        menu.show();
        auto* choice = menu.findChild<QComboBox*>(MenuControls::Dictionary);
        QVERIFY(!choice->isEnabled());
        QCOMPARE(choice->currentText(), QStringLiteral("Off"));
        QVERIFY2(choice->toolTip().contains(QStringLiteral("no dictionary is installed")),
                 qPrintable(choice->toolTip()));
        // A tooltip needs the mouse to rest on the box; the accessible description gives a screen
        // reader the same words.
        QCOMPARE(choice->accessibleDescription(), choice->toolTip());
        // Looks through every top-level widget, since a message box is a window of its own and
        // would not be found as a child of the menu.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(w) || !w->isVisible());
    }

    void theProgramScreenMarksItsFreeText()
    {
        SpellingService spelling(fixture.Places());
        spelling.Start();
        QVERIFY(spelling.Choose(QStringLiteral("en_US")));
        RecordingMessenger messenger;
        ProgramWindow window;
        window.AttachSpelling(spelling, messenger);
        // Every section box and the three one-line boxes of free text.
        for (const ProgramSectionField& section : ProgramSections()) {
            auto* box = window.findChild<LimitedTextEdit*>(section.control);
            QVERIFY(box->findChild<SpellHighlighter*>());
            box->SetTextWhole(QStringLiteral("A recieve"));
            auto* highlighter = box->findChild<SpellHighlighter*>();
            highlighter->CheckNow();
            // In "A recieve" the wrong word begins at position 2, after the "A" and the blank.
            // Exactly one span starting there means that "A" was left alone and that the count
            // begins at the start of the block.
            const QList<WordSpan> marked = highlighter->Marked(box->document()->firstBlock());
            QCOMPARE(marked.size(), 1);
            QCOMPARE(marked.first().start, 2);
        }
        for (const QString& name :
             {ProgramControls::RevReason, Facts(ProgramField::SHORTDESC).control,
              Facts(ProgramField::MEDDESC).control}) {
            auto* box = window.findChild<QLineEdit*>(name);
            QVERIFY2(box, qPrintable(name));
            auto* marker = box->findChild<LineSpellMarker*>();
            QVERIFY2(marker, qPrintable(name));
            box->setText(QStringLiteral("A recieve"));
            // Asks for the check now, so that the marks can be read in the next statement without
            // waiting for one that follows typing.
            marker->CheckNow();
            QCOMPARE(marker->Marked().size(), 1);
        }
        // A box of names keeps no spelling.
        QVERIFY(!window.findChild<QLineEdit*>(Facts(ProgramField::VERSION).control)
                     ->findChild<LineSpellMarker*>());
    }

    // Shift+F10 opens a box's menu as the Menu key does, with the
    // suggestions for the marked word under the text cursor.
    void shiftF10OpensTheMenuOfTheFocusedBox()
    {
        SpellingService spelling(fixture.Places());
        spelling.Start();
        QVERIFY(spelling.Choose(QStringLiteral("en_US")));
        RecordingMessenger messenger;
        ProgramWindow window;
        window.AttachSpelling(spelling, messenger);
        InstallKeyboardAids();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The entries are compared by object name and not by their text, which holds whatever word
        // the dictionary suggests.
        const QString suggestion = QString::fromLatin1(kSuggestionName);

        // The page has to be in front before its box is given the focus: a box on a hidden page
        // does not get the keyboard focus.
        window.Tabs()->setCurrentIndex(3);
        LimitedTextEdit* section = window.Sections().at(1)->Box();
        section->SetTextWhole(QStringLiteral("A recieve and more"));
        section->setFocus();
        QTextCursor cursor = section->textCursor();
        cursor.setPosition(4); // in "recieve"
        section->setTextCursor(cursor);
        QVERIFY(EntriesOnShiftF10(section).contains(suggestion));
        cursor.setPosition(16); // in "more", spelt right
        section->setTextCursor(cursor);
        const QStringList plain = EntriesOnShiftF10(section);
        // The second half is needed because "(no menu)" holds no suggestion either: without it the
        // test would pass when Shift+F10 opened nothing.
        QVERIFY2(!plain.contains(suggestion) && plain != QStringList{QStringLiteral("(no menu)")},
                 qPrintable(plain.join(u',')));

        window.Tabs()->setCurrentIndex(0);
        auto* line = window.findChild<QLineEdit*>(Facts(ProgramField::SHORTDESC).control);
        line->setText(QStringLiteral("Recieve"));
        line->setFocus();
        line->setCursorPosition(2);
        QVERIFY(EntriesOnShiftF10(line).contains(suggestion));
    }

    // Spelling only lays its underline over a one-line box of free text:
    // the box keeps its limit for typing, its label, its mark, its own
    // menu and its place in the tab order.
    void theOneLineBoxesKeepTheirRules()
    {
        SpellingService spelling(fixture.Places());
        spelling.Start();
        QVERIFY(spelling.Choose(QStringLiteral("en_US")));
        RecordingMessenger messenger;
        // A window without spelling, to compare with: attaching the markers must neither add a
        // stop to the tab order nor move one.
        const ProgramWindow plain;
        ProgramWindow window;
        window.AttachSpelling(spelling, messenger);
        QCOMPARE(TabOrder(&window), TabOrder(const_cast<ProgramWindow*>(&plain)));
        for (const QString& name :
             {ProgramControls::RevReason, Facts(ProgramField::SHORTDESC).control,
              Facts(ProgramField::MEDDESC).control}) {
            auto* box = window.findChild<LimitedLineEdit*>(name);
            QVERIFY2(box && box->findChild<LineSpellMarker*>(), qPrintable(name));
            const auto labels = window.findChildren<QLabel*>();
            QVERIFY2(std::any_of(labels.begin(), labels.end(),
                                 [box](const QLabel* l) { return l->buddy() == box; }),
                     qPrintable(name));

            QVERIFY(box->MaxTyped() > 0);
            // Types eight characters more than the box takes, whatever its limit is. With a limit
            // of 30, for example, 38 keys are sent and "Recieve " with 22 of the x's stays. The
            // two marked words are then "Recieve" and the run of x's.
            QTest::keyClicks(box, QStringLiteral("Recieve ") + QString(box->MaxTyped(), u'x'));
            QCOMPARE(box->text().size(), box->MaxTyped());
            box->findChild<LineSpellMarker*>()->CheckNow();
            QCOMPARE(box->findChild<LineSpellMarker*>()->Marked().size(), 2);

            box->SetMark(QStringLiteral("Cut to fit"));
            QVERIFY(HasBoxMark(box));
            QCOMPARE(box->toolTip(), QStringLiteral("Cut to fit"));

            // The spelling menu is the box's own menu with the spelling
            // entries added: its Paste keeps to the limit.
            box->SetTextWhole(QStringLiteral("Recieve"));
            // The text cursor goes to the end so that the paste is added after the word. The 2
            // given to SpellingMenu below is a separate position, inside "Recieve", and picks the
            // word that the spelling entries are for.
            box->setCursorPosition(int(box->text().size()));
            QApplication::clipboard()->setText(QString(60, u'y'));
            const std::unique_ptr<QMenu> menu(SpellingMenu(box, 2, spelling, messenger));
            QVERIFY(menu->findChild<QAction*>(QLatin1String(kAddToDictionaryName)));
            const auto actions = menu->actions();
            // Looked for by the beginning of its text, because Qt's standard edit menu puts the
            // shortcut after the words.
            const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                return a->text().startsWith(QStringLiteral("&Paste"));
            });
            QVERIFY2(paste != actions.end() && (*paste)->isEnabled(), qPrintable(name));
            (*paste)->trigger();
            // "Recieve" takes 7 characters, so the paste may add only what is left of the limit:
            // of the 60 y's on the clipboard, 23 would fit in a box of 30. The clipboard has to
            // hold at least that many for the limit to be reached.
            QCOMPARE(box->text(), QStringLiteral("Recieve") + QString(box->MaxTyped() - 7, u'y'));
        }
    }
};

// Runs the tests under a QApplication, which the windows, the clipboard and the popup menus need.
QTEST_MAIN(TestSpellingMenu)
#include "test_spellingmenu.moc"
