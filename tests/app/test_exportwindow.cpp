/*
 * Drives the export buttons of the program screen and compares the files they write with the
 * output of the export command. Each test starts from an EditedProgram, whose Open writes the two
 * sample files, starts the application, puts a function in place of the save dialog and leaves
 * unsaved edits on the screen. A click on a button then runs the export, with answerPath and
 * answerFilter as the dialog's reply, and the test looks at what the dialog was asked, at the
 * messages and at the files.
 */
#include "app/menucontrols.h"
#include "model/programcontrols.h"
#include "widgets/limitedtextedit.h"
#include "widgets/mnemonic.h"

#include "appfixture.h"
#include "child.h"
#include "commandrun.h"
#include "samplefiles.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <unistd.h>

namespace {

QByteArray CommandOutput(const QStringList& arguments)
{
    // Only the output is passed on, so a command that fails shows as bytes that differ from the
    // window's file.
    return RunExportCommand(arguments).out;
}

// The program screen with the sample program read and edited, not saved.
struct EditedProgram
{
    AppFixture app;
    QWidget* program = nullptr;
    // What the save dialog was asked and what it answers.
    QString title;
    QStringList proposed;
    QStringList filters;
    // An empty path stands for a cancelled dialog; an empty filter leaves the one the window had
    // selected.
    QString answerPath, answerFilter;

    // False if the application does not start or if it showed any message on the way, so a test
    // that goes on begins with an empty list of messages.
    bool Open()
    {
        app.WriteFile(QStringLiteral("author.qmb"), SampleAuthorFile());
        app.WriteFile(QStringLiteral("ADDRBOOK.qmb"), SampleProgramFile());
        if (!app.Start())
            return false;
        // The function keeps a pointer to this object, so the object must not be copied or moved
        // once Open has run.
        app.controller->SetSaveFileChooser([this](QWidget*, const QString& t, const QStringList& p,
                                                  const QStringList& f, QString& selected) {
            title = t;
            proposed = p;
            filters = f;
            if (!answerFilter.isEmpty())
                selected = answerFilter;
            return answerPath;
        });
        QTest::mouseClick(Child<QPushButton>(app.controller->Menu(), MenuControls::ProgMaint),
                          Qt::LeftButton);
        program = app.controller->Program();
        Child<QComboBox>(program, ProgramControls::Prog)->setEditText(QStringLiteral("ADDRBOOK"));
        QTest::mouseClick(Child<QPushButton>(program, ProgramControls::GetProgram), Qt::LeftButton);
        Child<QLineEdit>(program, ProgramControls::RevReason)
            ->setText(QStringLiteral("From the window"));
        Child<QLineEdit>(program, ProgramControls::RevDate)->setText(QStringLiteral("9/3/1996"));
        // The added line makes the screen differ from the file on disk, so a test can tell which
        // of the two an export was made from.
        auto* diz = Child<LimitedTextEdit>(program, Facts(ProgramField::FIDDIZ).control);
        diz->setPlainText(diz->toPlainText() + QStringLiteral("\nTyped in the window, not saved."));
        return app.messenger.messages.isEmpty();
    }
};

} // namespace

class TestExportWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsAndTheirDialogs()
    {
        EditedProgram e;
        QVERIFY(e.Open());
        auto* exportButton = Child<QPushButton>(e.program, ProgramControls::Export);
        auto* saveDiz = Child<QPushButton>(e.program, ProgramControls::SaveDiz);
        QCOMPARE(exportButton->text(), QString::fromUtf8("E&xport\u2026"));
        // Here any letter may be the mnemonic, as long as there is one; the Export button's is
        // fixed as x.
        QCOMPARE(WithoutMnemonic(saveDiz->text()), QString::fromUtf8("Save FILE_ID.DIZ\u2026"));
        QVERIFY2(!MnemonicOf(saveDiz->text()).isNull(), qPrintable(saveDiz->text()));

        // Cancelled: nothing written, nothing said.
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(e.title, QStringLiteral("Export"));
        QCOMPARE(e.filters, (QStringList{"FILE_ID.DIZ (*.diz *.DIZ)", "JSON (*.json)",
                                         "PAD 3.11 XML (*.xml)"}));
        // Each format its own name: FILE_ID.DIZ, and the program's for the others.
        QCOMPARE(e.proposed, (QStringList{e.app.Path("FILE_ID.DIZ"), e.app.Path("ADDRBOOK.json"),
                                          e.app.Path("ADDRBOOK.xml")}));
        // The two files are the ones Open wrote, author.qmb and ADDRBOOK.qmb; a third would be an
        // export made in spite of the cancelled dialog.
        QCOMPARE(QDir(e.app.dir.path()).entryList(QDir::Files).size(), 2);

        Child<QTabWidget>(e.program, ProgramControls::Tabs)->setCurrentIndex(2);
        QTest::mouseClick(saveDiz, Qt::LeftButton);
        // The title was "Export" until this click, so the new one also shows that the dialog was
        // asked again.
        QCOMPARE(e.title, QStringLiteral("Save FILE_ID.DIZ"));
        QCOMPARE(e.filters, (QStringList{"FILE_ID.DIZ, code page 437 (*.diz *.DIZ)",
                                         "FILE_ID.DIZ, ASCII (*.diz *.DIZ)"}));
        QVERIFY(e.app.messenger.messages.isEmpty());
        QVERIFY(e.app.messenger.questions.isEmpty());
    }

    // The window exports what is on the screen now; after Update the command
    // exports the same bytes from the file.
    void windowWritesWhatTheCommandWritesAfterUpdate()
    {
        EditedProgram e;
        QVERIFY(e.Open());
        // Each row pairs an export from the window with the options that make the command write
        // the same format. The PAD row carries --force, as it is the one where the window asks
        // before it writes.
        const struct
        {
            const char* button;
            const char* filter;
            const char* file;
            QStringList options;
        } exports[] = {
            {"cmdExport", "JSON (*.json)", "window.json", {"--format=json"}},
            {"cmdExport", "PAD 3.11 XML (*.xml)", "window.xml", {"--format=pad", "--force"}},
            {"cmdFIDSave",
             "FILE_ID.DIZ, code page 437 (*.diz *.DIZ)",
             "WINDOW.DIZ",
             {"--format=diz"}},
            {"cmdFIDSave",
             "FILE_ID.DIZ, ASCII (*.diz *.DIZ)",
             "ASCII.DIZ",
             {"--format=diz", "--encoding=ascii"}},
        };
        for (const auto& x : exports) {
            e.answerPath = e.app.Path(QString::fromLatin1(x.file));
            // The last two rows use the same button and the same file ending, so the filter alone
            // tells code page 437 from ASCII.
            e.answerFilter = QString::fromLatin1(x.filter);
            // PAD finds the sample's keywords too long and asks; Yes writes.
            e.app.messenger.answers = {true};
            QTest::mouseClick(Child<QPushButton>(e.program, x.button), Qt::LeftButton);
            QVERIFY2(QFile::exists(e.answerPath), x.file);
        }
        // One question in four exports: the JSON and FILE_ID.DIZ rows must not ask.
        QCOMPARE(e.app.messenger.questions.size(), 1);
        QVERIFY(
            e.app.messenger.questions.first().startsWith("window.xml would break these rules:"));
        // The PAD warnings, shown once the file was written.
        QCOMPARE(e.app.messenger.messages.size(), 1);
        QVERIFY(e.app.messenger.messages.first().startsWith("window.xml written."));
        // The export changed nothing: the program file is as it was.
        QCOMPARE(e.app.ReadFile("ADDRBOOK.qmb"), SampleProgramFile());

        // Update comes after all the exports on purpose. Had it come first, a window that exported
        // from the file instead of the screen would pass too.
        QTest::mouseClick(Child<QPushButton>(e.program, ProgramControls::Update), Qt::LeftButton);
        // Shows that Update did change the file, so the command below reads the edited program and
        // not the sample.
        QVERIFY(e.app.ReadFile("ADDRBOOK.qmb") != SampleProgramFile());
        for (const auto& x : exports) {
            const QByteArray fromFile =
                CommandOutput(x.options + QStringList{e.app.Path("ADDRBOOK.qmb")});
            QCOMPARE(e.app.ReadFile(QString::fromLatin1(x.file)), fromFile);
        }
        // Equal bytes alone do not show that the edit is in them; this does. The line was typed
        // without an end and comes out closed by CR LF.
        QVERIFY(e.app.ReadFile("WINDOW.DIZ").endsWith("Typed in the window, not saved.\r\n"));
    }

    // Neither dialog writes over the folder's own data, under any name;
    // the refusal names the file, and every file stays byte for byte.
    void dataFilesAreRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::newRow("its own program file") << ProgramControls::Export << "JSON (*.json)"
                                              << "ADDRBOOK.qmb";
        // The folder holds author.qmb, so this is refused only if case is ignored.
        QTest::newRow("the author file, any case")
            << ProgramControls::SaveDiz << "FILE_ID.DIZ, ASCII (*.diz *.DIZ)"
            << "AUTHOR.QMB";
        // The ending suits the format; only following the link shows where the bytes would go.
        QTest::newRow("a link to a program file")
            << ProgramControls::Export << "PAD 3.11 XML (*.xml)"
            << "link.xml";
        // A hard link has neither a telling name nor a target to follow: only the identity of the
        // file shows that it is the program file.
        QTest::newRow("a program file under another name")
            << ProgramControls::SaveDiz << "FILE_ID.DIZ, code page 437 (*.diz *.DIZ)"
            << "HARD.DIZ";
    }
    void dataFilesAreRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, filter);
        QFETCH(QString, file);
        EditedProgram e;
        QVERIFY(e.Open());
        // The target is relative, so it is resolved from the link's own folder and not from the
        // directory the test runs in.
        QVERIFY(QFile::link(QStringLiteral("ADDRBOOK.qmb"), e.app.Path("link.xml")));
        QCOMPARE(::link(QFile::encodeName(e.app.Path("ADDRBOOK.qmb")).constData(),
                        QFile::encodeName(e.app.Path("HARD.DIZ")).constData()),
                 0);
        // Taken after both links are made, so they belong to the expected list. QDir::System keeps
        // a link in the list even if its target is gone.
        const QStringList before = QDir(e.app.dir.path()).entryList(QDir::Files | QDir::System);
        e.answerPath = e.app.Path(file);
        e.answerFilter = filter;
        if (button == ProgramControls::SaveDiz)
            Child<QTabWidget>(e.program, ProgramControls::Tabs)->setCurrentIndex(2);
        QTest::mouseClick(Child<QPushButton>(e.program, button), Qt::LeftButton);
        // The message gives the name that was chosen: link.xml is refused as link.xml, not as
        // ADDRBOOK.qmb. It is a plain refusal, with no question that could be answered Yes.
        QCOMPARE(e.app.messenger.messages, QStringList{"cannot export to " + file +
                                                       " - it is one of the folder's data files"});
        QVERIFY(e.app.messenger.questions.isEmpty());
        // Bytes written in place through link.xml or HARD.DIZ would show up here, as both lead to
        // this file.
        QCOMPARE(e.app.ReadFile("ADDRBOOK.qmb"), SampleProgramFile());
        QCOMPARE(e.app.ReadFile("author.qmb"), SampleAuthorFile());
        QCOMPARE(QDir(e.app.dir.path()).entryList(QDir::Files | QDir::System), before);
    }
};

QTEST_MAIN(TestExportWindow)
#include "test_exportwindow.moc"
