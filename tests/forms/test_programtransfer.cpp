#include "corefixture.h"
#include "filebytes.h"
#include "forms/formvalues.h"
#include "forms/programreset.h"
#include "forms/programtransfer.h"
#include "recordingmessenger.h"
#include "sectionlines.h"
#include "session/session.h"

#include <QtTest>

namespace {

const QDate kNoDate(1970, 1, 1);

class Fixture : public CoreFixture
{
public:
    Fixture()
    {
        session.Author.LINK = 42;
        ResetProgramScreen(session, screen);
    }
    void Transfer() { ProgramScreenToRecord(screen, session); }
};

using R = ProgramRecord;

struct TextBox
{
    const char* control;
    QString R::*member;
    int width;
};

const QList<TextBox>& TextBoxes()
{
    static const QList<TextBox> boxes = {
        {"cfm3PShtDesc", &R::SHORTDESC, 20}, {"cfm3PMedDesc", &R::MEDDESC, 40},
        {"cfm3PVer", &R::VERSION, 10},       {"cfm3PZip1", &R::ZIP1, 8},
        {"cfm3PZip2", &R::ZIP2, 8},          {"cfm3PZip3", &R::ZIP3, 8},
        {"cfm3PZip4", &R::ZIP4, 8},          {"cfm3PZip5", &R::ZIP5, 8},
        {"cfm3PZip6", &R::ZIP6, 8},          {"cfm3PVend1", &R::VEND1, 8},
        {"cfm3PVend2", &R::VEND2, 8},        {"cfm3PVend3", &R::VEND3, 8},
        {"cfm3PVend4", &R::VEND4, 8},        {"cfm3PVend5", &R::VEND5, 8},
        {"cfm3PVend6", &R::VEND6, 8},        {"cfm3PScreen", &R::SCREEN, 8},
        {"cfm3PEnvText", &R::TEXTENV, 15},   {"cfm3PRevReason", &R::MAINTCOMMENT, 20},
    };
    return boxes;
}

struct NumberBox
{
    const char* control;
    float R::*member;
};

const QList<NumberBox>& NumberBoxes()
{
    static const QList<NumberBox> boxes = {
        {"cfm3PSize1", &R::SIZE1},      {"cfm3PSize2", &R::SIZE2}, {"cfm3PSize3", &R::SIZE3},
        {"cfm3PSize4", &R::SIZE4},      {"cfm3PSize5", &R::SIZE5}, {"cfm3PSize6", &R::SIZE6},
        {"cfm3PScreenSize", &R::SSIZE}, {"cfm3PMem", &R::MEMSIZE}, {"cfm3PHDSize", &R::HDSIZE},
    };
    return boxes;
}

struct CheckBox
{
    const char* control;
    qint16 R::*member;
};

const QList<CheckBox>& CheckBoxes()
{
    static const QList<CheckBox> boxes = {
        {"cfm3PEDOS", &R::ENVDOS}, {"cfm3PEWin", &R::ENVWIN},     {"cfm3PEWin95", &R::ENVWIN95},
        {"cfm3PEOS2", &R::ENVOS2}, {"cfm3PEOther", &R::ENVOTHER}, {"cfm3PHDReq", &R::HDREQ},
    };
    return boxes;
}

struct SectionBox
{
    const char* control;
    LineSection R::*member;
    int width;
    int capacity;
};

const QList<SectionBox>& SectionBoxes()
{
    static const QList<SectionBox> boxes = {
        {"cfm3PFileidDiz", &R::FIDDIZ, 45, 10}, {"cfm3PLongDesc", &R::LONG, 70, 150},
        {"cfm3PKeywords", &R::KEYW, 70, 150},   {"cfm3PRegistration", &R::REG, 70, 150},
        {"cfm3PInstall", &R::INST, 70, 150},    {"cfm3PVInst", &R::VINST, 70, 150},
        {"cfm3PPermiss", &R::PERM, 70, 150},
    };
    return boxes;
}

} // namespace

class TestProgramTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("cut after trimming") << "  ABCDEFGHI" << 0 << 1 << "ABCDEFGH";
    }
    void programState()
    {
        QFETCH(QString, name);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, program);
        Fixture f;
        f.screen.text["cfm3Prog"] = name;
        f.session.ProgramState = static_cast<qint16>(before);
        f.Transfer();
        QCOMPARE(int(f.session.ProgramState), after);
        QCOMPARE(f.session.Program.PROGRAM, program);
        QCOMPARE(f.screen.Text("cfm3Prog"), name); // the screen is not changed
    }

    void revisionType_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("type");
        QTest::newRow("Add") << QStringList{"cfm3RevAdd"} << "A";
        QTest::newRow("Maintain") << QStringList{"cfm3RevMaint"} << "M";
        QTest::newRow("Update") << QStringList{"cfm3RevUpdate"} << "U";
        QTest::newRow("Delete") << QStringList{"cfm3RevDelete"} << "D";
        QTest::newRow("none") << QStringList() << "D";
        QTest::newRow("first in order decides")
            << QStringList{"cfm3RevUpdate", "cfm3RevMaint"} << "M";
    }
    void revisionType()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, type);
        Fixture f;
        for (const char* b : {"cfm3RevAdd", "cfm3RevMaint", "cfm3RevUpdate", "cfm3RevDelete"})
            f.screen.checked[b] = selected.contains(QString::fromLatin1(b));
        f.Transfer();
        QCOMPARE(f.session.Program.MAINTTYPE, type);
    }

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
        const QList<QPair<const char*, QDate R::*>> boxes = {{"cfm3PRevDate", &R::MAINTDATE},
                                                             {"cfm3PODate", &R::ORIGDATE},
                                                             {"cfm3PCDate", &R::CURDATE}};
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
        for (const TextBox& b : TextBoxes())
            f.screen.text[b.control] =
                QStringLiteral("  ") + QString::fromLatin1(b.control).right(2);
        f.Transfer();
        for (const TextBox& b : TextBoxes())
            QCOMPARE(f.session.Program.*b.member,
                     Pad(QStringLiteral("  ") + QString::fromLatin1(b.control).right(2), b.width));

        for (const TextBox& b : TextBoxes())
            f.screen.text[b.control] = QString(b.width, u'w') + QStringLiteral("cut");
        f.Transfer();
        for (const TextBox& b : TextBoxes())
            QCOMPARE(f.session.Program.*b.member, QString(b.width, u'w'));
    }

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
            for (const NumberBox& other : NumberBoxes())
                QCOMPARE(f.session.Program.*other.member, other.member == b.member ? value : 0.0f);
        }
    }

    void checkBoxes()
    {
        for (const CheckBox& b : CheckBoxes()) {
            Fixture f;
            f.screen.checked[b.control] = true;
            f.Transfer();
            for (const CheckBox& other : CheckBoxes())
                QCOMPARE(f.session.Program.*other.member,
                         qint16(other.member == b.member ? -1 : 0));
        }
    }

    void classPositions()
    {
        Fixture f;
        f.screen.index["cfm3Class1"] = 2;
        f.screen.index["cfm3Class2"] = 13;
        f.screen.index["cfm3Class3"] = 86;
        f.screen.index["cfm3Class4"] = 0;
        f.Transfer();
        const ProgramRecord& r = f.session.Program;
        QCOMPARE(r.CLASS1, qint16(2));
        QCOMPARE(r.CLASS2, qint16(13));
        QCOMPARE(r.CLASS3, qint16(86));
        QCOMPARE(r.CLASS4, qint16(0));
    }

    void authorNumberAndLevel()
    {
        Fixture f;
        f.session.Program.CLASSLEVEL = 7;
        f.screen.text["cfm3AuthNumber"] = QStringLiteral("   17");
        f.Transfer();
        QCOMPARE(f.session.Program.PLINK, 17);
        QCOMPARE(f.session.Program.CLASSLEVEL, qint16(1));
        f.screen.text["cfm3AuthNumber"] = QStringLiteral("-9999");
        f.Transfer();
        QCOMPARE(f.session.Program.PLINK, -9999);
    }

    void sections_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("needed");
        QTest::newRow("three typed lines")
            << 0 << "one\r\ntwo\r\nthree" << QStringList{"one", "two", "three"} << 3;
        QTest::newRow("empty box") << 6 << "" << QStringList() << 0;
        QTest::newRow("blank line kept, end break dropped")
            << 1 << "para one\r\n\r\npara two\r\n"
            << QStringList{"para one", "", "para two"} << 3;
        QTest::newRow("not joined") << 2 << "a\r\nb" << QStringList{"a", "b"} << 2;
        QTest::newRow("cut at 45")
            << 0 << "Keeps your address book, phone list and birthday reminders"
            << QStringList{"Keeps your address book, phone list and", "birthday reminders"} << 2;
        QTest::newRow("70 stays whole, 71 is cut")
            << 3 << QString(70, u'x') + "\r\n" + QString(71, u'y')
            << QStringList{QString(70, u'x'), QString(70, u'y'), "y"} << 3;
        QTest::newRow("quotes kept")
            << 4 << "say \"hi\", then go" << QStringList{"say \"hi\", then go"} << 1;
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
        QCOMPARE(f.screen.Text(target.control), box);
    }

    void longSectionFillsAllLines()
    {
        Fixture f;
        QStringList typed;
        for (int i = 1; i <= 151; ++i)
            typed.append(QStringLiteral("line %1").arg(i));
        f.screen.text["cfm3PPermiss"] = typed.join("\r\n");
        f.Transfer();
        const LineSection& perm = f.session.Program.PERM;
        QCOMPARE(perm.count, qint16(150));
        QCOMPARE(perm.needed, 151);
        QCOMPARE(SectionLines(perm), typed.mid(0, 150));

        // A later, shorter text leaves nothing of the longer one.
        f.screen.text["cfm3PPermiss"] = QStringLiteral("only");
        f.Transfer();
        QCOMPARE(perm.count, qint16(1));
        QCOMPARE(perm.needed, 1);
        QCOMPARE(perm.lines.at(0), QStringLiteral("only"));
        QVERIFY(perm.lines.at(1).isEmpty());
        QVERIFY(perm.lines.at(149).isEmpty());
    }

    void runningTwiceGivesSameRecord()
    {
        Fixture f;
        f.screen.text["cfm3Prog"] = QStringLiteral("PROG");
        f.screen.text["cfm3PShtDesc"] = QStringLiteral("short");
        f.screen.text["cfm3PSize1"] = QStringLiteral("1.5");
        f.screen.text["cfm3PLongDesc"] = QStringLiteral("a\r\nb");
        f.screen.checked["cfm3PEWin"] = true;
        f.Transfer();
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

QTEST_GUILESS_MAIN(TestProgramTransfer)
#include "test_programtransfer.moc"
