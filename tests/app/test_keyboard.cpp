/*
 * Sends key presses to the application's windows and checks where the focus goes: the button the
 * menu starts on, the ring that Tab and Shift+Tab make, and that Return or Enter in a single-line
 * box clicks nothing. Each test run builds its own AppFixture, writes author.qmb before Start if
 * it needs one, and opens the other screens by clicking the menu's buttons. Controls are compared
 * by object name: FocusName reads it from the focus, Walk collects the names, and CheckTabOrder
 * compares them with a written list. A window has to be active before keys are sent, as they go to
 * the application's focus widget.
 */
#include "app/menucontrols.h"
#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Makes a list out of braces, so that lists can be joined with + in one expression; a bare braced
// list cannot stand beside an operator.
QStringList Names(std::initializer_list<QString> names)
{
    return QStringList(names);
}

// The name a person would give the control that has the focus: the control
// itself, or the named control it is part of (the line edit inside an
// editable drop-down).
QString FocusName()
{
    // Climbs from the focused widget through its parents and stops at the nearest name. With no
    // focus widget the loop does not run at all.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w->objectName();
    }
    // A lost focus gives a readable text, so a comparison fails with "(none)" as the actual name.
    return u"(none)"_s;
}

// Presses the key (Tab or Shift+Tab) from the first control until the focus
// comes back to it, and gives the names of the controls passed through, the
// first included.
QStringList Walk(QWidget* first, Qt::Key key)
{
    first->setFocus(Qt::OtherFocusReason);
    // Records where the focus really landed, not the control asked for. If the first control
    // refuses the focus, the list starts with another name and the comparison shows it.
    QStringList seen{FocusName()};
    // The limit ends a walk that never returns to its start: it then gives 101 names, which fail
    // the comparison instead of hanging the test.
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        // The first name is not added a second time, so a ring of A, B, C gives exactly three
        // names. Names must be unique within a ring, or the walk would stop early.
        if (FocusName() == seen.constFirst())
            break;
        seen << FocusName();
    }
    return seen;
}

// Checks that Tab from the first control passes through the expected names
// in order and back to the first, and that Shift+Tab goes the same way back.
void CheckTabOrder(QWidget* first, const QStringList& expected)
{
    // A failed QCOMPARE returns from this helper only, so a caller with more steps must ask
    // currentTestFailed itself.
    QCOMPARE(Walk(first, Qt::Key_Tab), expected);
    // The way back also starts at the first control, so only the rest is reversed: A, B, C, D
    // becomes B, C, D, then D, C, B, then A, D, C, B.
    QStringList back = expected.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(expected.constFirst());
    QCOMPARE(Walk(first, Qt::Key_Backtab), back);
}

