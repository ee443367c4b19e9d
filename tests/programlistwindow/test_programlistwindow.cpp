/*
 * Drives the running program through its Programs window, with a new folder of program files and a
 * new controller for each test. init() makes the folder, points the session at it and starts the
 * controller; tests then use OpenList(), which clicks the menu button and waits for the rows, and
 * Enter(), which opens a row by file name. List() and Program() ask the controller again at each
 * call, since the list does not exist until it is first opened. Results are read from the widgets,
 * from the session and from the fixture's messenger, which records messages and questions and
 * gives the prepared answers.
 */
#include "app/appcontroller.h"
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "cli/checkcommand.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "programlist/programcolumns.h"
#include "programlist/programlisting.h"
#include "programlist/programlistmodel.h"
#include "programlistwindow/programlistwindow.h"
#include "programscreen/programwindow.h"

#include "appfixture.h"
#include "child.h"
#include "columnof.h"
#include "programfolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {} // namespace

// The Programs window in the running program: opened from the menu and with
// Ctrl+L, a row opened on the program screen by Enter (asking first when
// that screen holds changes), Update's row brought up to date, and Check and
// Export on the selected rows.
class TestProgramListWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<AppFixture> app_;

    // Null until the list has been opened once, so it has to be checked before Table(), which goes
    // through it.
    ProgramListWindow* List() const { return app_->controller->ProgramList(); }
    ProgramWindow* Program() const { return app_->controller->Program(); }
    QTableView* Table() const { return List()->Table(); }

    // The table's row of the file, as the view shows it.
    int RowOf(const QString& fileName) const
    {
        // Found by file name and not by position, because sorting and filtering move the rows. The
        // comparison minds case: the file is "bad.qmb" although its Program column shows "BAD".
        for (int r = 0; r < Table()->model()->rowCount(); ++r) {
            if (Table()->model()->index(r, 0).data(ProgramListModel::FileNameRole) == fileName)
                return r;
        }
        // Also the answer for a file that the Find box hides, since the view's model then holds
        // only the rows shown.
        return -1;
    }
    QString Cell(const QString& fileName, ProgramColumn column) const
    {
        return Table()->model()->index(RowOf(fileName), ColumnOf(column)).data().toString();
    }

    // The list opened from the menu, all its rows read.
    void OpenList()
    {
        QTest::mouseClick(app_->controller->Menu()->AllProgramsButton(), Qt::LeftButton);
        QVERIFY(List());
        QTRY_VERIFY(List()->isVisible());
        // The rows come in after the window is up, so their number is waited for. The folder's
        // author.qmb is not counted among the four.
        QTRY_COMPARE(Table()->model()->rowCount(), 4);
    }

    // Enter on the row of the file.
    void Enter(const QString& fileName)
    {
        Table()->setFocus();
        // Return acts on the current row, so that row is set before the key is sent; this also
        // moves the selection to it.
        Table()->setCurrentIndex(Table()->model()->index(RowOf(fileName), 0));
        QTest::keyClick(Table(), Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<ProgramFolder>();
        app_ = std::make_unique<AppFixture>();
        // Has to be set before Start(), so that the controller works on this test's folder from
        // the beginning.
        app_->session.directory = folder_->dir.path();
        QVERIFY(app_->Start());
    }
    void cleanup()
    {
        // The reverse of init(): the controller goes before the folder whose files it works on.
        app_.reset();
        folder_.reset();
    }

    void enterOpensTheRowOnTheProgramScreenAndMarksIt()
    {
        OpenList();
        Enter(u"bad.qmb"_s);
        QTRY_VERIFY(Program()->isVisible());
        QVERIFY(!app_->controller->Menu()->isVisible());
        QCOMPARE(app_->session.ProgramState, qint16(2));
        QCOMPARE(app_->session.programFileRead, u"bad.qmb"_s);
        // The version comes out of the file, so this shows that the fields were filled and not
        // only that the screen came up.
        QCOMPARE(Child<QLineEdit>(Program(), Facts(ProgramField::VERSION).control)->text(),
                 u"0.9b"_s);
        QCOMPARE(List()->Listing()->Model()->Current(), u"bad.qmb"_s);
        // Back to the menu: no program on the screen, no row marked.
        QTest::mouseClick(Child<QPushButton>(Program(), SharedNames::DiscardExit), Qt::LeftButton);
        QCOMPARE(List()->Listing()->Model()->Current(), QString());
        QCOMPARE(app_->messenger.messages, QStringList{});
    }

    void ctrlLOnTheProgramScreenShowsTheList()
    {
        QTest::mouseClick(Child<QPushButton>(app_->controller->Menu(), MenuControls::ProgMaint),
                          Qt::LeftButton);
        QVERIFY(Program()->isVisible());
        // Opening the program screen from the menu does not make the list; the key below does.
        QVERIFY(!List());
        Program()->activateWindow();
        // Qt matches a window's shortcut only while that window is active, so the key has to wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(Program()));
        QTest::keyClick(Child<QLineEdit>(Program(), Facts(ProgramField::SHORTDESC).control),
                        Qt::Key_L, Qt::ControlModifier);
        QVERIFY(List());
        QTRY_VERIFY(List()->isVisible());
        QTRY_COMPARE(Table()->model()->rowCount(), 4);
        // Escape puts it away again.
        QTest::keyClick(Table(), Qt::Key_Escape);
        // Escape hides the window but does not delete it: List() is still there to be asked.
        QVERIFY(!List()->isVisible());
    }

    void openingOverChangesAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the changes") << false;
        QTest::newRow("yes opens the row") << true;
    }
    void openingOverChangesAsksFirst()
    {
        QFETCH(bool, answer);
        OpenList();
        Enter(u"ADDRBOOK.qmb"_s);
        QTRY_VERIFY(Program()->isVisible());
        auto* shortDesc = Child<QLineEdit>(Program(), Facts(ProgramField::SHORTDESC).control);
        // setText() does not send textEdited as typing would, yet the screen has to count it as a
        // change.
        shortDesc->setText(u"Typed, not saved"_s);
        // Prepared before the row is opened, because the question is asked and answered inside
        // Enter(): the checks after it do not wait.
        app_->messenger.answers = {answer};
        Enter(u"NOTEPAD.qmb"_s);
        QCOMPARE(app_->messenger.questions, QStringList{kDiscardChangesQuestion});
        QCOMPARE(app_->messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        QCOMPARE(shortDesc->text(), answer ? u"Notes"_s : u"Typed, not saved"_s);
        QCOMPARE(app_->session.programFileRead, answer ? u"NOTEPAD.qmb"_s : u"ADDRBOOK.qmb"_s);
        // The mark follows the file that is really on the screen: after a no it stays on
        // ADDRBOOK.qmb, after a yes it moves to NOTEPAD.qmb.
        QCOMPARE(List()->Listing()->Model()->Current(), app_->session.programFileRead);
        // Without changes nothing is asked.
        app_->messenger.questions.clear();
        // After a no the typed text is still on the screen, so only the yes row can show what
        // happens without changes.
        if (!answer)
            return;
        Enter(u"bad.qmb"_s);
        QCOMPARE(app_->messenger.questions, QStringList{});
        QCOMPARE(app_->session.programFileRead, u"bad.qmb"_s);
    }

    void withoutAnAuthorFileNothingOpens()
    {
        QVERIFY(QFile::remove(folder_->Path(u"author.qmb"_s)));
        // The fixture from init() started while the author file was there, so another is started
        // now that it is gone.
        app_ = std::make_unique<AppFixture>();
        app_->session.directory = folder_->dir.path();
        QVERIFY(app_->Start());
        OpenList();
        Enter(u"ADDRBOOK.qmb"_s);
        QCOMPARE(app_->messenger.messages,
                 QStringList{u"Cannot - must create author file first"_s});
        QVERIFY(!Program()->isVisible());
    }

    void updateOnTheProgramScreenUpdatesItsRow()
    {
        OpenList();
        Enter(u"bad.qmb"_s);
        QTRY_VERIFY(Program()->isVisible());
        Child<QLineEdit>(Program(), Facts(ProgramField::SHORTDESC).control)
            ->setText(u"Label printer"_s);
        QTest::mouseClick(Child<QPushButton>(Program(), ProgramControls::Update), Qt::LeftButton);
        QTRY_VERIFY(app_->controller->Menu()->isVisible());
        // Waited for, because the row may be read again only after the menu is back.
        QTRY_COMPARE(Cell(u"bad.qmb"_s, ProgramColumn::ShortDescription), u"Label printer"_s);
        // Update cut the long File_id.Diz line and filled the short
        // description: no error is left.
        QCOMPARE(Cell(u"bad.qmb"_s, ProgramColumn::Problems), u"1 warning"_s);
        QCOMPARE(Cell(u"bad.qmb"_s, ProgramColumn::Diz), u"Ready"_s);
        // Still four: the changed program took the place of its old row and was not added as a new
        // one.
        QCOMPARE(Table()->model()->rowCount(), 4);
    }

    void theFindBoxFiltersAsYouType()
    {
        OpenList();
        List()->FilterBox()->setFocus();
        QTest::keyClicks(List()->FilterBox(), u"lab"_s);
        // "lab" is in neither "bad.qmb" nor "BAD", so the filter has to look at more than the
        // names.
        QCOMPARE(Table()->model()->rowCount(), 1);
        QCOMPARE(Cell(u"bad.qmb"_s, ProgramColumn::Program), u"BAD"_s);
        QCOMPARE(Child<QLabel>(List(), "lblCount")->text(), u"1 of 4 programs shown"_s);
        List()->FilterBox()->clear();
        QCOMPARE(Table()->model()->rowCount(), 4);
        // A click on a heading sorts by that column.
        Table()->sortByColumn(ColumnOf(ProgramColumn::Problems), Qt::DescendingOrder);
        QCOMPARE(Table()->model()->index(0, 0).data().toString(), u"GONE"_s);
    }

    void checkReportsTheSelectedFilesAsCfmCheckDoes()
    {
        OpenList();
        QVERIFY(!List()->CheckButton()->isEnabled());
        Table()->selectRow(RowOf(u"ADDRBOOK.qmb"_s));
        // selectRow() replaces the selection, so the second row is added through the selection
        // model; the Rows flag widens the one index to its whole row.
        Table()->selectionModel()->select(Table()->model()->index(RowOf(u"bad.qmb"_s), 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(List()->SelectedFiles(), (QStringList{u"ADDRBOOK.qmb"_s, u"bad.qmb"_s}));
        QCOMPARE(Child<QLabel>(List(), "lblCount")->text(), u"4 programs, 2 selected"_s);
        QVERIFY(List()->CheckButton()->isEnabled());
        QTest::mouseClick(List()->CheckButton(), Qt::LeftButton);
        QVERIFY(List()->Report());
        QVERIFY(List()->Report()->window()->isVisible());
        // The same two files in the same order as SelectedFiles() gives them, so that the report
        // and the command's output can be compared character for character.
        const CheckRun run =
            RunCheck({folder_->Path(u"ADDRBOOK.qmb"_s), folder_->Path(u"bad.qmb"_s)});
        QCOMPARE(List()->Report()->toPlainText(), QString::fromUtf8(run.out));
    }

    void exportWritesTheSelectedAndSaysWhatHappened()
    {
        OpenList();
        QTemporaryDir out;
        QStringList titles;
        // Takes the place of the folder dialog, which would wait for a user. It holds references
        // to out and titles, so it must not be called after this test returns.
        List()->SetFolderChooser([&](QWidget*, const QString& title) {
            titles.append(title);
            return out.path();
        });
        Table()->selectAll();
        QMenu* formats = List()->ExportButton()->menu();
        QVERIFY(formats);
        QCOMPARE(formats->actions().size(), 3);
        QCOMPARE(formats->actions().first()->text(), u"FILE_ID.DIZ\u2026"_s);
        formats->actions().first()->trigger();
        QCOMPARE(titles, QStringList{u"Export FILE_ID.DIZ to"_s});
        QVERIFY(QFileInfo::exists(QDir(out.path()).filePath(u"ADDRBOOK/FILE_ID.DIZ"_s)));
        QVERIFY(QFileInfo::exists(QDir(out.path()).filePath(u"NOTEPAD/FILE_ID.DIZ"_s)));
        // One message for the whole export, not one for each program.
        QCOMPARE(app_->messenger.messages.size(), 1);
        // All four rows are selected, but the message counts two as written: ADDRBOOK and NOTEPAD.
        // Only its beginning is compared, so the text after it may vary.
        QVERIFY2(app_->messenger.messages.first().startsWith(
                     u"FILE_ID.DIZ export to %1: 2 of 4 programs written."_s.arg(
                         QDir::toNativeSeparators(out.path()))),
                 qPrintable(app_->messenger.messages.first()));
    }
};

QTEST_MAIN(TestProgramListWindow)
#include "test_programlistwindow.moc"
