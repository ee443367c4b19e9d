#include "forms/authorload.h"

#include "author/authorfile.h"
#include "author/authorread.h"
#include "forms/formvalues.h"
#include "forms/linemessages.h"
#include "model/fields.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "session/session.h"

namespace {

const QString kNotValid = QStringLiteral("(Not Valid)");

// The boxes of the file's fields as read; the texts as the file gives them
// but for the blanks around them, so that a value longer than its field is
// seen, and marked, before an Update cuts it.
void ShowRead(const AuthorRead& read, FormValues& screen)
{
    const QHash<QString, QString>& written = read.notes.written;
    if (const auto link = written.constFind(NameOf(AuthorField::LINK)); link != written.cend())
        screen.text[kAuthorNumberControl] = RightAlignFive(*link);
    for (const AuthorDateField& f : AuthorDateFields()) {
        if (const auto value = written.constFind(f.name); value != written.cend())
            screen.text[f.control] = LoadDate(*value).shown;
    }
    for (const AuthorTextField& f : AuthorTextFields())
        screen.text[f.control] = TrimBlanks(read.record.*f.field);
    for (const AuthorFlagField& f : AuthorFlagFields())
        screen.checked[f.control] = read.record.*f.field == kTrue;
}

} // namespace

void ResetAuthorScreen(FormValues& screen)
{
    screen.text[kAuthorNumberControl] = kNotValid;
    for (const AuthorDateField& f : AuthorDateFields())
        screen.text[f.control].clear();
    for (const AuthorTextField& f : AuthorTextFields())
        screen.text[f.control].clear();
    for (const AuthorFlagField& f : AuthorFlagFields())
        screen.checked[f.control] = false;
}

void LoadAuthor(Session& session, FormValues& screen, Messenger& messenger)
{
    ResetAuthorScreen(screen);
    if (const std::optional<AuthorRead> read = LoadAuthorRecord(session, messenger)) {
        ShowLineNotes(read->notes, session.authorFileName, messenger);
        ShowRead(*read, screen);
    }
}
