/*
 * Checks that the note shown beside a box on the author or program screen agrees with what Update
 * then writes for the same text. Each table row names a box, the text typed into it, the expected
 * note and the value expected in the saved file. The test bodies put the text on an otherwise
 * valid screen, compare the note and the list of marks, and then run the real transfer and save in
 * a temporary directory. The field is read back from the raw file, so a change in either the notes
 * or the transfers makes a row fail. Two further tests cover a kept link number and marks that go
 * away.
 */
#include "author/authorfile.h"
#include "forms/authorload.h"
#include "forms/authortransfer.h"
#include "forms/formvalues.h"
#include "forms/programreset.h"
#include "forms/programtransfer.h"
#include "marks/screenmarks.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "namevalue/codepage.h"
#include "programfile/programsave.h"
#include "recordingmessenger.h"
#include "session/session.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A row with this value expects the save to be refused. The test bodies use it as the result
// whenever taking in the screen or saving returns false, and the file is then not read.
const QString kRefused = QStringLiteral("<nothing written>");
// Both the rows and the body of the author test use this text: the body compares the note with it
// to decide which message to expect, so the two must stay the same string.
const QString kNoNumber = QStringLiteral("no number - saved as 0");

// The value of the line named `name` in a data file, blanks around it
// removed; "<no line>" when the file has none.
QString FileValue(const QString& path, const QString& name)
{
    // Decoded from the code page, so that a stored "ë" or "€" is compared as a character and not
    // as a byte.
    const QString text = DecodeCp1252(ReadRaw(path));
    // The group is greedy and runs to the last quote of the line, so a value that holds quotes
    // itself is captured whole.
    const QRegularExpression line(
        QStringLiteral("^\"%1\",\"(.*)\"$").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    // With CR LF turned into LF, the closing quote stands directly before the line end, where $
    // can match.
    QString value = line.match(text.split(QStringLiteral("\r\n")).join(u'\n')).captured(1);
    // The name is looked for with its quotes, so a search for FIDDIZ1 is not satisfied by a
    // FIDDIZ10 line. This tells an absent line from one whose value is empty, since captured(1) is
    // empty for both.
    return text.contains(u'"' + name + u'"') ? value.trimmed() : QStringLiteral("<no line>");
}

// Numbered from 1, with no line break after the last: Lines(11, "line") gives "line1" to "line11",
// which is exactly eleven lines.
QString Lines(int count, const QString& stem)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(stem + QString::number(i));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Each kind of mark, and what Update then does with the same text: the mark
// is computed from the readers that the transfers store through, so the
// note and the saved file must tell the same story.
class TestScreenMarks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs authorMarkAgreesWithFile once for each row. An empty note means that the box
    // must carry no mark; field is the name of the line in the author file.
    void authorMarkAgreesWithFile_data()
    {
        // Each row streams its values in the order of these columns. All five are strings, so two
        // values swapped by mistake would still compile and show up as a failing comparison.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");

        const QString notDate = QStringLiteral("not a date - saved as no date");
        const QString outside = QStringLiteral("outside -9999 to 99999 - Update will refuse it");
        QTest::newRow("no such day")
            << Facts(AuthorField::UPDATEDATE).control << "2/30/1999" << notDate << "UPDATEDATE"
            << "1/1/1970";
        // The month is read first, so 13 cannot be one, and the date is not turned round to 13
        // January.
        QTest::newRow("day before month")
            << Facts(AuthorField::UPDATEDATE).control << "13/1/1999" << notDate << "UPDATEDATE"
            << "1/1/1970";
        QTest::newRow("year first")
            << Facts(AuthorField::APROVDATE).control << "1996-09-01" << notDate << "APROVDATE"
            << "1/1/1970";
        // The blank in front is allowed, the year 96 is taken as 1996, and the file gets the date
        // without leading zeros.
        QTest::newRow("a date") << Facts(AuthorField::UPDATEDATE).control << " 09/01/96"
                                << ""
                                << "UPDATEDATE"
                                << "9/1/1996";
        // An empty box is stored just like an unreadable date, as 1/1/1970, but it gets no mark
        // because nothing typed is lost.
        QTest::newRow("empty date") << Facts(AuthorField::UPDATEDATE).control << ""
                                    << ""
                                    << "UPDATEDATE"
                                    << "1/1/1970";
        QTest::newRow("blank date") << Facts(AuthorField::UPDATEDATE).control << "   "
                                    << ""
                                    << "UPDATEDATE"
                                    << "1/1/1970";
        // A new author: no number yet, and 0 is kept.
        QTest::newRow("number letters") << AuthorControls::Number << "12a" << kNoNumber << "LINK"
                                        << "0";
        QTest::newRow("number empty") << AuthorControls::Number << "" << kNoNumber << "LINK"
                                      << "0";
        QTest::newRow("not valid") << AuthorControls::Number << "(Not Valid)" << kNoNumber << "LINK"
                                   << "0";
        // A number out of range is refused and not cut down to the nearest bound, so nothing is
        // written at all.
        QTest::newRow("six digits")
            << AuthorControls::Number << "100000" << outside << "LINK" << kRefused;
        QTest::newRow("five-digit negative")
            << AuthorControls::Number << "-10000" << outside << "LINK" << kRefused;
        // The range applies to the rounded number: 99999.5 would become 100000, one beyond the
        // largest allowed.
        QTest::newRow("rounds beyond")
            << AuthorControls::Number << "99999.5" << outside << "LINK" << kRefused;
        QTest::newRow("largest") << AuthorControls::Number << "99999"
                                 << ""
                                 << "LINK"
                                 << "99999";
        // Both bounds are themselves allowed, and blanks around the number do not count.
        QTest::newRow("lowest") << AuthorControls::Number << " -9999 "
                                << ""
                                << "LINK"
                                << "-9999";
        // A half is rounded up, to 43 and not to the even 42. The number is accepted, but the note
        // tells the user that it changes.
        QTest::newRow("fraction") << AuthorControls::Number << "42.5"
                                  << "saved as 43"
                                  << "LINK"
                                  << "43";
        QTest::newRow("fax of 25") << Facts(AuthorField::FAX).control << "0123456789012345678901234"
                                   << "only the first 20 characters are saved"
                                   << "FAX"
                                   << "01234567890123456789";
        // Twenty digits and five blanks: the text is longer than the field, but the cut takes away
        // blanks alone, so there is no note.
        QTest::newRow("blanks beyond the width")
            << Facts(AuthorField::FAX).control << "01234567890123456789     "
            << ""
            << "FAX"
            << "01234567890123456789";
        QTest::newRow("country of 17") << Facts(AuthorField::COUNTRY).control << "United Kingdom of"
                                       << ""
                                       << "COUNTRY"
                                       << "United Kingdom of";
        // Both special letters have a byte in windows-1252, including the euro sign, which Latin-1
        // lacks.
        QTest::newRow("code page letter")
            << Facts(AuthorField::FIRSTNAME).control << QString::fromUtf8("Zoë €") << ""
            << "FIRSTNAME" << QString::fromUtf8("Zoë €");
        QTest::newRow("greek letter")
            << Facts(AuthorField::FIRSTNAME).control << QString::fromUtf8("Ωmega")
            << QString::fromUtf8(
                   "holds \"Ω\" (U+03A9), which the file cannot store - Update will refuse it")
            << "FIRSTNAME" << kRefused;
        // This character takes two UTF-16 units in a QString. The note must show it whole, with
        // its full code point, and not one half of the pair.
        QTest::newRow("outside the plane")
            << Facts(AuthorField::URL).control << QString::fromUtf8("http://x/\U0001F600")
            << QString::fromUtf8("holds \"\U0001F600\" (U+1F600), which the file cannot store - "
                                 "Update will refuse it")
            << "URL" << kRefused;
        // A character beyond the width is cut away, so it does not stop the
        // save: the mark says the cut, not the character.
        QTest::newRow("greek letter cut away")
            << Facts(AuthorField::LASTNAME).control << QString::fromUtf8("01234567890123456789Ω")
            << "only the first 20 characters are saved"
            << "LASTNAME"
            << "01234567890123456789";
    }
    // The notes are checked before the transfer runs, because the transfer stores into
    // session.Author, whose LINK is an input of the note for the number box.
    void authorMarkAgreesWithFile()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, note);
        QFETCH(QString, field);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        Session session;
        session.directory = dir.path();
        FormValues screen;
        ResetAuthorScreen(screen);
        // An empty number box has a mark and a message of its own, so rows about other boxes need
        // a valid number here. The row's text is set afterwards, so that a row about the number
        // box replaces the 7.
        screen.text[AuthorControls::Number] = QStringLiteral("7");
        screen.text[control] = text;

        QCOMPARE(AuthorBoxNote(control, text, session.Author.LINK), note);
        const QList<BoxMark> marks = AuthorScreenMarks(screen, session.Author.LINK);
        // At most one mark in the whole list also proves that the boxes the row does not touch
        // have none.
        QCOMPARE(marks.size(), note.isEmpty() ? 0 : 1);
        if (!note.isEmpty()) {
            QCOMPARE(marks.first().control, control);
            QCOMPARE(marks.first().note, note);
        }

        RecordingMessenger messenger;
        // This also returns true when it has complained about a number it could not read: those
        // rows expect a message and still a stored 0. A false result skips the save.
        const bool taken = AuthorScreenToRecord(screen, session.Author, messenger);
        const bool saved = taken && SaveAuthor(session, messenger);
        const QString path = session.PathOf(kAuthorFileName);
        QCOMPARE(saved ? FileValue(path, field) : kRefused, stored);
        // A refusal is told, and so is a number box without a number;
        // nothing else is.
        if (note == kNoNumber)
            QCOMPARE(messenger.messages,
                     QStringList{QStringLiteral("invalid link number - cannot")});
        else
            QCOMPARE(messenger.messages.size(), saved ? 0 : 1);
    }

    // After a load the number box without a number keeps the loaded number,
    // and its mark says which; the file is written with it.
    void numberBoxKeepsTheLoadedNumber()
    {
        QTemporaryDir dir;
        Session session;
        session.directory = dir.path();
        // Set directly, as a loaded author file would leave it. With 0 here, the same text would
        // give the note for an author without a number.
        session.Author.LINK = 42;
        FormValues screen;
        ResetAuthorScreen(screen);
        screen.text[AuthorControls::Number] = QStringLiteral("forty-two");
        const QString kept = QStringLiteral("not a number - the number 42 is kept");
        QCOMPARE(AuthorBoxNote(AuthorControls::Number, QStringLiteral("forty-two"), 42), kept);
        const QList<BoxMark> marks = AuthorScreenMarks(screen, 42);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().note, kept);
        RecordingMessenger messenger;
        QVERIFY(AuthorScreenToRecord(screen, session.Author, messenger));
        QVERIFY(SaveAuthor(session, messenger));
        QCOMPARE(FileValue(session.PathOf(kAuthorFileName), QStringLiteral("LINK")),
                 QStringLiteral("42"));
    }

    // The file column is needed because the program name decides the file name: rows that type
    // into the name box expect another file than TEST.qmb. In rows that expect a refusal it is not
    // used.
    void programMarkAgreesWithFile_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");

        const QString notDate = QStringLiteral("not a date - saved as no date");
        const QString notNumber = QStringLiteral("not a number - saved as 0");
        const QString badName =
            QStringLiteral("not a name a file can have - Update will refuse it");
        const QString t = QStringLiteral("TEST.qmb");
        // The comma is not taken as a decimal point, and the text is not read up to it either: the
        // result is 0, not 12 or 12.5.
        QTest::newRow("comma size")
            << Facts(ProgramField::SIZE1).control << "12,5" << notNumber << t << "SIZE1"
            << "0";
        QTest::newRow("size with unit")
            << Facts(ProgramField::SSIZE).control << "640K" << notNumber << t << "SSIZE"
            << "0";
        QTest::newRow("memory with unit")
            << Facts(ProgramField::MEMSIZE).control << "640K" << notNumber << t << "MEMSIZE"
            << "0";
        QTest::newRow("disk words")
            << Facts(ProgramField::HDSIZE).control << "two" << notNumber << t << "HDSIZE"
            << "0";
        QTest::newRow("a size") << Facts(ProgramField::SIZE6).control << " 123.5 "
                                << "" << t << "SIZE6"
                                << "123.5";
        // Exponents are understood, but the file gets the plain number.
        QTest::newRow("exponent size") << Facts(ProgramField::SIZE2).control << "1e3"
                                       << "" << t << "SIZE2"
                                       << "1000";
        QTest::newRow("blank size") << Facts(ProgramField::SIZE3).control << "  "
                                    << "" << t << "SIZE3"
                                    << "0";
        QTest::newRow("release date")
            << Facts(ProgramField::ORIGDATE).control << "2/30/1999" << notDate << t << "ORIGDATE"
            << "1/1/1970";
        QTest::newRow("revision date")
            << ProgramControls::RevDate << "1996-09-01" << notDate << t << "MAINTDATE"
            << "1/1/1970";
        QTest::newRow("current date") << Facts(ProgramField::CURDATE).control << "3/5/96"
                                      << "" << t << "CURDATE"
                                      << "3/5/1996";
        QTest::newRow("long name") << ProgramControls::Prog << "Calendar99"
                                   << "saved as Calendar.qmb"
                                   << "Calendar.qmb"
                                   << "PROGRAM"
                                   << "Calendar";
        // Without the first blank, "ab" and six blanks fill the eight characters, so "cd" is cut
        // away. The blanks left at the end are then dropped from the file name.
        QTest::newRow("blank after the cut") << ProgramControls::Prog << " ab      cd"
                                             << "saved as ab.qmb"
                                             << "ab.qmb"
                                             << "PROGRAM"
                                             << "ab";
        // The blank in front has to go before the cut to eight characters; the other way round,
        // the name would lose its last letter and become "Calenda".
        QTest::newRow("eight letters") << ProgramControls::Prog << " Calendar "
                                       << ""
                                       << "Calendar.qmb"
                                       << "PROGRAM"
                                       << "Calendar";
        QTest::newRow("author") << ProgramControls::Prog << "author"
                                << "the author file's name - Update will refuse it"
                                << "author.qmb"
                                << "PROGRAM" << kRefused;
        // The name is compared after cutting and without regard to case: "AUTHOR   X" is cut to
        // "AUTHOR" and would write over author.qmb.
        QTest::newRow("author after the cut") << ProgramControls::Prog << "AUTHOR   X"
                                              << "the author file's name - Update will refuse it"
                                              << "author.qmb"
                                              << "PROGRAM" << kRefused;
        QTest::newRow("path") << ProgramControls::Prog << "../x" << badName << "x.qmb"
                              << "PROGRAM" << kRefused;
        // A device name on Windows. The row has no platform condition, so the name must be refused
        // on every system the test runs on.
        QTest::newRow("device") << ProgramControls::Prog << "nul" << badName << "nul.qmb"
                                << "PROGRAM" << kRefused;
        QTest::newRow("greek name")
            << ProgramControls::Prog << QString::fromUtf8("Ωprog")
            << QString::fromUtf8(
                   "holds \"Ω\" (U+03A9), which the file cannot store - Update will refuse it")
            << QString::fromUtf8("Ωprog.qmb") << "PROGRAM" << kRefused;
        QTest::newRow("cut reason")
            << ProgramControls::RevReason << "a reason of twenty-five"
            << "only the first 20 characters are saved" << t << "MAINTCOMMENT"
            << "a reason of twenty-f";
        // Three letters cannot be stored, but the box has a single note, which names the first of
        // them.
        QTest::newRow("greek description")
            << Facts(ProgramField::SHORTDESC).control << QString::fromUtf8("αβγ")
            << QString::fromUtf8(
                   "holds \"α\" (U+03B1), which the file cannot store - Update will refuse it")
            << t << "SHORTDESC" << kRefused;
        // Too many lines are no reason to refuse: the first ten are saved and the eleventh is
        // dropped, which the body confirms by looking for FIDDIZ11.
        QTest::newRow("eleven diz lines")
            << Facts(ProgramField::FIDDIZ).control << Lines(11, QStringLiteral("line"))
            << "needs 11 lines, only 10 can be saved" << t << "FIDDIZ10"
            << "line10";
        QTest::newRow("ten diz lines") << Facts(ProgramField::FIDDIZ).control
                                       << Lines(10, QStringLiteral("line")) << "" << t << "FIDDIZ10"
                                       << "line10";
        // Saved, since windows-1252 holds it, but a FILE_ID.DIZ cannot.
        QTest::newRow("en dash in the diz")
            << Facts(ProgramField::FIDDIZ).control << QString::fromUtf8("ok\r\na – b")
            << QString::fromUtf8("line 2 holds \"–\" (U+2013), which a FILE_ID.DIZ (code "
                                 "page 437) cannot hold - Save FILE_ID.DIZ will refuse it")
            << t << "FIDDIZ2" << QString::fromUtf8("a – b");
        // The letter is on the second line of the box, yet this note gives no line number, unlike
        // the one for FILE_ID.DIZ above.
        QTest::newRow("greek in a section")
            << Facts(ProgramField::PERM).control << QString::fromUtf8("free\r\nto copy ω")
            << QString::fromUtf8(
                   "holds \"ω\" (U+03C9), which the file cannot store - Update will refuse it")
            << t << "PERM1" << kRefused;
    }
    void programMarkAgreesWithFile()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, note);
        QFETCH(QString, file);
        QFETCH(QString, field);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        Session session;
        session.directory = dir.path();
        RecordingMessenger messenger;
        // The session holds the class table, and both the reset of the screen and the save work on
        // the session, so the table is built first.
        session.Classes.BuildClasses(1, messenger);
        // Kept in a variable so that the file can be compared byte for byte at the end, which
        // matters most for the rows that type the author file's name.
        const QByteArray authorBytes("\"LINK\",\"    7\"\r\n");
        QVERIFY(WriteRaw(session.PathOf(kAuthorFileName), authorBytes));
        FormValues screen;
        ResetProgramScreen(session, screen);
        // Gives every row a usable name, and with it TEST.qmb as the file. A row about the name
        // box overwrites it on the next line.
        screen.text[ProgramControls::Prog] = QStringLiteral("TEST");
        screen.text[control] = text;

        QCOMPARE(ProgramBoxNote(control, text), note);
        const QList<BoxMark> marks = ProgramScreenMarks(screen);
        QCOMPARE(marks.size(), note.isEmpty() ? 0 : 1);
        if (!note.isEmpty())
            QCOMPARE(marks.first().control, control);

        // Yes to every question: only a refusal keeps the file from being
        // written.
        messenger.answers = {true, true, true};
        // No result is taken from this step, so a refusal shows in what SaveProgram returns.
        ProgramScreenToRecord(screen, session);
        const bool saved = SaveProgram(session, messenger);
        // Reading from the row's file also checks the name that the save chose: "Calendar99" has
        // to be found in Calendar.qmb.
        QCOMPARE(saved ? FileValue(session.PathOf(file), field) : kRefused, stored);
        if (saved)
            QCOMPARE(FileValue(session.PathOf(file), QStringLiteral("FIDDIZ11")),
                     QStringLiteral("<no line>"));
        // The author file is never written over.
        QCOMPARE(ReadRaw(session.PathOf(kAuthorFileName)), authorBytes);
    }

    void marksFollowTheText()
    {
        // Two marked boxes, then one of them put right.
        FormValues screen;
        screen.text[Facts(ProgramField::ORIGDATE).control] = QStringLiteral("soon");
        screen.text[Facts(ProgramField::MEMSIZE).control] = QStringLiteral("640K");
        // The screen was not reset, so most boxes have no text at all; a count of two shows that
        // they get no marks.
        QList<BoxMark> marks = ProgramScreenMarks(screen);
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks.at(0).control, Facts(ProgramField::ORIGDATE).control);
        QCOMPARE(marks.at(1).control, Facts(ProgramField::MEMSIZE).control);
        screen.text[Facts(ProgramField::MEMSIZE).control] = QStringLiteral("640");
        // The list is a snapshot of the screen and has to be computed again after a change. The
        // corrected box drops out and the other mark stays.
        marks = ProgramScreenMarks(screen);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.at(0).control, Facts(ProgramField::ORIGDATE).control);
        // Controls that no reader takes have no note.
        QCOMPARE(ProgramBoxNote(ProgramControls::AuthNumber, QStringLiteral("x")), QString());
        QCOMPARE(AuthorBoxNote(Facts(AuthorField::ASP).control, QStringLiteral("x"), 0), QString());
    }
};

// Supplies main and runs the test slots. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestScreenMarks)
#include "test_screenmarks.moc"
