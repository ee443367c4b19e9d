/*
 * Checks the help texts and the ways a user reaches them. FieldHelpFor makes the text for a
 * control's name, and the screens must carry it as their "What's This?" help, which F1 then shows
 * in a popup. The guide and the About window are opened by the menu's buttons and read as plain
 * text. One AppFixture serves all the tests, so Front hides the other screens and makes the wanted
 * one active before keys or clicks are sent.
 */
#include "app/helpwindow.h"
#include "app/menucontrols.h"
#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "model/fieldhelp.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "spelling/dictionaries.h"
#include "spelling/spellingservice.h"
#include "teststrings.h"

#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>
#include <QWhatsThis>

using namespace Qt::StringLiterals;

// Help on every box, from the field model, and the menu's guide and About.

namespace {

// The "What's This?" popup on the screen, if one is shown.
QWidget* WhatsThisPopup()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QWhatsThat")
            return w;
    }
    return nullptr;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

    AppFixture app_;

    // Gives nullptr when the window does not become active, so the caller can check it with
    // QVERIFY and leave the test itself, which a check inside this function could not do.
    QWidget* Front(QWidget* window)
    {
        for (QWidget* w : {static_cast<QWidget*>(app_.controller->Menu()),
                           static_cast<QWidget*>(app_.controller->Author()),
                           static_cast<QWidget*>(app_.controller->Program())}) {
            if (w != window)
                w->hide();
        }
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) ? window : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With a number in the author file the Program screen is open to the author from the
        // start.
        app_.WriteFile(u"author.qmb"_s, NvLine("LINK", "   42"));
        QVERIFY(app_.Start());
    }

    // What F1 says comes from the field model: the label, the description,
    // and how much the field holds in what form.
    void helpTellsWhatThePublisherExpects_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("says");
        // Takes the control's name and the description from the field model, so a row adds just
        // the words that the finished help must also contain.
        auto row = [](const char* name, const FieldFacts& f, QStringList says) {
            QTest::newRow(name) << f.control << f.description << says;
        };
        row("text", Facts(ProgramField::SHORTDESC),
            {u"Short Description (General tab)"_s, u"Up to 20 characters."_s,
             u"For example: Address book"_s});
        // The box takes fewer characters than the file has room for, and the help must give both
        // numbers.
        row("country", Facts(AuthorField::COUNTRY),
            {u"Country"_s, u"Up to 15 characters (the file keeps 20)."_s});
        row("date", Facts(ProgramField::MAINTDATE),
            {u"Revision Date"_s, u"month/day/year, such as 9/1/1996"_s});
        row("size", Facts(ProgramField::SIZE3),
            {u"Size(k), File 3 (Zips/Screen tab)"_s, u"such as 350 or 412.5"_s});
        row("flag", Facts(AuthorField::ASP), {u"ASP"_s, u"Checked for yes"_s});
        row("class", Facts(ProgramField::CLASS2), {u"Class 2"_s, u"type its code"_s});
        row("section", Facts(ProgramField::FIDDIZ),
            {u"File_id.Diz"_s, u"Up to 10 lines of up to 45 characters"_s,
             u"up to 500 characters"_s});
        row("revision type", Facts(ProgramField::MAINTTYPE),
            {u"Type of Revision"_s, u"Add, Maintain, Update and Delete"_s});
    }

    void helpTellsWhatThePublisherExpects()
    {
        QFETCH(QString, control);
        QFETCH(QString, description);
        QFETCH(QStringList, says);
        const QString help = FieldHelpFor(control);
        QVERIFY2(help.contains(description), qPrintable(help));
        for (const QString& words : says)
            QVERIFY2(help.contains(words), qPrintable(help + u" | "_s + words));
        // The box on its screen carries it as its "What's This?" help.
        QWidget* box = app_.controller->Program()->findChild<QWidget*>(control);
        if (!box)
            box = Child(app_.controller->Author(), control);
        // The help on the box is rich text, so the description is escaped in the same way before
        // it is looked for; a & would stand there as &amp;.
        QVERIFY2(box->whatsThis().contains(description.toHtmlEscaped()), qPrintable(control));
        // A control that shows no field gets an empty text, and everyBoxHasHelp uses that to tell
        // fields from other widgets.
        QVERIFY(FieldHelpFor(ProgramControls::GetProgram).isEmpty());
    }

    // Every box of both screens that shows a field has help.
    void everyBoxHasHelp()
    {
        for (QWidget* window : {static_cast<QWidget*>(app_.controller->Author()),
                                static_cast<QWidget*>(app_.controller->Program())}) {
            for (QWidget* w : window->findChildren<QWidget*>()) {
                // Widgets without field help, such as labels and layout parts, are passed over;
                // those that have it must carry it on the screen too.
                if (!FieldHelpFor(w->objectName()).isEmpty())
                    QVERIFY2(!w->whatsThis().isEmpty(), qPrintable(w->objectName()));
            }
        }
        // These options and RevAdd are choices for one field, so they share one help text.
        for (const char* option : {"cfm3RevMaint", "cfm3RevUpdate", "cfm3RevDelete"})
            QCOMPARE(FieldHelpFor(S(option)), FieldHelpFor(ProgramControls::RevAdd));
    }

    // F1 shows the help of the box with the focus; Shift+F1 lets the user
    // point at one.
    void f1ShowsTheHelpOfTheFocusedBox()
    {
        QWidget* program = Front(app_.controller->Program());
        QVERIFY(program);
        Child<QTabWidget>(program, ProgramControls::Tabs)->setCurrentIndex(0);
        QWidget* box = Child(program, Facts(ProgramField::SHORTDESC).control);
        box->setFocus();
        // No popup may be left from before, or the check after F1 would prove nothing.
        QVERIFY(!WhatsThisPopup());
        QTest::keyClick(box, Qt::Key_F1);
        QTRY_VERIFY(WhatsThisPopup());
        QWhatsThis::hideText();
        QTRY_VERIFY(!WhatsThisPopup());
        // In the program drop-down, whose typing part has the focus.
        auto* combo = Child(program, ProgramControls::Prog);
        combo->setFocus();
        // The key goes to the widget that really has the focus, the line edit inside the
        // drop-down, as it would from the keyboard; the help must still be found from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTRY_VERIFY(WhatsThisPopup());
        QWhatsThis::hideText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // Leaving the mode matters to the tests that follow, since in it the next mouse click asks
        // for help and does not press the button.
        QWhatsThis::leaveWhatsThisMode();
    }

    void theMenusHelpOpensTheGuide()
    {
        QWidget* menu = Front(app_.controller->Menu());
        QVERIFY(menu);
        QTest::mouseClick(Child<QPushButton>(menu, MenuControls::Help), Qt::LeftButton);
        HelpWindow* help = app_.controller->Help();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // The whole window, frame included, must fit in the room the screen leaves for windows.
        QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
        const QString guide = help->GuideText();
        // A sample of the guide's subjects; each is passed as the message too, so a failure names
        // the missing one.
        for (const char* words :
             {"A new author", "Author Maintenance", "Change Folder", "cfm check", "Export", "F1"})
            QVERIFY2(guide.contains(S(words)), words);
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    void aboutNamesTheVersionLicenceFolderAndDictionary()
    {
        QWidget* menu = Front(app_.controller->Menu());
        QVERIFY(menu);
        QTest::mouseClick(Child<QPushButton>(menu, MenuControls::About), Qt::LeftButton);
        AboutWindow* about = app_.controller->About();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->windowTitle(), u"About cfm"_s);
        const QString text = about->Text();
        // The first line is the name and three numbers with dots between them, and nothing else;
        // any version passes.
        QVERIFY2(QRegularExpression(u"^cfm \\d+\\.\\d+\\.\\d+\\n"_s).match(text).hasMatch(),
                 qPrintable(text));
        QVERIFY(text.contains(u"MIT licence"_s));
        QVERIFY(text.contains(u"Folder: "_s + QDir::toNativeSeparators(app_.dir.path())));
        // The dictionary is opened a moment after start-up, or fails to; the
        // window follows.
        const SpellingService& spelling = app_.controller->Spelling();
        // A function and not a stored string, because QTRY_VERIFY2 evaluates its condition again
        // on each try: the expected title then follows the spelling service while the dictionary
        // is still being opened.
        auto dictionary = [&spelling] {
            return spelling.IsOn() ? DictionaryTitle(spelling.Current()) : u"Off"_s;
        };
        QTRY_VERIFY2(about->Text().endsWith(u"Spelling: "_s + dictionary()),
                     qPrintable(about->Text()));
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!about->isVisible());
    }
};

// Runs the tests in the order in which they are declared, with a QApplication for the windows.
QTEST_MAIN(TestHelp)
#include "test_help.moc"
