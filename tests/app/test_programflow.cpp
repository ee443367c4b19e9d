/*
 * Follows a program description through the program screen: listing the files, Get Program,
 * editing, Update and the return to the menu. Each test works on a fresh AppFixture that already
 * holds an author file. Further files are written before Open(), because opening the screen fills
 * the drop-down. The messenger's lists hold what the user was asked or told and the replies to
 * give, and session.ProgramState shows how far the screen has come: 0 when just opened, 1 after a
 * Get that found no file, 2 after one that loaded a file.
 */
#include "app/menucontrols.h"
#include "appfixture.h"
#include "child.h"
#include "filebytes.h"
#include "model/programcontrols.h"
#include "model/sharednames.h"
#include "programscreen/programwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The smallest author file these tests need. The number keeps its leading blanks on the screen but
// is written as plain "42" into a program file, and the padded names are shown as "Ann Lee".
QByteArray AuthorFile()
{
    return NvLine("LINK", "   42") + NvLine("FIRSTNAME", Pad("Ann", 20)) +
           NvLine("LASTNAME", Pad("Lee", 20));
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so app_ is valid only
// between the two and no row sees the files or answers of another.
class TestProgramFlow : public QObject
{
    Q_OBJECT

    AppFixture* app_ = nullptr;

    // Asks the controller at each call instead of keeping a pointer, which would dangle as soon as
    // the next test gets its own fixture.
    QWidget* Screen() const { return app_->controller->Program(); }
    template <typename W = QWidget> W* Child(const QString& name) const
    {
        // The leading :: is needed: inside the class this member hides the free function of the
        // same name, and the call would otherwise refer to itself.
        return ::Child<W>(Screen(), name);
    }
    void Click(const QString& button) const
    {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }
    // Types the name over whatever the drop-down preselected. An empty name sends no keys and just
    // leaves the box cleared, which one test relies on.
    void SetName(const QString& name) const
    {
        auto* combo = Child<QComboBox>(ProgramControls::Prog);
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), name);
    }
    void Open() const
    {
        QTest::mouseClick(
            app_->controller->Menu()->findChild<QPushButton*>(MenuControls::ProgMaint),
            Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        app_ = new AppFixture;
        // Written before Start(), so that the author is there when the application comes up.
        app_->WriteFile(QStringLiteral("author.qmb"), AuthorFile());
        app_->Start();
    }
    // Also runs after a failed check, which leaves a test early, so the fixture is released either
    // way.
    void cleanup()
    {
        delete app_;
        app_ = nullptr;
    }

    // An empty file is enough to be listed, since the list goes by file names.
    void openingListsTheProgramsAndShowsTheAuthor()
    {
        app_->WriteFile(QStringLiteral("prog1.qmb"), QByteArray());
        // Spelled unlike the author.qmb of init(). Neither may be offered as a program, so leaving
        // out the author file must ignore case, and only PROG1 remains.
        app_->WriteFile(QStringLiteral("Author.QMB"), QByteArray());
        Open();
        auto* combo = Child<QComboBox>(ProgramControls::Prog);
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("PROG1"));
        QCOMPARE(Child<QLineEdit>(ProgramControls::AuthNumber)->text(), QStringLiteral("   42"));
        QCOMPARE(Child<QLineEdit>(ProgramControls::AuthName)->text(), QStringLiteral("Ann Lee"));
        QVERIFY(Child<QRadioButton>(ProgramControls::RevAdd)->isChecked());
        QCOMPARE(app_->session.ProgramState, qint16(0));
    }

    void getProgramLoadsAFileAndDiscardEditsReloadsIt()
    {
        // FIDDIZ2 is left out on purpose: the gap must come back as an empty line between "First"
        // and "Third", not close up.
        app_->WriteFile(QStringLiteral("myprog.qmb"),
                        NvLine("SHORTDESC", "Address book") + NvLine("FIDDIZ1", "First") +
                            NvLine("FIDDIZ3", "Third") + NvLine("CLASS1", " 200"));
        Open();
        // Blanks around the name and its case do not matter for finding myprog.qmb, yet the box
        // keeps the name just as it was typed.
        SetName(QStringLiteral("  MyProg "));
        Click(ProgramControls::GetProgram);
        QCOMPARE(app_->session.ProgramState, qint16(2));
        QCOMPARE(app_->VisibleWindows(), QStringList{ProgramControls::Window});
        QCOMPARE(Child<QComboBox>(ProgramControls::Prog)->currentText(),
                 QStringLiteral("  MyProg "));
        QCOMPARE(Child<QLineEdit>(Facts(ProgramField::SHORTDESC).control)->text(),
                 QStringLiteral("Address book"));
        QCOMPARE(Child<QPlainTextEdit>(Facts(ProgramField::FIDDIZ).control)->toPlainText(),
                 QStringLiteral("First\n\nThird"));
        QCOMPARE(Child<QComboBox>(Facts(ProgramField::CLASS1).control)->currentIndex(), 1);
        QVERIFY(Child<QRadioButton>(ProgramControls::RevUpdate)->isChecked());

        Child<QLineEdit>(Facts(ProgramField::SHORTDESC).control)
            ->setText(QStringLiteral("changed"));
        // Discard goes back to the values of the file, not to empty boxes, and does so without a
        // message.
        Click(SharedNames::Discard);
        QCOMPARE(Child<QLineEdit>(Facts(ProgramField::SHORTDESC).control)->text(),
                 QStringLiteral("Address book"));
        QVERIFY(app_->messenger.messages.isEmpty());
    }

    // Get Program replaces the whole screen: changes typed there, before
    // or after a Get, are asked about first (No, the default, keeps them);
    // the name in the drop-down is no change.
    void getProgramAsksBeforeItReplacesChanges_data()
    {
        QTest::addColumn<bool>("gotFirst");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("answer");
        // Three situations, each with a Yes and a No, give six rows.
        for (const bool answer : {false, true}) {
            const char* said = answer ? "yes" : "no";
            QTest::addRow("the same program again, %s", said) << true << "ADDRBOOK" << answer;
            QTest::addRow("another program, %s", said) << true << "OTHER" << answer;
            QTest::addRow("typed before the first Get, %s", said) << false << "ADDRBOOK" << answer;
        }
    }
    void getProgramAsksBeforeItReplacesChanges()
    {
        QFETCH(bool, gotFirst);
        QFETCH(QString, next);
        QFETCH(bool, answer);
        app_->WriteFile(QStringLiteral("ADDRBOOK.qmb"),
                        NvLine("SHORTDESC", Pad("Address book", 20)));
        app_->WriteFile(QStringLiteral("OTHER.qmb"), NvLine("SHORTDESC", Pad("Other", 20)));
        Open();
        if (gotFirst) {
            SetName(QStringLiteral("ADDRBOOK"));
            Click(ProgramControls::GetProgram);
        }
        // 2 when a program was read first, otherwise still 0. A refused Get must leave this value
        // alone.
        const qint16 state = app_->session.ProgramState;
        auto* shortDesc = Child<QLineEdit>(Facts(ProgramField::SHORTDESC).control);
        // The leading blanks show that a No keeps the text exactly, with no trimming or reloading.
        shortDesc->setText(QStringLiteral("  my edit"));
        SetName(next);
        app_->messenger.answers = {answer};
        Click(ProgramControls::GetProgram);
        QCOMPARE(app_->messenger.questions,
                 QStringList{QStringLiteral("Discard the changes made on this screen? ")});
        QCOMPARE(app_->messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        if (answer) {
            QCOMPARE(shortDesc->text(), next == QStringLiteral("OTHER")
                                            ? QStringLiteral("Other")
                                            : QStringLiteral("Address book"));
            QCOMPARE(app_->session.ProgramState, qint16(2));
        } else {
            QCOMPARE(shortDesc->text(), QStringLiteral("  my edit"));
            // The No protects the edits only. The newly typed name stays, since it does not count
            // as a change.
            QCOMPARE(Child<QComboBox>(ProgramControls::Prog)->currentText(), next);
            QCOMPARE(app_->session.ProgramState, state);
        }

        // Once loaded, a further Get without changes asks nothing.
        app_->messenger.questions.clear();
        // After a No the edit is still there, so this Get may ask again and receives a Yes. The
        // screen then matches its file, and the second Get must be silent.
        app_->messenger.answers = {true};
        Click(ProgramControls::GetProgram);
        app_->messenger.questions.clear();
        Click(ProgramControls::GetProgram);
        QCOMPARE(app_->messenger.questions, QStringList());
    }

    void updateOfANewProgramAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Get Program with an unknown name prepares a new program instead of failing, and the file
    // comes into being only when the question at Update is answered with Yes.
    void updateOfANewProgramAsksFirst()
    {
        QFETCH(bool, answer);
        Open();
        SetName(QStringLiteral("newprog"));
        Click(ProgramControls::GetProgram);
        QCOMPARE(app_->session.ProgramState, qint16(1));
        QVERIFY(Child<QRadioButton>(ProgramControls::RevAdd)->isChecked());
        Child<QLineEdit>(Facts(ProgramField::SHORTDESC).control)->setText(QStringLiteral("typed"));
        app_->messenger.answers = {answer};
        Click(ProgramControls::Update);
        QCOMPARE(
            app_->messenger.questions,
            QStringList{QStringLiteral("About to add New Program Description File. Continue? ")});
        const QByteArray written = app_->ReadFile(QStringLiteral("newprog.qmb"));
        if (answer) {
            // The name is padded to eight characters, so the seven of "newprog" are followed by
            // one blank.
            QVERIFY(written.contains(NvLine("PROGRAM", "newprog ")));
            QVERIFY(written.contains(NvLine("SHORTDESC", Pad("typed", 20))));
            QCOMPARE(app_->VisibleWindows(), QStringList{MenuControls::Window});
        } else {
            QVERIFY(!QFile::exists(app_->Path(QStringLiteral("newprog.qmb"))));
            // Nothing written: the screen stays with what was typed.
            QCOMPARE(app_->VisibleWindows(), QStringList{ProgramControls::Window});
            QCOMPARE(Child<QLineEdit>(Facts(ProgramField::SHORTDESC).control)->text(),
                     QStringLiteral("typed"));
        }
    }

    // The refusal arrives as a message, not a question, as there is nothing to decide. What was
    // typed must survive, so that the user can add a name and try again.
    void updateWithoutANameIsRefusedAndTheScreenStays()
    {
        Open();
        SetName(QString());
        Child<QLineEdit>(Facts(ProgramField::VERSION).control)->setText(QStringLiteral("1.0"));
        Click(ProgramControls::Update);
        QCOMPARE(app_->messenger.messages,
                 QStringList{QStringLiteral("cannot.  Program not read, or name not established")});
        QCOMPARE(app_->VisibleWindows(), QStringList{ProgramControls::Window});
        QCOMPARE(Child<QLineEdit>(Facts(ProgramField::VERSION).control)->text(),
                 QStringLiteral("1.0"));
    }

    // Opening preselects PROG1, so Update has a name although nothing was read. Without the
    // question, the empty boxes would replace the listed file.
    void updateWithoutGetProgramAsksBeforeReplacingTheListedFile()
    {
        const QByteArray original = NvLine("SHORTDESC", "keep me");
        app_->WriteFile(QStringLiteral("prog1.qmb"), original);
        Open();
        app_->messenger.answers = {false};
        Click(ProgramControls::Update);
        QCOMPARE(
            app_->messenger.questions,
            QStringList{QStringLiteral("Program Description File PROG1.qmb exists. Replace it? ")});
        QCOMPARE(app_->ReadFile(QStringLiteral("prog1.qmb")), original);
        QCOMPARE(app_->VisibleWindows(), QStringList{ProgramControls::Window});
    }

    // A file that was read may be written back without a question; compare the test above, where
    // it was not.
    void updateOfAReadProgramWritesItWithoutAQuestion()
    {
        app_->WriteFile(QStringLiteral("myprog.qmb"), NvLine("SHORTDESC", "Address book"));
        Open();
        SetName(QStringLiteral("MYPROG"));
        Click(ProgramControls::GetProgram);
        Click(ProgramControls::Update);
        QVERIFY(app_->messenger.questions.isEmpty());
        QVERIFY(app_->messenger.messages.isEmpty());
        const QByteArray written = app_->ReadFile(QStringLiteral("myprog.qmb"));
        // "42" comes from the author file without its blanks, "MYPROG" gets two blanks to make
        // eight, and "U" goes with the Update choice that Get Program ticks.
        QVERIFY(written.startsWith(NvLine("PLINK", "42") + NvLine("CLASSLEVEL", "1") +
                                   NvLine("PROGRAM", "MYPROG  ") + NvLine("MAINTTYPE", "U")));
        // The name was typed in capitals, but the save must go to the file that was read and not
        // create a second one beside it.
        QVERIFY(!QFile::exists(app_->Path(QStringLiteral("MYPROG.qmb"))));
        QCOMPARE(app_->VisibleWindows(), QStringList{MenuControls::Window});
    }

    void tooManyLinesAreAskedAboutNamingTheTab()
    {
        Open();
        SetName(QStringLiteral("longone"));
        QString text;
        // Twelve lines, two more than the section stores.
        for (int i = 1; i <= 12; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        Child<QPlainTextEdit>(Facts(ProgramField::FIDDIZ).control)->setPlainText(text);
        // A No to the overflow question ends the Update: the count of one shows that the question
        // about a new file is not reached.
        app_->messenger.answers = {false};
        Click(ProgramControls::Update);
        QCOMPARE(app_->messenger.questions.size(), 1);
        QVERIFY(app_->messenger.questions.first().contains(QStringLiteral("File_id.Diz")));
        QVERIFY(!QFile::exists(app_->Path(QStringLiteral("longone.qmb"))));

        app_->messenger.answers = {true, true};
        app_->messenger.questions.clear();
        Click(ProgramControls::Update);
        QCOMPARE(app_->messenger.questions.size(), 2);
        const QByteArray written = app_->ReadFile(QStringLiteral("longone.qmb"));
        QVERIFY(written.contains(NvLine("FIDDIZ10", "line 10")));
        QVERIFY(!written.contains("FIDDIZ11"));
    }

    void aNameThatLeavesTheDirectoryIsRefused()
    {
        Open();
        SetName(QStringLiteral("../evil"));
        Click(ProgramControls::GetProgram);
        // A Yes is at hand, yet the name must still be refused. Get and Update together give
        // exactly one message.
        app_->messenger.answers = {true};
        Click(ProgramControls::Update);
        QCOMPARE(app_->messenger.messages.size(), 1);
        QVERIFY(app_->messenger.messages.first().startsWith(QStringLiteral("cannot.")));
        QVERIFY(!QFile::exists(app_->Path(QStringLiteral("../evil.qmb"))));
        QCOMPARE(app_->VisibleWindows(), QStringList{ProgramControls::Window});
    }

    void formatButtonRewritesItsBox()
    {
        Open();
        auto* box = Child<QPlainTextEdit>(Facts(ProgramField::FIDDIZ).control);
        // This text is already filled as the format wants it, so it has to come back unchanged.
        // The first line stays at 39 characters rather than grow to 48 with the next word, and the
        // empty line still separates the two paragraphs.
        box->setPlainText(QStringLiteral("Keeps your address book, phone list and\nbirthday "
                                         "reminders in one place.\n\nRuns under DOS and Windows."));
        Click("cmdFIDFmt");
        QCOMPARE(box->toPlainText(),
                 QStringLiteral("Keeps your address book, phone list and\nbirthday reminders in "
                                "one place.\n\nRuns under DOS and Windows."));
        // Here the break is not needed for the width, so the two short lines become one.
        box->setPlainText(QStringLiteral("one\ntwo"));
        Click("cmdFIDFmt");
        QCOMPARE(box->toPlainText(), QStringLiteral("one two"));
    }
};

// The moc include below belongs to this class, which is defined in a .cpp file; without it the
// Q_OBJECT parts would not link.
QTEST_MAIN(TestProgramFlow)
#include "test_programflow.moc"
