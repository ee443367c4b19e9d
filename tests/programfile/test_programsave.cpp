/*
 * Tests what a save of a program description writes, asks and reports. A test starts from a fresh
 * folder, brings the screen values into shape by a load or by hand, queues answers for the
 * questions, and runs Update, which takes the screen into the session's record and saves it. It
 * then compares the files' exact bytes, the recorded questions and messages, and ProgramState.
 * That state decides what is asked: 0 is refused, 1 is a name without a file read, 2 follows a
 * file read. Expected bytes are built here line by line, independent of the code that writes them.
 */
#include "corefixture.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programreset.h"
#include "forms/programtransfer.h"
#include "model/programcontrols.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "filebytes.h"
#include "testfiles.h"

#include <QtTest>

namespace {

// Tests compare this message whole, including the two blanks after the first full stop, so the
// text here and the one the save reports have to change together.
const QString kNotEstablished =
    QStringLiteral("cannot.  Program not read, or name not established");
// The blank at the end is part of the question; the comparison with the recorded questions fails
// without it.
const QString kNewQuestion =
    QStringLiteral("About to add New Program Description File. Continue? ");

// The name goes in as it stands on the screen and the extension is in small letters, whatever the
// file on disk looks like: for a file newprog.QMB and the typed name newprog the question still
// says "newprog.qmb exists".
QString ReplaceQuestion(const QString& name)
{
    return QStringLiteral("Program Description File ") + name +
           QStringLiteral(".qmb exists. Replace it? ");
}

// Every entry under root, with its size and bytes for files.
QStringList Tree(const QString& root)
{
    QStringList entries;
    // Hidden and system entries are listed too, so that a leftover temporary file with a dot name
    // would show up as a difference.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // A folder is marked by a slash and its bytes are not read. A file carries its content in
        // hex, so two trees are equal when the same paths hold the same bytes.
        entries.append(path + (info.isDir() ? QStringLiteral("/")
                                            : QStringLiteral(" ") + ReadRaw(path).toHex()));
    }
    // The iterator promises no order, so without the sort two listings of an unchanged folder
    // could differ.
    entries.sort();
    return entries;
}

// The 44 single lines of a program saved with nothing but its name.
QByteArray NameOnlyLines(const QByteArray& plink, const QByteArray& program)
{
    // The order of the lines matters, since the result is compared byte for byte with a file.
    // Eleven lines here, 6 ZIP, 6 VEND, SCREEN, 7 sizes, TEXTENV, 5 environment flags, 4 classes
    // and the last 3 make 44. A text is filled with blanks to its field's width even when empty,
    // while numbers, dates and flags are not.
    QByteArray out = NvLine("PLINK", plink) + NvLine("CLASSLEVEL", "1") +
                     NvLine("PROGRAM", Pad(program, 8)) + NvLine("MAINTTYPE", "A") +
                     NvLine("MAINTDATE", "1/1/1970") + NvLine("MAINTCOMMENT", Pad("", 20)) +
                     NvLine("SHORTDESC", Pad("", 20)) + NvLine("MEDDESC", Pad("", 40)) +
                     NvLine("VERSION", Pad("", 10)) + NvLine("ORIGDATE", "1/1/1970") +
                     NvLine("CURDATE", "1/1/1970");
    for (const char* zip : {"ZIP1", "ZIP2", "ZIP3", "ZIP4", "ZIP5", "ZIP6"})
        out += NvLine(zip, "        ");
    for (const char* vend : {"VEND1", "VEND2", "VEND3", "VEND4", "VEND5", "VEND6"})
        out += NvLine(vend, "        ");
    out += NvLine("SCREEN", "        ");
    for (const char* size : {"SIZE1", "SIZE2", "SIZE3", "SIZE4", "SIZE5", "SIZE6", "SSIZE"})
        out += NvLine(size, "0");
    out += NvLine("TEXTENV", Pad("", 15));
    for (const char* env : {"ENVDOS", "ENVWIN", "ENVWIN95", "ENVOS2", "ENVOTHER"})
        out += NvLine(env, "F");
    // A class number is set to the right in four columns: no class is three blanks and a 0, and
    // the tests below also expect " 200" and "1000".
    for (const char* cls : {"CLASS1", "CLASS2", "CLASS3", "CLASS4"})
        out += NvLine(cls, "   0");
    out += NvLine("MEMSIZE", "0") + NvLine("HDREQ", "F") + NvLine("HDSIZE", "0");
    return out;
}

