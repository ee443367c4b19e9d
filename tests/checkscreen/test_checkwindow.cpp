/*
 * Drives the check window through the application's own screens with simulated clicks and keys.
 * The init slot starts the application on sample files and loads ADDRBOOK into the program screen;
 * OpenProgramReport then clicks Check and hands the window to the test. Tags and Rows read a
 * report from two sides, its issues and its visible list. The report may follow an edit with a
 * delay, so tests wait with the QTRY macros before they go on.
 */
#include "app/menucontrols.h"
#include "appfixture.h"
#include "checkscreen/checkwindow.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "samplefiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

QStringList Tags(const CheckWindow* report)
{
    QStringList tags;
    for (const CheckIssue& issue : report->Issues())
        tags.append(issue.tag);
    return tags;
}

// The rows of the list as the user reads them: severity, field, problem.
QStringList Rows(const CheckWindow* report)
{
    auto* list = report->findChild<QTreeWidget*>("checkIssues");
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.append(item->text(0) + " | " + item->text(1) + " | " + item->text(2));
    }
    return rows;
}

// Takes the field name used in files and searches by the words the screen shows for it. Gives the
// first match, or null when there is no such row, which lets tests wait for a row to appear.
QTreeWidgetItem* RowOf(const CheckWindow* report, const QString& field)
{
    auto* list = report->findChild<QTreeWidget*>("checkIssues");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == ScreenWordsFor(field))
            return list->topLevelItem(i);
    return nullptr;
}

