/*
 * Opens folders of program files in a ProgramListing and checks the table its model offers: cell
 * texts, tooltips, sorting, filtering and the marked row. The listing reads through the event
 * loop, so a test first waits for Finished and then looks at the model. Later tests change files
 * on disk and wait for the rows to follow, with dataChanged signals showing which rows were read
 * again. Readiness for DIZ and PAD is held against the check command run on the same file, so the
 * list and the command line cannot drift apart.
 */
#include "cli/checkcommand.h"
#include "programlist/programcolumns.h"
#include "programlist/programlisting.h"
#include "programlist/programlistmodel.h"

#include "columnof.h"
#include "programfolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The listing of a folder once its reading has ended.
bool ReadWhole(ProgramListing& listing, const QString& folder)
{
    // The spy has to exist before Open, and its count is looked at before waiting: if Finished
    // came during Open, wait() would sit out its ten seconds for a second one. False means the
    // reading did not end in time.
    QSignalSpy finished(&listing, &ProgramListing::Finished);
    listing.Open(folder);
    return finished.count() > 0 || finished.wait(10000);
}

// Finds the row by file name and not by number, so it holds whatever order the rows are in. The
// "<no row>" text keeps a missing row apart from a cell that is there but empty.
QString Cell(const QAbstractItemModel& model, const QString& fileName, ProgramColumn column,
             int role = Qt::DisplayRole)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex index = model.index(r, ColumnOf(column));
        if (index.data(ProgramListModel::FileNameRole).toString() == fileName)
            return index.data(role).toString();
    }
    return QStringLiteral("<no row>");
}

// One column from top to bottom in the order of the model passed in. Given a ProgramFilterModel,
// this is the sorted and filtered order.
QStringList ColumnTexts(const QAbstractItemModel& model, ProgramColumn column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.append(model.index(r, ColumnOf(column)).data().toString());
    return texts;
}

} // namespace

class TestProgramListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyColumnOfEveryRow_data();
    void everyColumnOfEveryRow();
    void tooltipsGiveTheFirstProblem();
    void readinessIsWhatCheckForTheTargetSays_data();
    void readinessIsWhatCheckForTheTargetSays();
    void sortingByAnyColumn_data();
    void sortingByAnyColumn();
    void filterFindsNamesAndDescriptions_data();
    void filterFindsNamesAndDescriptions();
    void aFileChangedByAnotherProgramUpdatesOnlyItsRow();
    void filesAddedAndRemovedFollowTheFolder();
    void theAuthorFileChangedRereadsTheRows();
    void aPadFileChangedRereadsItsRow();
    void cancelKeepsWhatWasReadAndReadsNoMore();
    void aLargeFolderTakesChangesInPlaceAtTheNextRescan();
    void theMarkedRowIsTheCurrentFile();

private:
    // For tests that only read. Tests that change files make a local ProgramFolder, since a change
    // here would reach the tests and data rows that run later.
    ProgramFolder folder_;
};

void TestProgramListing::everyColumnOfEveryRow_data()
{
    QTest::addColumn<QString>("file");
    // The last three cells are Problems, Diz and Pad. For bad.qmb they read 2 errors, 1 error and
    // 11 errors: each target counts its own errors, and the numbers are not parts of one sum.
    QTest::addColumn<QStringList>("cells"); // every column but Changed, in order
    QTest::newRow("filled in") << u"ADDRBOOK.qmb"_s
                               << QStringList{u"ADDRBOOK"_s,     u"2.1"_s,
                                              u"Address book"_s, u"Update 9/1/1996"_s,
                                              u"8/30/1996"_s,    u"none"_s,
                                              u"Ready"_s,        u"9 errors"_s};
    QTest::newRow("ready for both")
        << u"NOTEPAD.qmb"_s
        << QStringList{u"NOTEPAD"_s,   u"1.0"_s,  u"Notes"_s, u"Update 9/1/1996"_s,
                       u"8/30/1996"_s, u"none"_s, u"Ready"_s, u"Ready"_s};
    // Named as the folder spells it, listed upper-cased as the program
    // drop-down lists it; no dates shown as none.
    QTest::newRow("failing") << u"bad.qmb"_s
                             << QStringList{u"BAD"_s,           u"0.9b"_s,     QString(),
                                            u"Add 2/29/1996"_s, QString(),     u"2 errors"_s,
                                            u"1 error"_s,       u"11 errors"_s};
    // A file that cannot be read keeps its row, with its name and the reason under Problems.
    // Readiness stays empty, as nothing is known about it.
    QTest::newRow("unreadable") << u"GONE.qmb"_s
                                << QStringList{u"GONE"_s, QString(), QString(),
                                               QString(), QString(), u"cannot be read"_s,
                                               QString(), QString()};
}

