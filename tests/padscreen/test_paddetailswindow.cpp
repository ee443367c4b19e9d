#include "appfixture.h"
#include "padscreen/paddetailswindow.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

const QByteArray kTheirs = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<XML_DIZ_INFO>\n"
                           "  <Program_Info>\n"
                           "    <Program_Name>Address Book</Program_Name>\n"
                           "    <Program_Language>English,German</Program_Language>\n"
                           "  </Program_Info>\n"
                           "  <Affiliates><Affiliates_FORM>Y</Affiliates_FORM></Affiliates>\n"
                           "</XML_DIZ_INFO>\n";

template <typename T = QWidget> T* Child(QWidget* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

} // namespace

class TestPadDetailsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app_;

    // The program screen with ADDRBOOK got, and its PAD Details open.
    PadDetailsWindow* Open()
    {
        ProgramWindow* program = app_->controller->Program();
        QTest::mouseClick(Child<QPushButton>(app_->controller->Menu(), "cmdProgMaint"),
                          Qt::LeftButton);
        Child<QComboBox>(program, "cfm3Prog")->setEditText("ADDRBOOK");
        QTest::mouseClick(Child<QPushButton>(program, "cmdGetProgram"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(program, "cmdPadDetails"), Qt::LeftButton);
        return app_->controller->PadDetails();
    }

private Q_SLOTS:
    void init()
    {
        app_ = std::make_unique<AppFixture>();
        app_->WriteFile("author.qmb", SampleAuthorFile());
        app_->WriteFile("ADDRBOOK.qmb", SampleProgramFile());
        app_->WriteFile("ADDRBOOK.xml", kTheirs);
        QVERIFY(app_->Start());
    }

    void showsTheFileMarksWhatIsNeededAndSavesWhatItDoesNotOwnUnchanged()
    {
        PadDetailsWindow* w = Open();
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(Child<QLineEdit>(w, "padDetailProgram_Name")->text(), "Address Book");
        auto* languages = Child<QListWidget>(w, "padDetailProgram_Language");
        QCOMPARE(languages->findItems("German", Qt::MatchExactly).first()->checkState(),
                 Qt::Checked);
        QLabel* typeMark = Child<QLabel>(w, "padMarkProgram_Type");
        QVERIFY(typeMark->text().startsWith("needed: one of Shareware, Freeware"));
        QCOMPARE(Child(w, "padDetailProgram_Type")->accessibleDescription(), typeMark->text());
        QLabel* validity = Child<QLabel>(w, "padValidity");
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
        QCOMPARE(typeMark->text(), QString());
        QCOMPARE(validity->text(), "PAD 3.11: valid");
        // A wrong address is marked in words.
        Child<QLineEdit>(w, "padDetailPrimary_Download_URL")->setText("lee.example");
        QVERIFY(Child<QLabel>(w, "padMarkPrimary_Download_URL")
                    ->text()
                    .startsWith("PAD needs an address that begins with http:// or ftp://"));
        Child<QLineEdit>(w, "padDetailPrimary_Download_URL")->setText("ftp://lee.example/a.zip");

        QTest::mouseClick(Child<QPushButton>(w, "cmdPadSave"), Qt::LeftButton);
        QCOMPARE(app_->messenger.messages, QStringList());
        const QByteArray saved = app_->ReadFile("ADDRBOOK.xml");
        QVERIFY(saved.contains("<Program_Type>Freeware</Program_Type>"));
        QVERIFY(saved.contains("<Program_Language>English,German</Program_Language>"));
        QVERIFY(saved.contains("<Affiliates>\n    <Affiliates_FORM>Y</Affiliates_FORM>"));
        // Only what the window holds is written: no empty elements for the
        // facts left blank, and nothing of cfm's own.
        QVERIFY(!saved.contains("<EULA"));
        QVERIFY(!saved.contains("<Company_Info"));
        QVERIFY(!w->HasChanges());
        QTest::mouseClick(Child<QPushButton>(w, "cmdPadClose"), Qt::LeftButton);
        QCOMPARE(app_->messenger.questions, QStringList());
        QVERIFY(!w->isVisible());
    }

    void askBeforeLosingChangesOrAnotherProgramsChange()
    {
        PadDetailsWindow* w = Open();
        QVERIFY(w);
        Child<QLineEdit>(w, "padDetailProgram_Name")->setText("Address Book Deluxe");
        // Another program changes the file while the window is open.
        const QByteArray changed = QByteArray(kTheirs).replace("Address Book", "Adressbuch");
        QVERIFY(WriteRaw(app_->Path("ADDRBOOK.xml"), changed));
        app_->messenger.answers = {false};
        QTest::mouseClick(Child<QPushButton>(w, "cmdPadSave"), Qt::LeftButton);
        QCOMPARE(app_->messenger.questions.size(), 1);
        QVERIFY(app_->messenger.questions.first().contains("ADDRBOOK.xml"));
        QCOMPARE(app_->messenger.defaults.first(), Messenger::Default::No);
        QCOMPARE(app_->ReadFile("ADDRBOOK.xml"), changed);

        app_->messenger.answers = {false};
        QTest::mouseClick(Child<QPushButton>(w, "cmdPadClose"), Qt::LeftButton);
        QCOMPARE(app_->messenger.questions.last(), "Discard the changes made in PAD Details? ");
        QCOMPARE(app_->messenger.defaults.last(), Messenger::Default::No);
        QVERIFY(w->isVisible());
        QCOMPARE(Child<QLineEdit>(w, "padDetailProgram_Name")->text(), "Address Book Deluxe");
    }

    void aFileThatIsNoPadFileIsNotOpened()
    {
        app_->WriteFile("ADDRBOOK.xml", "<XML_DIZ_INFO><Program_Info></XML_DIZ_INFO>");
        QCOMPARE(Open(), nullptr);
        QCOMPARE(app_->messenger.messages.size(), 1);
        QVERIFY2(app_->messenger.messages.first().startsWith(
                     "cannot read ADDRBOOK.xml - it is not well-formed XML: line 1: "),
                 qPrintable(app_->messenger.messages.first()));
    }
};

QTEST_MAIN(TestPadDetailsWindow)
#include "test_paddetailswindow.moc"
