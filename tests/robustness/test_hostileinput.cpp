// Data files and directories that no one would write by hand: huge lines,
// huge files, every byte value, missing line ends, thousands of programs and
// odd file names. Nothing crashes or hangs, loading takes time in proportion
// to the file, and what is saved reads back as it was.

#include "author/authorfile.h"
#include "core/messenger.h"
#include "forms/authorload.h"
#include "forms/authortransfer.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programreset.h"
#include "model/fields.h"
#include "model/programcontrols.h"
#include "namevalue/codepage.h"
#include "namevalue/namevalueline.h"
#include "namevalue/valueforms.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "datafixtures.h"
#include "faults.h"

#include <QtTest>

#include <algorithm>
#include <cstdio>

namespace {

// Millions of messages are counted, not kept.
class CountingMessenger : public Messenger
{
public:
    void Show(const QString& text) override
    {
        ++count;
        if (!texts.contains(text))
            texts.append(text.left(200));
    }
    bool AskYesNo(const QString&, Default) override { return true; }

    qsizetype count = 0;
    QStringList texts; // each different text once, its first 200 characters
};

constexpr qsizetype kTenMegabytes = 10 * 1000 * 1000;

// The boxes that one reading with n messages shows: at most ten, and then
// one that counts the rest.
constexpr qsizetype Shown(qsizetype n)
{
    return n > 10 ? 11 : n;
}

QString Path(const QTemporaryDir& dir, const QString& name)
{
    return QDir(dir.path()).filePath(name);
}

Session SessionIn(const QTemporaryDir& dir)
{
    Session session;
    session.directory = dir.path();
    RecordingMessenger messenger;
    session.Classes.BuildClasses(1, messenger);
    return session;
}

// Words of different lengths, so that a long value has blanks to break at.
QByteArray Words(qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    for (int i = 0; out.size() < size; ++i)
        out += QByteArray(1 + i % 9, char('a' + i % 26)) + ' ';
    out.truncate(size - 1);
    return out + 'z';
}

// A file of n lines: the author's city, or a program's LONG lines in turn.
QByteArray ManyLines(bool author, int lines)
{
    QByteArray out = author ? QByteArray() : SampleProgramHead("MANY", "Many lines");
    out.reserve(out.size() + qsizetype(lines) * 24);
    for (int i = 0; i < lines; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += author ? NvLine("CITY", "City " + n)
                      : NvLine("LONG" + QByteArray::number(1 + i % 150), "Line " + n);
    }
    return out;
}

QByteArray LineOf(const QByteArray& file, const QByteArray& name)
{
    const qsizetype start = file.indexOf("\r\n\"" + name + "\",\"");
    if (start < 0)
        return QByteArray();
    const qsizetype end = file.indexOf("\r\n", start + 2);
    return file.mid(start + 2, end - start - 2);
}

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void authorLongLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qsizetype>("messages");
        QTest::addColumn<QString>("url");
        const QByteArray huge(kTenMegabytes, 'u');
        QTest::newRow("a value of 10 MB")
            << NvLine("URL", huge) << qsizetype(0) << QString(80, u'u');
        QTest::newRow("a name of 10 MB")
            << NvLine(huge, "x") << qsizetype(1)
            << QStringLiteral("http://www.example.com/").leftJustified(80);
        // One message for each character before the first quote, then one
        // for the line's empty name.
        QTest::newRow("10 MB without a quote")
            << huge + "\r\n"
            << Shown(kTenMegabytes + 1)
            << QStringLiteral("http://www.example.com/").leftJustified(80);
    }
    void authorLongLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(qsizetype, messages);
        QFETCH(QString, url);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(Path(dir, kAuthorFileName), FullAuthorFile() + line));
        Session session = SessionIn(dir);
        FormValues screen;
        CountingMessenger messenger;
        LoadAuthor(session, screen, messenger);
        QCOMPARE(session.AuthorState, 2);
        QCOMPARE(messenger.count, messages);
        QCOMPARE(session.Author.URL, url);
        QCOMPARE(session.Author.FIRSTNAME, QStringLiteral("Ann").leftJustified(20));

        // Saved, it is an ordinary author file again.
        QVERIFY(SaveAuthor(session, messenger));
        QCOMPARE(ReadBytes(Path(dir, kAuthorFileName)).count("\r\n"), 27);
        QCOMPARE(messenger.count, messages);
    }

    void programLongLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qsizetype>("messages");
        QTest::addColumn<qsizetype>("longLength");
        const QByteArray huge = Words(kTenMegabytes);
        QTest::newRow("a section line of 10 MB")
            << NvLine("LONG1", huge) << qsizetype(0) << kTenMegabytes;
        QTest::newRow("a name of 10 MB") << NvLine(huge, "x") << qsizetype(1) << qsizetype(0);
        QTest::newRow("10 MB without a quote") << huge + "\r\n"
                                               << Shown(kTenMegabytes + 1) << qsizetype(0);
    }
    void programLongLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(qsizetype, messages);
        QFETCH(qsizetype, longLength);
        QTemporaryDir dir;
        const QString path = Path(dir, QStringLiteral("HUGE.qmb"));
        QVERIFY(WriteRaw(path, SampleProgramHead("HUGE", "Huge line") + line));
        Session session = SessionIn(dir);
        FormValues screen;
        CountingMessenger messenger;
        LoadProgram(QStringLiteral("HUGE"), session, screen, messenger);
        QCOMPARE(session.ProgramState, 2);
        QCOMPARE(messenger.count, messages);
        QCOMPARE(session.Program.SHORTDESC, QStringLiteral("Huge line").leftJustified(20));
        // A line read from a file is taken whole, on the screen too.
        QCOMPARE(session.Program.LONG.count, longLength > 0 ? 1 : 0);
        QCOMPARE(session.Program.LONG.lines[0].size(), longLength);
        QCOMPARE(screen.Text(Facts(ProgramField::LONG).control).size(), longLength);

        // Saved and read again, the line is the same.
        QVERIFY(SaveProgram(session, messenger));
        Session again = SessionIn(dir);
        LoadProgram(QStringLiteral("HUGE"), again, screen, messenger);
        QCOMPARE(messenger.count, messages);
        QCOMPARE(again.Program.LONG.count, session.Program.LONG.count);
        QVERIFY(again.Program.LONG.lines[0] == session.Program.LONG.lines[0]);
    }

    // Half a million lines load (12 MB, below the limit of what is read)
    // with the last of the repeated lines kept. How the time grows with the
    // file is measured by the load benchmarks, not here.
    void halfAMillionLinesLoad_data()
    {
        QTest::addColumn<bool>("author");
        QTest::newRow("author file") << true;
        QTest::newRow("program description file") << false;
    }
    void halfAMillionLinesLoad()
    {
        QFETCH(bool, author);
        QTemporaryDir dir;
        const QString name = author ? kAuthorFileName : QStringLiteral("MANY.qmb");
        Session session = SessionIn(dir);
        FormValues screen;
        CountingMessenger messenger;
        QVERIFY(WriteRaw(Path(dir, name), ManyLines(author, 500'000)));
        if (author)
            LoadAuthor(session, screen, messenger);
        else
            LoadProgram(QStringLiteral("MANY"), session, screen, messenger);

        QCOMPARE(messenger.count, 0);
        if (author) {
            QCOMPARE(session.AuthorState, 2);
            QCOMPARE(session.Author.CITY, QStringLiteral("City 499999").leftJustified(20));
        } else {
            QCOMPARE(session.ProgramState, 2);
            QCOMPARE(session.Program.LONG.count, 150);
            QCOMPARE(session.Program.LONG.lines[149], QStringLiteral("Line 499949"));
        }
    }

    // Every byte a file can hold comes back as the same byte when the
    // program writes the file again; the line ends alone are line ends.
    void everyByteValueRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                all += char(b);
        }
        const QByteArray longLine = "a" + all + "z";  // no blank at either end to trim
        const QByteArray nulLine("\0\0\0\"\0,\0", 7); // NUL bytes and quotes only
        const QByteArray company = Pad(QByteArray("\0\x81\x8d\x8f\x90\x9d\"\xff,\x80 ", 11), 30);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(Path(dir, QStringLiteral("BYTES.qmb")),
                         SampleProgramHead("BYTES", "Bytes") + NvLine("LONG1", longLine) +
                             NvLine("LONG2", nulLine)));
        QByteArray authorFile = FullAuthorFile();
        authorFile.replace(NvLine("COMPANY", Pad("Smith Software", 30)),
                           NvLine("COMPANY", company));
        QVERIFY(WriteRaw(Path(dir, kAuthorFileName), authorFile));

        Session session = SessionIn(dir);
        FormValues authorScreen;
        FormValues programScreen;
        RecordingMessenger messenger;
        LoadAuthor(session, authorScreen, messenger);
        LoadProgram(QStringLiteral("BYTES"), session, programScreen, messenger);
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(session.Program.LONG.lines[0], DecodeCp1252(longLine));
        QCOMPARE(session.Program.LONG.lines[1], DecodeCp1252(nulLine));
        QCOMPARE(session.Author.COMPANY, DecodeCp1252(company));

        QVERIFY(SaveAuthor(session, messenger));
        QVERIFY(SaveProgram(session, messenger));
        QCOMPARE(messenger.messages, QStringList());
        const QByteArray program = ReadBytes(Path(dir, QStringLiteral("BYTES.qmb")));
        QCOMPARE(LineOf(program, "LONG1"), QByteArray("\"LONG1\",\"" + longLine + "\""));
        QCOMPARE(LineOf(program, "LONG2"), QByteArray("\"LONG2\",\"" + nulLine + "\""));
        QCOMPARE(ReadBytes(Path(dir, kAuthorFileName)), authorFile);
    }

    // A NUL or any other byte before the first quote is one misplaced
    // character, and the rest of the line is read as usual.
    void bytesBeforeTheFirstQuote_data()
    {
        QTest::addColumn<char>("byte");
        for (int b = 0; b < 256; ++b) {
            if (b != '"' && b != '\r' && b != '\n')
                QTest::addRow("byte %d", b) << char(b);
        }
    }
    void bytesBeforeTheFirstQuote()
    {
        QFETCH(char, byte);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(Path(dir, kAuthorFileName), QByteArray(1, byte) + NvLine("CITY", "Bath")));
        Session session = SessionIn(dir);
        FormValues screen;
        RecordingMessenger messenger;
        LoadAuthor(session, screen, messenger);
        QCOMPARE(messenger.messages, QStringList{kInvalidCharacterMessage});
        QCOMPARE(session.Author.CITY, QStringLiteral("Bath").leftJustified(20));
    }

    void lastLineWithoutLineEnd_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
        QTest::newRow("nothing") << QByteArray();
    }
    void lastLineWithoutLineEnd()
    {
        QFETCH(QByteArray, end);
        QTemporaryDir dir;
        QByteArray author = FullAuthorFile();
        author.chop(2);
        QVERIFY(WriteRaw(
            Path(dir, kAuthorFileName),
            author.replace("\"APROVCOMT\",\"" + Pad("", 20), "\"APROVCOMT\",\"Last line") + end));
        QByteArray program =
            SampleProgramHead("ENDS", "Ends") + NvLine("LONG1", "one") + "\"LONG3\",\"three\"";
        QVERIFY(WriteRaw(Path(dir, QStringLiteral("ENDS.qmb")), program + end));

        Session session = SessionIn(dir);
        FormValues screen;
        RecordingMessenger messenger;
        LoadAuthor(session, screen, messenger);
        LoadProgram(QStringLiteral("ENDS"), session, screen, messenger);
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(session.AuthorState, 2);
        QCOMPARE(session.Author.APROVCOMT, QStringLiteral("Last line").leftJustified(20));
        QCOMPARE(session.Program.LONG.count, 3);
        QCOMPARE(screen.Text(Facts(ProgramField::LONG).control),
                 QStringLiteral("one\r\n\r\nthree"));
    }

    // A value cut off inside it, at the very end of the file.
    void fileEndsInsideAValue()
    {
        QTemporaryDir dir;
        QVERIFY(
            WriteRaw(Path(dir, kAuthorFileName), NvLine("CITY", "Bath") + "\"FIRSTNAME\",\"An"));
        Session session = SessionIn(dir);
        FormValues screen;
        RecordingMessenger messenger;
        LoadAuthor(session, screen, messenger);
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(session.Author.FIRSTNAME, QStringLiteral("An").leftJustified(20));
        QCOMPARE(session.Author.CITY, QStringLiteral("Bath").leftJustified(20));
    }

    // Update on the author screen right after a load: what it writes reads
    // back as what it took in, and a second Update writes the same bytes.
    void authorUpdateRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("number of seven digits") << NvLine(" link ", "7703400");
        QTest::newRow("negative number of five digits") << NvLine("LINK", "-12345");
        // Found by the author file fuzzer.
        static const char found[] =
            "\" link "
            "\",\"7703400\"\r\n\"updatedate\",\"01/05/64\"\r\n\"APROVDATE\",\"1/1/1970\"\r\n"
            "\"ASP\",\xc3t\"\r\n\",STAR\",\"\0\0\0\0\n\"CITY\",\"  Bath\"\r\n"
            "\"FAX\",)xxxxxx\xfc\xff\xff\xffxxxxxxxxx\"LINK\",\"  123\"\r\n"
            "\"UPDATEDATE\",\"9/359\"1/6\r\n\"U\xb0\xbb"
            "ATExxxxxxxxxx\"REASON\",\"New ad\xffxxxxxxxxx\"LINK\",\"  123\"\r\n\"UeK";
        QTest::newRow("found by fuzzing") << QByteArray(found, sizeof(found) - 1);
    }
    void authorUpdateRoundTrip()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(Path(dir, kAuthorFileName), file));
        Session session = SessionIn(dir);
        FormValues screen;
        RecordingMessenger messenger;
        LoadAuthor(session, screen, messenger);
        AuthorScreenToRecord(screen, session.Author, messenger);
        const AuthorRecord taken = session.Author;
        QVERIFY(SaveAuthor(session, messenger));
        const QByteArray written = ReadBytes(Path(dir, kAuthorFileName));

        Session again = SessionIn(dir);
        FormValues screenAgain;
        RecordingMessenger quiet;
        LoadAuthor(again, screenAgain, quiet);
        QCOMPARE(quiet.messages, QStringList());
        QCOMPARE(again.Author.LINK, taken.LINK);
        QCOMPARE(AuthorFileText(again.Author), AuthorFileText(taken));
        AuthorScreenToRecord(screenAgain, again.Author, quiet);
        QVERIFY(SaveAuthor(again, quiet));
        QCOMPARE(quiet.messages, QStringList());
        QCOMPARE(ReadBytes(Path(dir, kAuthorFileName)), written);
    }

    void tenThousandProgramFiles()
    {
        QTemporaryDir dir;
        constexpr int kFiles = 10'000;
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name = "P" + QByteArray::number(i).rightJustified(5, '0');
            QVERIFY(
                WriteRaw(Path(dir, QString::fromLatin1(name + ".qmb")), NvLine("SHORTDESC", name)));
        }
        QVERIFY(WriteRaw(Path(dir, kAuthorFileName), FullAuthorFile()));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FOLDER.qmb")));
        Session session = SessionIn(dir);
        FormValues screen;
        RecordingMessenger messenger;

        ResetProgramScreen(session, screen);
        QStringList listed = screen.items.value(ProgramControls::Prog);
        QCOMPARE(listed.size(), kFiles);
        QCOMPARE(screen.Text(ProgramControls::Prog), listed.first());
        listed.sort();
        QCOMPARE(listed.first(), QStringLiteral("P00000"));
        QCOMPARE(listed.last(), QStringLiteral("P09999"));
        QCOMPARE(listed.removeDuplicates(), 0);

        // The last one, named in other letters, is found among them all, and
        // saving it writes that file and no other.
        LoadProgram(QStringLiteral("p09999"), session, screen, messenger);
        QCOMPARE(session.ProgramState, 2);
        QCOMPARE(session.programFileRead, QStringLiteral("P09999.qmb"));
        QCOMPARE(screen.Text(Facts(ProgramField::SHORTDESC).control), QStringLiteral("P09999"));
        session.Program.PROGRAM = FixedWidth(QStringLiteral("p09999"), 8);
        QVERIFY(SaveProgram(session, messenger));
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), kFiles + 1);
        QVERIFY(ReadBytes(Path(dir, QStringLiteral("P09999.qmb")))
                    .contains(NvLine("SHORTDESC", Pad("P09999", 20))));
    }

    // Names as the directory holds them, found by what the list shows or
    // what the user types, in any letter case.
    void unusualFileNames_data()
    {
        QTest::addColumn<QByteArray>("diskName"); // the file name's bytes
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("saved");
        QTest::newRow("blank inside") << QByteArray("My Prog.qmb") << QStringLiteral("my prog")
                                      << QStringList{QStringLiteral("MY PROG")} << 2 << true;
        QTest::newRow("mixed case") << QByteArray("MiXeD.QmB") << QStringLiteral("mixed")
                                    << QStringList{QStringLiteral("MIXED")} << 2 << true;
        QTest::newRow("accented") << QByteArray("\xc3\x87"
                                                "af\xc3\xa9.qmb")
                                  << QStringLiteral("\u00e7AF\u00c9")
                                  << QStringList{QStringLiteral("\u00c7AF\u00c9")} << 2 << true;
        // Read, but its name is no name the file's code page can hold, so
        // Update refuses to write it.
        QTest::newRow("not in the code page")
            << QByteArray("\xce\xa9mega.qmb") << QStringLiteral("\u03c9MEGA")
            << QStringList{QStringLiteral("\u03a9MEGA")} << 2 << false;
        // A name that is no UTF-8 cannot be named by the program at all: it
        // is not listed, not found, and never touched.
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe.qmb") << QStringLiteral("\ufffd\ufffd")
                                   << QStringList() << 1 << false;
    }
    void unusualFileNames()
    {
        QFETCH(QByteArray, diskName);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(int, state);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QByteArray rawPath = QFile::encodeName(dir.path()) + '/' + diskName;
        std::FILE* file = std::fopen(rawPath.constData(), "wb");
        QVERIFY(file);
        const QByteArray content = SampleProgramHead("", "Found");
        const size_t written = std::fwrite(content.constData(), 1, size_t(content.size()), file);
        std::fclose(file);
        // Qt may not be able to name the file to remove it.
        const auto removeFile = qScopeGuard([&] { std::remove(rawPath.constData()); });
        QCOMPARE(written, size_t(content.size()));

        QCOMPARE(ProgramList(dir.path()), listed);
        Session session = SessionIn(dir);
        FormValues screen;
        RecordingMessenger messenger;
        LoadProgram(typed, session, screen, messenger);
        QCOMPARE(int(session.ProgramState), state);
        QCOMPARE(messenger.messages, QStringList());
        QCOMPARE(screen.Text(Facts(ProgramField::SHORTDESC).control),
                 state == 2 ? QStringLiteral("Found") : QString());

        const auto before = TreeSnapshot(dir.path());
        session.Program.PROGRAM = FixedWidth(typed, 8);
        session.Program.MEDDESC = FixedWidth(QStringLiteral("Saved again"), 40);
        messenger.answers = {true};
        QCOMPARE(SaveProgram(session, messenger), saved);
        QCOMPARE(messenger.messages.size(), saved ? 0 : 1);
        // The file that was there, and no other beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), listed.size());
        std::FILE* again = std::fopen(rawPath.constData(), "rb");
        QVERIFY(again);
        QByteArray bytes(100'000, '\0');
        bytes.resize(qsizetype(std::fread(bytes.data(), 1, size_t(bytes.size()), again)));
        std::fclose(again);
        QCOMPARE(bytes.contains(NvLine("MEDDESC", Pad("Saved again", 40))), saved);
        if (!saved)
            QCOMPARE(TreeSnapshot(dir.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestHostileInput)
#include "test_hostileinput.moc"
