#include "author/authorfile.h"
#include "cli/exportcommand.h"
#include "core/formvalues.h"
#include "core/session.h"
#include "exports/screenexport.h"
#include "programfile/programload.h"
#include "programfile/programsave.h"
#include "programscreen/programtransfer.h"
#include "recordingmessenger.h"

#include "samplefiles.h"
#include "testfiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray CommandOutput(const QStringList& arguments)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    RunExport(arguments, out, err);
    return out.data();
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
        QTest::newRow("pad") << "pad" << QStringList{"--force"};
    }
    void screenExportIsTheCommandsExportOfWhatUpdateWrites()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.qmb"), SampleProgramFile()));

        Session session;
        session.directory = dir.path();
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, session.ClassCount, messenger);
        FormValues authorScreen;
        LoadAuthor(session, authorScreen, messenger);
        FormValues screen;
        LoadProgram(QStringLiteral("ADDRBOOK"), session, screen, messenger);
        // Edits not yet saved: a revision, a typed paragraph that Update
        // wraps, another class.
        screen.text[ProgramControls::RevDate] = QStringLiteral("9/2/1996");
        screen.text[ProgramControls::RevReason] = QStringLiteral("Export test");
        screen.text[QStringLiteral("cfm3PFileidDiz")] +=
            QStringLiteral("\nA typed paragraph that is longer than one line of forty-five.");
        screen.index[QStringLiteral("cfm3Class2")] = 5;
        QVERIFY(messenger.messages.isEmpty());

        DizEncoding encoding = DizEncoding::Cp437;
        ExportFormat exportFormat = ExportFormat::Json;
        QVERIFY(ParseExportFormat(format, exportFormat));
        if (options.contains("--encoding=ascii"))
            encoding = DizEncoding::Ascii;
        const Session before = session;
        const ExportResult fromScreen = ExportScreen(exportFormat, screen, session, encoding);
        QVERIFY(!fromScreen.bytes.isEmpty());
        // The export leaves the record alone: Update still has work to do.
        QCOMPARE(session.Program.MAINTCOMMENT, before.Program.MAINTCOMMENT);

        ProgramScreenToRecord(screen, session);
        QVERIFY(SaveProgram(session, messenger));
        const QByteArray fromFile = CommandOutput(QStringList{"--format=" + format} + options +
                                                  QStringList{dir.filePath("ADDRBOOK.qmb")});
        QCOMPARE(fromScreen.bytes, fromFile);
    }

    void screenChecksThatMatterAreErrors()
    {
        Session session;
        RecordingMessenger messenger;
        session.Classes.BuildClasses(1, session.ClassCount, messenger);
        FormValues screen;
        screen.text[ProgramControls::Prog] = QStringLiteral("P");
        screen.text[QStringLiteral("cfm3PFileidDiz")] =
            QString(11 * 44, u'x')
                .replace(QRegularExpression(QStringLiteral("(x{44})")), QStringLiteral("\\1 "));
        const ExportResult result = ExportScreen(ExportFormat::Diz, screen, session);
        QStringList tags;
        for (const ExportProblem& p : result.problems)
            tags.append(p.tag);
        QCOMPARE(tags, QStringList{"fiddiz-too-many-lines"});
        QVERIFY(!result.Writable(false));
        QVERIFY(result.Writable(true));
    }
};

QTEST_GUILESS_MAIN(TestScreenExport)
#include "test_screenexport.moc"
