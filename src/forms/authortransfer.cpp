#include "forms/authortransfer.h"

#include "core/messenger.h"
#include "forms/boxreading.h"
#include "forms/formvalues.h"
#include "model/authorrecord.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"

QString AuthorNumberRefusal(const QString& fileName, const QString& typed)
{
    // The box takes any length; a message shows the start of a long number.
    constexpr int kShown = 20;
    QString shown = TrimBlanks(typed);
    if (shown.size() > kShown)
        shown = shown.left(kShown - 1) + QChar(0x2026);
    return QStringLiteral("cannot save %1 - the Author Number %2 is outside -9999 to 99999, "
                          "the numbers the file can hold")
        .arg(fileName, shown);
}

bool AuthorScreenToRecord(const FormValues& screen, AuthorRecord& record, Messenger& messenger,
                          const QString& fileName)
{
    // A number the five characters cannot hold would be written cut and read
    // back as another number, so it is refused; a box without a number keeps
    // the number the record has.
    const QString typed = screen.Text(kAuthorNumberControl);
    const std::optional<qint32> number = ReadAuthorNumberBox(typed, record.LINK).value;
    if (!number)
        messenger.Show(AuthorNumberRefusal(fileName, typed));
    else if (!IsNumeric(typed))
        messenger.Show(QString::fromLatin1(kInvalidLinkMessage));
    else
        record.LINK = *number;

    for (const AuthorDateField& f : AuthorDateFields())
        record.*f.field = ReadDateBox(screen.Text(f.control)).value;
    for (const AuthorTextField& f : AuthorTextFields())
        record.*f.field = ReadTextBox(screen.Text(f.control), f.width).value;
    for (const AuthorFlagField& f : AuthorFlagFields())
        record.*f.field = screen.Checked(f.control) ? kTrue : kFalse;
    return number.has_value();
}