void TestProgramListing::everyColumnOfEveryRow()
{
    QFETCH(QString, file);
    QFETCH(QStringList, cells);
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder_.dir.path()));
    const ProgramListModel& model = *listing.Model();
    // The author file is no program of the list.
    QCOMPARE(model.rowCount(), 4);
    // Collected by walking ProgramColumns(), so a column added there fails this comparison until
    // the rows above have a cell for it. Changed is left out because its text depends on when the
    // folder was written.
    QStringList shown;
    for (const ProgramColumnInfo& c : ProgramColumns()) {
        if (c.column != ProgramColumn::Changed)
            shown.append(Cell(model, file, c.column));
    }
    QCOMPARE(shown, cells);
    // The expected time is taken from the file itself, to the minute. Where exists() says no, the
    // cell has to be empty.
    const QFileInfo info(folder_.Path(file));
    const QString changed = info.exists()
                                ? info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                : QString();
    QCOMPARE(Cell(model, file, ProgramColumn::Changed), changed);
}

void TestProgramListing::tooltipsGiveTheFirstProblem()
{
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder_.dir.path()));
    const ProgramListModel& model = *listing.Model();
    QCOMPARE(Cell(model, u"bad.qmb"_s, ProgramColumn::Program, Qt::ToolTipRole),
             u"Line 7: SHORTDESC is empty: no short description"_s);
    // The same row gives a different tooltip per column: Program shows the first problem of the
    // file, Diz the first that stands in the way of that target.
    QCOMPARE(Cell(model, u"bad.qmb"_s, ProgramColumn::Diz, Qt::ToolTipRole),
             u"Line 27: FIDDIZ1 is 47 characters, 45 fit"_s);
    // No "Line" in front here, unlike the two above: the message is about the PAD Details and not
    // about a line of the program file.
    QCOMPARE(Cell(model, u"ADDRBOOK.qmb"_s, ProgramColumn::Pad, Qt::ToolTipRole),
             u"Program type (PAD Details) is empty; PAD needs one of Shareware, Freeware, "
             "Adware, Demo, Commercial, Data Only"_s);
    // Only the start is compared, as the reason that follows is not fixed here.
    QVERIFY(Cell(model, u"GONE.qmb"_s, ProgramColumn::Problems, Qt::ToolTipRole)
                .startsWith(u"cannot read GONE.qmb: "_s));
    // A row without problems has no tooltip at all.
    QCOMPARE(Cell(model, u"NOTEPAD.qmb"_s, ProgramColumn::Program, Qt::ToolTipRole), QString());
}

void TestProgramListing::readinessIsWhatCheckForTheTargetSays_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target");
    // Three files by two targets give six rows, named like "bad.qmb pad". The unreadable GONE.qmb
    // is not among them.
    for (const QString& file : {u"ADDRBOOK.qmb"_s, u"NOTEPAD.qmb"_s, u"bad.qmb"_s}) {
        for (const QString& target : {u"diz"_s, u"pad"_s})
            QTest::addRow("%s %s", qPrintable(file), qPrintable(target)) << file << target;
    }
}

