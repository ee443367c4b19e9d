/*
 * Checks that the author and program screens do not lose, cut or replace a user's text without
 * saying so. Mouse, key, paste and drop events go to the real windows, and the results are read
 * back from the boxes, the window list and the files on disk. The first test answers real message
 * boxes through BoxMessenger. The others use AppFixture, whose messenger records each question and
 * replies from a list set beforehand. Files a test needs are written before the application
 * starts, and a screen is then opened from its button on the menu window.
 */
#include "app/appcontroller.h"
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "appfixture.h"
#include "authorscreen/authorwindow.h"
#include "child.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "programscreen/programwindow.h"
#include "samplefiles.h"
#include "widgets/boxmessenger.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"
#include "widgets/markboard.h"
#include "widgets/sectioneditor.h"

#include "testfiles.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

// The click is delivered synchronously, so this returns only when the button's handler has
// finished, including any modal box it opened. Whatever is to answer such a box must be set up
// before the call.
void Click(QWidget* window, const QString& name)
{
    QTest::mouseClick(Child<QPushButton>(window, name), Qt::LeftButton);
}

QString Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    // Joining puts no break after the last line. A trailing one could be counted as a further,
    // empty line and upset the tests that depend on an exact number.
    return lines.join(QStringLiteral("\r\n"));
}

// The mark frame that boxmark.cpp lays over a marked box, if it is drawn.
bool FrameShows(QWidget* box)
{
    // Only direct children are searched, so the frame of a box nested inside this one is not
    // mistaken for its own. isVisibleTo asks whether the frame would show if the box did, which
    // also works for a box on a tab page that is not in front. A "drawn" property that was not set
    // reads as false.
    auto* frame = box->findChild<QWidget*>(QStringLiteral("markFrame"), Qt::FindDirectChildrenOnly);
    return frame && frame->isVisibleTo(box) && frame->property("drawn").toBool();
}

// Trimming makes a label that holds nothing but blanks compare equal to an empty string, which the
// tests take as "no box is marked".
QString StatusLine(QWidget* window)
{
    return Child<QLabel>(window, SharedNames::Marks)->text().trimmed();
}

} // namespace

// Each test builds its own application and directory, so tests and data rows can run alone or in
// any order. The clipboard is the exception: it belongs to the whole process, so a test that
// pastes sets it first.
class TestNothingLost : public QObject
{
    Q_OBJECT

    // Presses key on the next message box that opens and records its text.
    // The poll belongs to owner, so that one still waiting when the test ends
    // goes with it and cannot write to a seen that is gone.
    static void PressOnNextBox(QObject& owner, QString& seen, Qt::Key key)
    {
        // The timer fires inside the event loop that a modal box runs, which is the only place
        // where code can act while the click that opened the box is still waiting for it.
        auto* poll = new QTimer(&owner);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, key] {
            // There is no active modal widget until the box is up, and another kind of dialog
            // fails the cast. In both cases the timer keeps running and looks again at the next
            // tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The text is copied before the key is sent, because the key may close the box.
            seen = box->text();
            // Stopped before the key press, so that one poll answers one box. A second box opened
            // as a result of the key would otherwise be answered by the same timer and overwrite
            // seen.
            poll->stop();
            // The timer is the context of the lambda now running, so deleting it directly would
            // destroy that lambda in mid-call. deleteLater waits until control is back in an event
            // loop.
            poll->deleteLater();
            QTest::keyClick(box, key);
        });
        poll->start(10);
    }

