/*
 * Checks that the author file, the author record and the author screen agree in both directions,
 * down to the single byte. For loading, a test writes raw bytes into the fixture's directory,
 * calls Load, and then compares the record in the session, the values of the screen and the
 * messages collected on the way. For saving, AuthorScreenToRecord moves the screen into the
 * record, SaveAuthor writes it, and the file is compared with bytes spelled out here. AuthorState
 * carries the outcome between the steps: 1 when there is no file, 2 once it has been read or
 * written, and 0 when a directory stands in its place. The tables FileTexts and FileFlags let one
 * loop cover the text fields and flags, while LINK and the two dates have formats of their own and
 * are checked by name.
 */
#include "author/authorfile.h"
#include "corefixture.h"
#include "forms/authorload.h"
#include "forms/authortransfer.h"
#include "forms/formvalues.h"
#include "model/authorcontrols.h"
#include "model/authorrecord.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include "filebytes.h"
#include "testfiles.h"

#include <QtTest>

namespace {

// The author file's text fields as the file and the screen name them.
struct FileText
{
    // The name in the first pair of quotes on a line of the file, in capitals as it is written. It
    // also serves as the failure message where a loop checks many fields.
    const char* name;
    // The number of characters the record and the file hold for the field. Shorter values are
    // filled up with blanks, longer ones are cut; the box on the screen does not follow this width
    // when a file is loaded.
    int width;
    // A pointer to the member, used as record.*member, so that the same loop can read the field
    // from any record or set it there.
    QString AuthorRecord::*member;
    // The key under which FormValues holds the text of this field's box.
    QString control;
};

// The widths are written out here, while the control names come from Facts. A width changed in the
// program therefore makes these tests fail, but a renamed control is followed without an edit. A
// new text field has to be added here, in ResetFileBytes and in the expected bytes of
// savesFilledRecord.
const QList<FileText>& FileTexts()
{
    using R = AuthorRecord;
    // Static, so the list is built on the first call and the reference handed out stays valid for
    // the rest of the run.
    static const QList<FileText> fields = {
        {"UPDATEREASON", 20, &R::UPDATEREASON, Facts(AuthorField::UPDATEREASON).control},
        {"FIRSTNAME", 20, &R::FIRSTNAME, Facts(AuthorField::FIRSTNAME).control},
        {"LASTNAME", 20, &R::LASTNAME, Facts(AuthorField::LASTNAME).control},
        {"COMPANY", 30, &R::COMPANY, Facts(AuthorField::COMPANY).control},
        {"ADDRESS1", 30, &R::ADDRESS1, Facts(AuthorField::ADDRESS1).control},
        {"ADDRESS2", 30, &R::ADDRESS2, Facts(AuthorField::ADDRESS2).control},
        {"CITY", 20, &R::CITY, Facts(AuthorField::CITY).control},
        {"STATE", 2, &R::STATE, Facts(AuthorField::STATE).control},
        {"ZIP", 15, &R::ZIP, Facts(AuthorField::ZIP).control},
        {"COUNTRY", 20, &R::COUNTRY, Facts(AuthorField::COUNTRY).control},
        {"COUNTRYCODE", 1, &R::COUNTRYCODE, Facts(AuthorField::COUNTRYCODE).control},
        {"TELEPHONE", 20, &R::TELEPHONE, Facts(AuthorField::TELEPHONE).control},
        {"FAX", 20, &R::FAX, Facts(AuthorField::FAX).control},
        {"BBS", 20, &R::BBS, Facts(AuthorField::BBS).control},
        {"CIS", 20, &R::CIS, Facts(AuthorField::CIS).control},
        {"EMAIL", 50, &R::EMAIL, Facts(AuthorField::EMAIL).control},
        {"URL", 80, &R::URL, Facts(AuthorField::URL).control},
        {"APROVCOMT", 20, &R::APROVCOMT, Facts(AuthorField::APROVCOMT).control},
    };
    return fields;
}

// A field that the file holds as "T" or "F", the record as a number and the screen as a check box.
struct FileFlag
{
    const char* name;
    // The record holds -1 for a set flag and 0 for a clear one, so a comparison with 1 would miss
    // a flag that is set.
    qint16 AuthorRecord::*member;
    QString control;
};

// The same kind of table for the flags. loadsFlag runs over it twice, one loop inside the other,
// so a new entry is at once tested against all the others.
const QList<FileFlag>& FileFlags()
{
    using R = AuthorRecord;
    static const QList<FileFlag> fields = {
        {"ASP", &R::ASP, Facts(AuthorField::ASP).control},
        {"STAR", &R::STAR, Facts(AuthorField::STAR).control},
        {"ESC", &R::ESC, Facts(AuthorField::ESC).control},
        {"ORG4", &R::ORG4, Facts(AuthorField::ORG4).control},
        {"ORG5", &R::ORG5, Facts(AuthorField::ORG5).control},
        {"BESTAPPROVE", &R::BESTAPPROVE, Facts(AuthorField::BESTAPPROVE).control},
    };
    return fields;
}

// The date that means "no date". The file holds it as 1/1/1970 and the box on the screen shows it
// as empty, so a real 1 January 1970 cannot be told apart from a missing date.
const QDate kNoDate(1970, 1, 1);

// Builds one line of the file, CR LF included: Line("CITY", "Bath") gives "CITY","Bath". Quotes
// inside a value are put in as they are, neither doubled nor escaped, which is the form that the
// file uses.
QByteArray Line(const QByteArray& name, const QByteArray& value)
{
    return '"' + name + "\",\"" + value + "\"\r\n";
}

// Fills up but never cuts: "Ann" at width 20 gets 17 blanks, and a value that already has the full
// width comes back as it is. A caller with a longer value has to shorten it itself, as
// loadsEveryTextField does.
QString PadText(const QString& value, int width)
{
    return value + QString(width - value.size(), u' ');
}

// The file a record in its reset state is written as.
QByteArray ResetFileBytes()
{
    // Written out line by line and not built from the tables, because the order counts: the flags
    // and APROVDATE stand between URL and APROVCOMT. A reset text is a run of blanks as wide as
    // its field, LINK is a 0 in five places, and both dates are the one that means none.
    return Line("LINK", "    0") + Line("UPDATEDATE", "1/1/1970") +
           Line("UPDATEREASON", Pad("", 20)) + Line("FIRSTNAME", Pad("", 20)) +
           Line("LASTNAME", Pad("", 20)) + Line("COMPANY", Pad("", 30)) +
           Line("ADDRESS1", Pad("", 30)) + Line("ADDRESS2", Pad("", 30)) +
           Line("CITY", Pad("", 20)) + Line("STATE", "  ") + Line("ZIP", Pad("", 15)) +
           Line("COUNTRY", Pad("", 20)) + Line("COUNTRYCODE", " ") +
           Line("TELEPHONE", Pad("", 20)) + Line("FAX", Pad("", 20)) + Line("BBS", Pad("", 20)) +
           Line("CIS", Pad("", 20)) + Line("EMAIL", Pad("", 50)) + Line("URL", Pad("", 80)) +
           Line("ASP", "F") + Line("STAR", "F") + Line("ESC", "F") + Line("ORG4", "F") +
           Line("ORG5", "F") + Line("BESTAPPROVE", "F") + Line("APROVDATE", "1/1/1970") +
           Line("APROVCOMT", Pad("", 20));
}

// Every field of the record at its starting value.
void VerifyResetRecord(const AuthorRecord& r)
{
    // A failing check in a helper leaves only the helper: the test is recorded as failed, but its
    // remaining lines still run.
    QCOMPARE(r.LINK, 0);
    QCOMPARE(r.UPDATEDATE, kNoDate);
    QCOMPARE(r.APROVDATE, kNoDate);
    // A reset text field is not an empty string but blanks over its whole width, so a record that
    // was merely cleared does not pass.
    for (const FileText& t : FileTexts())
        QVERIFY2(r.*t.member == QString(t.width, u' '), t.name);
    for (const FileFlag& f : FileFlags())
        QVERIFY2(r.*f.member == 0, f.name);
}

// Every control of the author screen empty or clear, the number "(Not Valid)".
void VerifyResetScreen(const FormValues& screen)
{
    // The number is the one box that is not left empty: with no LINK line read it shows these
    // words, although the record holds 0.
    QCOMPARE(screen.Text(AuthorControls::Number), QStringLiteral("(Not Valid)"));
    QCOMPARE(screen.Text(Facts(AuthorField::UPDATEDATE).control), QString());
    QCOMPARE(screen.Text(Facts(AuthorField::APROVDATE).control), QString());
    for (const FileText& t : FileTexts())
        QVERIFY2(screen.Text(t.control).isEmpty(), qPrintable(t.control));
    for (const FileFlag& f : FileFlags()) {
        // The entry itself has to be there. A load that threw the entries away, where it should
        // set each one to false, would leave nothing for the check box to follow and fails here.
        QVERIFY2(screen.checked.contains(f.control), qPrintable(f.control));
        QVERIFY2(!screen.Checked(f.control), qPrintable(f.control));
    }
}

// A screen and record that hold something everywhere, so that a load that
// forgot to reset a field shows it.
void Dirty(Session& session, FormValues& screen)
{
    // Each value differs from the reset one, so that a field which the load leaves alone cannot
    // look as if it had been reset.
    session.Author.LINK = 777;
    session.Author.UPDATEDATE = QDate(2001, 2, 3);
    session.Author.APROVDATE = QDate(2001, 2, 3);
    for (const FileText& t : FileTexts()) {
        session.Author.*t.member = PadText("x", t.width);
        screen.text[t.control] = QStringLiteral("x");
    }
    for (const FileFlag& f : FileFlags()) {
        session.Author.*f.member = -1;
        screen.checked[f.control] = true;
    }
    screen.text[AuthorControls::Number] = QStringLiteral("777");
    screen.text[Facts(AuthorField::UPDATEDATE).control] = QStringLiteral("2/3/2001");
    screen.text[Facts(AuthorField::APROVDATE).control] = QStringLiteral("2/3/2001");
}

// Each test makes its own, and loops over several cases make one for each pass, so no file, record
// or message is carried from one case into the next. The directory, session, screen and messenger
// come from CoreFixture.
class Fixture : public CoreFixture
{
public:
    QString Path(const QString& name = QStringLiteral("author.qmb")) const
    {
        return dir.filePath(name);
    }
    // LoadAuthor is not told a path. It has to find the file in the fixture's directory by itself,
    // which is what the tests with other letter cases and with a directory in its place rely on.
    void Load() { LoadAuthor(session, screen, messenger); }
};

// The whole message, since the tests compare complete texts. The name appears trimmed and in
// capitals, whatever the file had. An empty name leaves two blanks between the hyphens: "Author
// file -  - ignored".
QString InvalidField(const QString& name)
{
    return QStringLiteral("Invalid field in Author file - ") + name + QStringLiteral(" - ignored");
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once for each row.
class TestAuthorFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noFileLeavesResetState()
    {
        Fixture f;
        Dirty(f.session, f.screen);
        f.Load();
        // 1 means that no file was found, which is an ordinary start and gives no message.
        QCOMPARE(f.session.AuthorState, 1);
        VerifyResetRecord(f.session.Author);
        VerifyResetScreen(f.screen);
        QVERIFY(f.messenger.messages.isEmpty());
        QVERIFY(QDir(f.dir.path()).isEmpty()); // loading creates nothing
    }

    // A file of no bytes counts as a file that was read: the state is 2 and not 1, though record
    // and screen end up just as they do without a file.
    void emptyFileIsReadToItsEnd()
    {
        Fixture f;
        QVERIFY(WriteRaw(f.Path(), QByteArray()));
        Dirty(f.session, f.screen);
        f.Load();
        QCOMPARE(f.session.AuthorState, 2);
        VerifyResetRecord(f.session.Author);
        VerifyResetScreen(f.screen);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void fileFoundInOtherLetterCase()
    {
        Fixture f;
        // Where the file system tells capitals from small letters, this name is not the one that
        // Path gives by default, so the load has to look for the file without regard to case.
        QVERIFY(WriteRaw(f.Path("AUTHOR.QMB"), Line("FIRSTNAME", "Ann")));
        f.Load();
        QCOMPARE(f.session.AuthorState, 2);
        QCOMPARE(f.screen.Text(Facts(AuthorField::FIRSTNAME).control), QStringLiteral("Ann"));
    }

    void onlyOneLineKeepsTheRestReset()
    {
        Fixture f;
        QVERIFY(WriteRaw(f.Path(), Line("FIRSTNAME", "Ann")));
        Dirty(f.session, f.screen);
        f.Load();
        QCOMPARE(f.session.Author.FIRSTNAME, PadText("Ann", 20));
        // The one field that was read is blanked by hand so that VerifyResetRecord can check all
        // the rest. It is put back below, before the record is saved.
        f.session.Author.FIRSTNAME = QString(20, u' ');
        VerifyResetRecord(f.session.Author);

        f.session.Author.FIRSTNAME = PadText("Ann", 20);
        QVERIFY(SaveAuthor(f.session, f.messenger));
        QByteArray expected = ResetFileBytes();
        // The whole line is replaced, name included, since a run of 20 blanks alone occurs in many
        // lines.
        expected.replace(Line("FIRSTNAME", Pad("", 20)), Line("FIRSTNAME", Pad("Ann", 20)));
        QCOMPARE(ReadRaw(f.Path()), expected);
    }

    void lastLineOfANameWins()
    {
        Fixture f;
        // The second name is in small letters to show that both spellings mean the same field. For
        // the flag, the later F has to clear what the earlier T had set.
        QVERIFY(WriteRaw(f.Path(), Line("CITY", "Bath") + Line("city", "Leeds") + Line("ASP", "T") +
                                       Line("ASP", "F")));
        f.Load();
        QCOMPARE(f.session.Author.CITY, PadText("Leeds", 20));
        QCOMPARE(f.screen.Text(Facts(AuthorField::CITY).control), QStringLiteral("Leeds"));
        QCOMPARE(f.session.Author.ASP, qint16(0));
        QVERIFY(!f.screen.Checked(Facts(AuthorField::ASP).control));
    }

    // Each text field goes to its own member and box: the record keeps the
    // value as read at the field's width, the box shows it trimmed.
    void loadsEveryTextField()
    {
        Fixture f;
        QByteArray content;
        // The value is the field's own name after a "v", so two fields wired to each other's
        // member or box show up at once.
        for (const FileText& t : FileTexts())
            content += Line(t.name, QByteArray("v") + t.name);
        QVERIFY(WriteRaw(f.Path(), content));
        f.Load();
        for (const FileText& t : FileTexts()) {
            const QString value = QStringLiteral("v") + QString::fromLatin1(t.name);
            // Two of the values are longer than their field. "vSTATE" is held as "vS" at width 2,
            // and "vCOUNTRYCODE" as "v" at width 1. The rest are filled up with blanks.
            const QString held =
                value.size() >= t.width ? value.left(t.width) : PadText(value, t.width);
            QCOMPARE(f.session.Author.*t.member, held);
            // The box gets the value as the file has it and not the cut one from the record: for
            // STATE it shows all of "vSTATE".
            QCOMPARE(f.screen.Text(t.control), value);
        }
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // Each row gives a line of the file and the two different forms it takes: in the record at
    // full width with leading blanks kept, in the box with the blanks at both ends removed.
    void loadsTextValue_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("box");
        QTest::newRow("leading blanks kept in record")
            << QByteArray("CITY") << QByteArray("  Bath") << PadText("  Bath", 20) << "Bath";
        QTest::newRow("only blanks trimmed, not tabs")
            << QByteArray("CITY") << QByteArray(" \tBath\t ") << PadText(" \tBath\t ", 20)
            << "\tBath\t";
        QTest::newRow("trailing blanks")
            << QByteArray("CITY") << QByteArray("Bath   ") << PadText("Bath", 20) << "Bath";
        // The record keeps the first 20 characters, up to the J, while the box shows all 25. The
        // surplus is lost only on the way into the record.
        QTest::newRow("25-char FAX cut to 20")
            << QByteArray("FAX") << QByteArray("0123456789ABCDEFGHIJKLMNO")
            << "0123456789ABCDEFGHIJ"
            << "0123456789ABCDEFGHIJKLMNO";
        QTest::newRow("lower-case name with blanks")
            << QByteArray(" city ") << QByteArray("Bath") << PadText("Bath", 20) << "Bath";
        QTest::newRow("quotes and commas") << QByteArray("COMPANY") << QByteArray("a \"b\", c")
                                           << PadText("a \"b\", c", 30) << "a \"b\", c";
        // The bytes F6 and 80 become the letter ö and the euro sign. The width counts characters
        // after this conversion: six of them here, so 14 blanks follow.
        QTest::newRow("windows-1252 bytes") << QByteArray("CITY") << QByteArray("K\xf6ln \x80")
                                            << PadText(QStringLiteral("K\u00f6ln \u20ac"), 20)
                                            << QStringLiteral("K\u00f6ln \u20ac");
        QTest::newRow("country of 20")
            << QByteArray("COUNTRY") << QByteArray("United Kingdom of GB") << "United Kingdom of GB"
            << "United Kingdom of GB";
    }
    void loadsTextValue()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(QString, record);
        QFETCH(QString, box);
        Fixture f;
        QVERIFY(WriteRaw(f.Path(), Line(name, value)));
        f.Load();
        // Treats the name as the load does, without outer blanks and in capitals, so that the row
        // with " city " finds its entry in the table.
        const QByteArray key = name.trimmed().toUpper();
        for (const FileText& t : FileTexts()) {
            if (key == t.name) {
                QCOMPARE(f.session.Author.*t.member, record);
                QCOMPARE(f.screen.Text(t.control), box);
            } else {
                // Every other text field must still be blank, which catches a value that was
                // stored in a second place as well.
                QVERIFY2(f.session.Author.*t.member == QString(t.width, u' '), t.name);
            }
        }
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // The record and the box take the value in different ways. The record gets a number, or 0 when
    // the text is not one that fits. The box gets the text itself, set to the right in five places
    // and cut to its last five characters: "1234567" is 1234567 in the record but "34567" in the
    // box.
    void loadsLink_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("box");
        QTest::newRow("lower-case name") << Line("link", "42") << 42 << "   42";
        QTest::newRow("as written") << Line("LINK", "   42") << 42 << "   42";
        QTest::newRow("seven digits") << Line("LINK", "1234567") << 1234567 << "34567";
        QTest::newRow("negative") << Line("LINK", "-7") << -7 << "   -7";
        // Rounded in the record only; the box still shows the text. 42 is also the nearest even
        // number, so this row does not tell rounding halves up from rounding them to even.
        QTest::newRow("fraction rounded") << Line("LINK", "41.5") << 42 << " 41.5";
        QTest::newRow("letters") << Line("LINK", "abc") << 0 << "  abc";
        // Eleven digits are far above 2147483647, the largest value of a 32-bit int. The record
        // gets 0 and not a wrapped or limited number, and no message is given.
        QTest::newRow("beyond 32 bits") << Line("LINK", "99999999999") << 0 << "99999";
        QTest::newRow("empty") << Line("LINK", "") << 0 << "     ";
    }
    void loadsLink()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, link);
        QFETCH(QString, box);
        Fixture f;
        // Something other than 0, so that the rows which expect 0 show that the load really wrote
        // it.
        f.session.Author.LINK = 777;
        QVERIFY(WriteRaw(f.Path(), line));
        f.Load();
        QCOMPARE(f.session.Author.LINK, link);
        QCOMPARE(f.screen.Text(AuthorControls::Number), box);
        QCOMPARE(f.session.AuthorState, 2);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // The month comes first, and a year of two digits is accepted: "01/05/96" is 5 January 1996
    // and is shown without the zeros. Text that is no date, or a day that does not exist, ends as
    // the date that means none, with an empty box and no message.
    void loadsDate_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("box");
        QTest::newRow("no-date text") << QByteArray("1/1/1970") << kNoDate << "";
        QTest::newRow("leading zeros, two-digit year")
            << QByteArray("01/05/96") << QDate(1996, 1, 5) << "1/5/1996";
        QTest::newRow("written form")
            << QByteArray("12/31/1999") << QDate(1999, 12, 31) << "12/31/1999";
        QTest::newRow("not a date") << QByteArray("soon") << kNoDate << "";
        QTest::newRow("no such day") << QByteArray("2/30/1996") << kNoDate << "";
        QTest::newRow("empty") << QByteArray() << kNoDate << "";
    }
    void loadsDate()
    {
        QFETCH(QByteArray, value);
        QFETCH(QDate, date);
        QFETCH(QString, box);
        // Both dates go through every row, each with a fixture of its own, since the check of the
        // other date needs a load in which only one was given.
        for (const char* name : {"UPDATEDATE", "APROVDATE"}) {
            Fixture f;
            Dirty(f.session, f.screen);
            QVERIFY(WriteRaw(f.Path(), Line(name, value)));
            f.Load();
            const bool update = QByteArray(name) == "UPDATEDATE";
            QCOMPARE(update ? f.session.Author.UPDATEDATE : f.session.Author.APROVDATE, date);
            QCOMPARE(f.screen.Text(update ? Facts(AuthorField::UPDATEDATE).control
                                          : Facts(AuthorField::APROVDATE).control),
                     box);
            // The other date stays reset.
            QCOMPARE(update ? f.session.Author.APROVDATE : f.session.Author.UPDATEDATE, kNoDate);
            QVERIFY(f.messenger.messages.isEmpty());
        }
    }

    // Only a single capital T sets a flag. Unlike the names of the fields, the value is neither
    // trimmed nor changed to capitals, so "t", " T" and "TRUE" all leave the flag clear without a
    // message.
    void loadsFlag_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("T") << QByteArray("T") << true;
        QTest::newRow("lower-case t") << QByteArray("t") << false;
        QTest::newRow("blank before T") << QByteArray(" T") << false;
        QTest::newRow("blank after T") << QByteArray("T ") << false;
        QTest::newRow("F") << QByteArray("F") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("TRUE") << QByteArray("TRUE") << false;
    }
    void loadsFlag()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        // Each flag on its own, so that a flag wired to another's box shows.
        for (const FileFlag& flag : FileFlags()) {
            Fixture f;
            QVERIFY(WriteRaw(f.Path(), Line(flag.name, value)));
            f.Load();
            for (const FileFlag& other : FileFlags()) {
                // True only for the flag that the file names, and only if the row's value sets it.
                // For "T" in STAR, STAR must be -1 and checked, while the other five stay 0 and
                // clear.
                const bool expected = on && other.member == flag.member;
                QCOMPARE(f.session.Author.*other.member, qint16(expected ? -1 : 0));
                QCOMPARE(f.screen.Checked(other.control), expected);
            }
        }
    }

    // A line that names no known field is passed over with a message, and reading goes on with the
    // next one. The messages are compared as a list, so their order and number count too.
    void unknownLinesGiveMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        // A line with nothing on it is not skipped silently: it is taken as a field with an empty
        // name.
        QTest::newRow("empty line") << QByteArray("\r\n") << QStringList{InvalidField("")};
        QTest::newRow("empty line among others")
            << Line("CITY", "Bath") + "\r\n" + Line("STATE", "NY") << QStringList{InvalidField("")};
        QTest::newRow("NICKNAME") << Line("NICKNAME", "Annie")
                                  << QStringList{InvalidField("NICKNAME")};
        QTest::newRow("name trimmed and upper-cased")
            << Line(" nickName ", "Annie") << QStringList{InvalidField("NICKNAME")};
        // The two letters stand outside any quotes, and each gives its own message. Then the line
        // ends with no name read, which gives the third.
        QTest::newRow("junk line")
            << QByteArray("ab\r\n")
            << QStringList{"invalid character in name/value - ignored",
                           "invalid character in name/value - ignored", InvalidField("")};
        QTest::newRow("one message per line")
            << Line("X1", "a") + Line("X2", "b")
            << QStringList{InvalidField("X1"), InvalidField("X2")};
    }
    void unknownLinesGiveMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        Fixture f;
        QVERIFY(WriteRaw(f.Path(), content));
        f.Load();
        QCOMPARE(f.messenger.messages, messages);
        QCOMPARE(f.session.AuthorState, 2);
        // The row with the empty line in the middle also loads a city and a state, so its record
        // is not in the reset state.
        if (!content.contains("CITY"))
            VerifyResetRecord(f.session.Author);
    }

    // The second file has none of the first one's lines. Whatever is still there after the second
    // load was left over from the first, in the record or on the screen.
    void reloadForgetsEarlierFile()
    {
        Fixture f;
        QVERIFY(WriteRaw(f.Path(), Line("FIRSTNAME", "Ann") + Line("ASP", "T") +
                                       Line("UPDATEDATE", "3/5/1996") + Line("LINK", "42")));
        f.Load();
        QCOMPARE(f.session.Author.LINK, 42);
        QVERIFY(WriteRaw(f.Path(), Line("LASTNAME", "Lee")));
        f.Load();
        QCOMPARE(f.session.Author.LASTNAME, PadText("Lee", 20));
        f.session.Author.LASTNAME = QString(20, u' ');
        VerifyResetRecord(f.session.Author);
        QCOMPARE(f.screen.Text(Facts(AuthorField::FIRSTNAME).control), QString());
        // The number box goes back to these words, though the first load had filled it from LINK.
        QCOMPARE(f.screen.Text(AuthorControls::Number), QStringLiteral("(Not Valid)"));
        QVERIFY(!f.screen.Checked(Facts(AuthorField::ASP).control));
    }

    void savesResetRecord()
    {
        Fixture f;
        f.Load();
        QCOMPARE(f.session.AuthorState, 1);
        QVERIFY(SaveAuthor(f.session, f.messenger));
        // The file exists after the save, so the state moves from 1 to 2 without another load.
        QCOMPARE(f.session.AuthorState, 2);
        const QByteArray bytes = ReadRaw(f.Path());
        QCOMPARE(bytes, ResetFileBytes());
        QCOMPARE(bytes.count("\r\n"), 27);
        // The longest line is the URL line: 88 characters before CR LF.
        const QList<QByteArray> lines = bytes.split('\n');
        // Splitting at LF leaves the CR at the end of each piece, which makes 89 of the 88
        // characters. URL is the 19th line, thus index 18.
        QCOMPARE(lines.at(18), "\"URL\",\"" + QByteArray(80, ' ') + "\"\r");
        QCOMPARE(lines.at(18).size(), 89);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // The screen, through the record, into the file: each box's value on its
    // own line, at its width, in windows-1252.
    void savesFilledRecord()
    {
        Fixture f;
        // Loaded first, with no file there, so that the values not set below, such as the boxes of
        // STAR and ORG4, are in their reset state.
        f.Load();
        FormValues& s = f.screen;
        // The blanks around the number do not matter: it is stored as 42 and written as "   42",
        // set to the right in five places.
        s.text[AuthorControls::Number] = QStringLiteral("  42 ");
        // A year of two digits again, this time on the other side of the century: 01 becomes 2001,
        // where loadsDate has 96 as 1996.
        s.text[Facts(AuthorField::UPDATEDATE).control] = QStringLiteral("1/9/01");
        s.text[Facts(AuthorField::UPDATEREASON).control] = QStringLiteral("New address");
        // The leading blanks go into the record and the file. Only the box loses them when the
        // file is read back, as checked at the end.
        s.text[Facts(AuthorField::FIRSTNAME).control] = QStringLiteral("  Ann");
        s.text[Facts(AuthorField::LASTNAME).control] = QStringLiteral("Lee");
        s.text[Facts(AuthorField::COMPANY).control] = QStringLiteral("Soft \"Co\", Inc.");
        s.text[Facts(AuthorField::ADDRESS1).control] = QStringLiteral("12 Main St.");
        s.text[Facts(AuthorField::ADDRESS2).control] = QString();
        s.text[Facts(AuthorField::CITY).control] = QStringLiteral("Bath");
        s.text[Facts(AuthorField::STATE).control] = QStringLiteral("NY");
        s.text[Facts(AuthorField::ZIP).control] = QStringLiteral("12345-6789");
        s.text[Facts(AuthorField::COUNTRY).control] = QStringLiteral("\u00d6sterreich");
        s.text[Facts(AuthorField::COUNTRYCODE).control] = QStringLiteral("O");
        s.text[Facts(AuthorField::TELEPHONE).control] = QStringLiteral("555-1234");
        s.text[Facts(AuthorField::FAX).control] = QStringLiteral("555-9876");
        s.text[Facts(AuthorField::BBS).control] = QStringLiteral("555-0000");
        s.text[Facts(AuthorField::CIS).control] = QStringLiteral("70000,123");
        s.text[Facts(AuthorField::EMAIL).control] = QStringLiteral("ann@example.com");
        // Five characters more than the field holds; the file gets the first 80, and no message is
        // given.
        s.text[Facts(AuthorField::URL).control] = QString(85, u'u');
        s.checked[Facts(AuthorField::ASP).control] = true;
        s.checked[Facts(AuthorField::ESC).control] = true;
        s.checked[Facts(AuthorField::BESTAPPROVE).control] = true;
        s.text[Facts(AuthorField::APROVDATE).control] = QStringLiteral("12/31/1999");
        s.text[Facts(AuthorField::APROVCOMT).control] = QStringLiteral("Price \u20ac 5");
        AuthorScreenToRecord(s, f.session.Author, f.messenger);
        QVERIFY(f.messenger.messages.isEmpty());
        QVERIFY(SaveAuthor(f.session, f.messenger));

        // The expected bytes are written out and not made with the program's own conversion.
        // Letters outside ASCII are single windows-1252 bytes here, D6 and 80, so padding by bytes
        // gives the right width.
        const QByteArray expected =
            Line("LINK", "   42") + Line("UPDATEDATE", "1/9/2001") +
            Line("UPDATEREASON", Pad("New address", 20)) + Line("FIRSTNAME", Pad("  Ann", 20)) +
            Line("LASTNAME", Pad("Lee", 20)) + Line("COMPANY", Pad("Soft \"Co\", Inc.", 30)) +
            Line("ADDRESS1", Pad("12 Main St.", 30)) + Line("ADDRESS2", Pad("", 30)) +
            Line("CITY", Pad("Bath", 20)) + Line("STATE", "NY") +
            Line("ZIP", Pad("12345-6789", 15)) + Line("COUNTRY", Pad("\xd6sterreich", 20)) +
            Line("COUNTRYCODE", "O") + Line("TELEPHONE", Pad("555-1234", 20)) +
            Line("FAX", Pad("555-9876", 20)) + Line("BBS", Pad("555-0000", 20)) +
            Line("CIS", Pad("70000,123", 20)) + Line("EMAIL", Pad("ann@example.com", 50)) +
            Line("URL", QByteArray(80, 'u')) + Line("ASP", "T") + Line("STAR", "F") +
            Line("ESC", "T") + Line("ORG4", "F") + Line("ORG5", "F") + Line("BESTAPPROVE", "T") +
            Line("APROVDATE", "12/31/1999") + Line("APROVCOMT", Pad("Price \x80 5", 20));
        QCOMPARE(ReadRaw(f.Path()), expected);

        // Saving again without a change writes the same bytes.
        QVERIFY(SaveAuthor(f.session, f.messenger));
        QCOMPARE(ReadRaw(f.Path()), expected);

        // And the file reads back into the same record; quotes, commas and
        // leading blanks survive.
        const AuthorRecord saved = f.session.Author;
        // A new, empty screen, so that what is checked below comes from the file and not from the
        // values typed in above.
        FormValues screen;
        LoadAuthor(f.session, screen, f.messenger);
        QVERIFY(f.messenger.messages.isEmpty());
        const AuthorRecord& r = f.session.Author;
        QCOMPARE(r.LINK, saved.LINK);
        QCOMPARE(r.UPDATEDATE, QDate(2001, 1, 9));
        QCOMPARE(r.APROVDATE, QDate(1999, 12, 31));
        for (const FileText& t : FileTexts())
            QCOMPARE(r.*t.member, saved.*t.member);
        for (const FileFlag& fl : FileFlags())
            QCOMPARE(r.*fl.member, saved.*fl.member);
        QCOMPARE(screen.Text(Facts(AuthorField::COMPANY).control),
                 QStringLiteral("Soft \"Co\", Inc."));
        QCOMPARE(screen.Text(Facts(AuthorField::FIRSTNAME).control), QStringLiteral("Ann"));
        QCOMPARE(screen.Text(AuthorControls::Number), QStringLiteral("   42"));
        QCOMPARE(screen.Text(Facts(AuthorField::UPDATEDATE).control), QStringLiteral("1/9/2001"));
    }

    // Five places, filled with blanks on the left, the sign included: -9999 just fits. A longer
    // number keeps its last five digits, so 123456 is written as 23456 and would be read back as
    // that.
    void savesLinkInFiveCharacters_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("0") << 0 << QByteArray("    0");
        QTest::newRow("42") << 42 << QByteArray("   42");
        QTest::newRow("-7") << -7 << QByteArray("   -7");
        QTest::newRow("99999") << 99999 << QByteArray("99999");
        QTest::newRow("-9999") << -9999 << QByteArray("-9999");
        QTest::newRow("six digits lose the first") << 123456 << QByteArray("23456");
    }
    void savesLinkInFiveCharacters()
    {
        QFETCH(int, link);
        QFETCH(QByteArray, value);
        Fixture f;
        f.session.Author.LINK = link;
        QVERIFY(SaveAuthor(f.session, f.messenger));
        // The start of the next line is part of the comparison, which fixes where the LINK line
        // ends as well as how it begins.
        QVERIFY(ReadRaw(f.Path()).startsWith(Line("LINK", value) + Line("UPDATEDATE", "1/1/1970")));
    }

    void existingFileReplacedWhole()
    {
        Fixture f;
        // Much longer than the file that replaces it, which has fewer than 1000 bytes. If the save
        // only wrote over the beginning, the rest of the o's would remain.
        QVERIFY(WriteRaw(f.Path(), QByteArray(5000, 'o')));
        f.Load();
        // The junk in the file was reported by the load, and those messages are not what this test
        // is about.
        f.messenger.messages.clear();
        QVERIFY(SaveAuthor(f.session, f.messenger));
        QCOMPARE(ReadRaw(f.Path()), ResetFileBytes());
        // Hidden files are listed too, so a temporary or backup copy left behind by the save would
        // show.
        QCOMPARE(
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"author.qmb"});
    }

    // A value the code page cannot hold is refused before anything is
    // written, with a message that names the field.
    void refusesCharacterOutsideCodePage_data()
    {
        // The second column holds the words by which the message must name the field. They are
        // those a user reads, such as "First Name", and not the FIRSTNAME of the file.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("fieldWords");
        QTest::newRow("first name") << Facts(AuthorField::FIRSTNAME).control << "First Name";
        QTest::newRow("URL") << Facts(AuthorField::URL).control << "URL";
        QTest::newRow("approval comment") << Facts(AuthorField::APROVCOMT).control << "Comment";
    }
    void refusesCharacterOutsideCodePage()
    {
        QFETCH(QString, control);
        QFETCH(QString, fieldWords);
        // Run without a file and with one, as a refused save must do no harm in either case: it
        // may not create a file, nor touch the one that is there.
        for (const bool existing : {false, true}) {
            Fixture f;
            const QByteArray old = Line("FIRSTNAME", "Old");
            if (existing)
                QVERIFY(WriteRaw(f.Path(), old));
            f.Load();
            // 1 in the first pass and 2 in the second. The refused save has to leave it as it was.
            const qint16 state = f.session.AuthorState;
            // Neither pass reads a LINK line, so the box would otherwise still hold "(Not Valid)".
            f.screen.text[AuthorControls::Number] = QStringLiteral("1");
            // U+0416 is a Cyrillic letter, for which windows-1252 has no byte. The two letters
            // before it are ordinary ones, so the check has to look past the first character.
            f.screen.text[control] = QStringLiteral("ab\u0416");
            AuthorScreenToRecord(f.screen, f.session.Author, f.messenger);
            QVERIFY(!SaveAuthor(f.session, f.messenger));
            QCOMPARE(f.messenger.messages.size(), 1);
            QVERIFY2(f.messenger.messages.first().contains(fieldWords),
                     qPrintable(f.messenger.messages.first()));
            QCOMPARE(f.session.AuthorState, state);
            if (existing)
                QCOMPARE(ReadRaw(f.Path()), old);
            else
                QVERIFY(QDir(f.dir.path()).isEmpty());
        }
    }

    void readOnlyFileIsKept()
    {
        Fixture f;
        // The tail is not a proper line and has no CR LF. A file that was read and written again
        // would lose it, so the comparison below shows any rewriting at all.
        const QByteArray old = Line("FIRSTNAME", "Old") + "tail \xe9";
        QVERIFY(WriteRaw(f.Path(), old));
        // Only the file is protected and not its directory, where a new file could still be made
        // and put in its place. The save has to respect the protection of the old file all the
        // same.
        QVERIFY(QFile::setPermissions(f.Path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        f.Load();
        f.messenger.messages.clear();
        f.session.AuthorState = 1; // so that a wrong change to 2 shows
        // A changed value, so that the bytes would differ if the save went through.
        f.session.Author.FIRSTNAME = PadText("New", 20);
        QVERIFY(!SaveAuthor(f.session, f.messenger));
        QCOMPARE(f.messenger.messages.size(), 1);
        const QString message = f.messenger.messages.first();
        QVERIFY2(message.contains("author.qmb"), qPrintable(message));
        QVERIFY2(message.contains("Permission denied"), qPrintable(message));
        QCOMPARE(ReadRaw(f.Path()), old);
        QCOMPARE(f.session.AuthorState, 1);
        QCOMPARE(
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"author.qmb"});
    }

    void readOnlyDirectoryFailsSave()
    {
        // Permission bits do not hold root back, so the save would succeed and the test would fail
        // for no fault of the program.
        if (RunningAsRoot())
            QSKIP("root may write into a read-only directory");
        Fixture f;
        f.Load();
        // Without the right to write, no new file can be made in the directory. Reading and
        // entering it remain allowed, so that the failure comes from the writing.
        QVERIFY(
            QFile::setPermissions(f.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const bool saved = SaveAuthor(f.session, f.messenger);
        // Given back before anything is checked: a failing check returns from the test at once,
        // and the directory would then stay protected and could not be cleaned up properly.
        QFile::setPermissions(f.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        QVERIFY(!saved);
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.first().contains("author.qmb"));
        QVERIFY(f.messenger.messages.first().contains("Permission denied"));
        QCOMPARE(f.session.AuthorState, 1);
        QVERIFY(QDir(f.dir.path()).isEmpty());
    }

    // author.qmb is a directory: neither read nor replaced, and the author
    // file does not count as existing.
    void directoryInPlaceOfFile()
    {
        Fixture f;
        QVERIFY(QDir().mkdir(f.Path()));
        // A file inside shows that the directory was left alone with its content, and not removed
        // and made again.
        QVERIFY(WriteRaw(f.Path() + "/keep", "k"));
        Dirty(f.session, f.screen);
        f.Load();
        // 0 and not 1: something has the name, but it is no author file. Unlike a missing file,
        // this gives a message.
        QCOMPARE(f.session.AuthorState, 0);
        VerifyResetRecord(f.session.Author);
        VerifyResetScreen(f.screen);
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY2(f.messenger.messages.first().contains("author.qmb"),
                 qPrintable(f.messenger.messages.first()));
        QVERIFY2(f.messenger.messages.first().contains("directory"),
                 qPrintable(f.messenger.messages.first()));

        // The load has already reported the directory. Cleared, so that the single message counted
        // below is the one from the save.
        f.messenger.messages.clear();
        QVERIFY(!SaveAuthor(f.session, f.messenger));
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.first().contains("author.qmb"));
        QVERIFY(f.messenger.messages.first().contains("directory"));
        QCOMPARE(f.session.AuthorState, 0);
        QVERIFY(QFileInfo(f.Path()).isDir());
        QCOMPARE(ReadRaw(f.Path() + "/keep"), QByteArray("k"));
    }

    void unreadableFileIsReported()
    {
        if (RunningAsRoot())
            QSKIP("root reads a file without read permission");
        Fixture f;
        QVERIFY(WriteRaw(f.Path(), Line("FIRSTNAME", "Ann")));
        QVERIFY(QFile::setPermissions(f.Path(), QFileDevice::Permissions()));
        f.Load();
        // The rights are given back right after the load and before the checks, any of which may
        // end the test early.
        QFile::setPermissions(f.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Only 2 is ruled out, since nothing was read; the test leaves open which of the other
        // values the state has.
        QVERIFY(f.session.AuthorState != 2);
        VerifyResetRecord(f.session.Author);
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.first().contains("author.qmb"));
        QVERIFY(f.messenger.messages.first().contains("Permission denied"));
    }
};

// Runs with a QCoreApplication and so without a display: FormValues holds the values of the
// screen, and no widget is made.
QTEST_GUILESS_MAIN(TestAuthorFile)
#include "test_authorfile.moc"