void DoubleClick(const CheckWindow* report, QTreeWidgetItem* item)
{
    auto* list = report->findChild<QTreeWidget*>("checkIssues");
    // visualItemRect is in viewport coordinates, so the clicks go to the viewport and not to the
    // list.
    const QPoint at = list->visualItemRect(item).center();
    // The view acts on a double click when the row was the one last pressed, so a plain click goes
    // first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestCheckWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;
    // Points into the running application and is fetched anew by init; it must not be used after
    // cleanup.
    ProgramWindow* program_ = nullptr;

    CheckWindow* OpenProgramReport()
    {
        QTest::mouseClick(program_->findChild<QPushButton*>(SharedNames::Check), Qt::LeftButton);
        return app_->controller->ProgramCheck();
    }

private Q_SLOTS:
    // Runs before each test. The order matters: the files are there before Start, and the menu
    // click opens the program screen before its pointer is fetched.
    void init()
    {
        app_ = std::make_unique<AppFixture>();
        app_->WriteFile("author.qmb", SampleAuthorFile());
        app_->WriteFile("ADDRBOOK.qmb", SampleProgramFile());
        QVERIFY(app_->Start());
        QTest::mouseClick(
            app_->controller->Menu()->findChild<QPushButton*>(MenuControls::ProgMaint),
            Qt::LeftButton);
        program_ = app_->controller->Program();
        program_->findChild<QComboBox*>(ProgramControls::Prog)->setEditText("ADDRBOOK");
        QTest::mouseClick(program_->findChild<QPushButton*>(ProgramControls::GetProgram),
                          Qt::LeftButton);
        // An untouched session holds 0; a failure here keeps the test from running on a screen
        // with no program loaded.
        QCOMPARE(app_->session.ProgramState, 2);
    }

    void cleanup() { app_.reset(); }

    void listsTheScreensProblemsBesideIt()
    {
        CheckWindow* report = OpenProgramReport();
        QVERIFY(report);
        QTRY_VERIFY(report->isVisible());
        QVERIFY(!report->isModal());
        QVERIFY(program_->isVisible());
        QVERIFY(program_->isEnabled());
        // A loaded program stands at a new Update revision without a date.
        QCOMPARE(Rows(report),
                 QStringList(
                     {"Warning | Revision Date | Revision Date is empty for a revision of type U "
                      "(Update)"}));
        QVERIFY(!report->findChild<QTreeWidget*>("checkIssues")->topLevelItem(0)->icon(0).isNull());
        QCOMPARE(report->findChild<QLabel*>("checkSummary")->text(), "0 errors, 1 warning, 0 info");
        // Nothing was clicked in the list, so the first row's explanation shows from the start.
        QCOMPARE(report->findChild<QLabel*>("checkExplanation")->text(),
                 report->Issues()[0].explanation);
    }

    void followsTheUsersEdits()
    {
        CheckWindow* report = OpenProgramReport();
        auto* version = program_->findChild<QLineEdit*>(Facts(ProgramField::VERSION).control);
        version->selectAll();
        QTest::keyClick(version, Qt::Key_Delete);
        QTRY_VERIFY(Tags(report).contains("version-missing"));
        // By now both the revision date and the version are missing, and both must be filled
        // before the list can be empty.
        QTest::keyClicks(program_->findChild<QLineEdit*>(ProgramControls::RevDate), "9/2/1996");
        QTest::keyClicks(version, "3");
        QTRY_COMPARE(Rows(report), QStringList());
        QCOMPARE(report->findChild<QLabel*>("checkSummary")->text(), "No problems found.");

        // Text that needs more lines than File_id.Diz holds.
        auto* fiddiz = program_->findChild<QPlainTextEdit*>(Facts(ProgramField::FIDDIZ).control);
        // Eleven line breaks make 11 lines, so the empty rest after the last one is not counted.
        // The first line names the program, which keeps the first-line rule silent.
        fiddiz->setPlainText(QString("ADDRBOOK\n").repeated(11));
        QTRY_COMPARE(Rows(report),
                     QStringList({"Error | File_id.Diz tab | File_id.Diz needs 11 lines, 10 fit"}));
    }

    void doubleClickGoesToTheBox()
    {
        auto* tabs = program_->findChild<QTabWidget*>(ProgramControls::Tabs);
        // Starting on tab 0 makes the later index 1 proof that the double click changed the tab.
        tabs->setCurrentIndex(0);
        program_->findChild<QLineEdit*>(Facts(ProgramField::ZIP2).control)
            ->clear(); // SIZE2 stays 412.5
        CheckWindow* report = OpenProgramReport();
        QTRY_VERIFY(RowOf(report, "SIZE2"));
        DoubleClick(report, RowOf(report, "SIZE2"));
        QCOMPARE(tabs->currentIndex(), 1);
        // focusWidget gives the box that holds the focus within this window, even if the window is
        // not the active one.
        QCOMPARE(program_->focusWidget(),
                 program_->findChild<QWidget*>(Facts(ProgramField::SIZE2).control));

        // Enter on a row does the same.
        tabs->setCurrentIndex(0);
        program_->findChild<QPlainTextEdit*>(Facts(ProgramField::FIDDIZ).control)
            ->setPlainText(QString("x\n").repeated(11));
        QTRY_VERIFY(RowOf(report, "FIDDIZ"));
        auto* list = report->findChild<QTreeWidget*>("checkIssues");
        // The row is made current without a click, so the jump comes from the Enter key alone.
        list->setCurrentItem(RowOf(report, "FIDDIZ"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(program_->focusWidget(),
                 program_->findChild<QWidget*>(Facts(ProgramField::FIDDIZ).control));
    }

    // Through Get Program the report stays and shows the program that was
    // got. Escape closes it.
    void staysThroughGetProgram()
    {
        CheckWindow* report = OpenProgramReport();
        program_->findChild<QLineEdit*>(Facts(ProgramField::SHORTDESC).control)->clear();
        QTRY_VERIFY(Tags(report).contains("short-description-missing"));
        // The answer must be set before the click, because Get Program asks about the unsaved
        // change while the click is handled.
        app_->messenger.answers = {true}; // the change is given up
        QTest::mouseClick(program_->findChild<QPushButton*>(ProgramControls::GetProgram),
                          Qt::LeftButton);
        QTRY_VERIFY(!Tags(report).contains("short-description-missing"));
        QVERIFY(report->isVisible());
        // The key goes to the list inside the report and must still close the window.
        QTest::keyClick(report->findChild<QTreeWidget*>("checkIssues"), Qt::Key_Escape);
        QVERIFY(!report->isVisible());
        QVERIFY(program_->isVisible());
    }

    // Update writes the file whatever the report says, and the report goes
    // with its screen.
    void neverHoldsUpdate()
    {
        CheckWindow* report = OpenProgramReport();
        program_->findChild<QLineEdit*>(Facts(ProgramField::SHORTDESC).control)->clear();
        QTRY_VERIFY(Tags(report).contains("short-description-missing"));
        QTest::mouseClick(program_->findChild<QPushButton*>(ProgramControls::Update),
                          Qt::LeftButton);
        QVERIFY(!program_->isVisible());
        QTRY_VERIFY(!report->isVisible());
        // The emptied box is written as 20 blanks, the full width of the field.
        QVERIFY(app_->ReadFile("ADDRBOOK.qmb").contains(NvLine("SHORTDESC", Pad("", 20))));
    }

    void authorScreenHasItsOwnReport()
    {
        QTest::mouseClick(program_->findChild<QPushButton*>(SharedNames::DiscardExit),
                          Qt::LeftButton);
        QTest::mouseClick(
            app_->controller->Menu()->findChild<QPushButton*>(MenuControls::AuthMaint),
            Qt::LeftButton);
        AuthorWindow* author = app_->controller->Author();
        // Without an @ the text is no address; the sample author has no other issue, so one row is
        // expected.
        author->findChild<QLineEdit*>(Facts(AuthorField::EMAIL).control)->setText("ann at lee");
        QTest::mouseClick(author->findChild<QPushButton*>(SharedNames::Check), Qt::LeftButton);
        CheckWindow* report = app_->controller->AuthorCheck();
        QVERIFY(report && report->isVisible());
        QCOMPARE(
            Rows(report),
            QStringList(
                {"Warning | Internet EMail | Internet EMail \"ann at lee\" is not an address"}));
        DoubleClick(report, RowOf(report, "EMAIL"));
        QCOMPARE(author->focusWidget(),
                 author->findChild<QWidget*>(Facts(AuthorField::EMAIL).control));
    }
};

// These tests create widgets and so need a main with a QApplication.
QTEST_MAIN(TestCheckWindow)
#include "test_checkwindow.moc"