// The Return and Enter test calls this again to compare with the file on disk, so it must give the
// same bytes at each call.
QByteArray AuthorFile()
{
    return NvLine("LINK", "   42") + NvLine("FIRSTNAME", Pad("Ann", 20));
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and its test then runs once for each row, reading the columns by name with QFETCH.
class TestKeyboard : public QObject
{
    Q_OBJECT

    static bool Shown(QWidget* window)
    {
        // Activation is a request to the window system and may take effect later, so the result
        // comes from the wait, which gives false if the window is not active in time.
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

private Q_SLOTS:
    // The menu opens on the step a user takes next.
    void theMenuStartsOnTheNextStep_data()
    {
        QTest::addColumn<bool>("authorFile");
        QTest::addColumn<QString>("focus");
        // The rows differ in whether author.qmb exists before Start: without it the focus is
        // expected on AuthMaint, with it on ProgMaint.
        QTest::newRow("a new author") << false << MenuControls::AuthMaint;
        QTest::newRow("an author file") << true << MenuControls::ProgMaint;
    }

    void theMenuStartsOnTheNextStep()
    {
        QFETCH(bool, authorFile);
        QFETCH(QString, focus);
        AppFixture app;
        if (authorFile)
            app.WriteFile(u"author.qmb"_s, AuthorFile());
        QVERIFY(app.Start());
        QVERIFY(Shown(app.controller->Menu()));
        // The focus may settle a little after the window becomes active, so this comparison is
        // repeated until it holds or times out.
        QTRY_COMPARE(FocusName(), focus);
    }

    void tabFollowsTheMenuAndTheAuthorScreen()
    {
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        QVERIFY(app.Start());
        QWidget* menu = app.controller->Menu();
        QVERIFY(Shown(menu));
        // The list is the complete ring. A control that is added, removed, disabled or moved in
        // the tab order changes what Walk returns, and this list must change with it.
        CheckTabOrder(
            Child(menu, MenuControls::AuthMaint),
            Names({MenuControls::AuthMaint, MenuControls::ProgMaint, MenuControls::AllPrograms,
                   MenuControls::Exit, MenuControls::Dictionary, MenuControls::Help,
                   MenuControls::About, MenuControls::ChangeFolder}));
        // Without this stop the test would go on to the author screen after a failed menu check.
        if (QTest::currentTestFailed())
            return;

        QTest::mouseClick(Child<QPushButton>(menu, MenuControls::AuthMaint), Qt::LeftButton);
        QWidget* author = app.controller->Author();
        QVERIFY(Shown(author));
        // Facts gives the object name of a field's control, so what is written out here is the
        // order. The ring ends with the four buttons and then returns to Number.
        CheckTabOrder(Child(author, AuthorControls::Number),
                      Names({AuthorControls::Number,
                             Facts(AuthorField::UPDATEDATE).control,
                             Facts(AuthorField::UPDATEREASON).control,
                             Facts(AuthorField::FIRSTNAME).control,
                             Facts(AuthorField::LASTNAME).control,
                             Facts(AuthorField::COMPANY).control,
                             Facts(AuthorField::ADDRESS1).control,
                             Facts(AuthorField::ADDRESS2).control,
                             Facts(AuthorField::CITY).control,
                             Facts(AuthorField::STATE).control,
                             Facts(AuthorField::ZIP).control,
                             Facts(AuthorField::COUNTRY).control,
                             Facts(AuthorField::COUNTRYCODE).control,
                             Facts(AuthorField::TELEPHONE).control,
                             Facts(AuthorField::FAX).control,
                             Facts(AuthorField::BBS).control,
                             Facts(AuthorField::CIS).control,
                             Facts(AuthorField::EMAIL).control,
                             Facts(AuthorField::URL).control,
                             Facts(AuthorField::ASP).control,
                             Facts(AuthorField::STAR).control,
                             Facts(AuthorField::ESC).control,
                             Facts(AuthorField::ORG4).control,
                             Facts(AuthorField::ORG5).control,
                             Facts(AuthorField::BESTAPPROVE).control,
                             Facts(AuthorField::APROVDATE).control,
                             Facts(AuthorField::APROVCOMT).control,
                             SharedNames::Discard,
                             SharedNames::DiscardExit,
                             AuthorControls::Update,
                             SharedNames::Check}));
    }

    void tabFollowsTheProgramScreenTabByTab_data()
    {
        QTest::addColumn<int>("tab");
        // Holds the names that belong to one tab page; the test puts the controls shared by the
        // tabs before and after them.
        QTest::addColumn<QStringList>("page");
        QTest::newRow("General")
            << 0
            << Names({Facts(ProgramField::SHORTDESC).control, Facts(ProgramField::MEDDESC).control,
                      Facts(ProgramField::VERSION).control, Facts(ProgramField::ORIGDATE).control,
                      Facts(ProgramField::CURDATE).control, Facts(ProgramField::TEXTENV).control,
                      Facts(ProgramField::ENVDOS).control, Facts(ProgramField::ENVWIN).control,
                      Facts(ProgramField::ENVWIN95).control, Facts(ProgramField::ENVOS2).control,
                      Facts(ProgramField::ENVOTHER).control, Facts(ProgramField::MEMSIZE).control,
                      ProgramControls::HDReq, Facts(ProgramField::HDSIZE).control,
                      Facts(ProgramField::CLASS1).control, Facts(ProgramField::CLASS2).control,
                      Facts(ProgramField::CLASS3).control, Facts(ProgramField::CLASS4).control});
        QStringList zips;
        // Goes through the boxes row by row: cfm3PZip1, cfm3PVend1, cfm3PSize1, then cfm3PZip2 and
        // so on. Six rows of three and the two screen fields make 20 names.
        for (int i = 1; i <= 6; ++i)
            zips << u"cfm3PZip%1"_s.arg(i) << u"cfm3PVend%1"_s.arg(i) << u"cfm3PSize%1"_s.arg(i);
        zips << Facts(ProgramField::SCREEN).control << Facts(ProgramField::SSIZE).control;
        QTest::newRow("Zips/Screen") << 1 << zips;
        const char* text[][2] = {
            {"cfm3PFileidDiz", "cmdFIDFmt"}, {"cfm3PLongDesc", "cmdLDFmt"},
            {"cfm3PKeywords", "cmdKWFmt"},   {"cfm3PRegistration", "cmdRegFmt"},
            {"cfm3PInstall", "cmdInsFmt"},   {"cfm3PVInst", "cmdVIFmt"},
            {"cfm3PPermiss", "cmdPerFmt"}};
        // Tabs 0 and 1 have their rows above, so entry i belongs to tab i + 2: cfm3PFileidDiz is
        // on tab 2 and cfm3PPermiss on tab 8. The first entry alone has a third control, SaveDiz.
        for (int i = 0; i < 7; ++i)
            QTest::newRow(text[i][0])
                << i + 2
                << Names({text[i][0], text[i][1]}) +
                       (i == 0 ? Names({ProgramControls::SaveDiz}) : QStringList());
    }

    void tabFollowsTheProgramScreenTabByTab()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, page);
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        QVERIFY(app.Start());
        QTest::mouseClick(Child<QPushButton>(app.controller->Menu(), MenuControls::ProgMaint),
                          Qt::LeftButton);
        QWidget* program = app.controller->Program();
        QVERIFY(Shown(program));
        // Has to come before the walk, since Tab passes through the controls of the page in front
        // and skips those of hidden pages. The tab bar is a stop too, under the name Qt itself
        // gives it, qt_tabwidget_tabbar.
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(tab);

        // The author's number and name only show values: Tab passes them by.
        const QStringList expected =
            Names({ProgramControls::Prog, ProgramControls::RevAdd, ProgramControls::RevDate,
                   ProgramControls::RevReason, ProgramControls::PadDetails,
                   ProgramControls::ImportPad, "qt_tabwidget_tabbar"}) +
            page +
            Names({ProgramControls::GetProgram, SharedNames::DiscardExit, SharedNames::Discard,
                   SharedNames::Check, ProgramControls::Export, ProgramControls::Update});
        CheckTabOrder(Child(program, ProgramControls::Prog), expected);
    }

    // Return or Enter in a single-line box is no click on any button: no
    // message or question, no other screen, no file written, and the box
    // keeps what was typed.
    void enterInALineEditPressesNoButton_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        for (const QString& box : {AuthorControls::Number, Facts(AuthorField::URL).control,
                                   Facts(AuthorField::APROVCOMT).control}) {
            // Key_Return is the main key and Key_Enter the one on the keypad. They are different
            // key codes, so each box gets a row for both.
            QTest::addRow("%s Return", qPrintable(box))
                << AuthorControls::Window << box << int(Qt::Key_Return);
            QTest::addRow("%s Enter", qPrintable(box))
                << AuthorControls::Window << box << int(Qt::Key_Enter);
        }
        // Return in the program drop-down is Get Program (tested on its own).
        for (const QString& box :
             {ProgramControls::RevReason, Facts(ProgramField::SHORTDESC).control,
              Facts(ProgramField::ZIP1).control}) {
            QTest::addRow("%s Return", qPrintable(box))
                << ProgramControls::Window << box << int(Qt::Key_Return);
            QTest::addRow("%s Enter", qPrintable(box))
                << ProgramControls::Window << box << int(Qt::Key_Enter);
        }
    }

    void enterInALineEditPressesNoButton()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(int, key);
        AppFixture app;
        app.WriteFile(u"author.qmb"_s, AuthorFile());
        QVERIFY(app.Start());
        QWidget* window = app.controller->Author();
        const QString& open =
            screen == AuthorControls::Window ? MenuControls::AuthMaint : MenuControls::ProgMaint;
        QTest::mouseClick(Child<QPushButton>(app.controller->Menu(), open), Qt::LeftButton);
        if (screen == ProgramControls::Window) {
            window = app.controller->Program();
            // A name typed, so that Update would ask or write at once.
            Child<QComboBox>(window, ProgramControls::Prog)->setEditText(u"newprog"_s);
        }
        QVERIFY(Shown(window));

        // The spies are attached after the screen was opened, so they count clicks from here on.
        // QSignalSpy cannot be copied, hence the pointers.
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        // With no buttons found, the loop over the spies below would pass without checking
        // anything.
        QVERIFY(clicks.size() >= 3);
        const QStringList filesBefore = QDir(app.dir.path()).entryList(QDir::Files);

        QWidget* target = window->findChild<QWidget*>(box);
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
        QLineEdit* edit = qobject_cast<QLineEdit*>(target);
        // A drop-down is typed into through its inner line edit. One that is not editable has
        // none, and the check below then fails.
        if (auto* combo = qobject_cast<QComboBox*>(target))
            edit = combo->lineEdit();
        QVERIFY(edit);
        // Emptied first, so that the text at the end must be exactly "12" whatever the box held
        // before.
        edit->clear();
        QTest::keyClicks(edit, u"12"_s);
        QTest::keyClick(edit, Qt::Key(key));

        for (const auto& spy : clicks)
            QCOMPARE(spy->count(), 0);
        QVERIFY(app.messenger.messages.isEmpty());
        QVERIFY(app.messenger.questions.isEmpty());
        // The list must hold this one screen, so the menu has to be hidden while it is open.
        QCOMPARE(app.VisibleWindows(), QStringList{screen});
        QCOMPARE(QDir(app.dir.path()).entryList(QDir::Files), filesBefore);
        // The list of names stays the same when an existing file is rewritten, so the content is
        // compared as well.
        QCOMPARE(app.ReadFile(u"author.qmb"_s), AuthorFile());
        QCOMPARE(edit->text(), u"12"_s);
        QCOMPARE(FocusName(), box);
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
