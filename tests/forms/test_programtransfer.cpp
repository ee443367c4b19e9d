/*
 * Checks how ProgramScreenToRecord turns the contents of the program screen into the session's
 * program record. Each Fixture starts from a reset screen and record; a test then types into
 * controls, calls Transfer and compares the fields. Tables pair a control with a pointer to its
 * record member, which lets one loop fill a box, find its field and confirm that the other fields
 * did not receive the value. The later tests cover wrapping into section lines, and that a
 * repeated transfer leaves no remains and changes nothing.
 */
#include "corefixture.h"
#include "filebytes.h"
#include "forms/formvalues.h"
#include "forms/programreset.h"
#include "forms/programtransfer.h"
#include "model/programcontrols.h"
#include "recordingmessenger.h"
#include "sectionlines.h"
#include "session/session.h"

#include <QtTest>

namespace {

// What a date field gets when its box is empty or holds no valid date.
const QDate kNoDate(1970, 1, 1);

class Fixture : public CoreFixture
{
public:
    Fixture()
    {
        // Must come before the reset, which copies the author's number into the record's PLINK
        // and, as "   42", into the number box that the transfer reads back.
        session.Author.LINK = 42;
        ResetProgramScreen(session, screen);
    }
    void Transfer() { ProgramScreenToRecord(screen, session); }
};

using R = ProgramRecord;

// One text control, the record field it belongs to and that field's fixed width in characters. The
// member pointer is applied to a record as record.*member.
struct TextBox
{
    QString control;
    QString R::*member;
    int width;
};

const QList<TextBox>& TextBoxes()
{
    // The widths are those of the blanks a reset leaves in the same fields. A width that differs
    // from the record's makes textsToWidth fail, as it expects both padding and cutting at exactly
    // this length.
    static const QList<TextBox> boxes = {
        {Facts(ProgramField::SHORTDESC).control, &R::SHORTDESC, 20},
        {Facts(ProgramField::MEDDESC).control, &R::MEDDESC, 40},
        {Facts(ProgramField::VERSION).control, &R::VERSION, 10},
        {Facts(ProgramField::ZIP1).control, &R::ZIP1, 8},
        {Facts(ProgramField::ZIP2).control, &R::ZIP2, 8},
        {Facts(ProgramField::ZIP3).control, &R::ZIP3, 8},
        {Facts(ProgramField::ZIP4).control, &R::ZIP4, 8},
        {Facts(ProgramField::ZIP5).control, &R::ZIP5, 8},
        {Facts(ProgramField::ZIP6).control, &R::ZIP6, 8},
        {Facts(ProgramField::VEND1).control, &R::VEND1, 8},
        {Facts(ProgramField::VEND2).control, &R::VEND2, 8},
        {Facts(ProgramField::VEND3).control, &R::VEND3, 8},
        {Facts(ProgramField::VEND4).control, &R::VEND4, 8},
        {Facts(ProgramField::VEND5).control, &R::VEND5, 8},
        {Facts(ProgramField::VEND6).control, &R::VEND6, 8},
        {Facts(ProgramField::SCREEN).control, &R::SCREEN, 8},
        {Facts(ProgramField::TEXTENV).control, &R::TEXTENV, 15},
        {ProgramControls::RevReason, &R::MAINTCOMMENT, 20},
    };
    return boxes;
}

// One control holding a number as text, and the float field it is read into.
struct NumberBox
{
    QString control;
    float R::*member;
};

const QList<NumberBox>& NumberBoxes()
{
    static const QList<NumberBox> boxes = {
        {Facts(ProgramField::SIZE1).control, &R::SIZE1},
        {Facts(ProgramField::SIZE2).control, &R::SIZE2},
        {Facts(ProgramField::SIZE3).control, &R::SIZE3},
        {Facts(ProgramField::SIZE4).control, &R::SIZE4},
        {Facts(ProgramField::SIZE5).control, &R::SIZE5},
        {Facts(ProgramField::SIZE6).control, &R::SIZE6},
        {Facts(ProgramField::SSIZE).control, &R::SSIZE},
        {Facts(ProgramField::MEMSIZE).control, &R::MEMSIZE},
        {Facts(ProgramField::HDSIZE).control, &R::HDSIZE},
    };
    return boxes;
}

// One check box and its 16-bit flag, -1 when checked and 0 when not.
struct CheckBox
{
    QString control;
    qint16 R::*member;
};

const QList<CheckBox>& CheckBoxes()
{
    // The revision buttons are not listed here, because together they yield one letter in
    // MAINTTYPE and not a flag each.
    static const QList<CheckBox> boxes = {
        {Facts(ProgramField::ENVDOS).control, &R::ENVDOS},
        {Facts(ProgramField::ENVWIN).control, &R::ENVWIN},
        {Facts(ProgramField::ENVWIN95).control, &R::ENVWIN95},
        {Facts(ProgramField::ENVOS2).control, &R::ENVOS2},
        {Facts(ProgramField::ENVOTHER).control, &R::ENVOTHER},
        {ProgramControls::HDReq, &R::HDREQ},
    };
    return boxes;
}

// One multi-line box and its section: width is the longest line in characters before the text is
// wrapped, capacity the number of lines the section can store.
struct SectionBox
{
    QString control;
    LineSection R::*member;
    int width;
    int capacity;
};

const QList<SectionBox>& SectionBoxes()
{
    // The order matters: the rows of sections_data name a section by its position here, from 0 for
    // FIDDIZ to 6 for PERM. Moving an entry makes those rows test another section.
    static const QList<SectionBox> boxes = {
        {Facts(ProgramField::FIDDIZ).control, &R::FIDDIZ, 45, 10},
        {Facts(ProgramField::LONG).control, &R::LONG, 70, 150},
        {Facts(ProgramField::KEYW).control, &R::KEYW, 70, 150},
        {Facts(ProgramField::REG).control, &R::REG, 70, 150},
        {Facts(ProgramField::INST).control, &R::INST, 70, 150},
        {Facts(ProgramField::VINST).control, &R::VINST, 70, 150},
        {Facts(ProgramField::PERM).control, &R::PERM, 70, 150},
    };
    return boxes;
}

} // namespace