private Q_SLOTS:
    // Three questions times three keys give nine rows, named like "replace, Return".
    void returnOnADestructiveQuestionWritesNothing_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("key");
        struct NamedKey
        {
            // A QByteArray rather than a plain pointer, so that the row name can be put together
            // with +.
            QByteArray name;
            Qt::Key key;
        };
        const NamedKey keys[] = {
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
        for (const QByteArray question : {"replace", "overflow", "close box"}) {
            for (const NamedKey& k : keys) {
                // The key travels as an int, a type QFETCH knows without a metatype declaration,
                // and is cast back to Qt::Key in the test.
                QTest::newRow((question + ", " + k.name).constData())
                    << QString::fromLatin1(question) << int(k.key);
            }
        }
    }
    // Return, Enter and Escape must all come out as "no" on a question whose "yes" would destroy
    // something. The controller is built by hand here, without AppFixture, because only the real
    // BoxMessenger shows which button a key reaches.
    void returnOnADestructiveQuestionWritesNothing()
    {
        QFETCH(QString, question);
        QFETCH(int, key);
        QTemporaryDir dir;
        Session session;
        session.directory = dir.path();
        // The session and the messenger are handed to the controller and declared before it.
        // Locals are destroyed in reverse order, so both outlive it.
        BoxMessenger messenger;
        int ends = 0;
        AppController controller(session, messenger, [&ends] { ++ends; });
        WriteRaw(session.PathOf(QStringLiteral("author.qmb")), SampleAuthorFile());
        const QString programPath = session.PathOf(QStringLiteral("ADDRBOOK.qmb"));
        WriteRaw(programPath, SampleProgramFile());
        QVERIFY(controller.Main());
        ProgramWindow* program = controller.Program();
        Click(controller.Menu(), MenuControls::ProgMaint);
        QTRY_VERIFY(program->isVisible());

        // seen must stay above polls: polls is then destroyed first and takes along its timers,
        // which write to seen by reference.
        QString seen;
        QObject polls;
        // Armed before the branches, since the call that opens the box does not return until the
        // box has been answered.
        PressOnNextBox(polls, seen, Qt::Key(key));
        auto* diz = Child<LimitedTextEdit>(program, Facts(ProgramField::FIDDIZ).control);
        if (question == QStringLiteral("replace")) {
            // ADDRBOOK stands in the drop-down, every field empty.
            Click(program, ProgramControls::Update);
            // Update was pressed without Get Program, so the file on disk has not been read and
            // the user must be asked before it is replaced.
            QCOMPARE(seen, QStringLiteral("Program Description File ADDRBOOK.qmb exists. "
                                          "Replace it? "));
        } else if (question == QStringLiteral("overflow")) {
            // Reading the program first means that Update may write it without the replace
            // question, which leaves the overflow question as the one to appear.
            Click(program, ProgramControls::GetProgram);
            // Eleven lines are one more than the ten this section can store. SetTextWhole puts
            // them in without the limit that applies to typing.
            diz->SetTextWhole(Lines(11));
            // Two polls may now be waiting. Each answers one box at most, and one left over ends
            // with polls.
            PressOnNextBox(polls, seen, Qt::Key(key));
            Click(program, ProgramControls::Update);
            QVERIFY2(seen.startsWith(QStringLiteral("The text on the tab \"File_id.Diz\" needs "
                                                    "11 lines")),
                     qPrintable(seen));
        } else {
            // The program is loaded first, so that the added word is a change to a stored text.
            // The poll armed before the branches answers the question that close() raises.
            Click(program, ProgramControls::GetProgram);
            diz->setFocus();
            QTest::keyClicks(diz, QStringLiteral("more"));
            program->close();
            QCOMPARE(seen, QStringLiteral("Discard the changes made on this screen? "));
            QVERIFY(diz->Text().contains(QStringLiteral("more")));
        }
        // The same result is required of all nine rows: the window is still open, the program file
        // has its old bytes, and the directory holds just the two files written above, so no new
        // or temporary file was left behind.
        QVERIFY(program->isVisible());
        QCOMPARE(ReadRaw(programPath), SampleProgramFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // The change column names what is done before the close box is used. "load" and "save" must
    // count as no change, while a format counts as one although the user typed nothing. The answer
    // matters only in rows where a question is expected.
    void closeBoxAsksOnlyWhenSomethingWouldBeLost_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("change"); // empty: none
        QTest::addColumn<bool>("answer");
        QTest::newRow("author, unchanged") << AuthorControls::Window << "" << false;
        QTest::newRow("author, typed, No") << AuthorControls::Window << "type" << false;
        QTest::newRow("author, typed, Yes") << AuthorControls::Window << "type" << true;
        QTest::newRow("author, ticked, No") << AuthorControls::Window << "tick" << false;
        QTest::newRow("program, unchanged") << ProgramControls::Window << "" << false;
        QTest::newRow("program, loaded") << ProgramControls::Window << "load" << false;
        QTest::newRow("program, pasted, No") << ProgramControls::Window << "paste" << false;
        QTest::newRow("program, pasted, Yes") << ProgramControls::Window << "paste" << true;
        QTest::newRow("program, formatted, No") << ProgramControls::Window << "format" << false;
        QTest::newRow("program, saved") << ProgramControls::Window << "save" << false;
    }
    // The row's change is carried out first, then the window is closed. What is expected follows
    // from two values worked out on the way: whether anything was changed, and whether the answer
    // keeps the window open.
    void closeBoxAsksOnlyWhenSomethingWouldBeLost()
    {
        QFETCH(QString, screen);
        QFETCH(QString, change);
        QFETCH(bool, answer);
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        app.WriteFile(QStringLiteral("ADDRBOOK.qmb"), SampleProgramFile());
        QVERIFY(app.Start());
        app.messenger.answers = {answer};
        const bool author = screen == AuthorControls::Window;
        // The casts are needed because the two window classes are unrelated pointer types, and the
        // conditional operator needs one common type.
        QWidget* window = author ? static_cast<QWidget*>(app.controller->Author())
                                 : static_cast<QWidget*>(app.controller->Program());
        Click(app.controller->Menu(), author ? MenuControls::AuthMaint : MenuControls::ProgMaint);
        // Stays empty unless the row alters a text, so it serves both as the flag for a change and
        // as the value that must survive a No.
        QString changedText;
        if (change == QStringLiteral("type")) {
            auto* box = Child<QLineEdit>(window, Facts(AuthorField::FIRSTNAME).control);
            QTest::keyClicks(box, QStringLiteral("ne"));
            // The result is read back from the box instead of being spelled out here, so the test
            // does not depend on where the cursor stood in the loaded name.
            changedText = box->text();
        } else if (change == QStringLiteral("tick")) {
            // A tick alters no text, so changedText stays empty and the row is recognised by its
            // name further down.
            QTest::mouseClick(Child<QCheckBox>(window, Facts(AuthorField::STAR).control),
                              Qt::LeftButton);
        } else if (change != QString()) {
            // The remaining changes all belong to the program screen and start from a loaded file.
            // "load" stops here, which makes it the check that filling the boxes from a file is
            // not taken for an edit.
            Click(window, ProgramControls::GetProgram);
            auto* diz = Child<LimitedTextEdit>(window, Facts(ProgramField::FIDDIZ).control);
            if (change == QStringLiteral("paste")) {
                QApplication::clipboard()->setText(QStringLiteral("pasted text"));
                diz->setFocus();
                QTest::keySequence(diz, QKeySequence::Paste);
                changedText = diz->Text();
            } else if (change == QStringLiteral("format")) {
                Click(window, "cmdFIDFmt");
                changedText = diz->Text();
            } else if (change == QStringLiteral("save")) {
                // The True is for a question Update might ask. After a save the application
                // returns to the menu, so the window is shown again directly, without the menu
                // button, and is closed in the state the save left behind. The row's own answer is
                // then put back.
                app.messenger.answers = {true};
                Click(window, ProgramControls::Update);
                QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
                window->show();
                app.messenger.answers = {answer};
            }
        }
        // For "paste" the text is not empty, so this is true; for "load" and "save" it is empty
        // and the row is no tick, so it is false.
        const bool changed = !changedText.isEmpty() || change == QStringLiteral("tick");
        // Forgets questions asked on the way here, so that the comparison below covers the close
        // alone.
        app.messenger.questions.clear();
        window->close();
        QCOMPARE(app.messenger.questions,
                 changed ? QStringList{QStringLiteral("Discard the changes made on this screen? ")}
                         : QStringList{});
        // defaults was not cleared along with questions, so a default recorded earlier in the test
        // would make this fail too.
        if (changed)
            QCOMPARE(app.messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        // With "paste" and a Yes, changed is true but stays is false, and the menu is expected.
        // With a No the screen itself must still be the one visible window.
        const bool stays = changed && !answer;
        QCOMPARE(app.VisibleWindows(), QStringList{stays ? screen : MenuControls::Window});
        if (stays && change != QStringLiteral("tick")) {
            const QString now =
                author
                    ? Child<QLineEdit>(window, Facts(AuthorField::FIRSTNAME).control)->text()
                    : Child<LimitedTextEdit>(window, Facts(ProgramField::FIDDIZ).control)->Text();
            QCOMPARE(now, changedText);
        }
        // Discard buttons keep their behaviour and ask nothing.
        if (stays) {
            app.messenger.questions.clear();
            Click(window, author ? SharedNames::DiscardExit : SharedNames::DiscardExit);
            QVERIFY(app.messenger.questions.isEmpty());
            QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        }
    }

    // Loads two unusual values and saves them untouched. A box must show more than its limit if
    // the file holds more, and the save may alter only what a mark has announced.
    void aLoadedValueIsShownWholeAndSavedByteForByte()
    {
        AppFixture app;
        QByteArray file = SampleAuthorFile();
        // Seventeen characters and three blanks fill the 20 places. The box shows the value
        // without the blanks, so the save has to pad it again for the bytes to match.
        file.replace(NvLine("COUNTRY", Pad("USA", 20)), NvLine("COUNTRY", "United Kingdom of   "));
        // 25 digits in a field that stores 20. QByteArray::replace does nothing when it finds no
        // match, so the comparisons of the box texts below also prove that both lines were really
        // exchanged.
        file.replace(NvLine("FAX", Pad("217 555 0143", 20)),
                     NvLine("FAX", "0123456789012345678901234"));
        app.WriteFile(QStringLiteral("author.qmb"), file);
        QVERIFY(app.Start());
        AuthorWindow* author = app.controller->Author();
        QCOMPARE(Child<QLineEdit>(author, Facts(AuthorField::COUNTRY).control)->text(),
                 QStringLiteral("United Kingdom of"));
        auto* fax = Child<LimitedLineEdit>(author, Facts(AuthorField::FAX).control);
        QCOMPARE(fax->text(), QStringLiteral("0123456789012345678901234"));
        // The record rule cuts the fax to 20 when saved, and the box says so.
        QCOMPARE(fax->Mark(), QStringLiteral("only the first 20 characters are saved"));
        // The menu button has not been pressed yet: the marks are set when the values are loaded,
        // not when the window is shown.
        QCOMPARE(StatusLine(author), QStringLiteral("Check the marked boxes: Fax"));

        Click(app.controller->Menu(), MenuControls::AuthMaint);
        Click(author, AuthorControls::Update);
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        // Built from the loaded bytes with only the fax line shortened, so a difference in any
        // other line, its order or its padding fails the comparison.
        QByteArray expected = file;
        expected.replace(NvLine("FAX", "0123456789012345678901234"),
                         NvLine("FAX", "01234567890123456789"));
        QCOMPARE(app.ReadFile(QStringLiteral("author.qmb")), expected);
    }

    // One two-character box is put through each way text can arrive: keys, shortcut paste, menu
    // paste, input method and drop. They reach the widget through different events, so a limit
    // that holds for one proves nothing about the others.
    void typingAndPastingStopAtTheLimit()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        QVERIFY(app.Start());
        AuthorWindow* author = app.controller->Author();
        Click(app.controller->Menu(), MenuControls::AuthMaint);
        auto* state = Child<LimitedLineEdit>(author, Facts(AuthorField::STATE).control);
        state->clear();
        // The third letter is refused and the first two stay; typing leaves no note to check.
        QTest::keyClicks(state, QStringLiteral("NYC"));
        QCOMPARE(state->text(), QStringLiteral("NY"));

        // A paste is cut at the limit, and a note under the box says so.
        state->clear();
        // The line break counts as one character, although it is two here: 3 + 1 + 4 makes the 8
        // in the note, of which "Ne" fits.
        QApplication::clipboard()->setText(QStringLiteral("New\r\nYork"));
        QTest::keySequence(state, QKeySequence::Paste);
        QCOMPARE(state->text(), QStringLiteral("Ne"));
        auto* note = Child<QLabel>(author, "lblCutNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Pasted 8 characters; 2 fit"));
        // The note must lie wholly below or wholly above the box, without covering it. Its
        // geometry is in its parent's coordinates, so the comparison needs the note to be a direct
        // child of the author window.
        QVERIFY(note->geometry().top() >= state->mapTo(author, QPoint(0, state->height())).y() ||
                note->geometry().bottom() <= state->mapTo(author, QPoint(0, 0)).y());
        QVERIFY(app.messenger.messages.isEmpty());
        QTest::keyClick(state, Qt::Key_Backspace);
        QVERIFY(!note->isVisible());

        // The context menu's Paste goes through the same limit.
        state->clear();
        QApplication::clipboard()->setText(QStringLiteral("Texas"));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    state->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(state, &menuEvent);
        // Waits for the popup, which need not be up when sendEvent returns.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Compares only the start, because Qt can append the shortcut to the text of a
            // standard menu entry.
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        // The action was triggered directly, which leaves the menu open; an open popup would take
        // the input meant for the steps that follow.
        menu->close();
        QCOMPARE(state->text(), QStringLiteral("Te"));
        QCOMPARE(note->text(), QStringLiteral("Pasted 5 characters; 2 fit"));

        // Input-method text stops at the limit too.
        state->clear();
        // Committed text comes in one event without key presses, so a limit that only watched keys
        // would let "ABC" through.
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("ABC"));
        QApplication::sendEvent(state, &ime);
        QCOMPARE(state->text(), QStringLiteral("AB"));

        // A drop from elsewhere is cut and told as a drop.
        state->clear();
        QMimeData data;
        data.setText(QStringLiteral("Ohio"));
        // Qt sends a drag-enter before a drop, and the test keeps that order. Both events hold
        // only a pointer to data, which therefore has to outlive them.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(state, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(state, &drop);
        QCOMPARE(state->text(), QStringLiteral("Oh"));
        QCOMPARE(note->text(), QStringLiteral("Dropped 4 characters; 2 fit"));

        // A text the program put there beyond the limit is kept whole and
        // may be edited, but does not grow.
        state->SetTextWhole(QStringLiteral("ABCD"));
        // The text has four characters and the limit is two. Another letter at the end would make
        // five, so it is refused, but nothing already there is cut.
        QTest::keyClick(state, Qt::Key_End);
        QTest::keyClicks(state, QStringLiteral("E"));
        QCOMPARE(state->text(), QStringLiteral("ABCD"));
        // Shift+Left selects the "D". Typing "E" replaces it and keeps the length at four; "F"
        // would make five and is refused, which leaves "ABCE".
        QTest::keyClick(state, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(state, QStringLiteral("EF"));
        QCOMPARE(state->text(), QStringLiteral("ABCE"));
    }

    // The multi-line counterpart of the test above: a paste far beyond the limit is cut, and the
    // note must be readable, hide nothing and go away again.
    void aLongPasteIntoASectionIsCutAndTold()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        QVERIFY(app.Start());
        ProgramWindow* program = app.controller->Program();
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        auto* diz = Child<LimitedTextEdit>(program, Facts(ProgramField::FIDDIZ).control);
        // The page comes to the front before the focus is set, since Qt does not focus a widget on
        // a hidden page until it is shown.
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(2);
        QApplication::clipboard()->setText(QString(2004, u'x'));
        diz->setFocus();
        QTest::keySequence(diz, QKeySequence::Paste);
        // 500 of the 2,004 characters stay, the two numbers the note has to give.
        QCOMPARE(diz->CountedLength(), 500);
        auto* note = Child<QLabel>(program, "lblCutNote");
        QTRY_VERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Pasted 2,004 characters; 500 fit"));
        QVERIFY(app.messenger.messages.isEmpty());
        // The note leaves the counters under the box in sight.
        const QList<QLabel*> counters = {program->Sections().constFirst()->LineCount(),
                                         program->Sections().constFirst()->CurrentLine()};
        for (QLabel* counter : counters) {
            // The counter is mapped into the window's coordinates, so that its rectangle can be
            // compared with that of the note.
            const QRect at(counter->mapTo(program, QPoint(0, 0)), counter->size());
            QVERIFY2(!note->geometry().intersects(at), qPrintable(counter->objectName()));
        }
        // It goes with the next key, even one that changes nothing.
        QTest::keyClick(diz, Qt::Key_Left);
        QVERIFY(!note->isVisible());
        // Or, untouched, after a few seconds.
        diz->clear();
        // The box was emptied first, because a full one would have no room for a second paste to
        // fill.
        QTest::keySequence(diz, QKeySequence::Paste);
        QVERIFY(note->isVisible());
        // The note goes by a timer here, and the default wait of five seconds may be too short for
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 8000);
    }

    // Each row pairs a text that gets a mark with a similar one that does not, so the edge of the
    // rule is tested from both sides.
    void marksComeAndGoWithTheText_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("good");
        // February 30 has the right form but is no day of the calendar, so checking the pattern
        // alone would not be enough.
        QTest::newRow("date") << ProgramControls::Window << Facts(ProgramField::ORIGDATE).control
                              << "Orig. Release Date"
                              << "2/30/1999"
                              << "not a date - saved as no date"
                              << "2/28/1999";
        // A comma is not taken as the decimal sign, whatever the user's habits; the same digits
        // with a point pass.
        QTest::newRow("size") << ProgramControls::Window << Facts(ProgramField::SIZE1).control
                              << "Size(k), File 1"
                              << "12,5"
                              << "not a number - saved as 0"
                              << "12.5";
        QTest::newRow("memory") << ProgramControls::Window << Facts(ProgramField::MEMSIZE).control
                                << "Memory Req. (K)"
                                << "640K"
                                << "not a number - saved as 0"
                                << "640";
        // A program name keeps eight characters: "Calendar99" loses its last two, and "Calendar"
        // just fits.
        QTest::newRow("name") << ProgramControls::Window << ProgramControls::Prog << "Program"
                              << "Calendar99"
                              << "saved as Calendar.qmb"
                              << "Calendar";
        // This name would lead to author.qmb, the file of the other screen. One more letter makes
        // it an ordinary program name.
        QTest::newRow("author name")
            << ProgramControls::Window << ProgramControls::Prog << "Program"
            << "Author"
            << "the author file's name - Update will refuse it"
            << "Authors";
        // A bad author number is not saved as 0 like a bad size: the number loaded from the sample
        // file stays.
        QTest::newRow("number") << AuthorControls::Window << AuthorControls::Number
                                << "Author Number"
                                << "12a"
                                << "not a number - the number 417 is kept"
                                << "12";
        // The note gives one character with its code point. The good text keeps its "ó", so an
        // accent alone is no reason for a mark.
        QTest::newRow("character")
            << AuthorControls::Window << Facts(AuthorField::CITY).control << "City"
            << QString::fromUtf8("Łódź")
            << QString::fromUtf8(
                   "holds \"Ł\" (U+0141), which the file cannot store - Update will refuse it")
            << QString::fromUtf8("Lódz");
    }
    void marksComeAndGoWithTheText()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, bad);
        QFETCH(QString, note);
        QFETCH(QString, good);
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        QVERIFY(app.Start());
        const bool author = screen == AuthorControls::Window;
        QWidget* window = author ? static_cast<QWidget*>(app.controller->Author())
                                 : static_cast<QWidget*>(app.controller->Program());
        Click(app.controller->Menu(), author ? MenuControls::AuthMaint : MenuControls::ProgMaint);
        // Found as a plain QWidget, because the row may name a line edit or a combo box. The
        // frame, tool tip and description belong to this widget, while typing goes to the line
        // edit, which in a combo box is an inner one.
        QWidget* target = Child<QWidget>(window, qPrintable(box));
        QLineEdit* line = qobject_cast<QLineEdit*>(target);
        if (!line)
            line = qobject_cast<QComboBox*>(target)->lineEdit();
        // Nothing may be marked after loading, so that the marks seen below come from the typed
        // text.
        QCOMPARE(StatusLine(window), QString());

        // Typed where the keyboard has the letters, inserted where it has not.
        auto type = [line](const QString& text) {
            line->selectAll();
            // Latin-1 and UTF-8 bytes agree only for pure ASCII. "2/30/1999" is therefore typed
            // key by key, while "Lódz", whose "ó" takes one byte in the first and two in the
            // second, is inserted.
            if (text.toLatin1() == text.toUtf8())
                QTest::keyClicks(line, text);
            else
                line->insert(text);
        };
        type(bad);
        QVERIFY(FrameShows(target));
        QCOMPARE(target->toolTip(), note);
        // Only the start is compared, because the description may go on with other text of the
        // box, which is also why it need not be empty once the mark is gone.
        QVERIFY(target->accessibleDescription().startsWith(note));
        QCOMPARE(StatusLine(window), QStringLiteral("Check the marked boxes: ") + label);
        QVERIFY(app.messenger.messages.isEmpty());

        type(good);
        QVERIFY(!FrameShows(target));
        QCOMPARE(target->toolTip(), QString());
        QVERIFY(!target->accessibleDescription().startsWith(note));
        QCOMPARE(StatusLine(window), QString());
    }

    // Saves three marked boxes and looks in the file for exactly what their notes announce: a
    // shortened name, a 0 and no date.
    void markedTextIsStoredAsTheMarkSays()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        QVERIFY(app.Start());
        ProgramWindow* program = app.controller->Program();
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        auto* name = Child<QComboBox>(program, ProgramControls::Prog);
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Calendar99"));
        QTest::keyClicks(Child<QLineEdit>(program, Facts(ProgramField::SIZE1).control),
                         QStringLiteral("640K"));
        // A real day, but not written as m/d/yyyy, so it is marked like a wrong one.
        QTest::keyClicks(Child<QLineEdit>(program, Facts(ProgramField::CURDATE).control),
                         QStringLiteral("1996-09-01"));
        // The size was typed before the date but is listed after it, so the list does not follow
        // the order in which the marks appeared.
        QCOMPARE(program->Marks()->MarkedLabels(),
                 (QStringList{QStringLiteral("Program"), QStringLiteral("Cur. Release Date"),
                              QStringLiteral("Size(k), File 1")}));
        // Answers the question that adding a new program file raises.
        app.messenger.answers = {true};
        Click(program, ProgramControls::Update);
        const QByteArray saved = app.ReadFile(QStringLiteral("Calendar.qmb"));
        QVERIFY(saved.contains(NvLine("PROGRAM", "Calendar")));
        QVERIFY(saved.contains(NvLine("SIZE1", "0")));
        // "No date" is stored as 1/1/1970, not as an empty value.
        QVERIFY(saved.contains(NvLine("CURDATE", "1/1/1970")));
    }

    // An empty date box must show how a date is to be typed, since other forms are marked. No
    // author file is needed, as only the placeholders are read.
    void datesShowTheirForm()
    {
        AppFixture app;
        QVERIFY(app.Start());
        for (const char* name : {"cfm2AIDate", "cfm2ABestAppDate"})
            QCOMPARE(Child<QLineEdit>(app.controller->Author(), name)->placeholderText(),
                     QStringLiteral("m/d/yyyy"));
        for (const QString& name : {ProgramControls::RevDate, Facts(ProgramField::ORIGDATE).control,
                                    Facts(ProgramField::CURDATE).control})
            QCOMPARE(Child<QLineEdit>(app.controller->Program(), name)->placeholderText(),
                     QStringLiteral("m/d/yyyy"));
    }

    // The format button rewrites the whole box, so it must enter the undo history as a single
    // edit. QPlainTextEdit::setPlainText would clear that history, and the user could not get the
    // typed lines back.
    void undoAfterFormatRestoresTheBoxInOneStep()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        QVERIFY(app.Start());
        ProgramWindow* program = app.controller->Program();
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(3);
        auto* box = Child<LimitedTextEdit>(program, Facts(ProgramField::LONG).control);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("one"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("two"));
        const QString typed = box->Text();
        QCOMPARE(typed, QStringLiteral("one\r\ntwo"));
        // The two lines form one paragraph, so the format joins them with a blank.
        Click(program, "cmdLDFmt");
        QCOMPARE(box->Text(), QStringLiteral("one two"));
        // The click may have moved the focus to the button, so it is put back before the undo key.
        box->setFocus();
        QTest::keySequence(box, QKeySequence::Undo);
        QCOMPARE(box->Text(), typed);
        QTest::keySequence(box, QKeySequence::Redo);
        QCOMPARE(box->Text(), QStringLiteral("one two"));
        // Text that the program puts in (a load, a reset) is not undone.
        Click(program, SharedNames::Discard);
        box->setFocus();
        // Had the reset been recorded as an edit, this key would bring back the discarded text.
        QTest::keySequence(box, QKeySequence::Undo);
        QCOMPARE(box->Text(), QString());
    }
};

// Supplies main() with a QApplication and runs every slot. The include after it is required
// because a Q_OBJECT class defined in a .cpp file needs its moc output compiled in the same file.
QTEST_MAIN(TestNothingLost)
#include "test_nothinglost.moc"
