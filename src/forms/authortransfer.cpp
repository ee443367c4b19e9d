#include "forms/authortransfer.h"

#include "core/messenger.h"
#include "forms/boxreading.h"
#include "forms/formvalues.h"
#include "model/authorrecord.h"
#include "namevalue/valueforms.h"

bool AuthorScreenToRecord(const FormValues& screen, AuthorRecord& record, Messenger& messenger)
{
    // A number the five characters cannot hold would be written cut and read
    // back as another number, so it is refused like a text that is no number.
    const std::optional<qint32> number =
        ReadAuthorNumberBox(screen.Text(kAuthorNumberControl)).value;
    if (number)
        record.LINK = *number;
    else
        messenger.Show(QString::fromLatin1(kInvalidLinkMessage));

    for (const AuthorDateField& f : AuthorDateFields())
        record.*f.field = ReadDateBox(screen.Text(f.control)).value;
    for (const AuthorTextField& f : AuthorTextFields())
        record.*f.field = ReadTextBox(screen.Text(f.control), f.width).value;
    for (const AuthorFlagField& f : AuthorFlagFields())
        record.*f.field = screen.Checked(f.control) ? kTrue : kFalse;
    return number.has_value();
}
