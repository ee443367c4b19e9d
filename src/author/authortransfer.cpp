#include "author/authortransfer.h"

#include "core/formvalues.h"
#include "author/authorrecord.h"
#include "core/messenger.h"
#include "namevalue/numbers.h"
#include "namevalue/valueforms.h"

void AuthorScreenToRecord(const FormValues& screen, AuthorRecord& record, Messenger& messenger)
{
    // A number the five characters cannot hold would be written cut and read
    // back as another number, so it is refused like a text that is no number.
    const std::optional<qint32> number = ToInt32(screen.Text(kAuthorNumberControl));
    if (number && FitsFiveCharacters(*number))
        record.LINK = *number;
    else
        messenger.Show(QString::fromLatin1(kInvalidLinkMessage));

    for (const AuthorDateField& f : AuthorDateFields())
        record.*f.field = DateFromBox(screen.Text(f.control));
    for (const AuthorTextField& f : AuthorTextFields())
        record.*f.field = FixedWidth(screen.Text(f.control), f.width);
    for (const AuthorFlagField& f : AuthorFlagFields())
        record.*f.field = screen.Checked(f.control) ? kTrue : kFalse;
}
