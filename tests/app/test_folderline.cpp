/*
 * Drives the menu and the screens by their buttons and checks the folder in use, the session
 * behind it and the places and sizes of windows. Most tests start a program of their own in an
 * AppFixture, so no state passes between them; two need just a MenuWindow. A file the program is
 * to find at the start is written before Start. The folder dialog and the question box are
 * replaced by a chooser function and a recording messenger, which lets a test supply the answers
 * and then see what was asked.
 */
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "folder/workfolder.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "widgets/elidedlabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {} // namespace

// The folder on the menu and Change Folder; where the screens open; how
// the screens use their room.
class TestFolderLine : public QObject
{
    Q_OBJECT

    static void Click(QWidget* window, const QString& button)
    {
        // The click is delivered before this returns, so what the button's handler did can be
        // checked on the next line.
        QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
    }

private Q_SLOTS:
    void menuShowsTheFolder()
    {
        AppFixture app;
        QVERIFY(app.Start());
        auto* line = Child<ElidedLabel>(app.controller->Menu(), MenuControls::Folder);
        // The label holds the folder in the form ShownFolder gives it, while the tool tip has the
        // full path with the platform's separators.
        QCOMPARE(line->text(), ShownFolder(app.dir.path()));
        QCOMPARE(line->toolTip(), QDir::toNativeSeparators(app.dir.path()));
    }

