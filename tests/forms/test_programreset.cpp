/*
 * Checks what ResetProgramScreen leaves in the session's program record and on the screen, and
 * which names ProgramList makes of the files in a directory. Each test builds its own Fixture,
 * spoils the record and screen or puts files into the fixture's directory, calls Reset and
 * compares the outcome. The control lists and the name table at the top serve both to set up and
 * to judge, so a control missing from them is neither filled beforehand nor checked afterwards.
 * ShowProgramAuthor is also called by itself after a reset, to show where its number comes from.
 */
#include "corefixture.h"
#include "filebytes.h"
#include "forms/formvalues.h"
#include "forms/programreset.h"
#include "model/programcontrols.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include <QtTest>

namespace {

// The value a date field holds when it has no date. It is a real, valid QDate, so comparing a
// field with a default-built QDate() would fail.
const QDate kNoDate(1970, 1, 1);

// True when the file could be opened and write() took all the bytes. WriteOnly truncates, so an
// existing file of that name is replaced; the QFile destructor closes the file on return.
bool WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every text control of the program screen that a reset empties.
const QStringList& EmptiedBoxes()
{
    // Built on the first call and kept, so the references handed out stay valid and Facts is not
    // asked again for each loop.
    static const QStringList boxes = {
        ProgramControls::RevDate,
        ProgramControls::RevReason,
        Facts(ProgramField::SHORTDESC).control,
        Facts(ProgramField::MEDDESC).control,
        Facts(ProgramField::VERSION).control,
        Facts(ProgramField::ORIGDATE).control,
        Facts(ProgramField::CURDATE).control,
        Facts(ProgramField::TEXTENV).control,
        Facts(ProgramField::MEMSIZE).control,
        Facts(ProgramField::HDSIZE).control,
        Facts(ProgramField::ZIP1).control,
        Facts(ProgramField::ZIP2).control,
        Facts(ProgramField::ZIP3).control,
        Facts(ProgramField::ZIP4).control,
        Facts(ProgramField::ZIP5).control,
        Facts(ProgramField::ZIP6).control,
        Facts(ProgramField::VEND1).control,
        Facts(ProgramField::VEND2).control,
        Facts(ProgramField::VEND3).control,
        Facts(ProgramField::VEND4).control,
        Facts(ProgramField::VEND5).control,
        Facts(ProgramField::VEND6).control,
        Facts(ProgramField::SCREEN).control,
        Facts(ProgramField::SIZE1).control,
        Facts(ProgramField::SIZE2).control,
        Facts(ProgramField::SIZE3).control,
        Facts(ProgramField::SIZE4).control,
        Facts(ProgramField::SIZE5).control,
        Facts(ProgramField::SIZE6).control,
        Facts(ProgramField::SSIZE).control,
        Facts(ProgramField::FIDDIZ).control,
        Facts(ProgramField::LONG).control,
        Facts(ProgramField::KEYW).control,
        Facts(ProgramField::REG).control,
        Facts(ProgramField::INST).control,
        Facts(ProgramField::VINST).control,
        Facts(ProgramField::PERM).control,
    };
    return boxes;
}

// The check boxes and option buttons that a reset switches off. RevAdd is left out because a reset
// switches it on; the reset test looks at it separately.
const QStringList& ClearedBoxes()
{
    static const QStringList boxes = {Facts(ProgramField::ENVDOS).control,
                                      Facts(ProgramField::ENVWIN).control,
                                      Facts(ProgramField::ENVWIN95).control,
                                      Facts(ProgramField::ENVOS2).control,
                                      Facts(ProgramField::ENVOTHER).control,
                                      ProgramControls::HDReq,
                                      ProgramControls::RevMaint,
                                      ProgramControls::RevUpdate,
                                      ProgramControls::RevDelete};
    return boxes;
}

// Unlike the lists inside functions, this one is built before main runs, so Facts is called during
// static initialization and has to work that early.
const QStringList kClassLists = {
    Facts(ProgramField::CLASS1).control, Facts(ProgramField::CLASS2).control,
    Facts(ProgramField::CLASS3).control, Facts(ProgramField::CLASS4).control};

// CoreFixture supplies the session, screen and directory; this class adds the two steps the tests
// repeat, making a file and running the reset.
class Fixture : public CoreFixture
{
public:
    // Each file gets the same single line, as the expected lists depend on file names alone. A
    // failing QVERIFY here returns from Touch, not from the calling test, which runs on but is
    // still reported as failed.
    void Touch(const QString& name) { QVERIFY(WriteRaw(dir.filePath(name), "\"X\",\"1\"\r\n")); }
    void Reset() { ResetProgramScreen(session, screen); }
};

// The names the drop-down lists for one file each.
const QList<QPair<QString, QString>>& ListedNames()
{
    // The shown name is the file name without its last extension, trimmed and in capitals: " pad
    // .qmb" gives "PAD" and "two.dots.qmb" gives "TWO.DOTS". The extension matches in any case.
    // LONGERNAME keeps its ten letters although the record's PROGRAM field holds eight, and ".qmb"
    // is listed as an empty name.
    static const QList<QPair<QString, QString>> names = {
        {"prog1.qmb", "PROG1"},
        {"author2.qmb", "AUTHOR2"},
        {"my program.qmb", "MY PROGRAM"},
        {"longername.qmb", "LONGERNAME"},
        {"Mixed.QmB", "MIXED"},
        {" pad .qmb", "PAD"},
        {".qmb", ""},
        {"two.dots.qmb", "TWO.DOTS"},
    };
    return names;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name, which runs once per row.
class TestProgramReset : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Gives the fields and controls values a reset must replace, runs it once, then compares with
    // the blank state: texts as blanks to the field's width, numbers and flags 0, sections without
    // lines.
    void resetEmptiesRecordAndScreen()
    {
        Fixture f;
        f.session.Author.LINK = 42;
        f.session.ProgramState = 2;
        f.session.programFileRead = QStringLiteral("OLD.qmb");
        // A reference, not a copy, so the comparisons after the reset read the record as the reset
        // left it.
        ProgramRecord& r = f.session.Program;
        // Differs from the author's LINK of 42, so the later check on PLINK proves that the number
        // was taken over from the author and not merely kept.
        r.PLINK = 7;
        r.CLASSLEVEL = 3;
        r.PROGRAM = QStringLiteral("OLDPROG ");
        r.MAINTTYPE = QStringLiteral("U");
        r.MAINTDATE = r.ORIGDATE = r.CURDATE = QDate(1999, 1, 2);
        r.MAINTCOMMENT = Pad("why", 20);
        r.SHORTDESC = Pad("short", 20);
        r.ZIP6 = Pad("zip", 8);
        r.VEND1 = Pad("vend", 8);
        r.SCREEN = Pad("scr", 8);
        r.TEXTENV = Pad("env", 15);
        r.SIZE1 = r.SSIZE = r.MEMSIZE = r.HDSIZE = 5;
        // A set flag is stored as -1, the value the screen transfer writes for a checked box.
        r.ENVDOS = r.ENVOTHER = r.HDREQ = -1;
        r.CLASS1 = r.CLASS4 = 3;
        // Fills the last line of a ten-line section, and below the last of a 150-line one, so a
        // reset that clears just the first lines, or sets just the count to 0, is caught.
        r.FIDDIZ.lines[9] = QStringLiteral("ten");
        r.FIDDIZ.count = 10;
        r.PERM.lines[149] = QStringLiteral("last");
        r.PERM.count = 150;
        for (const QString& box : EmptiedBoxes())
            f.screen.text[box] = QStringLiteral("typed");
        for (const QString& box : ClearedBoxes())
            f.screen.checked[box] = true;
        // Starts switched off, so finding it on afterwards shows that the reset did it.
        f.screen.checked[ProgramControls::RevAdd] = false;
        for (const QString& list : kClassLists)
            f.screen.index[list] = 5;

        f.Reset();

        QCOMPARE(f.session.ProgramState, 0);
        QCOMPARE(r.PLINK, 42);
        QCOMPARE(r.CLASSLEVEL, 1);
        QCOMPARE(r.PROGRAM, QString(8, u' '));
        QCOMPARE(r.MAINTTYPE, QStringLiteral("A"));
        QCOMPARE(r.MAINTDATE, kNoDate);
        QCOMPARE(r.ORIGDATE, kNoDate);
        QCOMPARE(r.CURDATE, kNoDate);
        QCOMPARE(r.MAINTCOMMENT, QString(20, u' '));
        QCOMPARE(r.SHORTDESC, QString(20, u' '));
        QCOMPARE(r.MEDDESC, QString(40, u' '));
        QCOMPARE(r.VERSION, QString(10, u' '));
        // Looping over pointers to the fields keeps the comparison in the slot itself, where a
        // failing QCOMPARE ends the test at once.
        for (QString* t : {&r.ZIP1, &r.ZIP2, &r.ZIP3, &r.ZIP4, &r.ZIP5, &r.ZIP6, &r.VEND1, &r.VEND2,
                           &r.VEND3, &r.VEND4, &r.VEND5, &r.VEND6, &r.SCREEN})
            QCOMPARE(*t, QString(8, u' '));
        QCOMPARE(r.TEXTENV, QString(15, u' '));
        for (float* n : {&r.SIZE1, &r.SIZE2, &r.SIZE3, &r.SIZE4, &r.SIZE5, &r.SIZE6, &r.SSIZE,
                         &r.MEMSIZE, &r.HDSIZE})
            QCOMPARE(*n, 0.0f);
        for (qint16* flag : {&r.ENVDOS, &r.ENVWIN, &r.ENVWIN95, &r.ENVOS2, &r.ENVOTHER, &r.HDREQ,
                             &r.CLASS1, &r.CLASS2, &r.CLASS3, &r.CLASS4})
            QCOMPARE(*flag, qint16(0));
        // A section is empty when its count is 0 and each of its lines is an empty string. Unlike
        // the text fields, section lines are not filled up with blanks.
        for (const LineSection* s :
             {&r.FIDDIZ, &r.LONG, &r.KEYW, &r.REG, &r.INST, &r.VINST, &r.PERM}) {
            QCOMPARE(s->count, qint16(0));
            for (const QString& line : s->lines)
                QVERIFY(line.isEmpty());
        }
        // Emptying must not shrink the storage: a section keeps its number of lines, 10 for FIDDIZ
        // and 150 for PERM.
        QCOMPARE(r.FIDDIZ.Capacity(), 10);
        QCOMPARE(r.PERM.Capacity(), 150);

        // The entry has to remain in the map with an empty text. A reset that simply removed the
        // key would fail here; the box's name is printed to tell which one it was.
        for (const QString& box : EmptiedBoxes())
            QVERIFY2(f.screen.text.contains(box) && f.screen.Text(box).isEmpty(), qPrintable(box));
        for (const QString& box : ClearedBoxes())
            QVERIFY2(f.screen.checked.contains(box) && !f.screen.Checked(box), qPrintable(box));
        QVERIFY(f.screen.Checked(ProgramControls::RevAdd));
        for (const QString& list : kClassLists)
            QCOMPARE(f.screen.Index(list), 0);
        // The number stands right-aligned in five characters, so 42 is preceded by three blanks.
        QCOMPARE(f.screen.Text(ProgramControls::AuthNumber), QStringLiteral("   42"));
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // The first rows come from ListedNames and expect one name each; the others expect an empty
    // list.
    void listsOneFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("list");
        for (const auto& n : ListedNames())
            QTest::newRow(qPrintable(n.first)) << n.first << QStringList{n.second};
        // The author file lies in the same directory with the same extension but is no program. It
        // is recognized whatever its case and with blanks around the name, while author2.qmb from
        // the table above is an ordinary program.
        QTest::newRow("author file") << "author.qmb" << QStringList();
        QTest::newRow("author file, other case") << "Author.QMB" << QStringList();
        QTest::newRow("author with blanks") << " author .qmb" << QStringList();
        QTest::newRow("other extension") << "prog.txt" << QStringList();
        // The extension counts at the very end of the name only, and the next row shows that its
        // dot is required.
        QTest::newRow("extension inside") << "prog.qmb.bak" << QStringList();
        QTest::newRow("no dot") << "progqmb" << QStringList();
    }
    void listsOneFile()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, list);
        Fixture f;
        f.Touch(file);
        f.Reset();
        // For ".qmb" the expected list holds one empty name, which differs from an empty list: the
        // drop-down has an entry, though its text is empty too.
        QCOMPARE(f.screen.items.value(ProgramControls::Prog), list);
        // first() may not be called on an empty list, hence the case for no entries.
        QCOMPARE(f.screen.Text(ProgramControls::Prog), list.isEmpty() ? QString() : list.first());
        // ProgramList called directly must agree with what the reset put into the drop-down.
        QCOMPARE(ProgramList(f.dir.path()), list);
        // The drop-down shows a name, but no program is taken yet.
        QCOMPARE(f.session.Program.PROGRAM, QString(8, u' '));
        QCOMPARE(f.session.ProgramState, 0);
    }

    // A directory whose name ends in the extension would pass a check by name alone, so the
    // listing has to look at the kind of entry as well.
    void directoriesAreNotListed()
    {
        Fixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("folder.qmb"));
        f.Reset();
        QVERIFY(f.screen.items.value(ProgramControls::Prog).isEmpty());
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QString());
    }

    // Every program file is listed, in the order in which the directory
    // delivers them, and the first one stands in the drop-down.
    void listsInDirectoryOrder()
    {
        Fixture f;
        QHash<QString, QString> expectedName;
        for (const auto& n : ListedNames()) {
            f.Touch(n.first);
            expectedName.insert(n.first, n.second);
        }
        f.Touch("Author.QMB");
        f.Touch("notes.txt");
        // With this many names, an implementation that sorts them is likely to differ from the
        // directory's own order wherever the file system does not sort by itself.
        for (int i = 0; i < 250; ++i) {
            const QString name = QStringLiteral("p%1.qmb").arg(i);
            f.Touch(name);
            expectedName.insert(name, QStringLiteral("P%1").arg(i));
        }

        QStringList expected;
        // Reads the same directory unsorted to learn the order to expect. Hidden is needed because
        // ".qmb" starts with a dot and counts as hidden on Unix; without it that name would be
        // missing here.
        const QStringList raw =
            QDir(f.dir.path())
                .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Unsorted);
        // Keeps the directory's order and drops Author.QMB and notes.txt, which were not entered
        // in expectedName.
        for (const QString& name : raw) {
            if (expectedName.contains(name))
                expected.append(expectedName.value(name));
        }
        // Guards the expectation itself: 8 table names and 250 numbered ones make 258. A file the
        // raw listing missed would otherwise shorten both sides unnoticed.
        QCOMPARE(expected.size(), ListedNames().size() + 250);

        f.Reset();
        QCOMPARE(f.screen.items.value(ProgramControls::Prog), expected);
        QCOMPARE(f.screen.Text(ProgramControls::Prog), expected.first());

        // A reset rebuilds the list rather than adding to it.
        QVERIFY(QFile::remove(f.dir.filePath("prog1.qmb")));
        expected.removeOne("PROG1");
        f.Reset();
        QCOMPARE(f.screen.items.value(ProgramControls::Prog), expected);
    }

    // Old content is put into the drop-down first, so the empty result must come from the reset.
    // The second half repeats this with the author file as the sole file.
    void emptyOrAuthorOnlyDirectory()
    {
        Fixture f;
        f.screen.items[ProgramControls::Prog] = QStringList{"OLD"};
        f.screen.text[ProgramControls::Prog] = QStringLiteral("OLD");
        f.Reset();
        QVERIFY(f.screen.items.value(ProgramControls::Prog).isEmpty());
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QString());
        f.Touch("author.qmb");
        f.Reset();
        QVERIFY(f.screen.items.value(ProgramControls::Prog).isEmpty());
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QString());
    }

    // The name is first name, blank, last name, then a slash and the company if there is one. The
    // blank follows a first name even when no last name comes after it, and is absent without a
    // first name.
    void showsAuthorName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first and last") << "Ann"
                                        << "Lee"
                                        << ""
                                        << "Ann Lee";
        QTest::newRow("with company") << "Ann"
                                      << "Lee"
                                      << "Soft Co"
                                      << "Ann Lee/Soft Co";
        QTest::newRow("no last name") << "Ann"
                                      << ""
                                      << "Soft Co"
                                      << "Ann /Soft Co";
        QTest::newRow("first name only") << "Ann"
                                         << ""
                                         << ""
                                         << "Ann ";
        QTest::newRow("company only") << ""
                                      << ""
                                      << "Soft Co"
                                      << "/Soft Co";
        QTest::newRow("last name only") << ""
                                        << "Lee"
                                        << ""
                                        << "Lee";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("blanks trimmed") << "  Ann"
                                        << " Lee"
                                        << "  Soft Co"
                                        << "Ann Lee/Soft Co";
        // 11 letters, a blank, 14 letters and the slash make 27, which leaves 13 for the company:
        // "Consolidated" and the blank after it. The cut does not trim that blank.
        QTest::newRow("cut to 40 with company") << "Bartholomew"
                                                << "Fitzwilliamson"
                                                << "Consolidated Software"
                                                << "Bartholomew Fitzwilliamson/Consolidated ";
        // 20 letters, a blank and 20 letters make 41, so the final "n" is lost.
        QTest::newRow("cut to 40 without company") << "Abcdefghijklmnopqrst"
                                                   << "Uvwxyzabcdefghijklmn"
                                                   << ""
                                                   << "Abcdefghijklmnopqrst Uvwxyzabcdefghijklm";
    }
    void showsAuthorName()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, company);
        QFETCH(QString, shown);
        Fixture f;
        // Author fields are filled with blanks to their width, so the reset has to strip those
        // before joining the parts.
        f.session.Author.FIRSTNAME = Pad(first, 20);
        f.session.Author.LASTNAME = Pad(last, 20);
        f.session.Author.COMPANY = Pad(company, 30);
        f.Reset();
        QCOMPARE(f.screen.Text(ProgramControls::AuthName), shown);
        QVERIFY(f.screen.Text(ProgramControls::AuthName).size() <= 40);
    }

    void showsAuthorNumber_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("shown");
        QTest::newRow("42") << 42 << "   42";
        QTest::newRow("0") << 0 << "    0";
        QTest::newRow("-7") << -7 << "   -7";
        QTest::newRow("five digits") << 99999 << "99999";
        // The box has room for five characters and the leading digit is the one dropped, so the
        // text can differ from the number it stands for.
        QTest::newRow("six digits show the last five") << 123456 << "23456";
    }
    void showsAuthorNumber()
    {
        QFETCH(int, link);
        QFETCH(QString, shown);
        Fixture f;
        f.session.Author.LINK = link;
        f.Reset();
        // Just the shown text is cut: for 123456 the record keeps the whole number while the box
        // reads "23456".
        QCOMPARE(f.session.Program.PLINK, link);
        QCOMPARE(f.screen.Text(ProgramControls::AuthNumber), shown);

        // ShowProgramAuthor shows the record's PLINK, whatever the author holds.
        f.session.Program.PLINK = 5;
        ShowProgramAuthor(f.session, f.screen);
        QCOMPARE(f.screen.Text(ProgramControls::AuthNumber), QStringLiteral("    5"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProgramReset)
#include "test_programreset.moc"
