/*
 * Exports program files from a folder through ExportPrograms and checks three things: the files
 * that land on disk, the names listed as written or refused, and the text BatchSummary makes of
 * the result. Expected bytes come from running the command line export on the same files, so both
 * ways of exporting must agree byte for byte. A RecordingMessenger stands in for the user: it
 * takes prepared answers and keeps the questions asked. Exports go to a fresh temporary folder,
 * except where the target is the data folder itself.
 */
#include "programlist/batchexport.h"

#include "commandrun.h"
#include "programfolder.h"
#include "recordingmessenger.h"

#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The order counts: written and refused names are compared as lists in this order. NOTEPAD is
// ready for both DIZ and PAD, ADDRBOOK for DIZ alone, and bad.qmb for neither.
const QStringList kThree = {u"ADDRBOOK.qmb"_s, u"bad.qmb"_s, u"NOTEPAD.qmb"_s};

} // namespace

class TestBatchExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dizWritesOneFolderPerProgramAndRefusesTheFailing();
    void padWritesNameXmlForTheReadyOnes();
    void jsonWritesOneArray();
    void filesThereAreReplacedOnlyAfterYes();
    void nothingIsWrittenOverAQmbFile_data();
    void nothingIsWrittenOverAQmbFile();
    void longListsAreCutShort();

private:
    // Shared by the test methods, since QtTest runs them on one object. A test that writes into
    // the data folder makes a ProgramFolder of its own.
    ProgramFolder folder_;
    QString File(const QString& name) const { return folder_.Path(name); }
};

void TestBatchExport::dizWritesOneFolderPerProgramAndRefusesTheFailing()
{
    QTemporaryDir out;
    RecordingMessenger messenger;
    // GONE.qmb is a name that cannot be read. It is passed last and so has to be refused last,
    // without stopping the programs before it.
    const BatchExport result =
        ExportPrograms(ExportFormat::Diz, folder_.dir.path(), kThree + QStringList{u"GONE.qmb"_s},
                       out.path(), messenger);
    QCOMPARE(result.written, (QStringList{u"ADDRBOOK/FILE_ID.DIZ"_s, u"NOTEPAD/FILE_ID.DIZ"_s}));
    // The same bytes as the command line's export of each.
    for (const QString& name : {u"ADDRBOOK"_s, u"NOTEPAD"_s}) {
        const CommandRun run = RunExportCommand({u"--format=diz"_s, File(name + u".qmb"_s)});
        QCOMPARE(run.code, 0);
        QCOMPARE(ReadRaw(QDir(out.path()).filePath(name + u"/FILE_ID.DIZ"_s)), run.out);
    }
    // A refused program must not leave an empty folder behind either.
    QVERIFY(!QFileInfo::exists(QDir(out.path()).filePath(u"bad"_s)));
    QCOMPARE(result.refused.size(), 2);
    QCOMPARE(result.refused.first(), u"bad.qmb: FIDDIZ1 is 47 characters, 45 fit"_s);
    QVERIFY(result.refused.last().startsWith(u"GONE.qmb: "_s));
    QCOMPARE(messenger.questions, QStringList{});
    // Two written out of the four names passed in. The last refusal is put in from the result,
    // because only its "GONE.qmb: " start is fixed here.
    QCOMPARE(BatchSummary(result),
             u"FILE_ID.DIZ export to %1: 2 of 4 programs written.\n\n"
             "Written:\nADDRBOOK/FILE_ID.DIZ\nNOTEPAD/FILE_ID.DIZ\n\n"
             "Refused:\nbad.qmb: FIDDIZ1 is 47 characters, 45 fit\n%2"_s.arg(
                 QDir::toNativeSeparators(out.path()), result.refused.last()));
}

void TestBatchExport::padWritesNameXmlForTheReadyOnes()
{
    QTemporaryDir out;
    RecordingMessenger messenger;
    const BatchExport result =
        ExportPrograms(ExportFormat::Pad, folder_.dir.path(), kThree, out.path(), messenger);
    // The extension .qmb gives way to .xml, and the file lies directly in the target, with no
    // folder per program as for DIZ.
    QCOMPARE(result.written, QStringList{u"NOTEPAD.xml"_s});
    const CommandRun run = RunExportCommand({u"--format=pad"_s, File(u"NOTEPAD.qmb"_s)});
    QCOMPARE(run.code, 0);
    QCOMPARE(ReadRaw(QDir(out.path()).filePath(u"NOTEPAD.xml"_s)), run.out);
    // Each refusal names its first reason and how many more there are.
    QCOMPARE(result.refused,
             (QStringList{u"ADDRBOOK.qmb: Program type (PAD Details) is empty; PAD needs one of "
                          "Shareware, Freeware, Adware, Demo, Commercial, Data Only (and 8 more)"_s,
                          u"bad.qmb: SHORTDESC is empty: no short description (and 10 more)"_s}));
}