void TestProgramListing::readinessIsWhatCheckForTheTargetSays()
{
    QFETCH(QString, file);
    QFETCH(QString, target);
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder_.dir.path()));
    // RowOf gives a null pointer for a name without a row. QVERIFY leaves the test then, before
    // the row is used.
    const ProgramRow* row = listing.Model()->RowOf(file);
    QVERIFY(row);
    const Readiness& readiness = target == u"diz"_s ? row->diz : row->pad;
    // The target goes in as --for=diz or --for=pad, so the command judges the file for the same
    // purpose as the column does.
    const CheckRun run = RunCheck({u"--for="_s + target, u"--format=json"_s, folder_.Path(file)});
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    const int errors = report.value(u"totals"_s).toObject().value(u"errors"_s).toInt();
    QCOMPARE(readiness.errors, errors);
    QCOMPARE(readiness.Ready(), run.exitCode == 0);
    // The tooltip is the first error the check lists.
    QString first;
    // One path was passed, so the first entry of files is the whole report. Issues of another
    // severity are skipped, and isEmpty() keeps the first error from being overwritten by later
    // ones.
    for (const QJsonValue& issue :
         report.value(u"files"_s).toArray().first().toObject().value(u"issues"_s).toArray()) {
        const QJsonObject i = issue.toObject();
        if (i.value(u"severity"_s).toString() == u"error"_s && first.isEmpty())
            first = i.value(u"message"_s).toString();
    }
    QVERIFY2(readiness.first.endsWith(first), qPrintable(readiness.first + u" / "_s + first));
}

void TestProgramListing::sortingByAnyColumn_data()
{
    QTest::addColumn<ProgramColumn>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("programs");
    QTest::newRow("name") << ProgramColumn::Program << Qt::AscendingOrder
                          << QStringList{u"ADDRBOOK"_s, u"BAD"_s, u"GONE"_s, u"NOTEPAD"_s};
    // Versions as texts without regard to case; the empty one first.
    QTest::newRow("version down") << ProgramColumn::Version << Qt::DescendingOrder
                                  << QStringList{u"ADDRBOOK"_s, u"NOTEPAD"_s, u"BAD"_s, u"GONE"_s};
    // The revision by its date: 2/29/1996 before 9/1/1996, none first.
    QTest::newRow("revision") << ProgramColumn::Revision << Qt::AscendingOrder
                              << QStringList{u"GONE"_s, u"BAD"_s, u"ADDRBOOK"_s, u"NOTEPAD"_s};
    // Unreadable above any number of errors, errors above none.
    QTest::newRow("problems down") << ProgramColumn::Problems << Qt::DescendingOrder
                                   << QStringList{u"GONE"_s, u"BAD"_s, u"ADDRBOOK"_s, u"NOTEPAD"_s};
    // Sorted by number and not by the text shown: NOTEPAD is ready, ADDRBOOK has 9 errors and BAD
    // has 11, while as texts "11 errors" would come before "9 errors". GONE, whose cell is empty,
    // goes between ready and failing.
    QTest::newRow("pad") << ProgramColumn::Pad << Qt::AscendingOrder
                         << QStringList{u"NOTEPAD"_s, u"GONE"_s, u"ADDRBOOK"_s, u"BAD"_s};
}

void TestProgramListing::sortingByAnyColumn()
{
    QFETCH(ProgramColumn, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, programs);
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder_.dir.path()));
    ProgramFilterModel sorted;
    sorted.setSourceModel(listing.Model());
    // A stable order among equal keys: by name first.
    sorted.sort(ColumnOf(ProgramColumn::Program), Qt::AscendingOrder);
    // Rows with equal keys keep the name order from the sort before. ADDRBOOK and NOTEPAD both
    // have no problems, and come out in that order even when sorting down.
    sorted.sort(ColumnOf(column), order);
    QCOMPARE(ColumnTexts(sorted, ProgramColumn::Program), programs);
}

