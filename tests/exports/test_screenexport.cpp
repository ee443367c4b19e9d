/*
 * Checks the export that works from the window's unsaved values against the command's export, and
 * the questions and messages around writing the file. The tests fill a FormValues by hand or
 * through LoadProgram, pass it with a Session to ExportScreen or ExportScreenToFile, and read the
 * result or the file. A RecordingMessenger takes the place of the dialogs: it collects messages,
 * questions and their default answers, and a test sets its answers before the call. Those lists
 * grow from call to call, so a test clears them where it wants to look at one step alone.
 */
#include "commandrun.h"
#include "exports/padxml.h"
#include "exports/screenexport.h"
#include "exports/windowexport.h"
#include "forms/authorload.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programtransfer.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "samplefiles.h"
#include "testfiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only standard output is kept. A command that refuses shows up as bytes that differ from the
// screen's, not as an exit code.
QByteArray CommandOutput(const QStringList& arguments)
{
    return RunExportCommand(arguments).out;
}

} // namespace

class TestScreenExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the window exports is what the command exports from the file that
    // Update writes from the same screen.
    void screenExportIsTheCommandsExportOfWhatUpdateWrites_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("diz") << "diz" << QStringList();
        QTest::newRow("diz ascii") << "diz" << QStringList{"--encoding=ascii"};
        QTest::newRow("json") << "json" << QStringList();
        // The folder gets no PAD file for the program, so the facts from PAD Details are lacking
        // and the command would refuse; --force makes it write all the same. The screen export
        // needs no such switch here, as it returns its bytes along with the problems.
        QTest::newRow("pad") << "pad" << QStringList{"--force"};
    }
    void screenExportIsTheCommandsExportOfWhatUpdateWrites()
    {
        // The order matters: load the files, edit the screen, export from the screen, and only
        // then save and run the command on the saved file. Saving first would let the screen
        // export draw on a record that already holds the edits.
        QFETCH(QString, format);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), SampleProgramFile()));

        Session session;
        // Has to be set before the loads below, which are given only the program's name and find
        // the files through the session.
        session.directory = dir.path();
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        FormValues authorScreen;
        LoadAuthor(session, authorScreen, messenger);
        FormValues screen;
        LoadProgram(QStringLiteral("ADDRBOOK"), session, screen, messenger);
        // Edits not yet saved: a revision, a typed paragraph that Update
        // wraps, another class.
        screen.text[ProgramControls::RevDate] = QStringLiteral("9/2/1996");
        screen.text[ProgramControls::RevReason] = QStringLiteral("Export test");
        // The leading newline starts a new paragraph after the loaded text. At 61 characters the
        // sentence does not fit one line of 45, so both ways of exporting must wrap it alike.
        screen.text[Facts(ProgramField::FIDDIZ).control] +=
            QStringLiteral("\nA typed paragraph that is longer than one line of forty-five.");
        screen.index[Facts(ProgramField::CLASS2).control] = 5;
        // The loads must have gone without a message, or the comparison would rest on a half-read
        // program.
        QVERIFY(messenger.messages.isEmpty());

        DizEncoding encoding = DizEncoding::Cp437;
        ExportFormat exportFormat = ExportFormat::Json;
        QVERIFY(ParseExportFormat(format, exportFormat));
        if (options.contains("--encoding=ascii"))
            encoding = DizEncoding::Ascii;
        // A full copy, taken before the export, to show afterwards that the record was not
        // touched.
        const Session before = session;
        const ExportResult fromScreen =
            ExportScreen(exportFormat, screen, session, {encoding, false});
        QVERIFY(!fromScreen.bytes.isEmpty());
        // The export leaves the record alone: Update still has work to do.
        QCOMPARE(session.Program.MAINTCOMMENT, before.Program.MAINTCOMMENT);

        // Two steps, as in Update: the screen goes into the session's record, then the record into
        // the file. The command sees nothing but that file.
        ProgramScreenToRecord(screen, session);
        QVERIFY(SaveProgram(session, messenger));
        const QByteArray fromFile = CommandOutput(QStringList{"--format=" + format} + options +
                                                  QStringList{dir.filePath("ADDRBOOK.qmb")});
        QCOMPARE(fromScreen.bytes, fromFile);
    }

    // One screen goes through three cases in turn: a character that cannot be encoded, too many
    // lines, and a path that cannot be written. Only the File_id.Diz text and the target path
    // change between them.
    void windowExportAsksRefusesAndReports()
    {
        QTemporaryDir dir;
        Session session;
        session.directory = dir.path();
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        FormValues screen;
        screen.text[ProgramControls::Prog] = QStringLiteral("MYPROG");
        const QString diz = session.PathOf("FILE_ID.DIZ");
        const ExportFilter& cp437 = DizDialogFilters().at(0);
        // A File_id.Diz has a fixed name whatever the program is called, while a PAD file takes
        // the program's name.
        QCOMPARE(ProposedExportPath(cp437, screen, session), diz);
        QCOMPARE(ProposedExportPath(ExportDialogFilters().at(2), screen, session),
                 session.PathOf("MYPROG.xml"));

        screen.text[Facts(ProgramField::FIDDIZ).control] =
            QString::fromUtf8("MYPROG costs 5 \u20ac");
        // The euro sign has no place in code page 437, and the export refuses it outright. The
        // list of questions is not cleared afterwards, so the comparison in the next case also
        // shows that nothing was asked here.
        QVERIFY(!ExportScreenToFile(cp437, screen, session, diz, messenger));
        QCOMPARE(messenger.messages, QStringList{QString::fromUtf8(
                                         "cannot export FILE_ID.DIZ - FIDDIZ1 holds \"\u20ac\" "
                                         "(U+20AC), which code page 437 cannot hold")});
        QVERIFY(!QFile::exists(diz));

        // More lines than the section holds: an error, written only on Yes,
        // with the lines Update would keep.
        messenger.messages.clear();
        QStringList lines{"MYPROG"};
        for (int i = 2; i <= 11; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        screen.text[Facts(ProgramField::FIDDIZ).control] = lines.join(u'\n');
        // No answer has been set, and the question then counts as No: the call returns false and
        // no file appears.
        QVERIFY(!ExportScreenToFile(cp437, screen, session, diz, messenger));
        QCOMPARE(messenger.questions,
                 QStringList{"FILE_ID.DIZ would break these rules:\nFIDDIZ needs 11 lines, 10 "
                             "fit\nExport it anyway? "});
        // The default must be No, so that a hasty Enter does not write a file that breaks the
        // rules.
        QCOMPARE(messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        QVERIFY(!QFile::exists(diz));
        messenger.answers = {true};
        QVERIFY(ExportScreenToFile(cp437, screen, session, diz, messenger));
        QCOMPARE(ReadRaw(diz), (lines.mid(0, 10).join("\r\n") + "\r\n").toLatin1());
        QVERIFY(messenger.messages.isEmpty());

        // A write that fails says why and names the file.
        screen.text[Facts(ProgramField::FIDDIZ).control] = "MYPROG";
        QVERIFY(
            !ExportScreenToFile(cp437, screen, session, dir.filePath("no/FILE_ID.DIZ"), messenger));
        QCOMPARE(messenger.messages.size(), 1);
        // Only the start is compared, as the reason after the dash may differ from system to
        // system.
        QVERIFY2(messenger.messages.first().startsWith("cannot save FILE_ID.DIZ - "),
                 qPrintable(messenger.messages.first()));
    }

    void padFaultsAreAskedInWordsAndWarningsShownOnceWritten()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), SampleProgramFile()));
        Session session;
        session.directory = dir.path();
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        FormValues authorScreen, screen;
        LoadAuthor(session, authorScreen, messenger);
        LoadProgram(QStringLiteral("ADDRBOOK"), session, screen, messenger);
        // Typed on the screen and never saved, so finding it in the written file further down
        // shows that the export reads the screen.
        screen.text[Facts(ProgramField::KEYW).control] = QStringLiteral("address, phone, dialer");
        const ExportFilter& pad = ExportDialogFilters().at(2);
        const QString path = dir.filePath("out.xml");

        // No PAD Details yet: the question names each box to fill; No
        // writes nothing.
        QVERIFY(!ExportScreenToFile(pad, screen, session, path, messenger));
        QCOMPARE(messenger.questions.size(), 1);
        // The first fault and the closing question are pinned; the faults listed between them are
        // left open.
        QVERIFY2(messenger.questions.first().startsWith(
                     "out.xml would break these rules:\n"
                     "Program type (PAD Details) is empty; PAD needs one of Shareware, "
                     "Freeware, Adware, Demo, Commercial, Data Only\n"),
                 qPrintable(messenger.questions.first()));
        QVERIFY(messenger.questions.first().endsWith("\nExport it anyway? "));
        QCOMPARE(messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
        QVERIFY(!QFile::exists(path));

        PadDocument details;
        // These nine values are enough for the export to ask nothing. Program_Name is left out on
        // purpose of the note checked at the end: it is a warning, which does not hold up the
        // writing.
        const QList<QPair<const char*, const char*>> facts = {
            {"Program_Info/Program_Type", "Freeware"},
            {"Program_Info/Program_Install_Support", "No InstallSupport"},
            {"Program_Info/Program_Language", "English"},
            {"Program_Info/Expire_Info/Has_Expire_Info", "N"},
            {"Web_Info/Application_URLs/Application_Info_URL", "http://lee.example/a.html"},
            {"Web_Info/Application_URLs/Application_Screenshot_URL", "http://lee.example/a.png"},
            {"Web_Info/Application_URLs/Application_Icon_URL", "http://lee.example/a.png"},
            {"Web_Info/Application_URLs/Application_XML_File_URL", "http://lee.example/a.xml"},
            {"Web_Info/Download_URLs/Primary_Download_URL", "http://lee.example/a.zip"},
        };
        for (const auto& [element, value] : facts)
            details.SetValue(QStringLiteral("XML_DIZ_INFO/") + QString::fromLatin1(element),
                             QString::fromLatin1(value));
        // The details go into the PAD file beside the program, while the export writes to out.xml.
        // The program is not loaded again, so the export must look up this file when it runs.
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.xml"), details.ToXml()));
        messenger.questions.clear();
        QVERIFY(ExportScreenToFile(pad, screen, session, path, messenger));
        QVERIFY(ReadRaw(path).contains("<Keywords>address, phone, dialer</Keywords>"));
        QVERIFY(ReadRaw(path).contains("<Program_Type>Freeware</Program_Type>"));
        QCOMPARE(messenger.questions, QStringList());
        // The messages were never cleared, so this also shows that the loads and the refused first
        // try gave none.
        QCOMPARE(messenger.messages,
                 QStringList{"out.xml written. Note:\nProgram name (PAD Details) is empty; the "
                             "file name ADDRBOOK is written as the program's name"});
    }

    void theWindowOffersTheNearestForms()
    {
        QTemporaryDir dir;
        Session session;
        session.directory = dir.path();
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        FormValues screen;
        screen.text[ProgramControls::Prog] = QStringLiteral("MYPROG");
        // Four characters that code page 437 lacks but that have an ASCII form: two curly quotes,
        // an en dash and an ellipsis. Unlike the euro sign they lead to a question, not straight
        // to a refusal.
        screen.text[Facts(ProgramField::FIDDIZ).control] =
            QString::fromUtf8("\u201cMYPROG\u201d \u2013 tidy\u2026");
        const ExportFilter& cp437 = DizDialogFilters().at(0);
        const QString diz = dir.filePath("FILE_ID.DIZ");
        // One line for each character, in the order of the text. The count is of characters
        // replaced, 4, although the ellipsis alone turns into three.
        const QString question =
            QString::fromUtf8("FILE_ID.DIZ cannot hold these characters:\n"
                              "FIDDIZ1: \"\u201c\" (U+201C) replaced by \"\"\"\n"
                              "FIDDIZ1: \"\u201d\" (U+201D) replaced by \"\"\"\n"
                              "FIDDIZ1: \"\u2013\" (U+2013) replaced by \"-\"\n"
                              "FIDDIZ1: \"\u2026\" (U+2026) replaced by \"...\"\n"
                              "Replace 4 characters with their nearest ASCII forms? ");
        // No: refused as before, nothing written.
        QVERIFY(!ExportScreenToFile(cp437, screen, session, diz, messenger));
        QCOMPARE(messenger.questions, QStringList{question});
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY(messenger.messages.first().startsWith("cannot export FILE_ID.DIZ - FIDDIZ1 holds"));
        QVERIFY(!QFile::exists(diz));
        // Yes: written with the nearest forms.
        messenger.answers = {true};
        messenger.messages.clear();
        QVERIFY(ExportScreenToFile(cp437, screen, session, diz, messenger));
        QCOMPARE(ReadRaw(diz), QByteArray("\"MYPROG\" - tidy...\r\n"));
        QCOMPARE(messenger.messages, QStringList());
    }

    void theWindowProposesTheProgramsPadFileAndFileIdDiz()
    {
        Session session;
        FormValues screen;
        screen.text[ProgramControls::Prog] = QStringLiteral("ADDRBOOK");
        // The session has no directory here, so only the file name of the proposed path is
        // compared.
        QCOMPARE(
            QFileInfo(ProposedExportPath(ExportDialogFilters().at(2), screen, session)).fileName(),
            "ADDRBOOK.xml");
        QCOMPARE(
            QFileInfo(ProposedExportPath(ExportDialogFilters().at(0), screen, session)).fileName(),
            "FILE_ID.DIZ");
    }

    void screenChecksThatMatterAreErrors()
    {
        Session session;
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        FormValues screen;
        screen.text[ProgramControls::Prog] = QStringLiteral("P");
        // Gives eleven words of 44 letters, each followed by a space. Two of them would need 44 +
        // 1 + 44 = 89 characters, so each fills a line of its own: 11 lines where 10 fit, yet none
        // longer than 45.
        screen.text[Facts(ProgramField::FIDDIZ).control] =
            QString(11 * 44, u'x')
                .replace(QRegularExpression(QStringLiteral("(x{44})")), QStringLiteral("\\1 "));
        const ExportResult result = ExportScreen(ExportFormat::Diz, screen, session);
        QStringList tags;
        for (const ExportProblem& p : result.problems)
            tags.append(p.tag);
        // Exactly one problem may be found; a tag for an overlong line would mean that the words
        // were not wrapped as intended.
        QCOMPARE(tags, QStringList{"fiddiz-too-many-lines"});
        // The argument says whether the export is forced: an error blocks writing without it and
        // lets it through with it.
        QVERIFY(!result.Writable(false));
        QVERIFY(result.Writable(true));
    }
};

// No GUI application is needed, since the screen is a FormValues and the dialogs are a messenger.
QTEST_GUILESS_MAIN(TestScreenExport)
#include "test_screenexport.moc"