    void aLongFolderIsElidedInTheMiddle()
    {
        MenuWindow menu;
        // 6 + 60 * 5 + 4 = 310 characters, far more than the line has room for, with a start and
        // an end that can be told from the middle.
        const QString deep = u"/start"_s + u"/deep"_s.repeated(60) + u"/end"_s;
        menu.ShowFolder(deep);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto* line = Child<ElidedLabel>(&menu, MenuControls::Folder);
        // ShownText is what is drawn after the cut; text() further down must still give the whole
        // path.
        const QString shown = line->ShownText();
        QVERIFY2(shown.startsWith(u"/start"_s) && shown.endsWith(u"/end"_s), qPrintable(shown));
        // The single ellipsis character, not three full stops.
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width());
        QCOMPARE(line->text(), deep);
        QCOMPARE(line->toolTip(), deep);
        // One line: no taller than the font needs.
        QVERIFY(line->height() < 2 * line->fontMetrics().lineSpacing());
    }

    // Change Folder is a new start there: the new folder's author file is
    // read, the program begins afresh, the menu names the folder and it is
    // remembered.
    void changeFolderStartsAfreshInTheChosenFolder()
    {
        AppFixture app;
        QVERIFY(app.Start());
        // No author file is written here before the start, and the state is 1; it must be 2 once
        // the other folder's file has been read.
        QCOMPARE(app.session.AuthorState, qint16(1));
        QTemporaryDir other;
        {
            // The inner block closes the file, so its bytes are on the disk before the program
            // reads them.
            QFile file(QDir(other.path()).filePath(u"author.qmb"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(NvLine("LINK", "   42") + NvLine("FIRSTNAME", Pad("Ann", 20)));
        }
        // Leftovers of the old folder, chosen to differ from the 0 and the blank name expected
        // later; without them a program that was never reset would pass.
        app.session.ProgramState = 2;
        app.session.Program.PROGRAM = u"OLDPROG "_s;
        QString startedAt;
        // Stands in for the folder dialog: it notes the folder the dialog would open at and
        // returns the one chosen.
        app.controller->SetFolderChooser([&](QWidget*, const QString& current) {
            startedAt = current;
            return other.path();
        });
        QStringList remembered;
        // Every call is added to the list, so the comparison below also fails if the folder is
        // remembered twice.
        app.controller->SetFolderMemory([&](const QString& f) { remembered << f; });
        Click(app.controller->Menu(), MenuControls::ChangeFolder);

        QCOMPARE(startedAt, app.dir.path());
        QCOMPARE(app.session.directory, other.path());
        QCOMPARE(app.session.AuthorState, qint16(2));
        QCOMPARE(app.session.ProgramState, qint16(0));
        QCOMPARE(app.session.Program.PROGRAM.trimmed(), QString());
        // The exact count also shows a list that was left empty or filled a second time on top of
        // the first.
        QCOMPARE(Child<QComboBox>(app.controller->Program(), Facts(ProgramField::CLASS1).control)
                     ->count(),
                 87);
        QCOMPARE(Child<QLineEdit>(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control)
                     ->text(),
                 u"Ann"_s);
        QCOMPARE(Child<QLabel>(app.controller->Menu(), MenuControls::Folder)->text(),
                 ShownFolder(other.path()));
        QCOMPARE(remembered, QStringList{other.path()});
        QVERIFY(app.messenger.messages.isEmpty());
        QVERIFY(app.messenger.questions.isEmpty()); // nothing typed was at stake

        // The gate now opens, and the program list is the new folder's.
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        QCOMPARE(app.VisibleWindows(), QStringList{ProgramControls::Window});
        QCOMPARE(Child<QLineEdit>(app.controller->Program(), ProgramControls::AuthNumber)
                     ->text()
                     .trimmed(),
                 u"42"_s);
    }

    // The move starts the screens afresh: what a screen holds that was not
    // saved is asked about first, and No keeps it and the folder.
    void changeFolderAsksBeforeItDropsChanges()
    {
        AppFixture app;
        QVERIFY(app.Start());
        // A hidden screen holding a change, as no button leaves one today.
        Child<QLineEdit>(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control)
            ->setText(u"Typed"_s);
        QTemporaryDir other;
        // Counts how often the chooser opens, which shows that the question comes before it and
        // not after.
        int asked = 0;
        app.controller->SetFolderChooser([&](QWidget*, const QString&) {
            ++asked;
            return other.path();
        });
        Click(app.controller->Menu(), MenuControls::ChangeFolder);
        // No answer is lined up for this first try, and the question ends as No: the chooser stays
        // shut, and the folder and the typed name are kept.
        QCOMPARE(app.messenger.questions,
                 QStringList{u"Discard the changes made on this screen? "_s});
        QCOMPARE(app.messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        QCOMPARE(asked, 0);
        QCOMPARE(app.session.directory, app.dir.path());
        QCOMPARE(Child<QLineEdit>(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control)
                     ->text(),
                 u"Typed"_s);

        // One Yes for the next question. The chooser then opens once, and the name is empty
        // afterwards because the new folder has no author file.
        app.messenger.answers = {true};
        Click(app.controller->Menu(), MenuControls::ChangeFolder);
        QCOMPARE(asked, 1);
        QCOMPARE(app.session.directory, other.path());
        QCOMPARE(Child<QLineEdit>(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control)
                     ->text(),
                 QString());
    }

    void cancellingTheChooserChangesNothing()
    {
        AppFixture app;
        QVERIFY(app.Start());
        // An empty string is how a chooser says that it was cancelled.
        app.controller->SetFolderChooser([](QWidget*, const QString&) { return QString(); });
        bool remembered = false;
        app.controller->SetFolderMemory([&](const QString&) { remembered = true; });
        Click(app.controller->Menu(), MenuControls::ChangeFolder);
        QCOMPARE(app.session.directory, app.dir.path());
        QVERIFY(!remembered);
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
    }

    // Each screen opens centred where the one it replaces stood; the menu
    // comes back where it stood itself.
    void screensOpenWhereTheLastOneStood()
    {
        AppFixture app;
        // The author needs a number for the Program screen to open, and two of the steps below go
        // there.
        app.WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app.Start());
        QWidget* menu = app.controller->Menu();
        QWidget* author = app.controller->Author();
        QWidget* program = app.controller->Program();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Moves the menu to a place of the test's own choosing, so that a screen opening at a
        // default position is unlikely to match. The wait follows because a window manager may
        // move it a little later.
        menu->move(menu->screen()->availableGeometry().topLeft() + QPoint(300, 200));
        QTRY_COMPARE(menu->pos(), menu->screen()->availableGeometry().topLeft() + QPoint(300, 200));

        // The steps form a chain: each starts on the screen the one before it opened, so they
        // cannot be reordered freely. The Author screen is left once by discarding and once by
        // updating.
        struct Step
        {
            QWidget* from;
            QWidget* to;
            const char* button;
        } steps[] = {{menu, author, "cmdAuthMaint"},  {author, menu, "cmdDiscardExit"},
                     {menu, program, "cmdProgMaint"}, {program, menu, "cmdDiscardExit"},
                     {menu, author, "cmdAuthMaint"},  {author, menu, "cmdAuthUpdate"}};
        for (const Step& step : steps) {
            // Both places are read before the click, which replaces the one window by the other.
            // On the way back, menuStood is where the hidden menu was last.
            const QPoint centre = step.from->frameGeometry().center();
            const QPoint menuStood = menu->frameGeometry().topLeft();
            Click(step.from, step.button);
            QVERIFY(QTest::qWaitForWindowExposed(step.to));
            if (step.to == menu) {
                // The menu returns to its own corner and is not centred on the screen it replaces.
                // Up to 2 pixels in x and y together are allowed.
                QTRY_VERIFY2(
                    (menu->frameGeometry().topLeft() - menuStood).manhattanLength() <= 2,
                    qPrintable(u"menu at %1,%2, stood at %3,%4"_s.arg(menu->frameGeometry().left())
                                   .arg(menu->frameGeometry().top())
                                   .arg(menuStood.x())
                                   .arg(menuStood.y())));
                continue;
            }
            const QRect room = step.to->screen()->availableGeometry();
            QPoint expected = centre;
            // Kept on the screen when it would stand out of it.
            const QSize size = step.to->frameGeometry().size();
            // The centre must stay half a window away from each edge. In a room from 0 to 1919, a
            // window 800 wide has its centre between 400 and 1519. For one 2000 wide the upper
            // bound would be 919, below the lower bound of 1000, and std::clamp needs them in
            // order; std::max makes both 1000, so the window starts at the left edge.
            expected.setX(std::clamp(
                centre.x(), room.left() + size.width() / 2,
                std::max(room.left() + size.width() / 2, room.right() - size.width() / 2)));
            expected.setY(std::clamp(
                centre.y(), room.top() + size.height() / 2,
                std::max(room.top() + size.height() / 2, room.bottom() - size.height() / 2)));
            QTRY_VERIFY2((step.to->frameGeometry().center() - expected).manhattanLength() <= 2,
                         qPrintable(u"%1 at %2,%3, expected %4,%5"_s.arg(step.to->objectName())
                                        .arg(step.to->frameGeometry().center().x())
                                        .arg(step.to->frameGeometry().center().y())
                                        .arg(expected.x())
                                        .arg(expected.y())));
        }
    }

    void authorBoxesGrowWithTheWindow()
    {
        AppFixture app;
        QVERIFY(app.Start());
        QWidget* author = app.controller->Author();
        author->show();
        QVERIFY(QTest::qWaitForWindowExposed(author));
        const char* boxes[] = {"cfm2AURL", "cfm2ACompany", "cfm2AIEMail", "cfm2AFirstName"};
        // Widths before the change, in the order of boxes, so the same index serves both lists.
        QList<int> before;
        for (const char* b : boxes)
            before << Child(author, b)->width();
        author->resize(author->width() * 2, author->height());
        // The first box is waited for, since the new layout may come after the resize; the others
        // are then checked at once. A box 200 wide must become wider than 300.
        QTRY_VERIFY(Child(author, Facts(AuthorField::URL).control)->width() > before[0] * 3 / 2);
        for (int i = 1; i < 4; ++i)
            QVERIFY2(Child(author, boxes[i])->width() > before[i] * 3 / 2, boxes[i]);
        // Still inside the window.
        QWidget* url = Child(author, Facts(AuthorField::URL).control);
        // The box's right edge in the window's coordinates, which would lie beyond the width if
        // growing had pushed the box out.
        QVERIFY(url->mapTo(author, QPoint(url->width(), 0)).x() <= author->width());
    }

    void menuHeadingIsWholeAtTheSmallestSize()
    {
        MenuWindow menu;
        // A folder too long for its line, so that it competes with the headings for the room.
        menu.ShowFolder(u"/a/folder/with/a/long/name/that/will/not/fit/on/the/line/at/all"_s);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.resize(menu.minimumSizeHint());
        // A window cannot be made smaller than its minimum size, so the larger of hint and minimum
        // is expected, taken separately for width and height.
        QTRY_COMPARE(menu.size(), menu.minimumSizeHint().expandedTo(menu.minimumSize()));
        for (const char* name : {"Label1", "Label2"}) {
            auto* heading = Child<QLabel>(&menu, name);
            // A label narrower or lower than its size hint would cut its text.
            QVERIFY2(heading->width() >= heading->sizeHint().width() &&
                         heading->height() >= heading->sizeHint().height(),
                     name);
        }
    }

    void classListsOpenTwentyRowsHigh()
    {
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app.Start());
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        QWidget* program = app.controller->Program();
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(0);
        QVERIFY(QTest::qWaitForWindowExposed(program));
        auto* list = Child<QComboBox>(program, Facts(ProgramField::CLASS1).control);
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        const int row = view->sizeHintForRow(0);
        // Guards the division below, as sizeHintForRow gives -1 when there is no such row.
        QVERIFY(row > 0);
        const int rows = view->viewport()->height() / row;
        // The division drops the remainder, so a list a few pixels short of twenty rows counts as
        // 19: with rows of 18 pixels, 360 gives 20 and 355 gives 19.
        QVERIFY2(rows >= 19 && rows <= 20, qPrintable(QString::number(rows)));
        list->hidePopup();
    }

    // The author's number and name can be selected and copied, not changed.
    void authorOnTheProgramScreenIsReadOnly()
    {
        AppFixture app;
        app.WriteFile(u"author.qmb"_s,
                      NvLine("LINK", "   42") + NvLine("FIRSTNAME", Pad("Ann", 20)));
        QVERIFY(app.Start());
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        QWidget* program = app.controller->Program();
        // The box can take the focus for the keys below only in an active window.
        program->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program));
        for (const char* name : {"cfm3AuthNumber", "cfm3AuthName"}) {
            auto* box = Child<QLineEdit>(program, name);
            const QString before = box->text();
            // The box must be enabled although it looks unavailable, because a disabled one would
            // let nobody select its text.
            QVERIFY(box->isEnabled());
            box->setFocus(Qt::OtherFocusReason);
            // Ctrl+A selects the whole text. In a box that could be changed, the x typed next
            // would replace all of it, so one comparison after both keys is enough.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(box->selectedText(), before);
            QTest::keyClicks(box, u"x"_s);
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), before);
            // Drawn in the colours of an unavailable box.
            QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text),
                     box->palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
};

// The tests need a QApplication for their windows, and this main function makes it.
QTEST_MAIN(TestFolderLine)
#include "test_folderline.moc"