void TestProgramListing::filterFindsNamesAndDescriptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("programs");
    // An empty filter lets every row through, the unreadable one included.
    QTest::newRow("none") << QString()
                          << QStringList{u"ADDRBOOK"_s, u"BAD"_s, u"GONE"_s, u"NOTEPAD"_s};
    QTest::newRow("name, any case") << u"notep"_s << QStringList{u"NOTEPAD"_s};
    QTest::newRow("short description") << u"address book"_s << QStringList{u"ADDRBOOK"_s};
    // BAD has a blank short description, so this match can only come from the medium description,
    // which the table does not show as a column.
    QTest::newRow("medium description") << u"in columns"_s << QStringList{u"BAD"_s};
    // The blanks are dropped before matching. What is left is found in the short description
    // "Notes", as the name NOTEPAD does not contain it.
    QTest::newRow("blanks around") << u"  notes "_s << QStringList{u"NOTEPAD"_s};
    QTest::newRow("nothing") << u"spreadsheet"_s << QStringList{};
}

void TestProgramListing::filterFindsNamesAndDescriptions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, programs);
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder_.dir.path()));
    ProgramFilterModel filtered;
    filtered.setSourceModel(listing.Model());
    // Puts the rows in name order, which the expected lists follow. The filter is set afterwards
    // and must keep that order.
    filtered.sort(0);
    filtered.SetFilterText(text);
    QCOMPARE(ColumnTexts(filtered, ProgramColumn::Program), programs);
}

void TestProgramListing::aFileChangedByAnotherProgramUpdatesOnlyItsRow()
{
    ProgramFolder folder;
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder.dir.path()));
    const ProgramListModel& model = *listing.Model();
    // Set up after the first reading, so only signals caused by the change below are counted.
    QSignalSpy changed(listing.Model(), &QAbstractItemModel::dataChanged);
    // Another program mends the file in place: the short description filled
    // in, the File_id.Diz line cut to 45.
    QByteArray mended = BadProgramFile();
    // The search text must match the line as BadProgramFile() wrote it, padding included.
    // QByteArray::replace changes nothing when it finds nothing, and the row would then keep its
    // errors. These two fields are the 2 errors of the file, so mending both leaves none.
    mended.replace(NvLine("SHORTDESC", Pad("", 20)), NvLine("SHORTDESC", Pad("Labels", 20)));
    mended.replace(NvLine("FIDDIZ1", QByteArray(47, 'x')), NvLine("FIDDIZ1", "BAD - labels"));
    QVERIFY(WriteRaw(folder.Path(u"bad.qmb"_s), mended));
    // No Rescan is called: the listing has to notice the change by itself within a second, while
    // the macro keeps the event loop running.
    QTRY_COMPARE_WITH_TIMEOUT(Cell(model, u"bad.qmb"_s, ProgramColumn::Problems), u"none"_s, 1000);
    QCOMPARE(Cell(model, u"bad.qmb"_s, ProgramColumn::ShortDescription), u"Labels"_s);
    QCOMPARE(Cell(model, u"bad.qmb"_s, ProgramColumn::Diz), u"Ready"_s);
    // Only that row was read again.
    QVERIFY(changed.count() > 0);
    // The first argument of dataChanged is the top left index of the changed cells, which tells
    // the row.
    for (const QList<QVariant>& signal : changed) {
        const QModelIndex index = signal.at(0).toModelIndex();
        QCOMPARE(index.data(ProgramListModel::FileNameRole).toString(), u"bad.qmb"_s);
    }
    QCOMPARE(model.rowCount(), 4);
}