// The _data slots feed the test of the same name row by row. Tests that try boxes one at a time
// build a new Fixture for each, so nothing typed earlier remains.
class TestProgramTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An empty or blank name gives state 0 whatever it was before. With a name, 0 becomes 1, while
    // 1 and 2 stay as they are. The name itself is trimmed, cut to eight characters and padded
    // with blanks to eight.
    void programState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("program");
        QTest::newRow("empty, 0") << "" << 0 << 0 << "        ";
        QTest::newRow("blanks, 1") << "   " << 1 << 0 << "        ";
        QTest::newRow("erased, 2") << "" << 2 << 0 << "        ";
        QTest::newRow("name, 0") << "PROG1" << 0 << 1 << "PROG1   ";
        QTest::newRow("name, 1") << "newprog" << 1 << 1 << "newprog ";
        QTest::newRow("name, 2") << "COPY" << 2 << 2 << "COPY    ";
        QTest::newRow("blanks around") << "  abc " << 0 << 1 << "abc     ";
        QTest::newRow("twelve letters") << "abcdefghijkl" << 0 << 1 << "abcdefgh";
        QTest::newRow("blanks inside stay") << " my prog " << 0 << 1 << "my prog ";
        // Shows the order of the steps: trimming first leaves nine letters, cut to "ABCDEFGH".
        // Cutting first would take the two blanks along and leave just "ABCDEF".
        QTest::newRow("cut after trimming") << "  ABCDEFGHI" << 0 << 1 << "ABCDEFGH";
    }
    void programState()
    {
        QFETCH(QString, name);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, program);
        Fixture f;
        f.screen.text[ProgramControls::Prog] = name;
        // The test columns are int while the state has 16 bits, so it is converted here and back
        // again for the comparison.
        f.session.ProgramState = static_cast<qint16>(before);
        f.Transfer();
        QCOMPARE(int(f.session.ProgramState), after);
        QCOMPARE(f.session.Program.PROGRAM, program);
        QCOMPARE(f.screen.Text(ProgramControls::Prog), name); // the screen is not changed
    }

    // The buttons are looked at in the order Add, Maintain, Update, Delete, and the first one
    // selected gives the letter.
    void revisionType_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("type");
        QTest::newRow("Add") << QStringList{ProgramControls::RevAdd} << "A";
        QTest::newRow("Maintain") << QStringList{ProgramControls::RevMaint} << "M";
        QTest::newRow("Update") << QStringList{ProgramControls::RevUpdate} << "U";
        QTest::newRow("Delete") << QStringList{ProgramControls::RevDelete} << "D";
        // With no button selected the result is the same letter as for Delete.
        QTest::newRow("none") << QStringList() << "D";
        // Update is named first in the list, yet Maintain wins: the order of the check counts, not
        // the order of selection.
        QTest::newRow("first in order decides")
            << QStringList{ProgramControls::RevUpdate, ProgramControls::RevMaint} << "M";
    }
    void revisionType()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, type);
        Fixture f;
        // Sets all four buttons, because the reset leaves Add on and it would win in the other
        // rows. These literals must equal the ProgramControls names; a mismatch would leave that
        // button off.
        for (const char* b : {"cfm3RevAdd", "cfm3RevMaint", "cfm3RevUpdate", "cfm3RevDelete"})
            f.screen.checked[b] = selected.contains(QString::fromLatin1(b));
        f.Transfer();
        QCOMPARE(f.session.Program.MAINTTYPE, type);
    }

    // Dates are read as month, day, year, so "3/5/1996" is 5 March, and the two-digit year 96
    // means 1996. Text that is no date, or a day the calendar lacks such as 30 February, gives
    // kNoDate.
    void dates_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QDate>("date");
        QTest::newRow("written form") << "3/5/1996" << QDate(1996, 3, 5);
        QTest::newRow("leading zeros, two digits") << "01/05/96" << QDate(1996, 1, 5);
        QTest::newRow("empty") << "" << kNoDate;
        QTest::newRow("words") << "soon" << kNoDate;
        QTest::newRow("no such day") << "2/30/1996" << kNoDate;
    }
    void dates()
    {
        QFETCH(QString, box);
        QFETCH(QDate, date);
        const QList<QPair<QString, QDate R::*>> boxes = {
            {ProgramControls::RevDate, &R::MAINTDATE},
            {Facts(ProgramField::ORIGDATE).control, &R::ORIGDATE},
            {Facts(ProgramField::CURDATE).control, &R::CURDATE}};
        // Fills one of the three boxes at a time; the other two fields have to stay at kNoDate,
        // which shows that no date lands in a neighbouring field.
        for (const auto& b : boxes) {
            Fixture f;
            f.screen.text[b.first] = box;
            f.Transfer();
            for (const auto& other : boxes)
                QCOMPARE(f.session.Program.*other.second, other.first == b.first ? date : kNoDate);
        }
    }

    // Each box goes to its own field, brought to the field's width: padded,
    // cut, never trimmed.
    void textsToWidth()
    {
        Fixture f;
        // The last two characters of the control's name make the texts differ between boxes, so a
        // mix-up shows wherever those endings differ. The two leading blanks must survive, and the
        // four characters fit even the narrowest field of eight.
        for (const TextBox& b : TextBoxes())
            f.screen.text[b.control] = QStringLiteral("  ") + b.control.right(2);
        f.Transfer();
        for (const TextBox& b : TextBoxes())
            QCOMPARE(f.session.Program.*b.member,
                     Pad(QStringLiteral("  ") + b.control.right(2), b.width));

        // Three characters too many for each field: at width 8 the box holds 11, and the record
        // must keep the eight w's without any of "cut".
        for (const TextBox& b : TextBoxes())
            f.screen.text[b.control] = QString(b.width, u'w') + QStringLiteral("cut");
        f.Transfer();
        for (const TextBox& b : TextBoxes())
            QCOMPARE(f.session.Program.*b.member, QString(b.width, u'w'));
    }

    // The whole text has to be a number, apart from blanks around it. "12k" therefore gives 0 and
    // not 12, and a comma is not taken as a decimal point.
    void sizes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<float>("value");
        QTest::newRow("empty") << "" << 0.0f;
        QTest::newRow("whole") << "350" << 350.0f;
        QTest::newRow("fraction") << "123.5" << 123.5f;
        QTest::newRow("blanks around") << " 42 " << 42.0f;
        QTest::newRow("negative") << "-1.5" << -1.5f;
        QTest::newRow("letters") << "abc" << 0.0f;
        QTest::newRow("blanks only") << "   " << 0.0f;
        QTest::newRow("number then letters") << "12k" << 0.0f;
        QTest::newRow("comma as point") << "1,5" << 0.0f;
    }
    void sizes()
    {
        QFETCH(QString, box);
        QFETCH(float, value);
        for (const NumberBox& b : NumberBoxes()) {
            Fixture f;
            for (const NumberBox& other : NumberBoxes())
                f.session.Program.*other.member = 99; // every size must be set
            f.screen.text[b.control] = box;
            f.Transfer();
            // The box under test gives the row's value. The other eight are empty after the reset
            // and must overwrite the 99 with 0.
            for (const NumberBox& other : NumberBoxes())
                QCOMPARE(f.session.Program.*other.member, other.member == b.member ? value : 0.0f);
        }
    }

    void checkBoxes()
    {
        // Checks one box per round, so a flag written to the wrong field shows up twice: once
        // where it is missing and once where it appears.
        for (const CheckBox& b : CheckBoxes()) {
            Fixture f;
            f.screen.checked[b.control] = true;
            f.Transfer();
            for (const CheckBox& other : CheckBoxes())
                QCOMPARE(f.session.Program.*other.member,
                         qint16(other.member == b.member ? -1 : 0));
        }
    }

    // The position in each class list goes into the record unchanged, 0 included, with no offset
    // added.
    void classPositions()
    {
        Fixture f;
        f.screen.index[Facts(ProgramField::CLASS1).control] = 2;
        f.screen.index[Facts(ProgramField::CLASS2).control] = 13;
        f.screen.index[Facts(ProgramField::CLASS3).control] = 86;
        f.screen.index[Facts(ProgramField::CLASS4).control] = 0;
        f.Transfer();
        const ProgramRecord& r = f.session.Program;
        QCOMPARE(r.CLASS1, qint16(2));
        QCOMPARE(r.CLASS2, qint16(13));
        QCOMPARE(r.CLASS3, qint16(86));
        QCOMPARE(r.CLASS4, qint16(0));
    }

    // PLINK comes from the text of the number box, not from the author's LINK, which is 42 here.
    // CLASSLEVEL is set to 1 whatever the record held.
    void authorNumberAndLevel()
    {
        Fixture f;
        f.session.Program.CLASSLEVEL = 7;
        f.screen.text[ProgramControls::AuthNumber] = QStringLiteral("   17");
        f.Transfer();
        QCOMPARE(f.session.Program.PLINK, 17);
        QCOMPARE(f.session.Program.CLASSLEVEL, qint16(1));
        // A sign and four digits use up the five characters of the number box.
        f.screen.text[ProgramControls::AuthNumber] = QStringLiteral("-9999");
        f.Transfer();
        QCOMPARE(f.session.Program.PLINK, -9999);
    }

    // The needed column is the number of lines the wrapped text calls for. It may exceed what the
    // section can store, while lines holds just what is kept.
    void sections_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("needed");
        QTest::newRow("three typed lines")
            << 0 << "one\r\ntwo\r\nthree" << QStringList{"one", "two", "three"} << 3;
        QTest::newRow("empty box") << 6 << "" << QStringList() << 0;
        // An empty line between paragraphs is a line of its own, but the break that ends the text
        // does not open another one.
        QTest::newRow("blank line kept, end break dropped")
            << 1 << "para one\r\n\r\npara two\r\n"
            << QStringList{"para one", "", "para two"} << 3;
        QTest::newRow("not joined") << 2 << "a\r\nb" << QStringList{"a", "b"} << 2;
        // "Keeps your address book, phone list and" has 39 characters; with " birthday" it would
        // be 48, over the limit of 45. The line breaks at that blank, and the blank is dropped.
        QTest::newRow("cut at 45")
            << 0 << "Keeps your address book, phone list and birthday reminders"
            << QStringList{"Keeps your address book, phone list and", "birthday reminders"} << 2;
        // A line of exactly 70 fits. The 71 y's have no blank to break at, so they are split after
        // 70 and the last one gets a line of its own, three lines in all.
        QTest::newRow("70 stays whole, 71 is cut")
            << 3 << QString(70, u'x') + "\r\n" + QString(71, u'y')
            << QStringList{QString(70, u'x'), QString(70, u'y'), "y"} << 3;
        QTest::newRow("quotes kept")
            << 4 << "say \"hi\", then go" << QStringList{"say \"hi\", then go"} << 1;
        // Twelve lines for a section of ten: the first ten are stored, and needed still reports
        // 12, which tells a caller that two did not fit.
        QTest::newRow("FIDDIZ beyond ten lines")
            << 0 << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12"
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << 12;
    }
    void sections()
    {
        QFETCH(int, section);
        QFETCH(QString, box);
        QFETCH(QStringList, lines);
        QFETCH(int, needed);
        Fixture f;
        const SectionBox& target = SectionBoxes().at(section);
        // Empties the other six boxes, so any line found in their sections must have come from the
        // wrong box.
        for (const SectionBox& b : SectionBoxes())
            f.screen.text[b.control] = b.control == target.control ? box : QString();
        f.Transfer();
        for (const SectionBox& b : SectionBoxes()) {
            const LineSection& s = f.session.Program.*b.member;
            QCOMPARE(s.Capacity(), b.capacity);
            if (b.control == target.control) {
                QCOMPARE(SectionLines(s), lines);
                QCOMPARE(s.needed, needed);
            } else {
                QCOMPARE(s.count, qint16(0));
                QCOMPARE(s.needed, 0);
            }
        }
        // The wrapping and cutting happen in the record; the box keeps the text as it was typed.
        QCOMPARE(f.screen.Text(target.control), box);
    }

    void longSectionFillsAllLines()
    {
        Fixture f;
        QStringList typed;
        for (int i = 1; i <= 151; ++i)
            typed.append(QStringLiteral("line %1").arg(i));
        f.screen.text[Facts(ProgramField::PERM).control] = typed.join("\r\n");
        f.Transfer();
        // A reference into the session, so the checks after the second transfer see the new
        // contents without fetching the section again.
        const LineSection& perm = f.session.Program.PERM;
        QCOMPARE(perm.count, qint16(150));
        QCOMPARE(perm.needed, 151);
        QCOMPARE(SectionLines(perm), typed.mid(0, 150));

        // A later, shorter text leaves nothing of the longer one.
        f.screen.text[Facts(ProgramField::PERM).control] = QStringLiteral("only");
        f.Transfer();
        QCOMPARE(perm.count, qint16(1));
        QCOMPARE(perm.needed, 1);
        QCOMPARE(perm.lines.at(0), QStringLiteral("only"));
        // Index 1 is the first line the shorter text does not use and 149 the last line of the
        // section; both held text after the first transfer.
        QVERIFY(perm.lines.at(1).isEmpty());
        QVERIFY(perm.lines.at(149).isEmpty());
    }

    // The record must depend on the screen alone. The first transfer moves the state from 0 to 1,
    // and the second has to leave it at 1.
    void runningTwiceGivesSameRecord()
    {
        Fixture f;
        f.screen.text[ProgramControls::Prog] = QStringLiteral("PROG");
        f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("short");
        f.screen.text[Facts(ProgramField::SIZE1).control] = QStringLiteral("1.5");
        f.screen.text[Facts(ProgramField::LONG).control] = QStringLiteral("a\r\nb");
        f.screen.checked[Facts(ProgramField::ENVWIN).control] = true;
        f.Transfer();
        // This has to be a copy: the next transfer writes into the same record, and a reference
        // would compare that record with itself.
        const ProgramRecord first = f.session.Program;
        f.Transfer();
        const ProgramRecord& second = f.session.Program;
        QCOMPARE(f.session.ProgramState, qint16(1));
        QCOMPARE(second.PROGRAM, first.PROGRAM);
        QCOMPARE(second.SHORTDESC, first.SHORTDESC);
        QCOMPARE(second.SIZE1, first.SIZE1);
        QCOMPARE(second.ENVWIN, first.ENVWIN);
        QCOMPARE(SectionLines(second.LONG), SectionLines(first.LONG));
    }
};

// As the screen is a plain object holding values, a core application without windows is enough to
// run these tests.
QTEST_GUILESS_MAIN(TestProgramTransfer)
#include "test_programtransfer.moc"
