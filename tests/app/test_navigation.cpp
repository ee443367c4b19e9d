/*
 * Drives the menu, author and program screens by clicks, typed text and close boxes, and checks
 * which window is up, what was reported and what author.qmb holds. Each test builds its own
 * application, and one that needs an author file writes it before starting, because the file is
 * read at the start. AuthorState links the tests: 1 goes with a program screen that stays shut, 2
 * with one that opens, and a good load or save leads to 2. Messages and questions are recorded and
 * answered from a list set beforehand, so no dialog holds up the run.
 */
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "appfixture.h"
#include "authorscreen/authorwindow.h"
#include "child.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "programscreen/programwindow.h"
#include "widgets/limitedlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

// Builds one line of the author file, such as "LINK","   42" with a CR LF behind it. The value
// goes in as it is, so the caller does the padding.
QByteArray Line(const char* name, const QByteArray& value)
{
    return QByteArray("\"") + name + "\",\"" + value + "\"\r\n";
}

// Fills up with spaces on the right: Ann at width 20 gets 17 of them. The text must not be longer
// than the width, as nothing is cut here.
QByteArray Padded(const QByteArray& text, int width)
{
    return text + QByteArray(width - text.size(), ' ');
}

// The author file of a record whose only values are number 42 and first
// name Ann, as the program writes it.
QByteArray AnnFile()
{
    // The result is compared with the written file byte for byte, so the order of the lines and
    // each width matter as much as the values. It comes to 27 lines: 4 up to FIRSTNAME, 15 padded
    // texts, 6 flags and 2 more.
    QByteArray b;
    // Numbers stand at the right of five characters, unlike the texts, which are padded on the
    // right. The five characters are also why -9999 and 99999 are the limits.
    b += Line("LINK", "   42");
    b += Line("UPDATEDATE", "1/1/1970");
    b += Line("UPDATEREASON", Padded("", 20));
    b += Line("FIRSTNAME", Padded("Ann", 20));
    // Only the first entry spells out std::pair; the loop's element type is deduced from it, and
    // the braces of the others are converted to that type. Taking it away from the first entry
    // would not compile.
    for (auto [name, width] : {std::pair{"LASTNAME", 20},
                               {"COMPANY", 30},
                               {"ADDRESS1", 30},
                               {"ADDRESS2", 30},
                               {"CITY", 20},
                               {"STATE", 2},
                               {"ZIP", 15},
                               {"COUNTRY", 20},
                               {"COUNTRYCODE", 1},
                               {"TELEPHONE", 20},
                               {"FAX", 20},
                               {"BBS", 20},
                               {"CIS", 20},
                               {"EMAIL", 50},
                               {"URL", 80}})
        b += Line(name, Padded("", width));
    for (const char* flag : {"ASP", "STAR", "ESC", "ORG4", "ORG5", "BESTAPPROVE"})
        b += Line(flag, "F");
    b += Line("APROVDATE", "1/1/1970");
    b += Line("APROVCOMT", Padded("", 20));
    return b;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

    static void Click(QWidget* window, const QString& button)
    {
        QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
    }
    static void Type(QWidget* window, const QString& box, const QString& text)
    {
        auto* edit = Child<QLineEdit>(window, box);
        // Typed keys join the text already in the box, so the old value has to go first. Below,
        // toLatin1() turns a character outside Latin-1 into a question mark, so such a text no
        // longer equals itself after the round trip and is inserted instead.
        edit->clear();
        // Key events exist only for Latin-1 text; anything else is pasted.
        if (text == QString::fromLatin1(text.toLatin1()))
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

private Q_SLOTS:
    void startsWithTheMenuAndBuildsTheClassLists()
    {
        AppFixture app;
        QVERIFY(app.Start());
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(app.controller->Menu()->windowTitle(), QStringLiteral("cfm1"));
        QCOMPARE(app.controller->Author()->windowTitle(), QStringLiteral("cfm2"));
        QCOMPARE(app.controller->Program()->windowTitle(), QStringLiteral("cfm3"));
        QCOMPARE(app.session.ClassLevel, qint16(1));
        QCOMPARE(app.session.Classes.ClassCount(), qint16(87));
        // The four lists have to agree with the session's 87 classes, the (None) entry included,
        // so the last index is 86.
        for (const QString& name :
             {Facts(ProgramField::CLASS1).control, Facts(ProgramField::CLASS2).control,
              Facts(ProgramField::CLASS3).control, Facts(ProgramField::CLASS4).control}) {
            auto* list = Child<QComboBox>(app.controller->Program(), name);
            QCOMPARE(list->count(), 87);
            QCOMPARE(list->itemText(0), QStringLiteral("   0 (None)"));
            QCOMPARE(list->itemText(86), QStringLiteral("9800 Other"));
        }
        // A start without an author file is no error and reports nothing.
        QVERIFY(app.messenger.messages.isEmpty());
    }

    void theScreensAreBuiltOnceTheMenuHasBeenPainted()
    {
        AppFixture app;
        // Replaces the fixture's controller and calls Main() directly, so that the hook below can
        // be set before the menu is shown.
        app.controller = std::make_unique<AppController>(app.session, app.messenger, [] {});
        int afterPaint = 0;
        app.controller->SetAfterFirstPaint([&] { ++afterPaint; });
        QVERIFY(app.controller->Main());
        // Main() returns before the menu is painted, since the paint waits for the event loop.
        QCOMPARE(afterPaint, 0);
        // Without asking for them: the menu's first paint brings them.
        const auto built = [](const QString& name) {
            // Looks for the object name among the application's top-level windows, so that the
            // check itself goes through neither Author() nor Program().
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.begin(), windows.end(),
                               [&](const QWidget* w) { return w->objectName() == name; });
        };
        QVERIFY(!built(AuthorControls::Window));
        // QTRY_COMPARE runs the event loop while it waits, which lets the paint happen. Once the
        // hook has been called, both screens must exist.
        QTRY_COMPARE(afterPaint, 1);
        QVERIFY(built(AuthorControls::Window));
        QVERIFY(built(ProgramControls::Window));
    }

    void withoutAuthorFileTheGateStaysShutUntilUpdate()
    {
        AppFixture app;
        app.Start();
        // AuthorState is 1 as long as there is no author file; the save below turns it to 2.
        QCOMPARE(app.session.AuthorState, qint16(1));
        QWidget* menu = app.controller->Menu();
        QWidget* author = app.controller->Author();

        Click(menu, MenuControls::ProgMaint);
        QCOMPARE(app.messenger.messages,
                 QStringList{QStringLiteral("Cannot - must create author file first")});
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});

        Click(menu, MenuControls::AuthMaint);
        QCOMPARE(app.VisibleWindows(), QStringList{AuthorControls::Window});
        QCOMPARE(Child<QLineEdit>(author, AuthorControls::Number)->text(),
                 QStringLiteral("(Not Valid)"));
        QVERIFY(Child<QLineEdit>(author, Facts(AuthorField::FIRSTNAME).control)->text().isEmpty());

        // A new author has no number yet: the number box says what is
        // saved, Update tells that the number is kept, writes the file with
        // 0 and returns to the menu, and the gate opens.
        auto* number = Child<LimitedLineEdit>(author, AuthorControls::Number);
        QCOMPARE(number->Mark(), QStringLiteral("no number - saved as 0"));
        Type(author, Facts(AuthorField::FIRSTNAME).control, QStringLiteral("Ann"));
        // Drops the refusal from the first click, so that the next comparison sees only what
        // Update reports.
        app.messenger.messages.clear();
        Click(author, AuthorControls::Update);
        QCOMPARE(app.messenger.messages,
                 QStringList{QStringLiteral("invalid link number - cannot")});
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(app.session.AuthorState, qint16(2));
        const QByteArray written = app.ReadFile(QStringLiteral("author.qmb"));
        // The missing number is written as 0, at the right of its five characters.
        QVERIFY(written.startsWith("\"LINK\",\"    0\"\r\n"));
        QVERIFY(written.contains("\"FIRSTNAME\",\"Ann                 \"\r\n"));
        // The whole record is written, with blank fields too: the same 27 lines that AnnFile()
        // builds.
        QCOMPARE(written.count("\r\n"), 27);

        Click(menu, MenuControls::ProgMaint);
        QCOMPARE(app.VisibleWindows(), QStringList{ProgramControls::Window});
    }

    // Only a number the file cannot hold keeps the author screen up, with
    // a message that says why, and writes nothing.
    void aNumberTheFileCannotHoldIsRefused()
    {
        AppFixture app;
        app.Start();
        QWidget* author = app.controller->Author();
        Click(app.controller->Menu(), MenuControls::AuthMaint);
        // Six digits, one more than the file's five characters can take. The box still accepts
        // them and only marks them; the refusal comes with Update.
        Type(author, AuthorControls::Number, QStringLiteral("123456"));
        QCOMPARE(Child<LimitedLineEdit>(author, AuthorControls::Number)->Mark(),
                 QStringLiteral("outside -9999 to 99999 - Update will refuse it"));
        app.messenger.messages.clear();
        Click(author, AuthorControls::Update);
        QCOMPARE(app.messenger.messages,
                 QStringList{QStringLiteral("cannot save author.qmb - the Author Number 123456 is "
                                            "outside -9999 to 99999, the numbers the file can "
                                            "hold")});
        QCOMPARE(app.VisibleWindows(), QStringList{AuthorControls::Window});
        QCOMPARE(app.session.AuthorState, qint16(1));
        // The refusal comes before the file is opened for writing, so not even an empty author.qmb
        // is left.
        QVERIFY(!QFile::exists(app.Path(QStringLiteral("author.qmb"))));
    }

    void updateWritesWhatWasTypedAndKeepsItOnScreen()
    {
        AppFixture app;
        app.Start();
        QWidget* author = app.controller->Author();
        Click(app.controller->Menu(), MenuControls::AuthMaint);
        Type(author, AuthorControls::Number, QStringLiteral("42"));
        Type(author, Facts(AuthorField::FIRSTNAME).control, QStringLiteral("Ann"));
        Click(author, AuthorControls::Update);
        QVERIFY(app.messenger.messages.isEmpty());
        QCOMPARE(app.ReadFile(QStringLiteral("author.qmb")), AnnFile());

        Click(app.controller->Menu(), MenuControls::AuthMaint);
        // The box still shows 42 as it was typed, while the file holds it padded to five
        // characters. A number loaded from the file shows the padding, as the next test expects.
        QCOMPARE(Child<QLineEdit>(author, AuthorControls::Number)->text(), QStringLiteral("42"));
        QCOMPARE(Child<QLineEdit>(author, Facts(AuthorField::FIRSTNAME).control)->text(),
                 QStringLiteral("Ann"));
    }

    void withAuthorFileTheProgramScreenOpensAtOnce()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), AnnFile());
        app.Start();
        QCOMPARE(app.session.AuthorState, qint16(2));
        QCOMPARE(Child<QLineEdit>(app.controller->Author(), AuthorControls::Number)->text(),
                 QStringLiteral("   42"));
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        QCOMPARE(app.VisibleWindows(), QStringList{ProgramControls::Window});
        QCOMPARE(Child<QLineEdit>(app.controller->Program(), ProgramControls::AuthNumber)->text(),
                 QStringLiteral("   42"));
        // The file pads the name to 20 characters, but the box shows it with a single space behind
        // it, here with a blank LASTNAME.
        QCOMPARE(Child<QLineEdit>(app.controller->Program(), ProgramControls::AuthName)->text(),
                 QStringLiteral("Ann "));
    }

    void aBadLineIsReportedBeforeTheMenuShows()
    {
        struct Watcher : RecordingMessenger
        {
            AppFixture* app = nullptr;
            // Starts as true, so the check at the end passes only if Show() ran and found the menu
            // hidden.
            bool menuVisible = true;
            void Show(const QString& text) override
            {
                // The message may come before there is a menu at all, so the pointer is tested
                // first; no menu counts as not visible.
                menuVisible = app->controller->Menu() && app->controller->Menu()->isVisible();
                RecordingMessenger::Show(text);
            }
        };
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), Line("NICKNAME", "Annie"));
        Watcher watcher;
        watcher.app = &app;
        // The controller is built anew to report to the watcher, so the messages are read from
        // there and not from app.messenger.
        app.controller = std::make_unique<AppController>(app.session, watcher, [] {});
        app.controller->Main();
        // The unknown name is skipped and does not stop the start: the menu is up afterwards.
        QCOMPARE(watcher.messages,
                 QStringList{QStringLiteral("Invalid field in Author file - NICKNAME - ignored")});
        QVERIFY(!watcher.menuVisible);
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
    }

    void discardButtonsReloadTheFile()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), AnnFile());
        app.Start();
        QWidget* author = app.controller->Author();

        Click(app.controller->Menu(), MenuControls::AuthMaint);
        Type(author, Facts(AuthorField::FIRSTNAME).control, QStringLiteral("Bob"));
        // DiscardExit reloads the file and returns to the menu. The screen is opened again to see
        // that Bob is gone.
        Click(author, SharedNames::DiscardExit);
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        Click(app.controller->Menu(), MenuControls::AuthMaint);
        QCOMPARE(Child<QLineEdit>(author, Facts(AuthorField::FIRSTNAME).control)->text(),
                 QStringLiteral("Ann"));

        Type(author, Facts(AuthorField::FIRSTNAME).control, QStringLiteral("Bob"));
        // Discard reloads in the same way but leaves the author screen up, so the box can be read
        // at once.
        Click(author, SharedNames::Discard);
        QCOMPARE(app.VisibleWindows(), QStringList{AuthorControls::Window});
        QCOMPARE(Child<QLineEdit>(author, Facts(AuthorField::FIRSTNAME).control)->text(),
                 QStringLiteral("Ann"));

        // The file removed behind the program's back: Discard returns to the
        // defaults and the gate shuts again.
        QVERIFY(QFile::remove(app.Path(QStringLiteral("author.qmb"))));
        // Ticked so that a reload which left the boxes alone would show: the default is unticked.
        Child<QCheckBox>(author, Facts(AuthorField::ASP).control)->setChecked(true);
        Click(author, SharedNames::Discard);
        QCOMPARE(app.session.AuthorState, qint16(1));
        QCOMPARE(Child<QLineEdit>(author, AuthorControls::Number)->text(),
                 QStringLiteral("(Not Valid)"));
        QVERIFY(Child<QLineEdit>(author, Facts(AuthorField::FIRSTNAME).control)->text().isEmpty());
        QVERIFY(!Child<QCheckBox>(author, Facts(AuthorField::ASP).control)->isChecked());
        Click(author, SharedNames::DiscardExit);
        Click(app.controller->Menu(), MenuControls::ProgMaint);
        // Only the last message is compared, the one from the click on ProgMaint, which proves the
        // gate is shut for the user too and not only in AuthorState.
        QCOMPARE(app.messenger.messages.last(),
                 QStringLiteral("Cannot - must create author file first"));
    }

    // The two rows fail at different points: one because the system will not let the file be
    // written, the other because the text has no form in the file, although the file itself is
    // writable.
    void aFailedSaveIsReportedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        QTest::newRow("file may not be written")
            << QStringLiteral("Bob") << true
            << QStringLiteral("cannot save author.qmb - Permission denied");
        QTest::newRow("character the file cannot hold")
            << QStringLiteral("\u0416enya") << false
            << QStringLiteral("cannot save - First Name holds a character that the file "
                              "cannot store");
    }
    void aFailedSaveIsReportedAndChangesNothing()
    {
        QFETCH(QString, firstName);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        AppFixture app;
        const QString path = app.Path(QStringLiteral("author.qmb"));
        app.WriteFile(QStringLiteral("author.qmb"), AnnFile());
        // Comes after WriteFile(), which has to write the file, and before the start, which can
        // still read it as the read bits stay set.
        if (readOnly)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        app.Start();
        // A save that fails must not open the gate: start from an unsettled state.
        app.session.AuthorState = 1;

        Click(app.controller->Menu(), MenuControls::AuthMaint);
        Type(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control, firstName);
        Click(app.controller->Author(), AuthorControls::Update);
        QCOMPARE(app.messenger.messages, QStringList{message});
        // The bytes are compared as a whole, so a save that stopped halfway or emptied the file
        // would be noticed.
        QCOMPARE(app.ReadFile(QStringLiteral("author.qmb")), AnnFile());
        QCOMPARE(app.session.AuthorState, qint16(1));
        // The screen stays up, so the user sees that nothing was saved, and
        // the record still holds what the file holds.
        QCOMPARE(app.VisibleWindows(), QStringList{AuthorControls::Window});
        // What was typed must not stay in the record after a failed save. The value is trimmed
        // because the file pads it to 20 characters.
        QCOMPARE(app.session.Author.FIRSTNAME.trimmed(), QStringLiteral("Ann"));
        // What was typed is still on the screen for another try.
        QCOMPARE(Child<QLineEdit>(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control)
                     ->text(),
                 firstName);
    }

    void exitAndTheCloseBoxes()
    {
        AppFixture app;
        app.WriteFile(QStringLiteral("author.qmb"), AnnFile());
        app.Start();
        QWidget* menu = app.controller->Menu();

        // The author screen's close box, with a change, discards only after
        // a Yes, and then returns to the menu.
        Click(menu, MenuControls::AuthMaint);
        Type(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control,
             QStringLiteral("Bob"));
        // The question is asked inside close(), so the answer has to be ready before the call.
        app.messenger.answers = {true};
        app.controller->Author()->close();
        QCOMPARE(app.messenger.questions,
                 QStringList{QStringLiteral("Discard the changes made on this screen? ")});
        // Emptied here so that the check at the end covers the later closings, where nothing was
        // changed and no question may come.
        app.messenger.questions.clear();
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(Child<QLineEdit>(app.controller->Author(), Facts(AuthorField::FIRSTNAME).control)
                     ->text(),
                 QStringLiteral("Ann"));

        // The program screen's close box returns to the menu.
        Click(menu, MenuControls::ProgMaint);
        // Closing this screen only leads back to the menu and must not end the run, hence no end
        // call yet.
        app.controller->Program()->close();
        QCOMPARE(app.VisibleWindows(), QStringList{MenuControls::Window});
        QCOMPARE(app.endCalls, 0);

        // The menu's close box is Exit, which ends the run without a question.
        menu->close();
        // The fixture counts the end of the run and the test goes on, which is why the Exit button
        // can be tried after the close box and brings the count to 2.
        QCOMPARE(app.endCalls, 1);
        Click(menu, MenuControls::Exit);
        QCOMPARE(app.endCalls, 2);
        QVERIFY(app.messenger.questions.isEmpty());
    }
};

// Supplies main() with a QApplication, which the windows need, and runs the private slots as
// tests.
QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