void TestProgramListing::filesAddedAndRemovedFollowTheFolder()
{
    ProgramFolder folder;
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder.dir.path()));
    const ProgramListModel& model = *listing.Model();
    // Adding, removing and the stray text file all happen before the event loop runs again, so the
    // listing meets them together.
    QVERIFY(WriteRaw(folder.Path(u"NEWONE.qmb"_s), ReadyProgramFile()));
    QVERIFY(QFile::remove(folder.Path(u"ADDRBOOK.qmb"_s)));
    // Files that are no program file stay out.
    QVERIFY(WriteRaw(folder.Path(u"notes.txt"_s), "x"));
    QTRY_COMPARE_WITH_TIMEOUT(ColumnTexts(model, ProgramColumn::Program).size(), 4, 1000);
    // The row count is 4 before and after, with one program gone and one new. Waiting for this row
    // is what shows that the change has arrived, and the lines below rely on it.
    QTRY_VERIFY_WITH_TIMEOUT(model.RowOf(u"NEWONE.qmb"_s) != nullptr, 1000);
    QVERIFY(model.RowOf(u"ADDRBOOK.qmb"_s) == nullptr);
    QCOMPARE(Cell(model, u"NEWONE.qmb"_s, ProgramColumn::Diz), u"Ready"_s);
}

void TestProgramListing::theAuthorFileChangedRereadsTheRows()
{
    ProgramFolder folder;
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder.dir.path()));
    // Without the author file PAD has no company, for every row.
    QVERIFY(QFile::remove(folder.Path(u"author.qmb"_s)));
    // NOTEPAD.qmb itself was not touched. Its readiness still has to change from Ready to 1 error,
    // because PAD takes the company from the author file.
    QTRY_COMPARE_WITH_TIMEOUT(Cell(*listing.Model(), u"NOTEPAD.qmb"_s, ProgramColumn::Pad),
                              u"1 error"_s, 1000);
    QCOMPARE(Cell(*listing.Model(), u"NOTEPAD.qmb"_s, ProgramColumn::Pad, Qt::ToolTipRole),
             u"cannot read author.qmb beside NOTEPAD.qmb - there is none, and PAD takes the "
             "company from it"_s);
}

void TestProgramListing::aPadFileChangedRereadsItsRow()
{
    ProgramFolder folder;
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder.dir.path()));
    // The starting point: without it, the errors awaited below could have been there from the
    // beginning.
    QCOMPARE(Cell(*listing.Model(), u"NOTEPAD.qmb"_s, ProgramColumn::Pad), u"Ready"_s);
    // The PAD Details lose the program type; then the file goes.
    QByteArray details = ReadyPadDetails();
    // Emptying this one element has to cost exactly one error. The file belongs to NOTEPAD.qmb by
    // its base name, here in lower case.
    details.replace("<Program_Type>Shareware</Program_Type>", "<Program_Type></Program_Type>");
    QVERIFY(WriteRaw(folder.Path(u"notepad.xml"_s), details));
    QTRY_COMPARE_WITH_TIMEOUT(Cell(*listing.Model(), u"NOTEPAD.qmb"_s, ProgramColumn::Pad),
                              u"1 error"_s, 1000);
    QVERIFY(QFile::remove(folder.Path(u"notepad.xml"_s)));
    // With the whole file gone the count rises from 1 to 9, so a removal has to be noticed as well
    // as a change of content.
    QTRY_COMPARE_WITH_TIMEOUT(Cell(*listing.Model(), u"NOTEPAD.qmb"_s, ProgramColumn::Pad),
                              u"9 errors"_s, 1000);
}

