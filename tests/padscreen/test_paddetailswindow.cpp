/*
 * Drives the PAD Details window and the Import PAD button through the running application, with
 * real clicks and files. Each test gets a new AppFixture with an author file, a program file and a
 * PAD file, and Open goes from the menu through the program screen to the window. The fixture's
 * messenger stands in for message boxes: tests put answers in before a click and look at the
 * recorded messages, questions and default buttons after it. What was saved is judged by the bytes
 * on disk, not only by what the window shows.
 */
#include "app/menucontrols.h"
#include "exports/padimportplan.h"
#include "model/programcontrols.h"
#include "padscreen/paddetailswindow.h"

#include "appfixture.h"
#include "child.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A PAD file with gaps and with an Affiliates part that the window does not own. The gaps give the
// validity line something to report; the Affiliates part must survive a save.
const QByteArray kTheirs = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<XML_DIZ_INFO>\n"
                           "  <Program_Info>\n"
                           "    <Program_Name>Address Book</Program_Name>\n"
                           "    <Program_Language>English,German</Program_Language>\n"
                           "  </Program_Info>\n"
                           "  <Affiliates><Affiliates_FORM>Y</Affiliates_FORM></Affiliates>\n"
                           "</XML_DIZ_INFO>\n";

} // namespace

class TestPadDetailsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

    // The program screen with ADDRBOOK got, and its PAD Details open.
    PadDetailsWindow* Open()
    {
        // Follows the order a user would: open the program screen, enter the name, get the
        // program, then ask for its PAD Details. The result is null when the window was not
        // opened, as with a malformed PAD file, so callers check it before use.
        ProgramWindow* program = app_->controller->Program();
        QTest::mouseClick(Child<QPushButton>(app_->controller->Menu(), MenuControls::ProgMaint),
                          Qt::LeftButton);
        Child<QComboBox>(program, ProgramControls::Prog)->setEditText("ADDRBOOK");
        QTest::mouseClick(Child<QPushButton>(program, ProgramControls::GetProgram), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(program, ProgramControls::PadDetails), Qt::LeftButton);
        return app_->controller->PadDetails();
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each test function and each table row, which keeps files and recorded
        // messages of one test out of the next. The assignment builds the new fixture before it
        // destroys the previous one, so for a moment both exist.
        app_ = std::make_unique<AppFixture>();
        app_->WriteFile("author.qmb", SampleAuthorFile());
        app_->WriteFile("ADDRBOOK.qmb", SampleProgramFile());
        app_->WriteFile("ADDRBOOK.xml", kTheirs);
        // The files have to be in place before the application starts. If this check fails, QtTest
        // does not run the test function.
        QVERIFY(app_->Start());
    }

    void showsTheFileMarksWhatIsNeededAndSavesWhatItDoesNotOwnUnchanged()
    {
        PadDetailsWindow* w = Open();
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(Child<QLineEdit>(w, "padDetailProgram_Name")->text(), "Address Book");
        auto* languages = Child<QListWidget>(w, "padDetailProgram_Language");
        // The file holds the languages as one text joined by commas; the window has to split it
        // into separate check marks.
        QCOMPARE(languages->findItems("German", Qt::MatchExactly).first()->checkState(),
                 Qt::Checked);
        QLabel* typeMark = Child<QLabel>(w, "padMarkProgram_Type");
        QVERIFY(typeMark->text().startsWith("needed: one of Shareware, Freeware"));
        // The mark beside the field is repeated as its accessible description, so a screen reader
        // tells the same as the screen.
        QCOMPARE(Child(w, "padDetailProgram_Type")->accessibleDescription(), typeMark->text());
        QLabel* validity = Child<QLabel>(w, "padValidity");
        // The eight are the five addresses typed in below and the three choices after them:
        // program type, install support and expiry. Filling exactly these makes the file valid, so
        // a new required element changes the count here and needs a value below.
        QVERIFY2(validity->text().startsWith("8 elements still missing: Program type (PAD "
                                             "Details), Install support (PAD Details)"),
                 qPrintable(validity->text()));

        const QList<QPair<const char*, const char*>> typed = {
            {"padDetailApplication_Info_URL", "http://lee.example/a.html"},
            {"padDetailApplication_Screenshot_URL", "http://lee.example/a.png"},
            {"padDetailApplication_Icon_URL", "http://lee.example/a.gif"},
            {"padDetailApplication_XML_File_URL", "http://lee.example/ADDRBOOK.xml"},
            {"padDetailPrimary_Download_URL", "ftp://lee.example/addrb21.zip"},
        };
        for (const auto& [name, text] : typed)
            Child<QLineEdit>(w, name)->setText(text);
        Child<QComboBox>(w, "padDetailProgram_Type")->setCurrentText("Freeware");
        Child<QComboBox>(w, "padDetailProgram_Install_Support")->setCurrentText("Install Only");
        Child<QComboBox>(w, "padDetailHas_Expire_Info")->setCurrentText("N");
        // Mark and validity follow the fields at once; nothing has been saved yet.
        QCOMPARE(typeMark->text(), QString());
        QCOMPARE(validity->text(), "PAD 3.11: valid");
        // A wrong address is marked in words.
        Child<QLineEdit>(w, "padDetailPrimary_Download_URL")->setText("lee.example");
        QVERIFY(Child<QLabel>(w, "padMarkPrimary_Download_URL")
                    ->text()
                    .startsWith("PAD needs an address that begins with http:// or ftp://"));
        // A proper address goes back in, so the wrong one is not what gets saved.
        Child<QLineEdit>(w, "padDetailPrimary_Download_URL")->setText("ftp://lee.example/a.zip");

        QTest::mouseClick(Child<QPushButton>(w, "cmdPadSave"), Qt::LeftButton);
        QCOMPARE(app_->messenger.messages, QStringList());
        const QByteArray saved = app_->ReadFile("ADDRBOOK.xml");
        QVERIFY(saved.contains("<Program_Type>Freeware</Program_Type>"));
        QVERIFY(saved.contains("<Program_Language>English,German</Program_Language>"));
        // The content of the foreign part is kept but its layout is not: it came in on one line
        // and leaves with the file's indentation.
        QVERIFY(saved.contains("<Affiliates>\n    <Affiliates_FORM>Y</Affiliates_FORM>"));
        // Only what the window holds is written: no empty elements for the
        // facts left blank, and nothing of cfm's own.
        QVERIFY(!saved.contains("<EULA"));
        // The tag is left open in the search text, so an empty element, one with attributes and
        // one with content would all be found.
        QVERIFY(!saved.contains("<Company_Info"));
        QVERIFY(!w->HasChanges());
        QTest::mouseClick(Child<QPushButton>(w, "cmdPadClose"), Qt::LeftButton);
        // Covers the save as well as the close, since the list has been empty from the start: with
        // nothing unsaved, closing asks nothing.
        QCOMPARE(app_->messenger.questions, QStringList());
        QVERIFY(!w->isVisible());
    }

    void askBeforeLosingChangesOrAnotherProgramsChange()
    {
        PadDetailsWindow* w = Open();
        QVERIFY(w);
        Child<QLineEdit>(w, "padDetailProgram_Name")->setText("Address Book Deluxe");
        // Ctrl+S saves, as on the screens.
        w->activateWindow();
        // Shortcuts work only in the active window, and activation may arrive late, so the test
        // waits for it before pressing keys.
        QTRY_COMPARE(QApplication::activeWindow(), w);
        // The key goes to the widget that has the focus, as real typing would, or to the window
        // itself if none has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_S,
                        Qt::ControlModifier);
        QVERIFY(app_->ReadFile("ADDRBOOK.xml").contains("Address Book Deluxe"));
        QVERIFY(!w->HasChanges());
        Child<QLineEdit>(w, "padDetailProgram_Name")->setText("Address Book Deluxe 2");
        // Another program changes the file while the window is open.
        const QByteArray changed = app_->ReadFile("ADDRBOOK.xml").replace("Deluxe", "Adressbuch");
        // The window now holds "Deluxe 2" while the file says "Address Book Adressbuch", so a save
        // would overwrite a change it has not seen.
        QVERIFY(WriteRaw(app_->Path("ADDRBOOK.xml"), changed));
        // The answer must be ready before the click, because the question is asked and answered
        // while the click is being handled. False means No.
        app_->messenger.answers = {false};
        QTest::mouseClick(Child<QPushButton>(w, "cmdPadSave"), Qt::LeftButton);
        QCOMPARE(app_->messenger.questions.size(), 1);
        QVERIFY(app_->messenger.questions.first().contains("ADDRBOOK.xml"));
        QCOMPARE(app_->messenger.defaults.first(), Messenger::Default::No);
        // After No, the other program's bytes are still there in full.
        QCOMPARE(app_->ReadFile("ADDRBOOK.xml"), changed);

        app_->messenger.answers = {false};
        QTest::mouseClick(Child<QPushButton>(w, "cmdPadClose"), Qt::LeftButton);
        // Questions pile up over the whole test, so the newest is the last one. The refused save
        // left the edit unsaved, which is why closing has to ask.
        QCOMPARE(app_->messenger.questions.last(), "Discard the changes made in PAD Details? ");
        QCOMPARE(app_->messenger.defaults.last(), Messenger::Default::No);
        QVERIFY(w->isVisible());
        // Refusing to discard keeps both the window and the typed text.
        QCOMPARE(Child<QLineEdit>(w, "padDetailProgram_Name")->text(), "Address Book Deluxe 2");
    }

    void importPadAsksAndWritesTheProgramAndItsPadFile()
    {
        QTemporaryDir elsewhere;
        const QString pad = elsewhere.filePath("tidydisk.xml");
        const QByteArray bytes =
            "<XML_DIZ_INFO><Program_Info><Program_Name>Tidy Disk</Program_Name>"
            "<Program_Version>1.0</Program_Version></Program_Info><Program_Descriptions>"
            "<English><Char_Desc_45>Cleans disks of files nobody needs</Char_Desc_45>"
            "</English></Program_Descriptions></XML_DIZ_INFO>";
        QVERIFY(WriteRaw(pad, bytes));
        QString asked;
        // Replaces the file dialog. The function refers to local variables of this test, so it may
        // be called only while the test is running. It stays set and serves both clicks below.
        app_->controller->SetOpenFilesChooser([&](QWidget*, const QString& title, const QString&) {
            asked = title;
            return QStringList{pad};
        });
        QTest::mouseClick(Child<QPushButton>(app_->controller->Menu(), MenuControls::ProgMaint),
                          Qt::LeftButton);
        ProgramWindow* program = app_->controller->Program();
        // No: nothing written.
        app_->messenger.answers = {false};
        QTest::mouseClick(Child<QPushButton>(program, ProgramControls::ImportPad), Qt::LeftButton);
        QCOMPARE(asked, "Import PAD");
        // The question comes before anything is written; No must leave the folder without the new
        // program file.
        QCOMPARE(app_->messenger.questions,
                 QStringList{"About to add New Program Description File. Continue? "});
        QVERIFY(!QFile::exists(app_->Path("tidydisk.qmb")));

        app_->messenger.answers = {true};
        QTest::mouseClick(Child<QPushButton>(program, ProgramControls::ImportPad), Qt::LeftButton);
        // One message in total after both clicks, so the refused import reported nothing.
        QCOMPARE(app_->messenger.messages.size(), 1);
        // The description has 34 characters and the field 20. Cutting at 20 would give "Cleans
        // disks of file", so the cut goes back to the end of the last whole word, at 15
        // characters.
        QCOMPARE(app_->messenger.messages.first(),
                 "tidydisk.qmb, tidydisk.xml written; Get Program tidydisk to see it.\n"
                 "tidydisk.xml: Char_Desc_45 is 34 characters; Short Description holds 20, cut "
                 "at a word end: \"Cleans disks of\"\n"
                 "author.qmb is kept as it is; the company of the PAD files is not taken");
        QVERIFY(ReadRaw(app_->Path("tidydisk.qmb")).contains(NvLine("VERSION", Pad("1.0", 10))));
        // The PAD file is taken over byte for byte. A save from PAD Details, in contrast, writes
        // the layout anew.
        QCOMPARE(ReadRaw(app_->Path("tidydisk.xml")), bytes);
        QCOMPARE(ReadRaw(app_->Path("author.qmb")), SampleAuthorFile());
    }

    // "Import PAD…" reads the chosen file as data files are read: a named
    // pipe is refused at once, never waited on; a folder and a file past
    // the limit too. Nothing is asked, nothing written.
    void importPadRefusesWhatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe"
                                    << "Not a regular file";
        QTest::newRow("folder") << "folder"
                                << "Is a directory";
        QTest::newRow("too large") << "large"
                                   << "the file is larger than 16 MB";
    }
    void importPadRefusesWhatIsNoPlainFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir elsewhere;
        const QString pad = elsewhere.filePath("tidydisk.xml");
        // Opening a named pipe for reading normally blocks until someone writes to it. Nobody does
        // here, so an import that simply opened the path would hang the test.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(pad).constData(), 0644), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(pad));
        else {
            // Setting the size is enough to pass the limit by one byte, with no content written.
            // The file object goes out of scope with this branch, so the file is closed before the
            // import looks at it.
            QFile large(pad);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(kMaxPadImportBytes + 1));
        }
        app_->controller->SetOpenFilesChooser(
            [&](QWidget*, const QString&, const QString&) { return QStringList{pad}; });
        QTest::mouseClick(Child<QPushButton>(app_->controller->Menu(), MenuControls::ProgMaint),
                          Qt::LeftButton);
        // Taken after the start and the opening of the screen, so that the comparison at the end
        // shows only what the import itself added or removed.
        const QStringList before = QDir(app_->dir.path()).entryList(QDir::Files);
        QTest::mouseClick(
            Child<QPushButton>(app_->controller->Program(), ProgramControls::ImportPad),
            Qt::LeftButton);
        // The message gives the bare file name, without the folder it was chosen from.
        QCOMPARE(app_->messenger.messages, QStringList{"cannot read tidydisk.xml - " + reason});
        QCOMPARE(app_->messenger.questions, QStringList());
        QCOMPARE(QDir(app_->dir.path()).entryList(QDir::Files), before);
    }

    void aFileThatIsNoPadFileIsNotOpened()
    {
        // Program_Info is never closed, which makes this malformed XML. It replaces the good file
        // from init after the application has started, so the result also shows that the file is
        // read when the window is asked for.
        app_->WriteFile("ADDRBOOK.xml", "<XML_DIZ_INFO><Program_Info></XML_DIZ_INFO>");
        QCOMPARE(Open(), nullptr);
        QCOMPARE(app_->messenger.messages.size(), 1);
        // Only the start is compared; the wording after the line number is left open.
        QVERIFY2(app_->messenger.messages.first().startsWith(
                     "cannot read ADDRBOOK.xml - it is not well-formed XML: line 1: "),
                 qPrintable(app_->messenger.messages.first()));
    }
};

// Widgets need a full QApplication, which this macro creates; the guiless variant provides only a
// QCoreApplication.
QTEST_MAIN(TestPadDetailsWindow)
#include "test_paddetailswindow.moc"