void TestBatchExport::jsonWritesOneArray()
{
    QTemporaryDir out;
    RecordingMessenger messenger;
    const BatchExport result =
        ExportPrograms(ExportFormat::Json, folder_.dir.path(), kThree, out.path(), messenger);
    QCOMPARE(result.written, QStringList{u"programs.json"_s});
    // Written counts files and exported counts programs: one file here holds three. bad.qmb is
    // among them, though DIZ and PAD refuse it.
    QCOMPARE(result.exported, 3);
    QStringList files;
    for (const QString& name : kThree)
        files.append(File(name));
    // The files are passed in the order of kThree, as the array must match byte for byte.
    const CommandRun run = RunExportCommand(QStringList{u"--format=json"_s} + files);
    QCOMPARE(run.code, 0);
    QCOMPARE(ReadRaw(QDir(out.path()).filePath(u"programs.json"_s)), run.out);
    QVERIFY(BatchSummary(result).startsWith(u"JSON export to %1: 3 of 3 programs written."_s.arg(
        QDir::toNativeSeparators(out.path()))));
}

void TestBatchExport::filesThereAreReplacedOnlyAfterYes()
{
    QTemporaryDir out;
    const QString earlier = QDir(out.path()).filePath(u"NOTEPAD.xml"_s);
    QVERIFY(WriteRaw(earlier, "kept"));
    RecordingMessenger messenger;
    const BatchExport kept =
        ExportPrograms(ExportFormat::Pad, folder_.dir.path(), kThree, out.path(), messenger);
    // Only NOTEPAD.xml is asked about, because the other two programs are refused for PAD and have
    // no file to write.
    QCOMPARE(messenger.questions,
             QStringList{u"1 of the files to write is already in %1:\nNOTEPAD.xml\n\n"
                         "Replace them? "_s.arg(QDir::toNativeSeparators(out.path()))});
    QCOMPARE(messenger.defaults, QList<Messenger::Default>{Messenger::Default::No});
    // No answer was prepared, and the export ends as cancelled with the earlier file untouched.
    QVERIFY(kept.cancelled);
    QCOMPARE(ReadRaw(earlier), QByteArray("kept"));
    QCOMPARE(BatchSummary(kept),
             u"PAD export: nothing was written; the files in %1 are as they were."_s.arg(
                 QDir::toNativeSeparators(out.path())));

    // The same export again, now with a yes prepared.
    messenger.answers = {true};
    const BatchExport replaced =
        ExportPrograms(ExportFormat::Pad, folder_.dir.path(), kThree, out.path(), messenger);
    QCOMPARE(replaced.written, QStringList{u"NOTEPAD.xml"_s});
    QVERIFY(ReadRaw(earlier).startsWith("<?xml"));
}

void TestBatchExport::nothingIsWrittenOverAQmbFile_data()
{
    QTest::addColumn<bool>("hard");
    QTest::newRow("a link to a program file") << false;
    QTest::newRow("a program file under another name") << true;
}

void TestBatchExport::nothingIsWrittenOverAQmbFile()
{
    // An export into the data folder itself, where NOTEPAD/FILE_ID.DIZ is
    // one of the program files, by a link or by a second name.
    QFETCH(bool, hard);
    ProgramFolder folder;
    QVERIFY(QDir(folder.dir.path()).mkdir(u"NOTEPAD"_s));
    const QString program = folder.Path(u"ADDRBOOK.qmb"_s);
    const QString diz = folder.Path(u"NOTEPAD/FILE_ID.DIZ"_s);
    // A hard link is a full second name of the same file, with no link target to resolve, so its
    // path alone does not show that it is ADDRBOOK.qmb. QFile::link makes a symbolic link, which
    // does have a target.
    if (hard)
        QCOMPARE(::link(QFile::encodeName(program).constData(), QFile::encodeName(diz).constData()),
                 0);
    else
        QVERIFY(QFile::link(program, diz));
    const QByteArray before = ReadRaw(folder.Path(u"ADDRBOOK.qmb"_s));
    RecordingMessenger messenger;
    // The user agrees to replace, so the refusal below comes from the guard on .qmb files and not
    // from a no.
    messenger.answers = {true};
    const BatchExport result = ExportPrograms(ExportFormat::Diz, folder.dir.path(),
                                              {u"NOTEPAD.qmb"_s}, folder.dir.path(), messenger);
    QCOMPARE(messenger.questions.size(), 1);
    QCOMPARE(result.written, QStringList{});
    QCOMPARE(result.refused,
             QStringList{u"NOTEPAD/FILE_ID.DIZ: not written, it would replace a .qmb file"_s});
    // Read by the program's own name: a write through either kind of link would show up here.
    QCOMPARE(ReadRaw(folder.Path(u"ADDRBOOK.qmb"_s)), before);
}

void TestBatchExport::longListsAreCutShort()
{
    // Filled by hand, since BatchSummary needs the result alone and no files.
    BatchExport result;
    result.format = ExportFormat::Diz;
    result.target = u"/out"_s;
    result.programs = 20;
    for (int i = 0; i < 20; ++i)
        result.refused.append(u"P%1.qmb: FILE_ID.DIZ is empty"_s.arg(i));
    const QString summary = BatchSummary(result);
    QVERIFY(summary.startsWith(u"FILE_ID.DIZ export to /out: 0 of 20 programs written.\n\n"
                               "Refused:\nP0.qmb: FILE_ID.DIZ is empty\n"_s));
    // Fifteen lines are shown, P0 to P14, and the remaining 20 - 15 = 5 are only counted.
    QVERIFY(summary.contains(u"P14.qmb"_s));
    QVERIFY(!summary.contains(u"P15.qmb"_s));
    QVERIFY(summary.endsWith(u"\n\u2026 and 5 more"_s));
}

QTEST_GUILESS_MAIN(TestBatchExport)
#include "test_batchexport.moc"