void TestProgramListing::cancelKeepsWhatWasReadAndReadsNoMore()
{
    QTemporaryDir dir;
    // Numbers are padded to four digits with zeros, so 7 gives P0007.qmb.
    for (int i = 0; i < 300; ++i)
        QVERIFY(WriteRaw(QDir(dir.path()).filePath(u"P%1.qmb"_s.arg(i, 4, 10, QChar(u'0'))),
                         ReadyProgramFile()));
    ProgramListing listing;
    QSignalSpy finished(&listing, &ProgramListing::Finished);
    QSignalSpy progress(&listing, &ProgramListing::Progress);
    listing.Open(dir.path());
    // Open reports progress once before it returns: 0 read out of 300 found. The total is thus
    // known before any file is taken in.
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first(), (QList<QVariant>{0, 300}));
    QVERIFY(listing.IsReading());
    // Nothing is handed over before the event loop runs, so nothing was
    // taken in yet; nothing read after the cancel is taken in either.
    listing.Cancel();
    // Finished comes from within Cancel, without the event loop, and its argument true marks the
    // reading as cancelled.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!listing.IsReading());
    // A later change reads the new file alone, not the ones left unread.
    QVERIFY(WriteRaw(QDir(dir.path()).filePath(u"ZZ.qmb"_s), ReadyProgramFile()));
    QTRY_VERIFY_WITH_TIMEOUT(listing.Model()->RowOf(u"ZZ.qmb"_s) != nullptr, 1000);
    // ZZ.qmb is the only row: the 300 files left unread have none, and the change did not start
    // reading them again.
    QCOMPARE(listing.Model()->rowCount(), 1);
    // Still the one signal from the cancel. Taking in a single changed file does not count as
    // another reading of the folder.
    QCOMPARE(finished.count(), 1);
}

void TestProgramListing::aLargeFolderTakesChangesInPlaceAtTheNextRescan()
{
    // More programs than are watched one by one.
    QTemporaryDir dir;
    // Built once and used for all 2001 files, and again below as the base of the edited one.
    const QByteArray bytes = ReadyProgramFile();
    for (int i = 0; i < 2001; ++i)
        QVERIFY(
            WriteRaw(QDir(dir.path()).filePath(u"P%1.qmb"_s.arg(i, 4, 10, QChar(u'0'))), bytes));
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, dir.path()));
    QCOMPARE(listing.Model()->rowCount(), 2001);
    QSignalSpy changed(listing.Model(), &QAbstractItemModel::dataChanged);
    QByteArray edited = bytes;
    edited.replace(NvLine("VERSION", Pad("1.0", 10)), NvLine("VERSION", Pad("1.1", 10)));
    QVERIFY(WriteRaw(QDir(dir.path()).filePath(u"P0007.qmb"_s), edited));
    // In a folder of this size the test asks for the rescan itself and does not wait for the
    // listing to notice the edit.
    listing.Rescan();
    // The rescan delivers its rows through the event loop, so the new version is waited for. The
    // signals are gone through only after that.
    QTRY_COMPARE(Cell(*listing.Model(), u"P0007.qmb"_s, ProgramColumn::Version), u"1.1"_s);
    // That file alone was read again.
    for (const QList<QVariant>& signal : changed)
        QCOMPARE(signal.at(0).toModelIndex().data(ProgramListModel::FileNameRole).toString(),
                 u"P0007.qmb"_s);
}

void TestProgramListing::theMarkedRowIsTheCurrentFile()
{
    ProgramListing listing;
    QVERIFY(ReadWhole(listing, folder_.dir.path()));
    ProgramListModel& model = *listing.Model();
    model.SetCurrent(u"NOTEPAD.qmb"_s);
    // Gathers the names of all marked rows, so a second mark left behind would show too. The mark
    // is read from column 3 and the name from column 0: the role has to answer in other columns
    // than the first.
    auto marked = [&model] {
        QStringList names;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.index(r, 3).data(ProgramListModel::CurrentRole).toBool())
                names.append(model.index(r, 0).data(ProgramListModel::FileNameRole).toString());
        }
        return names;
    };
    QCOMPARE(marked(), QStringList{u"NOTEPAD.qmb"_s});
    // The mark is also put into words for screen readers, added to the name.
    QCOMPARE(Cell(model, u"NOTEPAD.qmb"_s, ProgramColumn::Program, Qt::AccessibleTextRole),
             u"NOTEPAD, on the program screen"_s);
    // An empty name takes the mark away without giving it to another row.
    model.SetCurrent(QString());
    QCOMPARE(marked(), QStringList{});
}

// Runs with a QCoreApplication: the models are tested without any widget, so no display is needed.
QTEST_GUILESS_MAIN(TestProgramListing)
#include "test_programlisting.moc"
