/*
 * Qt Test cases for loading a program file. They write small .qmb files of name/value lines, load
 * them by name through LoadProgram, and compare the session's ProgramRecord, the screen's controls
 * and the messages with what is expected. A load starts by resetting record and screen, then takes
 * values from the file if one matches the name. ProgramState tells the outcome: 0 for a blank
 * name, 1 for a name without a file, 2 for a file that was read. Files must be written before the
 * load, and session and screen keep their state between loads on the same Fixture, which some
 * tests depend on.
 */
#include "corefixture.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "model/programcontrols.h"
#include "recordingmessenger.h"
#include "sectionlines.h"
#include "session/session.h"

#include "filebytes.h"
#include "testfiles.h"

#include <QtTest>

namespace {

// The value a date field holds when there is no usable date. The screen shows it as an empty box,
// so a file that really says 1/1/1970 looks the same as one without the line, as dates() checks.
const QDate kNoDate(1970, 1, 1);
// Expected for a line whose name is neither a field nor the start of a section name. Messages are
// compared as whole strings, so the wording here must match the loader's exactly.
const QString kUnknownLine = QStringLiteral("Unknown line in Program in file. Ignored");

// Expected message for a section line whose number can't be used. The argument is the section name
// without the number, so both LONG0 and LONG151 give "Invalid line in LONG. Ignored".
QString Invalid(const char* section)
{
    return QStringLiteral("Invalid line in %1. Ignored").arg(QString::fromLatin1(section));
}

// Adds an author and shorthand for writing and loading files to CoreFixture, which supplies the
// session, screen, messenger and directory used here.
class Fixture : public CoreFixture
{
public:
    Fixture()
    {
        // 42 differs from the 999 that test files put in PLINK, so a check can tell which of the
        // two reached the record. The names are padded to their field widths; the screen is
        // expected to show them without that padding, as "Ann Lee/Soft Co".
        session.Author.LINK = 42;
        session.Author.FIRSTNAME = Pad("Ann", 20);
        session.Author.LASTNAME = Pad("Lee", 20);
        session.Author.COMPANY = Pad("Soft Co", 30);
    }
    void Write(const QString& name, const QByteArray& content)
    {
        // A failing QVERIFY normally returns only from this helper. The test is marked as failed,
        // but its body goes on to the load.
        QVERIFY(WriteRaw(Path(name), content));
    }
    // Hands over the name unchanged, by reference, and works on the fixture's own session and
    // screen. A second call therefore starts from whatever the first one left, which is what
    // nextLoadForgetsTheLast needs.
    void Load(const QString& name) { LoadProgram(name, session, screen, messenger); }
    // A file MYPROG.qmb with these lines, loaded by its name.
    void LoadLines(const QByteArray& content)
    {
        Write("MYPROG.qmb", content);
        Load("MYPROG");
    }
};

using R = ProgramRecord;

// Checks that a load has begun a new revision instead of showing the one stored in the file: no
// date, a blank comment of 20 characters and two empty boxes. Pass the control expected to be
// checked together with its letter: RevUpdate with "U" when a file was read, RevAdd with "A"
// otherwise.
void VerifyNewRevision(const Fixture& f, const QString& selected, const char* type)
{
    // Compares all four options, so a second one left checked fails as well as the right one left
    // unchecked.
    for (const QString& b : {ProgramControls::RevAdd, ProgramControls::RevMaint,
                             ProgramControls::RevUpdate, ProgramControls::RevDelete})
        QCOMPARE(f.screen.Checked(b), b == selected);
    QCOMPARE(f.session.Program.MAINTTYPE, QString::fromLatin1(type));
    QCOMPARE(f.session.Program.MAINTDATE, kNoDate);
    QCOMPARE(f.session.Program.MAINTCOMMENT, QString(20, u' '));
    QCOMPARE(f.screen.Text(ProgramControls::RevDate), QString());
    QCOMPARE(f.screen.Text(ProgramControls::RevReason), QString());
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot ending in
// _data fills a table, and the slot with the same name before the ending runs once per row,
// reading the columns with QFETCH by name and exact type. The tests build their own Fixture, so
// they don't depend on running order.
class TestProgramLoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blankNameIsNoProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    // A blank name selects nothing, even though PROG1.qmb exists and is offered in the drop-down.
    // The record is reset to blanks and no message appears.
    void blankNameIsNoProgram()
    {
        QFETCH(QString, name);
        Fixture f;
        f.Write("PROG1.qmb", NvLine("SHORTDESC", "one"));
        f.Load(name);
        QCOMPARE(f.session.ProgramState, qint16(0));
        // The drop-down keeps the text exactly as passed, so three blanks stay three blanks, while
        // the record's PROGRAM becomes eight.
        QCOMPARE(f.screen.Text(ProgramControls::Prog), name);
        QCOMPARE(f.session.Program.PROGRAM, QString(8, u' '));
        // The listed items are file names without the .qmb extension.
        QCOMPARE(f.screen.items.value(ProgramControls::Prog), QStringList{"PROG1"});
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
        VerifyNewRevision(f, ProgramControls::RevAdd, "A");
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // PROGRAM is eight characters wide: longer names are cut and shorter ones padded on the right.
    // A leading blank is kept, so " abc " with its five characters gets three more blanks and
    // becomes " abc    ". The lookup of an existing file, in contrast, ignores blanks around the
    // name.
    void newName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("program");
        QTest::newRow("newprog") << "newprog"
                                 << "newprog ";
        QTest::newRow("nine characters") << "abcdefghi"
                                         << "abcdefgh";
        QTest::newRow("blanks around kept") << " abc "
                                            << " abc    ";
        QTest::newRow("file of another name only") << "PROG"
                                                   << "PROG    ";
    }
    void newName()
    {
        QFETCH(QString, name);
        QFETCH(QString, program);
        Fixture f;
        // In the row PROG this file checks that the whole name has to match: PROG must not pick up
        // PROG1.qmb.
        f.Write("PROG1.qmb", NvLine("SHORTDESC", "one"));
        // Text from before the load. The empty box expected below shows that the reset also runs
        // when there is no file to read.
        f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("left over");
        f.Load(name);
        QCOMPARE(f.session.ProgramState, qint16(1));
        QCOMPARE(f.screen.Text(ProgramControls::Prog), name);
        QCOMPARE(f.session.Program.PROGRAM, program);
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
        // The author's number is right-aligned in five characters, so 42 gets three blanks in
        // front.
        QCOMPARE(f.screen.Text(ProgramControls::AuthNumber), QStringLiteral("   42"));
        VerifyNewRevision(f, ProgramControls::RevAdd, "A");
        QVERIFY(f.messenger.messages.isEmpty());
        // Loading a new name must not create its file; the directory still holds just the one
        // written above.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"PROG1.qmb"});
    }

    // The match ignores case in both the name and the extension, and blanks around the typed name.
    // The rows with differing case matter most on case-sensitive file systems, where simply
    // opening the typed name would find nothing.
    void existingFileInAnyCase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("same case, blanks around") << "MYPROG.qmb"
                                                  << "  MYPROG ";
        QTest::newRow("typed in lower case") << "MYPROG.qmb"
                                             << "myprog";
        QTest::newRow("file in lower case") << "myprog.qmb"
                                            << "MYPROG";
        QTest::newRow("extension in capitals") << "MyProg.QMB"
                                               << "MYPROG";
    }
    void existingFileInAnyCase()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        Fixture f;
        // The MAINT lines hold an old revision that differs from what VerifyNewRevision expects in
        // type, date and comment. Carrying any of them over into the record would fail the test.
        f.Write(file, NvLine("PROGRAM", "MYPROG  ") + NvLine("SHORTDESC", "found") +
                          NvLine("MAINTTYPE", "A") + NvLine("MAINTDATE", "3/5/1996") +
                          NvLine("MAINTCOMMENT", "old reason"));
        f.Load(name);
        QCOMPARE(f.session.ProgramState, qint16(2));
        // The session remembers the name as it stands in the directory, not as typed: loading
        // MYPROG from myprog.qmb gives "myprog.qmb". The drop-down, checked below, keeps the typed
        // text.
        QCOMPARE(f.session.programFileRead, file);
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QStringLiteral("found"));
        QCOMPARE(f.screen.Text(ProgramControls::Prog), name);
        VerifyNewRevision(f, ProgramControls::RevUpdate, "U");
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void emptyFile()
    {
        // A file without a single line still counts as read: the state is 2 and the revision is an
        // update, not an add. With no PROGRAM line, the record takes its name from the one passed,
        // and the other fields keep their defaults.
        Fixture f;
        f.Write("EMPTY.qmb", QByteArray());
        f.Load("EMPTY");
        QCOMPARE(f.session.ProgramState, qint16(2));
        QCOMPARE(f.session.Program.PROGRAM, QStringLiteral("EMPTY   "));
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QStringLiteral("EMPTY"));
        QCOMPARE(f.session.Program.PLINK, 42);
        QCOMPARE(f.session.Program.SIZE1, 0.0f);
        QCOMPARE(f.session.Program.FIDDIZ.count, qint16(0));
        QCOMPARE(f.screen.Text(Facts(ProgramField::FIDDIZ).control), QString());
        VerifyNewRevision(f, ProgramControls::RevUpdate, "U");
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // A file that names every single field: each value reaches its own
    // field and its own control.
    void loadsEveryField()
    {
        Fixture f;
        // PLINK and the three MAINT lines are in the file but must not survive the load: the
        // number comes from the author and the revision starts anew.
        QByteArray content = NvLine("PLINK", "999") + NvLine("CLASSLEVEL", "1") +
                             NvLine("PROGRAM", "MYPROG  ") + NvLine("MAINTTYPE", "A") +
                             NvLine("MAINTDATE", "3/5/1996") + NvLine("MAINTCOMMENT", "why");
        // Pointers to members let one loop check many fields. This list, textBoxes and widths run
        // in parallel and are joined by index alone, so a field added here needs an entry at the
        // same position in both others.
        const QList<QPair<QByteArray, QString R::*>> texts = {
            {"SHORTDESC", &R::SHORTDESC}, {"MEDDESC", &R::MEDDESC}, {"VERSION", &R::VERSION},
            {"ZIP1", &R::ZIP1},           {"ZIP2", &R::ZIP2},       {"ZIP3", &R::ZIP3},
            {"ZIP4", &R::ZIP4},           {"ZIP5", &R::ZIP5},       {"ZIP6", &R::ZIP6},
            {"VEND1", &R::VEND1},         {"VEND2", &R::VEND2},     {"VEND3", &R::VEND3},
            {"VEND4", &R::VEND4},         {"VEND5", &R::VEND5},     {"VEND6", &R::VEND6},
            {"SCREEN", &R::SCREEN},       {"TEXTENV", &R::TEXTENV},
        };
        const QList<QPair<QByteArray, QString>> textBoxes = {
            {"SHORTDESC", Facts(ProgramField::SHORTDESC).control},
            {"MEDDESC", Facts(ProgramField::MEDDESC).control},
            {"VERSION", Facts(ProgramField::VERSION).control},
            {"ZIP1", Facts(ProgramField::ZIP1).control},
            {"ZIP2", Facts(ProgramField::ZIP2).control},
            {"ZIP3", Facts(ProgramField::ZIP3).control},
            {"ZIP4", Facts(ProgramField::ZIP4).control},
            {"ZIP5", Facts(ProgramField::ZIP5).control},
            {"ZIP6", Facts(ProgramField::ZIP6).control},
            {"VEND1", Facts(ProgramField::VEND1).control},
            {"VEND2", Facts(ProgramField::VEND2).control},
            {"VEND3", Facts(ProgramField::VEND3).control},
            {"VEND4", Facts(ProgramField::VEND4).control},
            {"VEND5", Facts(ProgramField::VEND5).control},
            {"VEND6", Facts(ProgramField::VEND6).control},
            {"SCREEN", Facts(ProgramField::SCREEN).control},
            {"TEXTENV", Facts(ProgramField::TEXTENV).control},
        };
        // Record widths in the order of texts. A wrong value shows up below as a padding mismatch,
        // since the record's strings are compared with their trailing blanks.
        const QList<int> widths = {20, 40, 10, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 15};
        // The value is "v" plus the last three characters of the name, with two blanks on either
        // side. ZIP1 gets "  vIP1  ", which should arrive as "vIP1": padded to eight characters in
        // the record and bare on the screen. At four characters it fits the narrowest field, so
        // nothing is cut here.
        for (const auto& t : texts)
            content += NvLine(t.first, "  v" + t.first.right(3) + "  ");
        const QList<QPair<QByteArray, float R::*>> sizes = {
            {"SIZE1", &R::SIZE1}, {"SIZE2", &R::SIZE2},     {"SIZE3", &R::SIZE3},
            {"SIZE4", &R::SIZE4}, {"SIZE5", &R::SIZE5},     {"SIZE6", &R::SIZE6},
            {"SSIZE", &R::SSIZE}, {"MEMSIZE", &R::MEMSIZE}, {"HDSIZE", &R::HDSIZE},
        };
        // Same order as sizes, since the loop below pairs the two by index.
        const QStringList sizeBoxes = {
            Facts(ProgramField::SIZE1).control, Facts(ProgramField::SIZE2).control,
            Facts(ProgramField::SIZE3).control, Facts(ProgramField::SIZE4).control,
            Facts(ProgramField::SIZE5).control, Facts(ProgramField::SIZE6).control,
            Facts(ProgramField::SSIZE).control, Facts(ProgramField::MEMSIZE).control,
            Facts(ProgramField::HDSIZE).control};
        // Gives the fields 1.5, 2.5 and so on up to 9.5. The values differ, so two swapped fields
        // are noticed, and halves are exact in a float.
        for (int i = 0; i < sizes.size(); ++i)
            content += NvLine(sizes[i].first, QByteArray::number(i + 1) + ".5");
        // Dates are read month first. The leading zeros are dropped on the screen, where
        // 01/05/1996 appears as 1/5/1996.
        content += NvLine("ORIGDATE", "01/05/1996") + NvLine("CURDATE", "12/31/1999");
        // F and T alternate, so a value that lands in the neighbouring flag changes the result.
        content += NvLine("ENVDOS", "F") + NvLine("ENVWIN", "T") + NvLine("ENVWIN95", "F") +
                   NvLine("ENVOS2", "T") + NvLine("ENVOTHER", "F") + NvLine("HDREQ", "T");
        // The record side of a class is a number padded on the left, but the screen side is a
        // position in the class table. The checks below expect 200 at index 1, 1000 at 13, 9800 at
        // 86 and 0 at 0.
        content += NvLine("CLASS1", " 200") + NvLine("CLASS2", "1000") + NvLine("CLASS3", "   0") +
                   NvLine("CLASS4", "9800");
        content += NvLine("FIDDIZ1", "fid one") + NvLine("LONG1", "long one") +
                   NvLine("KEYW1", "key one") + NvLine("REG1", "reg one") +
                   NvLine("INST1", "inst one") + NvLine("VINST1", "vinst one") +
                   NvLine("PERM1", "perm one");
        f.LoadLines(content);
        QVERIFY(f.messenger.messages.isEmpty());

        const ProgramRecord& r = f.session.Program;
        QCOMPARE(r.PLINK, 42); // the author's number, not the file's
        QCOMPARE(f.screen.Text(ProgramControls::AuthNumber), QStringLiteral("   42"));
        QCOMPARE(f.screen.Text(ProgramControls::AuthName), QStringLiteral("Ann Lee/Soft Co"));
        // 1 is also the default, so this check alone doesn't prove that the line was read;
        // classLevel() covers other values.
        QCOMPARE(r.CLASSLEVEL, qint16(1));
        QCOMPARE(r.PROGRAM, QStringLiteral("MYPROG  "));
        VerifyNewRevision(f, ProgramControls::RevUpdate, "U");
        for (int i = 0; i < texts.size(); ++i) {
            const QString v = QStringLiteral("v") + QString::fromLatin1(texts[i].first.right(3));
            QCOMPARE(r.*texts[i].second, Pad(v, widths[i]));
            QCOMPARE(f.screen.Text(textBoxes[i].second), v);
        }
        for (int i = 0; i < sizes.size(); ++i) {
            QCOMPARE(r.*sizes[i].second, float(i + 1) + 0.5f);
            QCOMPARE(f.screen.Text(sizeBoxes[i]), QStringLiteral("%1.5").arg(i + 1));
        }
        QCOMPARE(r.ORIGDATE, QDate(1996, 1, 5));
        QCOMPARE(f.screen.Text(Facts(ProgramField::ORIGDATE).control), QStringLiteral("1/5/1996"));
        QCOMPARE(r.CURDATE, QDate(1999, 12, 31));
        QCOMPARE(f.screen.Text(Facts(ProgramField::CURDATE).control), QStringLiteral("12/31/1999"));
        // Flags are stored as 0 for off and -1 for on, not 1. Code that compares a flag with 1
        // would take a set flag for an unset one.
        QCOMPARE(r.ENVDOS, qint16(0));
        QCOMPARE(r.ENVWIN, qint16(-1));
        QCOMPARE(r.ENVWIN95, qint16(0));
        QCOMPARE(r.ENVOS2, qint16(-1));
        QCOMPARE(r.ENVOTHER, qint16(0));
        QCOMPARE(r.HDREQ, qint16(-1));
        QVERIFY(!f.screen.Checked(Facts(ProgramField::ENVDOS).control));
        QVERIFY(f.screen.Checked(Facts(ProgramField::ENVWIN).control));
        QVERIFY(!f.screen.Checked(Facts(ProgramField::ENVWIN95).control));
        QVERIFY(f.screen.Checked(Facts(ProgramField::ENVOS2).control));
        QVERIFY(!f.screen.Checked(Facts(ProgramField::ENVOTHER).control));
        QVERIFY(f.screen.Checked(ProgramControls::HDReq));
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS1).control), 1);
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS2).control), 13);
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS3).control), 0);
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS4).control), 86);
        const QList<QPair<QString, QString>> boxes = {
            {Facts(ProgramField::FIDDIZ).control, "fid one"},
            {Facts(ProgramField::LONG).control, "long one"},
            {Facts(ProgramField::KEYW).control, "key one"},
            {Facts(ProgramField::REG).control, "reg one"},
            {Facts(ProgramField::INST).control, "inst one"},
            {Facts(ProgramField::VINST).control, "vinst one"},
            {Facts(ProgramField::PERM).control, "perm one"},
        };
        for (const auto& b : boxes)
            QCOMPARE(f.screen.Text(b.first), b.second);
        for (const LineSection* s :
             {&r.FIDDIZ, &r.LONG, &r.KEYW, &r.REG, &r.INST, &r.VINST, &r.PERM})
            QCOMPARE(s->count, qint16(1));
    }

    // A section line needs a whole number from 1 up to the section's capacity, which is 10 for
    // FIDDIZ and 150 for the sections tested at 151 here. Zero, a negative number, a fraction, a
    // missing number or one beyond the capacity gives one message, and the line is dropped.
    void badLinesGiveMessages_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("stored"); // section lines taken, all sections together
        QTest::newRow("LONG0") << NvLine("LONG0", "x") << QStringList{Invalid("LONG")} << 0;
        QTest::newRow("LONG151") << NvLine("LONG151", "x") << QStringList{Invalid("LONG")} << 0;
        QTest::newRow("FIDDIZ11") << NvLine("FIDDIZ11", "x") << QStringList{Invalid("FIDDIZ")} << 0;
        QTest::newRow("FIDDIZ0") << NvLine("FIDDIZ0", "x") << QStringList{Invalid("FIDDIZ")} << 0;
        QTest::newRow("REG alone") << NvLine("REG", "x") << QStringList{Invalid("REG")} << 0;
        QTest::newRow("KEYW0") << NvLine("KEYW0", "x") << QStringList{Invalid("KEYW")} << 0;
        QTest::newRow("KEYW151") << NvLine("KEYW151", "x") << QStringList{Invalid("KEYW")} << 0;
        QTest::newRow("INST0") << NvLine("INST0", "x") << QStringList{Invalid("INST")} << 0;
        QTest::newRow("VINST151") << NvLine("VINST151", "x") << QStringList{Invalid("VINST")} << 0;
        QTest::newRow("PERM0") << NvLine("PERM0", "x") << QStringList{Invalid("PERM")} << 0;
        QTest::newRow("PERM151") << NvLine("PERM151", "x") << QStringList{Invalid("PERM")} << 0;
        // A name that begins with a section name belongs to that section, and the rest is taken as
        // its number. REGISTRATION is thus REG with the unusable number "ISTRATION", not an
        // unknown line.
        QTest::newRow("REGISTRATION is REG")
            << NvLine("REGISTRATION", "x") << QStringList{Invalid("REG")} << 0;
        QTest::newRow("INSTALL is INST")
            << NvLine("INSTALL", "x") << QStringList{Invalid("INST")} << 0;
        QTest::newRow("negative number")
            << NvLine("LONG-1", "x") << QStringList{Invalid("LONG")} << 0;
        QTest::newRow("fraction") << NvLine("LONG1.5", "x") << QStringList{Invalid("LONG")} << 0;
        // VENDOR resembles VEND1 to VEND6, but those are single fields and not a section. Without
        // an exact match the line is unknown.
        QTest::newRow("VENDOR") << NvLine("VENDOR", "x") << QStringList{kUnknownLine} << 0;
        // An empty line is reported, whereas a file of zero bytes is silent, as emptyFile()
        // checks.
        QTest::newRow("empty line") << QByteArray("\r\n") << QStringList{kUnknownLine} << 0;
        // A line that isn't a proper name/value pair gives two messages: first the one about its
        // characters, then the one for an unknown line.
        QTest::newRow("junk line")
            << QByteArray("x\r\n")
            << QStringList{"invalid character in name/value - ignored", kUnknownLine} << 0;
        // Messages follow the order of the lines in the file, and a bad line doesn't stop the
        // reading: LONG1 in the middle is still stored, hence the count of 1.
        QTest::newRow("one message per bad line")
            << NvLine("LONG0", "x") + NvLine("VENDOR", "y") + NvLine("LONG1", "ok") +
                   NvLine("PERM999", "z")
            << QStringList{Invalid("LONG"), kUnknownLine, Invalid("PERM")} << 1;
        // Nonsense in the revision lines raises no message, because a load doesn't use their
        // values.
        QTest::newRow("revision lines are silent")
            << NvLine("MAINTTYPE", "Q") + NvLine("MAINTDATE", "x") + NvLine("MAINTCOMMENT", "")
            << QStringList() << 0;
        // A section's count is its highest line number, not the number of lines given. The three
        // lines here make 10 + 150 + 1 = 161.
        QTest::newRow("limits are fine")
            << NvLine("FIDDIZ10", "x") + NvLine("LONG150", "y") + NvLine("PERM1", "z")
            << QStringList() << 161;
    }
    void badLinesGiveMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        Fixture f;
        f.LoadLines(content);
        QCOMPARE(f.messenger.messages, messages);
        // Bad lines don't make the load fail; the state is that of a file that was read.
        QCOMPARE(f.session.ProgramState, qint16(2));
        QFETCH(int, stored);
        const ProgramRecord& r = f.session.Program;
        int taken = 0;
        for (const LineSection* s :
             {&r.FIDDIZ, &r.LONG, &r.KEYW, &r.REG, &r.INST, &r.VINST, &r.PERM})
            taken += s->count;
        QCOMPARE(taken, stored);
    }

    // The column fiddiz holds the lines expected in the record, and box the same lines joined with
    // CR LF for the screen. The number in the name sets the place, whatever the order in the file,
    // and numbers that are skipped become empty lines.
    void sectionLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("fiddiz");
        QTest::addColumn<QString>("box");
        QTest::newRow("gap") << NvLine("FIDDIZ1", "one") + NvLine("FIDDIZ3", "three")
                             << QStringList{"one", "", "three"} << "one\r\n\r\nthree";
        QTest::newRow("order does not matter")
            << NvLine("FIDDIZ2", "two") + NvLine("FIDDIZ1", "one") << QStringList{"one", "two"}
            << "one\r\ntwo";
        QTest::newRow("name and value trimmed")
            << NvLine(" fiddiz2 ", "  Second line  ") << QStringList{"", "Second line"}
            << "\r\nSecond line";
        // A repeated number replaces the earlier text without a message.
        QTest::newRow("last line of a number wins")
            << NvLine("FIDDIZ1", "a") + NvLine("FIDDIZ1", "b") << QStringList{"b"} << "b";
        QTest::newRow("empty line inside")
            << NvLine("FIDDIZ1", "a") + NvLine("FIDDIZ2", "") + NvLine("FIDDIZ3", "c")
            << QStringList{"a", "", "c"} << "a\r\n\r\nc";
        QTest::newRow("quotes and commas") << NvLine("FIDDIZ1", "say \"hi\", go")
                                           << QStringList{"say \"hi\", go"} << "say \"hi\", go";
        // One line with number 10 gives nine empty lines before it, so the box starts with nine
        // line breaks.
        QTest::newRow("tenth line")
            << NvLine("FIDDIZ10", "ten") << QStringList{"", "", "", "", "", "", "", "", "", "ten"}
            << "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nten";
        // Section lines aren't cut, unlike plain text fields such as SHORTDESC, which
        // textValueCutToWidth() checks.
        QTest::newRow("longer than the width, kept whole")
            << NvLine("FIDDIZ1", QByteArray(60, 'x')) << QStringList{QString(60, u'x')}
            << QString(60, u'x');
    }
    void sectionLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, fiddiz);
        QFETCH(QString, box);
        Fixture f;
        f.LoadLines(content);
        QCOMPARE(SectionLines(f.session.Program.FIDDIZ), fiddiz);
        QCOMPARE(f.screen.Text(Facts(ProgramField::FIDDIZ).control), box);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void eachSectionFillsItsOwnBox()
    {
        // Some names contain others, such as INST inside VINST, so a careless match could file a
        // line under the wrong section. Each section is loaded alone, and the other boxes must
        // stay empty.
        const QList<QPair<QByteArray, QString>> sections = {
            {"FIDDIZ", Facts(ProgramField::FIDDIZ).control},
            {"LONG", Facts(ProgramField::LONG).control},
            {"KEYW", Facts(ProgramField::KEYW).control},
            {"REG", Facts(ProgramField::REG).control},
            {"INST", Facts(ProgramField::INST).control},
            {"VINST", Facts(ProgramField::VINST).control},
            {"PERM", Facts(ProgramField::PERM).control},
        };
        for (const auto& s : sections) {
            Fixture f;
            f.LoadLines(NvLine(s.first + "2", "second") + NvLine(s.first + "1", s.first));
            for (const auto& other : sections) {
                const QString expected = other.first == s.first
                                             ? QString::fromLatin1(s.first) + "\r\nsecond"
                                             : QString();
                QCOMPARE(f.screen.Text(other.second), expected);
            }
        }
        // The whole capacity of a 150-line section.
        Fixture f;
        QByteArray content;
        QStringList lines;
        // Written from 150 down to 1: the first line read already brings the count to 150, and the
        // lower numbers after it must not reduce it.
        for (int i = 150; i >= 1; --i)
            content += NvLine("VINST" + QByteArray::number(i), "v" + QByteArray::number(i));
        for (int i = 1; i <= 150; ++i)
            lines.append(QStringLiteral("v%1").arg(i));
        f.LoadLines(content);
        QCOMPARE(f.session.Program.VINST.count, qint16(150));
        QCOMPARE(f.screen.Text(Facts(ProgramField::VINST).control), lines.join("\r\n"));
    }

    // An ENV flag is off for f or F after trimming, while other values, even an empty one, turn it
    // on. HDREQ is stricter and is off only for a capital F, so a lower-case f turns it on. A flag
    // without a line in the file stays off.
    void flags_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("ENVDOS f") << QByteArray("ENVDOS") << QByteArray("f") << false;
        QTest::newRow("ENVDOS F") << QByteArray("ENVDOS") << QByteArray("F") << false;
        QTest::newRow("ENVWIN95 blanks around f")
            << QByteArray("ENVWIN95") << QByteArray(" f ") << false;
        QTest::newRow("ENVWIN empty") << QByteArray("ENVWIN") << QByteArray() << true;
        QTest::newRow("ENVOS2 T") << QByteArray("ENVOS2") << QByteArray("T") << true;
        QTest::newRow("ENVOTHER other text") << QByteArray("ENVOTHER") << QByteArray("no") << true;
        QTest::newRow("HDREQ f") << QByteArray("HDREQ") << QByteArray("f") << true;
        QTest::newRow("HDREQ F") << QByteArray("HDREQ") << QByteArray("F") << false;
        QTest::newRow("HDREQ blanks around F")
            << QByteArray("HDREQ") << QByteArray("  F ") << false;
        QTest::newRow("HDREQ empty") << QByteArray("HDREQ") << QByteArray() << true;
    }
    void flags()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        // Covers all the flags rather than just the one in the row, so that a line that sets a
        // second flag fails too.
        const QList<QPair<QByteArray, QPair<qint16 R::*, QString>>> flags = {
            {"ENVDOS", {&R::ENVDOS, Facts(ProgramField::ENVDOS).control}},
            {"ENVWIN", {&R::ENVWIN, Facts(ProgramField::ENVWIN).control}},
            {"ENVWIN95", {&R::ENVWIN95, Facts(ProgramField::ENVWIN95).control}},
            {"ENVOS2", {&R::ENVOS2, Facts(ProgramField::ENVOS2).control}},
            {"ENVOTHER", {&R::ENVOTHER, Facts(ProgramField::ENVOTHER).control}},
            {"HDREQ", {&R::HDREQ, ProgramControls::HDReq}},
        };
        Fixture f;
        f.LoadLines(NvLine(name, value));
        for (const auto& fl : flags) {
            // True for one flag at most: the one named in the row, and then only if its value
            // means on. The record must then hold -1 and the box be checked.
            const bool expected = fl.first == name && on;
            QCOMPARE(f.session.Program.*fl.second.first, qint16(expected ? -1 : 0));
            QCOMPARE(f.screen.Checked(fl.second.second), expected);
        }
    }

    // The column position is the index expected in the class drop-down. A number that isn't in the
    // table, letters and an empty value all fall back to index 0 without a message, and a blank
    // before the number makes no difference.
    void classes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("200") << QByteArray("CLASS1") << QByteArray("200") << 1;
        QTest::newRow("blank and 200") << QByteArray("CLASS1") << QByteArray(" 200") << 1;
        QTest::newRow("not in table") << QByteArray("CLASS1") << QByteArray("250") << 0;
        QTest::newRow("3010 not in table") << QByteArray("CLASS2") << QByteArray("3010") << 0;
        QTest::newRow("last entry") << QByteArray("CLASS4") << QByteArray("9800") << 86;
        QTest::newRow("1000") << QByteArray("CLASS2") << QByteArray("1000") << 13;
        QTest::newRow("5830") << QByteArray("CLASS3") << QByteArray("5830") << 54;
        QTest::newRow("letters") << QByteArray("CLASS3") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray("CLASS4") << QByteArray() << 0;
    }
    void classes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(int, position);
        Fixture f;
        f.LoadLines(NvLine(name, value));
        for (const char* list : {"CLASS1", "CLASS2", "CLASS3", "CLASS4"}) {
            // Takes the digit at index 5 of the list name, so "CLASS3" leads to "cfm3Class3". This
            // works only while the names are five letters and one digit.
            const QString control = QStringLiteral("cfm3Class") + QChar(list[5]);
            // The three classes the row doesn't name must stay at index 0.
            QCOMPARE(f.screen.Index(control), name == list ? position : 0);
        }
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void sameClassTwice()
    {
        // Two class boxes may hold the same class; the second isn't rejected or reset.
        Fixture f;
        f.LoadLines(NvLine("CLASS3", "5830") + NvLine("CLASS4", "5830"));
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS3).control), 54);
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS4).control), 54);
    }

    // Record and screen get different things from one line: the record the parsed number, the box
    // the trimmed text of the file. So "350.0" isn't shortened to "350", and "abc" appears in the
    // box while the record stays at 0.
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<float>("number");
        QTest::addColumn<QString>("box");
        QTest::newRow("SIZE1 350.0 shown as typed")
            << QByteArray("SIZE1") << QByteArray("350.0") << 350.0f << "350.0";
        QTest::newRow("SSIZE blanks") << QByteArray("SSIZE") << QByteArray(" 12 ") << 12.0f << "12";
        QTest::newRow("MEMSIZE") << QByteArray("MEMSIZE") << QByteArray("640") << 640.0f << "640";
        QTest::newRow("HDSIZE fraction")
            << QByteArray("HDSIZE") << QByteArray("1.5") << 1.5f << "1.5";
        // The exponent form is accepted. 15000000 lies below 2 to the power of 24, so a float
        // holds it exactly.
        QTest::newRow("exponent form")
            << QByteArray("SIZE6") << QByteArray("1.5e+07") << 15000000.0f << "1.5e+07";
        QTest::newRow("letters keep 0")
            << QByteArray("SIZE2") << QByteArray("abc") << 0.0f << "abc";
        QTest::newRow("empty keeps 0") << QByteArray("MEMSIZE") << QByteArray() << 0.0f << "";
    }
    void numbers()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(float, number);
        QFETCH(QString, box);
        // A name used in numbers_data needs an entry here. Without one, the loop would just check
        // that these fields are 0 and the row's own value would go unchecked.
        const QList<QPair<QByteArray, QPair<float R::*, QString>>> sizes = {
            {"SIZE1", {&R::SIZE1, Facts(ProgramField::SIZE1).control}},
            {"SIZE2", {&R::SIZE2, Facts(ProgramField::SIZE2).control}},
            {"SIZE6", {&R::SIZE6, Facts(ProgramField::SIZE6).control}},
            {"SSIZE", {&R::SSIZE, Facts(ProgramField::SSIZE).control}},
            {"MEMSIZE", {&R::MEMSIZE, Facts(ProgramField::MEMSIZE).control}},
            {"HDSIZE", {&R::HDSIZE, Facts(ProgramField::HDSIZE).control}},
        };
        Fixture f;
        f.LoadLines(NvLine(name, value));
        for (const auto& s : sizes) {
            QCOMPARE(f.session.Program.*s.second.first, s.first == name ? number : 0.0f);
            QCOMPARE(f.screen.Text(s.second.second), s.first == name ? box : QString());
        }
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // The level starts at 1 and keeps that when the value can't be read as a qint16: 99999 is
    // beyond its limit of 32767. Other numbers are taken as they are, without a check against a
    // list of levels.
    void classLevel_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("level");
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("other level kept as read") << QByteArray(" 2 ") << 2;
        QTest::newRow("letters keep 1") << QByteArray("x") << 1;
        QTest::newRow("empty keeps 1") << QByteArray() << 1;
        QTest::newRow("too large keeps 1") << QByteArray("99999") << 1;
    }
    void classLevel()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, level);
        Fixture f;
        f.LoadLines(NvLine("CLASSLEVEL", value));
        QCOMPARE(int(f.session.Program.CLASSLEVEL), level);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Text that isn't a date gives the same result as no date at all: kNoDate in the record, an
    // empty box and not the unreadable text. Numbers differ here, since their boxes do show such
    // text.
    void dates_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("box");
        QTest::newRow("no-date text") << QByteArray("1/1/1970") << kNoDate << "";
        QTest::newRow("leading zeros")
            << QByteArray("01/05/1996") << QDate(1996, 1, 5) << "1/5/1996";
        QTest::newRow("words") << QByteArray("soon") << kNoDate << "";
        QTest::newRow("empty") << QByteArray() << kNoDate << "";
    }
    void dates()
    {
        QFETCH(QByteArray, value);
        QFETCH(QDate, date);
        QFETCH(QString, box);
        // Runs the row once for each date field with a new Fixture, and checks that the other
        // field keeps kNoDate and an empty box.
        for (const bool orig : {true, false}) {
            Fixture f;
            f.LoadLines(NvLine(orig ? "ORIGDATE" : "CURDATE", value));
            const ProgramRecord& r = f.session.Program;
            QCOMPARE(orig ? r.ORIGDATE : r.CURDATE, date);
            QCOMPARE(orig ? r.CURDATE : r.ORIGDATE, kNoDate);
            QCOMPARE(f.screen.Text(orig ? Facts(ProgramField::ORIGDATE).control
                                        : Facts(ProgramField::CURDATE).control),
                     box);
            QCOMPARE(f.screen.Text(orig ? Facts(ProgramField::CURDATE).control
                                        : Facts(ProgramField::ORIGDATE).control),
                     QString());
        }
    }

    void textValueCutToWidth()
    {
        Fixture f;
        // Blanks are trimmed before the cut. The value is two blanks, 25 letters and a blank;
        // cutting first would leave just 18 letters in the 20 characters of the record. The
        // TEXTENV bytes e9 must be read as one character each, not as UTF-8, where they would be
        // invalid in this place.
        f.LoadLines(NvLine("SHORTDESC", "  " + QByteArray(25, 's') + " ") + NvLine("ZIP1", "A") +
                    NvLine("TEXTENV", "\xe9t\xe9"));
        QCOMPARE(f.session.Program.SHORTDESC, QString(20, u's'));
        // The box isn't cut and shows all 25 characters, so record and screen differ after this
        // load.
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString(25, u's'));
        QCOMPARE(f.session.Program.ZIP1, QStringLiteral("A       "));
        QCOMPARE(f.session.Program.TEXTENV, Pad(QStringLiteral("\u00e9t\u00e9"), 15));
    }

    // PROGRAM in the file changes the record, but the drop-down keeps the
    // name that was passed, which decides the file the next Update writes.
    void programLineKeepsDropDown()
    {
        Fixture f;
        f.LoadLines(NvLine("PROGRAM", " OTHER "));
        // The file's value is trimmed and then padded to eight characters, like the name passed to
        // a load.
        QCOMPARE(f.session.Program.PROGRAM, QStringLiteral("OTHER   "));
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QStringLiteral("MYPROG"));
        QCOMPARE(f.session.programFileRead, QStringLiteral("MYPROG.qmb"));
    }

    void plinkComesFromAuthor()
    {
        Fixture f;
        // A number other than the fixture's 42 shows that the load reads the author from the
        // session at that moment.
        f.session.Author.LINK = 7;
        f.LoadLines(NvLine("PLINK", "999"));
        QCOMPARE(f.session.Program.PLINK, 7);
        QCOMPARE(f.screen.Text(ProgramControls::AuthNumber), QStringLiteral("    7"));
    }

    void nextLoadForgetsTheLast()
    {
        Fixture f;
        // A.qmb fills one field of several kinds, and B.qmb has a single line. What still shows
        // from A after loading B would be a value the reset missed.
        f.Write("A.qmb", NvLine("LONG1", "a1") + NvLine("LONG2", "a2") + NvLine("LONG3", "a3") +
                             NvLine("SHORTDESC", "from A") + NvLine("ENVDOS", "T") +
                             NvLine("CLASS1", "200") + NvLine("SIZE1", "5"));
        f.Write("B.qmb", NvLine("LONG1", "b1"));
        f.Load("A");
        QCOMPARE(f.session.Program.LONG.count, qint16(3));
        // Stands for an edit on the screen that was not saved; the next load must drop it even
        // though B has no SHORTDESC line.
        f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("edited");
        f.Load("B");
        const ProgramRecord& r = f.session.Program;
        QCOMPARE(SectionLines(r.LONG), QStringList{"b1"});
        // Checking the count isn't enough: the old text "a2" behind it must be gone too, or a
        // later gap in the section could bring it back.
        QVERIFY(r.LONG.lines.at(1).isEmpty());
        QCOMPARE(f.screen.Text(Facts(ProgramField::LONG).control), QStringLiteral("b1"));
        QCOMPARE(r.SHORTDESC, QString(20, u' '));
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
        QCOMPARE(r.ENVDOS, qint16(0));
        QVERIFY(!f.screen.Checked(Facts(ProgramField::ENVDOS).control));
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS1).control), 0);
        QCOMPARE(r.SIZE1, 0.0f);
        QCOMPARE(f.screen.Text(Facts(ProgramField::SIZE1).control), QString());
        QCOMPARE(f.session.programFileRead, QStringLiteral("B.qmb"));

        // Discard Edits passes the record's PROGRAM, blanks included.
        f.Load("A");
        f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("edited");
        // The argument refers to the record's own PROGRAM, which the load overwrites while it
        // runs. State 2 shows that the name is kept before the reset. Its padding, "A" and seven
        // blanks, doesn't prevent the match with A.qmb.
        f.Load(f.session.Program.PROGRAM);
        QCOMPARE(f.session.ProgramState, qint16(2));
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QStringLiteral("from A"));
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QStringLiteral("A       "));
    }

    // Get Program passes the drop-down's own text, which the reset replaces
    // with the first listed program before the name is used.
    void getProgramPassesDropDownText()
    {
        Fixture f;
        f.Write("PROG1.qmb", NvLine("SHORTDESC", "one"));
        f.Load(QString());
        f.screen.text[ProgramControls::Prog] = QStringLiteral("newprog");
        // The argument is the very string that the screen stores for the drop-down. If the name
        // were looked at only after the reset, PROG1 would be loaded, giving state 2 and "one" in
        // the description.
        LoadProgram(f.screen.text[ProgramControls::Prog], f.session, f.screen, f.messenger);
        QCOMPARE(f.session.ProgramState, qint16(1));
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QStringLiteral("newprog"));
        QCOMPARE(f.session.Program.PROGRAM, QStringLiteral("newprog "));
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
    }

    // Names that could leave the directory or that file systems refuse are
    // names without a file: nothing is read for them.
    void unsafeNamesNeverReachFiles_data()
    {
        // Rows cover path separators, reserved Windows device names with and without an extension
        // and in lower case, and characters that Windows refuses in file names. The rules are
        // expected to hold on other systems too, where several of these would be ordinary names.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("planted"); // a file the name would reach, relative to dir
        QTest::newRow("parent") << "../x"
                                << "../x.qmb";
        QTest::newRow("subfolder") << "a/b"
                                   << "a/b.qmb";
        QTest::newRow("backslash") << "a\\b"
                                   << "a\\b.qmb";
        QTest::newRow("device") << "CON"
                                << "CON.qmb";
        QTest::newRow("device, lower case") << "nul"
                                            << "nul.qmb";
        QTest::newRow("device with extension") << "con.x"
                                               << "con.x.qmb";
        QTest::newRow("drive colon") << "c:x"
                                     << "c:x.qmb";
        QTest::newRow("star") << "a*b"
                              << "a*b.qmb";
        // The extension is added to the name as it stands: ".." and ".qmb" make a file name of
        // three dots and "qmb".
        QTest::newRow("dots") << ".."
                              << "...qmb";
        QTest::newRow("control character") << "a\tb"
                                           << "a\tb.qmb";
    }
    void unsafeNamesNeverReachFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, planted);
        Fixture f;
        // The session's directory is moved one level down, so that "../x.qmb" still lands inside
        // the fixture's directory. The folder a has to exist for the planted file a/b.qmb.
        QVERIFY(QDir(f.dir.path()).mkpath("work/a"));
        f.session.directory = f.dir.filePath("work");
        // The file really is there, so a load that put the name into a path would find it and show
        // "planted". Without it, the test would pass merely because nothing could be opened.
        QVERIFY(
            WriteRaw(QDir(f.session.directory).filePath(planted), NvLine("SHORTDESC", "planted")));
        f.Load(name);
        // The name is treated like that of a new program: state 1 and no message.
        QCOMPARE(f.session.ProgramState, qint16(1));
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
        QVERIFY(f.session.programFileRead.isEmpty());
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void directoryInPlaceOfFile()
    {
        Fixture f;
        // The entry has the right name but is a directory. The load must not take it for a new
        // program without a word: one message is expected that names the entry and gives the
        // reason.
        QVERIFY(QDir(f.dir.path()).mkdir("MYPROG.qmb"));
        f.Load("MYPROG");
        QVERIFY(f.session.ProgramState != 2);
        QCOMPARE(f.messenger.messages.size(), 1);
        // QVERIFY2 prints the actual message when the check fails, which a plain contains()
        // wouldn't show.
        QVERIFY2(f.messenger.messages.first().contains("MYPROG.qmb"),
                 qPrintable(f.messenger.messages.first()));
        QVERIFY2(f.messenger.messages.first().contains("directory"),
                 qPrintable(f.messenger.messages.first()));
        QVERIFY(f.session.programFileRead.isEmpty());
    }

    void unreadableFile()
    {
        // Root isn't bound by file permissions, so the load would succeed and the checks below
        // would fail for no good reason.
        if (RunningAsRoot())
            QSKIP("root reads a file without read permission");
        Fixture f;
        f.Write("MYPROG.qmb", NvLine("SHORTDESC", "secret"));
        QVERIFY(QFile::setPermissions(f.Path("MYPROG.qmb"), QFileDevice::Permissions()));
        f.Load("MYPROG");
        // Permissions are restored before the checks, because a failing check leaves the test at
        // once and would leave the file unreadable.
        QFile::setPermissions(f.Path("MYPROG.qmb"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A file that exists but can't be opened doesn't count as read. The user gets one message
        // with the file name and the system's reason, and the screen shows nothing from the file.
        QVERIFY(f.session.ProgramState != 2);
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.first().contains("MYPROG.qmb"));
        QVERIFY(f.messenger.messages.first().contains("Permission denied"));
        QCOMPARE(f.screen.Text(Facts(ProgramField::SHORTDESC).control), QString());
    }
};

// Creates a main with a QCoreApplication, enough here since the screen is a plain object and no
// widgets are used. The .moc file has to be included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProgramLoad)
#include "test_programload.moc"
