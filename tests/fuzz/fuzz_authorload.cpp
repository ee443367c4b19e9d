// Loading an author file of any content, then saving what was loaded, both
// straight from the record and through the author screen.

#include "fuzzsupport.h"

#include "author/authorfile.h"
#include "forms/authorload.h"
#include "forms/authortransfer.h"
#include "forms/formvalues.h"
#include "namevalue/codepage.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/valueforms.h"
#include "session/session.h"

namespace {

bool IsLoadMessage(const QString& message)
{
    return message == kInvalidCharacterMessage || IsCountOfLeftOut(message, kAuthorFileName) ||
           (message.startsWith(QStringLiteral("Invalid field in Author file - ")) &&
            message.endsWith(QStringLiteral(" - ignored")));
}

// What every loaded record and screen must look like, whatever the file held.
void CheckLoaded(const AuthorRecord& record, const FormValues& screen)
{
    for (const AuthorTextField& f : AuthorTextFields())
        FUZZ_CHECK((record.*f.field).size() == f.width);
    for (const AuthorFlagField& f : AuthorFlagFields()) {
        const qint16 flag = record.*f.field;
        FUZZ_CHECK(flag == kTrue || flag == kFalse);
        FUZZ_CHECK(screen.Checked(f.control) == (flag == kTrue));
    }
    for (const AuthorDateField& f : AuthorDateFields()) {
        const QDate date = record.*f.field;
        FUZZ_CHECK(date.isValid());
        const QString shown = screen.Text(f.control);
        FUZZ_CHECK(shown.isEmpty() ? date == NoDate() : shown == DateText(date));
    }
    FUZZ_CHECK(screen.Text(kAuthorNumberControl).size() == 5 ||
               screen.Text(kAuthorNumberControl) == QStringLiteral("(Not Valid)"));
}

void CheckSameRecord(const AuthorRecord& a, const AuthorRecord& b)
{
    FUZZ_CHECK(a.LINK == b.LINK);
    for (const AuthorTextField& f : AuthorTextFields())
        FUZZ_CHECK(a.*f.field == b.*f.field);
    for (const AuthorFlagField& f : AuthorFlagFields())
        FUZZ_CHECK(a.*f.field == b.*f.field);
    for (const AuthorDateField& f : AuthorDateFields())
        FUZZ_CHECK(a.*f.field == b.*f.field);
}

// Saves session's record, checks the bytes written, and loads them again:
// a file the program wrote reads back without a single message.
AuthorRecord SaveAndReload(Session& session)
{
    FuzzMessenger messenger;
    FUZZ_CHECK(SaveAuthor(session, messenger));
    FUZZ_CHECK(messenger.messages.isEmpty());
    FUZZ_CHECK(session.AuthorState == 2);
    FUZZ_CHECK(FuzzReadFile(kAuthorFileName) == EncodeCp1252(AuthorFileText(session.Author)));

    Session again;
    again.directory = FuzzDirectory();
    FormValues screen;
    LoadAuthor(again, screen, messenger);
    FUZZ_CHECK(again.AuthorState == 2);
    FUZZ_CHECK(messenger.messages.isEmpty());
    CheckLoaded(again.Author, screen);
    return again.Author;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWriteFile(kAuthorFileName, FuzzBytes(data, size));

    Session session;
    session.directory = FuzzDirectory();
    FormValues screen;
    FuzzMessenger messenger;
    LoadAuthor(session, screen, messenger);

    // A file that can be read is read to its end, whatever it holds.
    FUZZ_CHECK(session.AuthorState == 2);
    FUZZ_CHECK(session.authorFileName == kAuthorFileName);
    for (const QString& message : messenger.messages)
        FUZZ_CHECK(IsLoadMessage(message));
    CheckLoaded(session.Author, screen);

    // The record as loaded, written and read again, is the same record and
    // gives the same file. Only a number the five characters cannot hold
    // comes back cut (the author screen refuses such a number), and from
    // then on it stays the same.
    const AuthorRecord loaded = session.Author;
    AuthorRecord expected = loaded;
    if (!FitsFiveCharacters(loaded.LINK))
        expected.LINK = ToInt32(FiveCharacterNumber(loaded.LINK)).value_or(0);
    const AuthorRecord reread = SaveAndReload(session);
    CheckSameRecord(reread, expected);
    FUZZ_CHECK(AuthorFileText(reread) == AuthorFileText(expected));

    // Update on the screen as it was loaded: what the screen took in is
    // what the file gives back.
    AuthorRecord fromScreen = loaded;
    messenger.messages.clear();
    AuthorScreenToRecord(screen, fromScreen, messenger);
    FUZZ_CHECK(messenger.messages.size() <= 1);
    FUZZ_CHECK(FitsFiveCharacters(fromScreen.LINK) || fromScreen.LINK == loaded.LINK);
    if (FitsFiveCharacters(fromScreen.LINK)) {
        session.Author = fromScreen;
        CheckSameRecord(SaveAndReload(session), fromScreen);
    }
    return 0;
}
