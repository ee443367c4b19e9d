/*
 * Checks how the values of the author form are written into an AuthorRecord: the number, the
 * padded texts, the flags and the dates. Each test fills a screen from TypicalScreen(), changes
 * the controls it is about, calls AuthorScreenToRecord() and compares the record's fields.
 * Controls other than the number are found through Facts(), and a RecordingMessenger collects what
 * the user would have been told. The return value, which says whether the record may be saved, is
 * checked in authorNumber() alone.
 */
#include "filebytes.h"
#include "forms/authortransfer.h"
#include "forms/formvalues.h"
#include "model/authorcontrols.h"
#include "model/authorrecord.h"
#include "recordingmessenger.h"

#include <QtTest>

namespace {

// What a date field gets when its box is empty or holds no real date.
const QDate kNoDate(1970, 1, 1);
const QString kInvalidLink = QStringLiteral("invalid link number - cannot");

// A screen with a valid number and some text, as a user leaves it.
FormValues TypicalScreen()
{
    FormValues s;
    // A valid number keeps the transfer silent, so tests of other controls can require that there
    // are no messages.
    s.text[AuthorControls::Number] = QStringLiteral("42");
    s.text[Facts(AuthorField::FIRSTNAME).control] = QStringLiteral("Ann");
    return s;
}

} // namespace

class TestAuthorTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A number is taken; a box without one keeps the record's number after
    // the message, and the record may be saved; a number the file cannot
    // hold is refused, and the record must not be saved.
    void authorNumber_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("link");
        // The limits are what five characters can hold: "-9999" and "99999" both fill them. %1
        // takes the number as the message shows it.
        const QString refused = QStringLiteral("cannot save author.qmb - the Author Number %1 is "
                                               "outside -9999 to 99999, the numbers the file can "
                                               "hold");
        QTest::newRow("plain") << "42"
                               << "" << true << 42;
        QTest::newRow("blanks around") << "  42 "
                                       << "" << true << 42;
        QTest::newRow("five-character form") << "   42"
                                             << "" << true << 42;
        // 41.5 gives 42 whether halves go up or to the even neighbour, so this row does not settle
        // which of the two is used.
        QTest::newRow("fraction rounded") << "41.5"
                                          << "" << true << 42;
        QTest::newRow("plus sign") << "+7"
                                   << "" << true << 7;
        QTest::newRow("largest that fits") << "99999"
                                           << "" << true << 99999;
        QTest::newRow("lowest that fits") << "-9999"
                                          << "" << true << -9999;
        QTest::newRow("zero") << "0"
                              << "" << true << 0;
        QTest::newRow("not valid") << "(Not Valid)" << kInvalidLink << true << 777;
        QTest::newRow("empty") << "" << kInvalidLink << true << 777;
        QTest::newRow("blanks only") << "   " << kInvalidLink << true << 777;
        QTest::newRow("letters") << "abc" << kInvalidLink << true << 777;
        QTest::newRow("digits and letters") << "42a" << kInvalidLink << true << 777;
        QTest::newRow("exponent") << "1e3" << kInvalidLink << true << 777;
        QTest::newRow("blank inside") << "4 2" << kInvalidLink << true << 777;
        QTest::newRow("six digits") << "123456" << refused.arg("123456") << false << 777;
        // Rounds to 100000, so the range has to be checked after rounding; the message still shows
        // the number as typed.
        QTest::newRow("rounds to six digits")
            << "99999.5" << refused.arg("99999.5") << false << 777;
        // The message shows the number without the blank typed before it.
        QTest::newRow("negative of five digits")
            << " -12345" << refused.arg("-12345") << false << 777;
        // Too large for an int, so it must be refused before any conversion could wrap it into the
        // valid range. The message shortens the long number with an ellipsis.
        QTest::newRow("beyond 32 bits")
            << "99999999999999999999999" << refused.arg(QStringLiteral("9999999999999999999\u2026"))
            << false << 777;
    }
    void authorNumber()
    {
        QFETCH(QString, box);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        QFETCH(int, link);
        FormValues screen = TypicalScreen();
        screen.text[AuthorControls::Number] = box;
        AuthorRecord record;
        // No row types 777, so finding it afterwards proves that the number was left alone.
        record.LINK = 777;
        RecordingMessenger messenger;
        QCOMPARE(AuthorScreenToRecord(screen, record, messenger), saved);
        QCOMPARE(record.LINK, link);
        // Compares the whole list, so a second message would fail as well.
        QCOMPARE(messenger.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // The rest of the screen is taken either way.
        QCOMPARE(record.FIRSTNAME, Pad("Ann", 20));
        QVERIFY(messenger.questions.isEmpty());
    }

    // Every box goes to its own field, padded to the field's width and never
    // trimmed; a longer text is cut.
    void takesEveryBox()
    {
        using R = AuthorRecord;
        struct Box
        {
            QString control;
            // A pointer to member lets one table drive both filling the boxes and checking the
            // fields, through record.*b.member.
            QString R::*member;
            int width;
            QString typed;
        };
        // "  reason" and "Lee " carry blanks at their ends to show that nothing is trimmed, and
        // each text is different from the others, so two swapped fields would be noticed.
        const QList<Box> boxes = {
            {Facts(AuthorField::UPDATEREASON).control, &R::UPDATEREASON, 20, "  reason"},
            {Facts(AuthorField::FIRSTNAME).control, &R::FIRSTNAME, 20, "  Ann"},
            {Facts(AuthorField::LASTNAME).control, &R::LASTNAME, 20, "Lee "},
            {Facts(AuthorField::COMPANY).control, &R::COMPANY, 30, "Soft \"Co\", Inc."},
            {Facts(AuthorField::ADDRESS1).control, &R::ADDRESS1, 30, "addr one"},
            {Facts(AuthorField::ADDRESS2).control, &R::ADDRESS2, 30, "addr two"},
            {Facts(AuthorField::CITY).control, &R::CITY, 20, "Bath"},
            {Facts(AuthorField::STATE).control, &R::STATE, 2, "NY"},
            {Facts(AuthorField::ZIP).control, &R::ZIP, 15, "12345"},
            {Facts(AuthorField::COUNTRY).control, &R::COUNTRY, 20, "Fifteen letters"},
            {Facts(AuthorField::COUNTRYCODE).control, &R::COUNTRYCODE, 1, "U"},
            {Facts(AuthorField::TELEPHONE).control, &R::TELEPHONE, 20, "tel"},
            {Facts(AuthorField::FAX).control, &R::FAX, 20, "fax"},
            {Facts(AuthorField::BBS).control, &R::BBS, 20, "bbs"},
            {Facts(AuthorField::CIS).control, &R::CIS, 20, "cis"},
            {Facts(AuthorField::EMAIL).control, &R::EMAIL, 50, "mail"},
            {Facts(AuthorField::URL).control, &R::URL, 80, "url"},
            {Facts(AuthorField::APROVCOMT).control, &R::APROVCOMT, 20, "comment"},
        };
        FormValues screen = TypicalScreen();
        for (const Box& b : boxes)
            screen.text[b.control] = b.typed;
        AuthorRecord record;
        RecordingMessenger messenger;
        AuthorScreenToRecord(screen, record, messenger);
        for (const Box& b : boxes)
            QCOMPARE(record.*b.member, Pad(b.typed, b.width));
        // Written out in full so that one check does not depend on Pad(): 15 characters and 5
        // blanks make the width of 20.
        QCOMPARE(record.COUNTRY, QStringLiteral("Fifteen letters     "));

        // Text longer than the field (put there other than by typing) is cut.
        for (const Box& b : boxes)
            screen.text[b.control] = QString(b.width, u'a') + QStringLiteral("XYZ");
        // For STATE, of width 2, the box holds "aaXYZ" and the field must become "aa".
        AuthorScreenToRecord(screen, record, messenger);
        for (const Box& b : boxes)
            QCOMPARE(record.*b.member, QString(b.width, u'a'));

        // An emptied box gives blanks.
        for (const Box& b : boxes)
            screen.text[b.control].clear();
        // The record still holds the letters of the previous transfer, so an empty box has to
        // overwrite its field and not skip it.
        AuthorScreenToRecord(screen, record, messenger);
        for (const Box& b : boxes)
            QCOMPARE(record.*b.member, QString(b.width, u' '));
        // Covers all three transfers: cutting a text or blanking a field is not reported.
        QVERIFY(messenger.messages.isEmpty());

        // The screen is not changed.
        QCOMPARE(screen.Text(AuthorControls::Number), QStringLiteral("42"));
    }

    void flags_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("ASP") << Facts(AuthorField::ASP).control;
        QTest::newRow("STAR") << Facts(AuthorField::STAR).control;
        QTest::newRow("ESC") << Facts(AuthorField::ESC).control;
        QTest::newRow("ORG4") << Facts(AuthorField::ORG4).control;
        QTest::newRow("ORG5") << Facts(AuthorField::ORG5).control;
        QTest::newRow("BESTAPPROVE") << Facts(AuthorField::BESTAPPROVE).control;
    }
    void flags()
    {
        QFETCH(QString, control);
        using R = AuthorRecord;
        const QList<QPair<QString, qint16 R::*>> flags = {
            {Facts(AuthorField::ASP).control, &R::ASP},
            {Facts(AuthorField::STAR).control, &R::STAR},
            {Facts(AuthorField::ESC).control, &R::ESC},
            {Facts(AuthorField::ORG4).control, &R::ORG4},
            {Facts(AuthorField::ORG5).control, &R::ORG5},
            {Facts(AuthorField::BESTAPPROVE).control, &R::BESTAPPROVE},
        };
        FormValues screen = TypicalScreen();
        // The other flags have no entry on this screen, and a missing entry must count as not
        // checked.
        screen.checked[control] = true;
        AuthorRecord record;
        for (const auto& f : flags)
            record.*f.second = 5; // neither true nor false: every flag must be set
        RecordingMessenger messenger;
        AuthorScreenToRecord(screen, record, messenger);
        // True is stored as -1 and false as 0. Looking at all the flags each time catches a box
        // that sets its neighbour's field.
        for (const auto& f : flags)
            QCOMPARE(record.*f.second, qint16(f.first == control ? -1 : 0));

        for (const auto& f : flags)
            screen.checked[f.first] = true;
        AuthorScreenToRecord(screen, record, messenger);
        for (const auto& f : flags)
            QCOMPARE(record.*f.second, qint16(-1));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QDate>("date");
        QTest::newRow("written form") << "3/5/1996" << QDate(1996, 3, 5);
        // The month comes first, and the year 01 is taken as 2001, not 1901.
        QTest::newRow("two-digit year") << "1/9/01" << QDate(2001, 1, 9);
        QTest::newRow("blanks around") << " 12/31/1999 " << QDate(1999, 12, 31);
        QTest::newRow("empty") << "" << kNoDate;
        // Must not roll over into March.
        QTest::newRow("no such day") << "2/30/1996" << kNoDate;
        QTest::newRow("words") << "soon" << kNoDate;
    }
    void dates()
    {
        QFETCH(QString, box);
        QFETCH(QDate, date);
        // Runs each text through both date boxes, one at a time, with the other left out of the
        // screen.
        for (const bool update : {true, false}) {
            FormValues screen = TypicalScreen();
            screen.text[update ? Facts(AuthorField::UPDATEDATE).control
                               : Facts(AuthorField::APROVDATE).control] = box;
            AuthorRecord record;
            // A date that is neither expected by a row nor equal to kNoDate, so a field the
            // transfer skipped would show.
            record.UPDATEDATE = QDate(2000, 6, 6);
            record.APROVDATE = QDate(2000, 6, 6);
            RecordingMessenger messenger;
            AuthorScreenToRecord(screen, record, messenger);
            QCOMPARE(update ? record.UPDATEDATE : record.APROVDATE, date);
            QCOMPARE(update ? record.APROVDATE : record.UPDATEDATE, kNoDate);
            // Unlike a bad number, a bad date is replaced without a word.
            QVERIFY(messenger.messages.isEmpty());
        }
    }
};

// Starts only a QCoreApplication, so the form's transfer is tested without a display or any
// widgets.
QTEST_GUILESS_MAIN(TestAuthorTransfer)
#include "test_authortransfer.moc"