// Holds one test's session, screen and recording messenger, with shortcuts for what a user does:
// reset the screen, get a program, update. Tests make their own instance in the function body, so
// no file, state or queued answer passes from one data row to the next.
class Fixture : public CoreFixture
{
public:
    Fixture()
    {
        // The files live one level down, so that a test can see that
        // nothing is written beside the folder.
        QVERIFY(QDir(dir.path()).mkdir("work"));
        session.directory = dir.filePath("work");
        // The link has to be in the session before the reset, as the tests expect it as PLINK in a
        // file saved from a freshly reset screen. A test that wants another link sets it and calls
        // Reset again.
        session.Author.LINK = 42;
        Reset();
    }
    // Puts a file into the working folder without going through the save, so a test can start from
    // content the save would not write, such as a file of a single line.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QVERIFY(WriteRaw(Path(name), bytes));
    }
    void Reset() { ResetProgramScreen(session, screen); }
    // With a file of that name the session ends in state 2; without one the name counts as a new
    // program and the state is 1. Notes on bad lines of the file go to the same messenger as those
    // of a later save.
    void Load(const QString& name) { LoadProgram(name, session, screen, messenger); }
    // Update: the screen into the record, then the save.
    bool Update()
    {
        // The save works from the session, not from the screen, so this step has to come first. It
        // also gives a name typed after a reset its state 1, which is why tests can set the Prog
        // text and update without a load.
        ProgramScreenToRecord(screen, session);
        return SaveProgram(session, messenger);
    }
    // Names of files, folders and hidden entries in the working folder, sorted, so that one
    // comparison shows both that the expected file is there and that nothing was left beside it.
    QStringList Files() const
    {
        return QDir(session.directory)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

// The windows-1252 bytes of the few characters the lines below use: Latin-1
// keeps its byte, the euro sign is 0x80.
QByteArray Cp1252(const QString& text)
{
    QByteArray out;
    // The cast keeps the low byte, which is right for Latin-1: U+00E9 becomes 0xE9. Any other
    // character above U+00FF would be cut without notice, U+0416 to 0x16 for example, so new test
    // lines must stay within Latin-1 and the euro sign.
    for (QChar c : text)
        out.append(c == QChar(0x20ac) ? '\x80' : char(c.unicode()));
    return out;
}

// Lines for a full section that survive a load unchanged: none has blanks
// around it, none is longer than the width, and the last is not empty.
QStringList MakeLines(const QString& prefix, int count, int width)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        QString line;
        if (i % 37 == 5)
            line = QString(); // a blank line between paragraphs
        else if (i % 11 == 0)
            line = QStringLiteral("%1 %2 with \"quotes\", commas, and \u00e9\u20ac")
                       .arg(prefix)
                       .arg(i);
        else if (i % 7 == 0)
            line = (QStringLiteral("%1%2 ").arg(prefix).arg(i) + QString(width, u'w')).left(width);
        else
            line = QStringLiteral("%1 line %2 of the section").arg(prefix).arg(i);
        lines.append(line);
    }
    return lines;
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and QCOMPARE or QVERIFY
// leaves the slot at the first failure. The checks after an Update therefore build on one another
// in the order given.
class TestProgramSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Nothing was typed or loaded and the folder is empty, so no program name is established.
    void stateZeroIsRefused()
    {
        Fixture f;
        // With Yes queued, a refusal cannot come from an answer; the save has to stop before it
        // asks, which the empty list of questions confirms.
        f.messenger.answers = {true, true};
        QVERIFY(!f.Update());
        QCOMPARE(f.session.ProgramState, qint16(0));
        QCOMPARE(f.messenger.messages, QStringList{kNotEstablished});
        QVERIFY(f.messenger.questions.isEmpty());
        QVERIFY(f.Files().isEmpty());
    }

    void newProgramAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void newProgramAsksFirst()
    {
        QFETCH(bool, yes);
        Fixture f;
        // No such file exists, so the load just establishes the name and leaves state 1.
        f.Load(QStringLiteral("newprog"));
        QCOMPARE(f.session.ProgramState, qint16(1));
        f.messenger.answers = {yes};
        QCOMPARE(f.Update(), yes);
        QCOMPARE(f.messenger.questions, QStringList{kNewQuestion});
        QVERIFY(f.messenger.messages.isEmpty());
        // A save does not turn the new program into one that was read: the state stays 1 after Yes
        // as well as after No, so another Update asks again.
        QCOMPARE(f.session.ProgramState, qint16(1));
        if (yes) {
            QCOMPARE(f.Files(), QStringList{"newprog.qmb"});
            // The name keeps its small letters both in the file name and in the PROGRAM line,
            // where it is filled to 8 characters.
            QCOMPARE(ReadRaw(f.Path("newprog.qmb")), NameOnlyLines("42", "newprog"));
        } else {
            QVERIFY(f.Files().isEmpty());
        }
    }

    // In state 1 a file of that name may already exist: the question says
    // so, and Yes replaces the file that was found, whatever its case.
    void newNameOfExistingFile_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("yes");
        QTest::newRow("other case, Yes") << "NEWPROG.qmb"
                                         << "newprog" << true;
        QTest::newRow("other case, No") << "NEWPROG.qmb"
                                        << "newprog" << false;
        QTest::newRow("same case, Yes") << "newprog.qmb"
                                        << "newprog" << true;
        QTest::newRow("extension in capitals, No") << "newprog.QMB"
                                                   << "newprog" << false;
    }
    // The name is typed on a reset screen and nothing is loaded, so the session is in state 1
    // although the file exists.
    void newNameOfExistingFile()
    {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(bool, yes);
        Fixture f;
        const QByteArray old = NvLine("SHORTDESC", "old one");
        f.Reset();
        f.Write(existing, old);
        f.screen.text[ProgramControls::Prog] = typed;
        f.messenger.answers = {yes};
        QCOMPARE(f.Update(), yes);
        QCOMPARE(f.session.ProgramState, qint16(1));
        QCOMPARE(f.messenger.questions, QStringList{ReplaceQuestion(typed)});
        // The file found keeps its own spelling: typing newprog over NEWPROG.qmb replaces that
        // file's content and makes no second file beside it. The PROGRAM line inside does take the
        // typed spelling.
        QCOMPARE(f.Files(), QStringList{existing});
        QCOMPARE(ReadRaw(f.Path(existing)), yes ? NameOnlyLines("42", typed.toLatin1()) : old);
    }

    // After the reset the drop-down shows the first listed program; an
    // Update without Get Program would replace it with an empty record.
    void updateWithoutGetProgramAsksBeforeReplacing()
    {
        Fixture f;
        const QByteArray old = NvLine("SHORTDESC", "keep me");
        f.Write("prog1.qmb", old);
        f.Reset();
        // The list shows the name in capitals and without its extension, and the question below
        // uses that form although the file on disk is prog1.qmb.
        QCOMPARE(f.screen.Text(ProgramControls::Prog), QStringLiteral("PROG1"));
        // No answer is queued here, and the test expects the save to report that nothing was
        // written.
        QVERIFY(!f.Update());
        QCOMPARE(f.messenger.questions, QStringList{ReplaceQuestion("PROG1")});
        QCOMPARE(ReadRaw(f.Path("prog1.qmb")), old);
        QCOMPARE(f.Files(), QStringList{"prog1.qmb"});
    }

    void fileReadIsWrittenWithoutAsking()
    {
        Fixture f;
        f.Write("MYPROG.qmb", NvLine("SHORTDESC", "before") + NvLine("LONG1", "first"));
        // Both spellings must find the same file. The second pass loads what the first one saved,
        // so it also shows that a saved file can be read and saved again without a question.
        for (const QString& typed : {QStringLiteral("MYPROG"), QStringLiteral("myprog")}) {
            f.Load(typed);
            QCOMPARE(f.session.ProgramState, qint16(2));
            f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("after");
            QVERIFY(f.Update());
            QVERIFY(f.messenger.questions.isEmpty());
            QVERIFY(f.messenger.messages.isEmpty());
            QCOMPARE(f.session.ProgramState, qint16(2));
            QCOMPARE(f.Files(), QStringList{"MYPROG.qmb"});
            const QByteArray bytes = ReadRaw(f.Path("MYPROG.qmb"));
            QVERIFY(bytes.contains(NvLine("SHORTDESC", Pad("after", 20))));
            // A program that was read is saved with revision type U, where a new one gets A; the
            // revision date and reason are back at their defaults.
            QVERIFY(bytes.contains(NvLine("MAINTTYPE", "U") + NvLine("MAINTDATE", "1/1/1970") +
                                   NvLine("MAINTCOMMENT", Pad("", 20))));
            // The section line of the old file has gone through the screen and is written again
            // after the 44 single lines.
            QVERIFY(bytes.endsWith(NvLine("HDSIZE", "0") + NvLine("LONG1", "first")));
        }
    }

    // Another name for the file that was read is that file: no question.
    void linkToTheFileReadIsThatFile()
    {
        Fixture f;
        f.Write("MYPROG.qmb", NvLine("SHORTDESC", "mine"));
        // The link's target is relative, so it is resolved in the folder that holds the link.
        QVERIFY(QFile::link("MYPROG.qmb", f.Path("ALIAS.qmb")));
        f.Load("MYPROG");
        f.screen.text[ProgramControls::Prog] = QStringLiteral("ALIAS");
        f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("changed");
        QVERIFY(f.Update());
        QVERIFY(f.messenger.questions.isEmpty());
        QVERIFY(ReadRaw(f.Path("MYPROG.qmb")).contains(NvLine("SHORTDESC", Pad("changed", 20))));
        // The save has to write through the link. Had it put a new file in the link's place,
        // ALIAS.qmb would now be a plain file and MYPROG.qmb would still hold the old text.
        QVERIFY(QFileInfo(f.Path("ALIAS.qmb")).isSymLink());
    }

    void renamedAfterLoad_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("otherExists");
        QTest::addColumn<bool>("yes");
        QTest::newRow("new name, no question") << "COPY" << false << false;
        QTest::newRow("other program, No") << "OTHER" << true << false;
        QTest::newRow("other program, Yes") << "OTHER" << true << true;
        QTest::newRow("other program in other case, Yes") << "other" << true << true;
    }
    // Changing the name after a load makes a copy: the file that was read stays as it is, and the
    // new name gets the loaded values. State 2 spares the question for a new program, but not the
    // one before replacing some other file.
    void renamedAfterLoad()
    {
        QFETCH(QString, newName);
        QFETCH(bool, otherExists);
        QFETCH(bool, yes);
        Fixture f;
        const QByteArray mine = NvLine("PROGRAM", "MYPROG") + NvLine("SHORTDESC", "mine");
        const QByteArray other = NvLine("SHORTDESC", "other");
        f.Write("MYPROG.qmb", mine);
        if (otherExists)
            f.Write("OTHER.qmb", other);
        f.Load("MYPROG");
        f.screen.text[ProgramControls::Prog] = newName;
        // In the row for a new name the queued answer is No, so a question that should not come
        // would also stop the save and fail the test.
        f.messenger.answers = {yes};
        const bool written = f.Update();
        QCOMPARE(f.session.ProgramState, qint16(2));
        QCOMPARE(ReadRaw(f.Path("MYPROG.qmb")), mine);
        if (!otherExists) {
            QVERIFY(written);
            QVERIFY(f.messenger.questions.isEmpty());
            QCOMPARE(f.Files(), (QStringList{"COPY.qmb", "MYPROG.qmb"}));
            // The PROGRAM line follows the name on the screen, not the MYPROG that the loaded file
            // held.
            QVERIFY(ReadRaw(f.Path("COPY.qmb")).contains(NvLine("PROGRAM", "COPY    ")));
            QVERIFY(ReadRaw(f.Path("COPY.qmb")).contains(NvLine("SHORTDESC", Pad("mine", 20))));
            return;
        }
        QCOMPARE(written, yes);
        QCOMPARE(f.messenger.questions, QStringList{ReplaceQuestion(newName)});
        // With the typed name "other" the list is the same: the existing OTHER.qmb is the file
        // replaced, under its own spelling.
        QCOMPARE(f.Files(), (QStringList{"MYPROG.qmb", "OTHER.qmb"}));
        if (yes)
            QVERIFY(ReadRaw(f.Path("OTHER.qmb")).contains(NvLine("SHORTDESC", Pad("mine", 20))));
        else
            QCOMPARE(ReadRaw(f.Path("OTHER.qmb")), other);
    }

    void newProgramWithOnlyItsName()
    {
        Fixture f;
        f.session.Author.LINK = -7;
        // The fixture has already reset the screen with link 42, so a second reset is needed to
        // bring in the new one.
        f.Reset();
        // The blanks around the name must be gone from both the file name and the PROGRAM line.
        f.screen.text[ProgramControls::Prog] = QStringLiteral("  newprog ");
        f.messenger.answers = {true};
        QVERIFY(f.Update());
        const QByteArray bytes = ReadRaw(f.Path("newprog.qmb"));
        QCOMPARE(bytes, NameOnlyLines("-7", "newprog"));
        QCOMPARE(bytes.count("\r\n"), 44);
        // Equal counts of CR LF and of LF show that no line ends in a bare LF.
        QCOMPARE(bytes.count('\n'), 44);
    }

    // Three FIDDIZ lines and two KEYW lines: 49 lines in all.
    void fortyNineLines()
    {
        Fixture f;
        f.session.Author.LINK = 123;
        f.Reset();
        FormValues& s = f.screen;
        s.text[ProgramControls::Prog] = QStringLiteral("ADDRBOOK");
        // The revision types are separate flags on the screen, so the one set by the reset is
        // cleared before another is chosen. RevMaint is written as M.
        s.checked[ProgramControls::RevAdd] = false;
        s.checked[ProgramControls::RevMaint] = true;
        // Dates are typed in several forms and written in one: 9/1/96 becomes 9/1/1996, and
        // 01/05/1996 loses its leading zeros.
        s.text[ProgramControls::RevDate] = QStringLiteral("9/1/96");
        s.text[ProgramControls::RevReason] = QStringLiteral("bug fixes");
        s.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("Address book");
        s.text[Facts(ProgramField::MEDDESC).control] =
            QStringLiteral("Address book with birthday reminders");
        s.text[Facts(ProgramField::VERSION).control] = QStringLiteral("2.1");
        s.text[Facts(ProgramField::ORIGDATE).control] = QStringLiteral("01/05/1996");
        s.text[Facts(ProgramField::CURDATE).control] = QStringLiteral("9/1/1996");
        s.text[Facts(ProgramField::ZIP1).control] = QStringLiteral("A");
        s.text[Facts(ProgramField::ZIP2).control] = QStringLiteral("ADDRBK2");
        s.text[Facts(ProgramField::VEND1).control] = QStringLiteral("V1");
        s.text[Facts(ProgramField::SCREEN).control] = QStringLiteral("ADDRSCR");
        // Numbers are written in their shortest form, so 350.0 becomes 350 while 1.5 and 12.25
        // stay as typed.
        s.text[Facts(ProgramField::SIZE1).control] = QStringLiteral("350.0");
        s.text[Facts(ProgramField::SIZE2).control] = QStringLiteral("1.5");
        s.text[Facts(ProgramField::SSIZE).control] = QStringLiteral("12.25");
        s.checked[Facts(ProgramField::ENVWIN).control] = true;
        s.checked[Facts(ProgramField::ENVOTHER).control] = true;
        // The screen holds a position in the class list and the file holds the class number:
        // positions 1, 13 and 12 are written as " 200", "1000" and " 800". They need not be in
        // rising order.
        s.index[Facts(ProgramField::CLASS1).control] = 1;
        s.index[Facts(ProgramField::CLASS2).control] = 13;
        s.index[Facts(ProgramField::CLASS3).control] = 12;
        s.text[Facts(ProgramField::MEMSIZE).control] = QStringLiteral("640");
        s.checked[ProgramControls::HDReq] = true;
        s.text[Facts(ProgramField::HDSIZE).control] = QStringLiteral("2");
        // The text ends with a line break, so what is appended below starts a third line. That
        // line has 44 characters and fits the width of 45 whole.
        s.text[Facts(ProgramField::FIDDIZ).control] =
            QStringLiteral("ADDRBOOK - address book\r\nwith \"birthday\" reminders\r\n");
        s.text[Facts(ProgramField::KEYW).control] = QStringLiteral("address, phone\r\nbirthday");
        // The box is cut into lines when the screen is taken in: the last
        // FIDDIZ line comes from wrapping at 45.
        s.text[Facts(ProgramField::FIDDIZ).control] +=
            QStringLiteral("Keeps your address book, phone list and more");
        // One answer for each of the two saves below: the first for the new program, the second
        // for replacing the file that the first save made.
        f.messenger.answers = {true, true};
        QVERIFY(f.Update());

        QByteArray expected =
            NvLine("PLINK", "123") + NvLine("CLASSLEVEL", "1") + NvLine("PROGRAM", "ADDRBOOK") +
            NvLine("MAINTTYPE", "M") + NvLine("MAINTDATE", "9/1/1996") +
            NvLine("MAINTCOMMENT", Pad("bug fixes", 20)) +
            NvLine("SHORTDESC", Pad("Address book", 20)) +
            NvLine("MEDDESC", Pad("Address book with birthday reminders", 40)) +
            NvLine("VERSION", Pad("2.1", 10)) + NvLine("ORIGDATE", "1/5/1996") +
            NvLine("CURDATE", "9/1/1996") + NvLine("ZIP1", "A       ") +
            NvLine("ZIP2", "ADDRBK2 ") + NvLine("ZIP3", Pad("", 8)) + NvLine("ZIP4", Pad("", 8)) +
            NvLine("ZIP5", Pad("", 8)) + NvLine("ZIP6", Pad("", 8)) + NvLine("VEND1", "V1      ") +
            NvLine("VEND2", Pad("", 8)) + NvLine("VEND3", Pad("", 8)) +
            NvLine("VEND4", Pad("", 8)) + NvLine("VEND5", Pad("", 8)) +
            NvLine("VEND6", Pad("", 8)) + NvLine("SCREEN", "ADDRSCR ") + NvLine("SIZE1", "350") +
            NvLine("SIZE2", "1.5") + NvLine("SIZE3", "0") + NvLine("SIZE4", "0") +
            NvLine("SIZE5", "0") + NvLine("SIZE6", "0") + NvLine("SSIZE", "12.25") +
            NvLine("TEXTENV", Pad("", 15)) + NvLine("ENVDOS", "F") + NvLine("ENVWIN", "T") +
            NvLine("ENVWIN95", "F") + NvLine("ENVOS2", "F") + NvLine("ENVOTHER", "T") +
            NvLine("CLASS1", " 200") + NvLine("CLASS2", "1000") + NvLine("CLASS3", " 800") +
            NvLine("CLASS4", "   0") + NvLine("MEMSIZE", "640") + NvLine("HDREQ", "T") +
            NvLine("HDSIZE", "2") + NvLine("FIDDIZ1", "ADDRBOOK - address book") +
            NvLine("FIDDIZ2", "with \"birthday\" reminders") +
            NvLine("FIDDIZ3", "Keeps your address book, phone list and more") +
            NvLine("KEYW1", "address, phone") + NvLine("KEYW2", "birthday");
        QCOMPARE(ReadRaw(f.Path("ADDRBOOK.qmb")), expected);
        QCOMPARE(expected.count("\r\n"), 49);
        QCOMPARE(f.messenger.questions, QStringList{kNewQuestion});

        // Saving again writes the same bytes; the file exists now, so the
        // question for a new program gives way to the replace question.
        QVERIFY(f.Update());
        QCOMPARE(ReadRaw(f.Path("ADDRBOOK.qmb")), expected);
        // The state is still 1 because no load came between the two saves, hence the replace
        // question for a file this very session wrote.
        QCOMPARE(f.messenger.questions, (QStringList{kNewQuestion, ReplaceQuestion("ADDRBOOK")}));

        // The quotes come back from reading.
        f.Load("ADDRBOOK");
        QCOMPARE(f.screen.Text(Facts(ProgramField::FIDDIZ).control),
                 QStringLiteral("ADDRBOOK - address book\r\nwith \"birthday\" reminders\r\n"
                                "Keeps your address book, phone list and more"));
        // The box now shows the number as the file holds it, not the 350.0 that was typed.
        QCOMPARE(f.screen.Text(Facts(ProgramField::SIZE1).control), QStringLiteral("350"));
        // The class number 800 read from the file leads back to position 12 of the list.
        QCOMPARE(f.screen.Index(Facts(ProgramField::CLASS3).control), 12);
    }

    // The largest file, 44 + 10 + 6 x 150 lines, through save, load, the
    // screen and save again, comes out byte for byte the same.
    void largestFileRoundTrip()
    {
        Fixture f;
        f.Reset();
        FormValues& s = f.screen;
        s.text[ProgramControls::Prog] = QStringLiteral("BIGPROG");
        s.checked[ProgramControls::RevAdd] = false;
        // Update is written as U, the type a program also gets when it is loaded and saved. The
        // second save below can therefore match the first byte for byte.
        s.checked[ProgramControls::RevUpdate] = true;
        // This text, the medium description and the version fill their fields of 20, 40 and 10
        // characters exactly, so one character lost at the edge would show.
        s.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("Twenty characters!!!");
        s.text[Facts(ProgramField::MEDDESC).control] =
            QStringLiteral("Forty characters of medium description..");
        s.text[Facts(ProgramField::VERSION).control] = QStringLiteral("10.0.3beta");
        s.text[Facts(ProgramField::ORIGDATE).control] = QStringLiteral("2/29/1996");
        s.text[Facts(ProgramField::CURDATE).control] = QStringLiteral("12/31/1999");
        QByteArray zips, vends;
        for (int i = 1; i <= 6; ++i) {
            s.text[QStringLiteral("cfm3PZip%1").arg(i)] = QStringLiteral("BIGZIP%1").arg(i);
            s.text[QStringLiteral("cfm3PVend%1").arg(i)] = QStringLiteral("V%1").arg(i);
            zips += NvLine("ZIP" + QByteArray::number(i), "BIGZIP" + QByteArray::number(i) + " ");
            vends += NvLine("VEND" + QByteArray::number(i), Pad("V" + QByteArray::number(i), 8));
        }
        s.text[Facts(ProgramField::SCREEN).control] = QStringLiteral("BIGSCRNS");
        // The values probe how numbers are written: seven digits stay whole, and 1e10 comes out as
        // 1e+10.
        const QStringList sizeTexts = {"350.5", "1024", "0.25", "1234567", "12.75", "1e10"};
        for (int i = 0; i < 6; ++i)
            s.text[QStringLiteral("cfm3PSize%1").arg(i + 1)] = sizeTexts[i];
        s.text[Facts(ProgramField::SSIZE).control] = QStringLiteral("45.5");
        s.text[Facts(ProgramField::TEXTENV).control] = QStringLiteral("DOS 5, Win 3.1");
        s.checked[Facts(ProgramField::ENVDOS).control] = true;
        s.checked[Facts(ProgramField::ENVWIN95).control] = true;
        s.checked[Facts(ProgramField::ENVOTHER).control] = true;
        s.index[Facts(ProgramField::CLASS1).control] = 1;
        s.index[Facts(ProgramField::CLASS2).control] = 86;
        s.index[Facts(ProgramField::CLASS3).control] = 54;
        // The same position as CLASS3: a class given twice is written twice, not dropped.
        s.index[Facts(ProgramField::CLASS4).control] = 54;
        s.text[Facts(ProgramField::MEMSIZE).control] = QStringLiteral("640");
        s.checked[ProgramControls::HDReq] = true;
        s.text[Facts(ProgramField::HDSIZE).control] = QStringLiteral("1.5");

        // The expected section bytes are gathered in this order, so it has to be the order of the
        // sections in the file.
        const QList<QPair<QByteArray, QString>> boxes = {
            {"FIDDIZ", Facts(ProgramField::FIDDIZ).control},
            {"LONG", Facts(ProgramField::LONG).control},
            {"KEYW", Facts(ProgramField::KEYW).control},
            {"REG", Facts(ProgramField::REG).control},
            {"INST", Facts(ProgramField::INST).control},
            {"VINST", Facts(ProgramField::VINST).control},
            {"PERM", Facts(ProgramField::PERM).control},
        };
        QByteArray sectionBytes;
        for (const auto& b : boxes) {
            const bool fid = b.first == "FIDDIZ";
            const QStringList lines =
                MakeLines(QString::fromLatin1(b.first), fid ? 10 : 150, fid ? 45 : 70);
            s.text[b.second] = lines.join("\r\n");
            // Section lines are numbered from 1 and, unlike the single texts, are written without
            // filling blanks. The screen has the text in Unicode and the file in windows-1252,
            // hence the conversion.
            for (int i = 0; i < lines.size(); ++i) {
                sectionBytes += NvLine(b.first + QByteArray::number(i + 1), Cp1252(lines[i]));
            }
        }
        const QByteArray expected =
            NvLine("PLINK", "42") + NvLine("CLASSLEVEL", "1") + NvLine("PROGRAM", "BIGPROG ") +
            NvLine("MAINTTYPE", "U") + NvLine("MAINTDATE", "1/1/1970") +
            NvLine("MAINTCOMMENT", Pad("", 20)) + NvLine("SHORTDESC", "Twenty characters!!!") +
            NvLine("MEDDESC", "Forty characters of medium description..") +
            NvLine("VERSION", "10.0.3beta") + NvLine("ORIGDATE", "2/29/1996") +
            NvLine("CURDATE", "12/31/1999") + zips + vends + NvLine("SCREEN", "BIGSCRNS") +
            NvLine("SIZE1", "350.5") + NvLine("SIZE2", "1024") + NvLine("SIZE3", "0.25") +
            NvLine("SIZE4", "1234567") + NvLine("SIZE5", "12.75") + NvLine("SIZE6", "1e+10") +
            NvLine("SSIZE", "45.5") + NvLine("TEXTENV", "DOS 5, Win 3.1 ") + NvLine("ENVDOS", "T") +
            NvLine("ENVWIN", "F") + NvLine("ENVWIN95", "T") + NvLine("ENVOS2", "F") +
            NvLine("ENVOTHER", "T") + NvLine("CLASS1", " 200") + NvLine("CLASS2", "9800") +
            NvLine("CLASS3", "5830") + NvLine("CLASS4", "5830") + NvLine("MEMSIZE", "640") +
            NvLine("HDREQ", "T") + NvLine("HDSIZE", "1.5") + sectionBytes;
        QCOMPARE(expected.count("\r\n"), 954);
        // Makes sure the test data really holds a blank line within a section; such a line is
        // written with an empty value and keeps its number.
        QVERIFY(sectionBytes.contains("\"LONG5\",\"\"\r\n"));

        f.messenger.answers = {true};
        QVERIFY(f.Update());
        const QByteArray first = ReadRaw(f.Path("BIGPROG.qmb"));
        QCOMPARE(first, expected);

        f.Load("BIGPROG");
        QCOMPARE(f.session.ProgramState, qint16(2));
        QVERIFY(f.Update());
        QCOMPARE(ReadRaw(f.Path("BIGPROG.qmb")), expected);
        // The single question belongs to the first save. The second one follows a load, is in
        // state 2 and asks nothing.
        QCOMPARE(f.messenger.questions, QStringList{kNewQuestion});
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Text that needs more lines than its section holds: the question names
    // the tab; No writes nothing, Yes writes the lines that fit.
    void overflowAsksFirst_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("yes");
        QTest::newRow("File_id.Diz, No") << Facts(ProgramField::FIDDIZ).control << "File_id.Diz"
                                         << QByteArray("FIDDIZ") << 12 << 10 << false;
        QTest::newRow("File_id.Diz, Yes") << Facts(ProgramField::FIDDIZ).control << "File_id.Diz"
                                          << QByteArray("FIDDIZ") << 12 << 10 << true;
        QTest::newRow("Long Desc., Yes") << Facts(ProgramField::LONG).control << "Long Desc."
                                         << QByteArray("LONG") << 151 << 150 << true;
        QTest::newRow("Permissions, No") << Facts(ProgramField::PERM).control << "Permissions"
                                         << QByteArray("PERM") << 200 << 150 << false;
    }
    // The program is loaded first, so the save is in state 2 and the question about the lost lines
    // is the only one expected.
    void overflowAsksFirst()
    {
        QFETCH(QString, control);
        QFETCH(QString, tab);
        QFETCH(QByteArray, section);
        QFETCH(int, lines);
        QFETCH(int, capacity);
        QFETCH(bool, yes);
        Fixture f;
        f.Write("MYPROG.qmb", NvLine("SHORTDESC", "old"));
        const QByteArray old = ReadRaw(f.Path("MYPROG.qmb"));
        f.Load("MYPROG");
        QStringList typed;
        // Short lines that need no wrapping, so the number of lines typed is exactly the number
        // the section would need.
        for (int i = 1; i <= lines; ++i)
            typed.append(QStringLiteral("l%1").arg(i));
        f.screen.text[control] = typed.join("\r\n");
        f.messenger.answers = {yes};
        QCOMPARE(f.Update(), yes);
        QCOMPARE(f.messenger.questions.size(), 1);
        QVERIFY2(f.messenger.questions.first().contains(tab),
                 qPrintable(f.messenger.questions.first()));
        QVERIFY(f.messenger.messages.isEmpty());
        const QByteArray bytes = ReadRaw(f.Path("MYPROG.qmb"));
        if (!yes) {
            QCOMPARE(bytes, old);
            return;
        }
        // The first lines are kept and the rest dropped: of 12 lines in File_id.Diz, l1 to l10 are
        // written and l11 and l12 are lost. The other sections are empty, so these lines follow
        // HDSIZE directly.
        QByteArray tail;
        for (int i = 1; i <= capacity; ++i)
            tail += NvLine(section + QByteArray::number(i), "l" + QByteArray::number(i));
        QVERIFY(bytes.endsWith(NvLine("HDSIZE", "0") + tail));
        QCOMPARE(bytes.count("\r\n"), 44 + capacity);
    }

    void readOnlyFileIsKept()
    {
        Fixture f;
        // The tail is no valid line, so a save that rewrote even part of the file would be seen in
        // the comparison of bytes. The space after the escape also keeps the letters that follow
        // out of the hex number.
        const QByteArray old = NvLine("SHORTDESC", "old") + "\xe9 tail";
        f.Write("MYPROG.qmb", old);
        QVERIFY(QFile::setPermissions(f.Path("MYPROG.qmb"), QFileDevice::ReadOwner |
                                                                QFileDevice::ReadGroup |
                                                                QFileDevice::ReadOther));
        f.Load("MYPROG");
        // Loading reports the bad line, and the count below is meant for the save's message alone.
        f.messenger.messages.clear();
        f.screen.text[Facts(ProgramField::SHORTDESC).control] = QStringLiteral("new");
        QVERIFY(!f.Update());
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY2(f.messenger.messages.first().contains("MYPROG.qmb"),
                 qPrintable(f.messenger.messages.first()));
        QVERIFY2(f.messenger.messages.first().contains("Permission denied"),
                 qPrintable(f.messenger.messages.first()));
        QCOMPARE(ReadRaw(f.Path("MYPROG.qmb")), old);
        QCOMPARE(f.session.ProgramState, qint16(2));
        // A failed save must not leave a temporary file beside the one it could not replace.
        QCOMPARE(f.Files(), QStringList{"MYPROG.qmb"});
    }

    void directoryInPlaceOfFile()
    {
        Fixture f;
        QVERIFY(QDir(f.session.directory).mkdir("NEWPROG.qmb"));
        f.Reset();
        f.screen.text[ProgramControls::Prog] = QStringLiteral("NEWPROG");
        f.messenger.answers = {true};
        // The folder counts as an existing entry of that name, so the replace question comes
        // first; even after Yes the save fails, with a message that says why.
        QVERIFY(!f.Update());
        QCOMPARE(f.messenger.questions, QStringList{ReplaceQuestion("NEWPROG")});
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.first().contains("NEWPROG.qmb"));
        QVERIFY(f.messenger.messages.first().contains("directory"));
        QVERIFY(QFileInfo(f.Path("NEWPROG.qmb")).isDir());
        QCOMPARE(f.session.ProgramState, qint16(1));
    }

    void readOnlyDirectoryFailsSave()
    {
        // The permission bits do not hold root back, so the save would succeed and the test would
        // fail for no fault of the program.
        if (RunningAsRoot())
            QSKIP("root may write into a read-only directory");
        Fixture f;
        f.screen.text[ProgramControls::Prog] = QStringLiteral("NEWPROG");
        // The owner may still list and enter the folder, which leaves creating a file as the step
        // that fails.
        QVERIFY(QFile::setPermissions(f.session.directory,
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        f.messenger.answers = {true};
        // The result is kept and checked after the permissions are restored. A failing QVERIFY
        // would return at once and leave behind a folder whose entries cannot be removed.
        const bool written = f.Update();
        QFile::setPermissions(f.session.directory, QFileDevice::ReadOwner |
                                                       QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.first().contains("NEWPROG.qmb"));
        QVERIFY(f.messenger.messages.first().contains("Permission denied"));
        QVERIFY(f.Files().isEmpty());
    }

    // Names that could leave the directory or that file systems refuse are
    // refused with a message; nothing is written anywhere.
    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // Besides separators, drive and wildcard characters and a tab, the list has Windows device
        // names: they count in any case, with an extension as in con.x, and with a blank before
        // the dot.
        for (const char* name : {"../x", "a/b", "/tmp/x", "a\\b", "..",    ".",      "c:x",
                                 "a*b",  "a?b", "a<b",    "a>b",  "a|b",   "a\"b",   "a\tb",
                                 "CON",  "nul", "Com1",   "LPT9", "con.x", "AUX .y", "CONIN$"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void unsafeNamesAreRefused()
    {
        QFETCH(QString, name);
        Fixture f;
        // With a folder named a in place, the name a/b would lead to a path that can be written,
        // so the refusal cannot be owed to a missing folder.
        QVERIFY(QDir(f.session.directory).mkdir("a"));
        f.Write("keep.qmb", NvLine("SHORTDESC", "keep"));
        // Taken from the folder above the working one, so that a file written by way of ../x would
        // be seen.
        const QStringList before = Tree(f.dir.path());
        f.Reset();
        f.screen.text[ProgramControls::Prog] = name;
        // Yes to everything, so that the name itself is what stops the save.
        f.messenger.answers = {true, true, true};
        QVERIFY(!f.Update());
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY2(f.messenger.messages.first().contains(name),
                 qPrintable(f.messenger.messages.first()));
        QVERIFY(f.messenger.questions.isEmpty());
        QCOMPARE(Tree(f.dir.path()), before);
    }

    // A value the code page cannot hold: refused, naming the field, before
    // any question, and nothing is written.
    void refusesCharacterOutsideCodePage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("words");
        QTest::newRow("short description")
            << Facts(ProgramField::SHORTDESC).control << "Short Description";
        QTest::newRow("revision reason") << ProgramControls::RevReason << "Revision Reason";
        QTest::newRow("screens file") << Facts(ProgramField::SCREEN).control << "Screens";
        QTest::newRow("long description") << Facts(ProgramField::LONG).control << "Long Desc.";
        QTest::newRow("permissions") << Facts(ProgramField::PERM).control << "Permissions";
        QTest::newRow("program name") << ProgramControls::Prog << "Program";
    }
    void refusesCharacterOutsideCodePage()
    {
        QFETCH(QString, control);
        QFETCH(QString, words);
        Fixture f;
        f.Write("MYPROG.qmb", NvLine("SHORTDESC", "old"));
        const QStringList before = Tree(f.dir.path());
        f.Load("MYPROG");
        // The Cyrillic letter U+0416 has no place in windows-1252. It is added to what the box
        // already shows; for the program name that gives MYPROG and two more characters, 8 in all,
        // so the letter is still within the field's width and is not lost by cutting.
        f.screen.text[control] = f.screen.Text(control) + QStringLiteral("x\u0416");
        f.messenger.answers = {true, true};
        QVERIFY(!f.Update());
        QCOMPARE(f.messenger.messages.size(), 1);
        // The message uses the words shown to the user for the field or its tab, not the name of
        // the line in the file.
        QVERIFY2(f.messenger.messages.first().contains(words),
                 qPrintable(f.messenger.messages.first()));
        QVERIFY(f.messenger.questions.isEmpty());
        QCOMPARE(Tree(f.dir.path()), before);
    }
};

// Runs the tests with a core application and no display, which is enough because the screen is a
// set of values here and not real widgets.
QTEST_GUILESS_MAIN(TestProgramSave)
#include "test_programsave.moc"
