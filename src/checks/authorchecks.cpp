#include "checks/authorchecks.h"

#include "checks/checkrules.h"
#include "model/authorrecord.h"
#include "namevalue/trim.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// name@host.domain: no blanks, one @, a dot in the part after it that
// neither begins nor ends that part.
bool IsMailAddress(const QString& text)
{
    static const QRegularExpression kAddress(S("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return kAddress.match(text).hasMatch();
}

bool IsWebAddress(const QString& text)
{
    if (text.contains(u' '))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == S("http") || scheme == S("https")) && !url.host().isEmpty();
}

} // namespace

QList<CheckIssue> CheckAuthor(const AuthorRecord& r, const CheckContext& context)
{
    QList<CheckIssue> issues;
    auto add = [&](const char* tag, const QString& field, const QString& message) {
        issues.append(MakeIssue(S(tag), field, message, context.LineOf(field)));
    };
    if (r.LINK == 0)
        add("author-number-missing", S("LINK"),
            S("LINK is 0: no author number yet; the publisher gives one"));
    if (TrimBlanks(r.FIRSTNAME).isEmpty() && TrimBlanks(r.LASTNAME).isEmpty())
        add("author-name-missing", S("FIRSTNAME"), S("FIRSTNAME and LASTNAME are both empty"));

    const QString code = TrimBlanks(r.COUNTRYCODE);
    if (code != S("U") && code != S("C") && code != S("O"))
        add("country-type-invalid", S("COUNTRYCODE"),
            code.isEmpty() ? S("COUNTRYCODE is empty, not U, C or O")
                           : S("COUNTRYCODE is \"%1\", not U, C or O").arg(code));
    static const QRegularExpression kTwoLetters(S("^[A-Za-z]{2}$"));
    const QString state = TrimBlanks(r.STATE);
    if ((code == S("U") || code == S("C")) && !kTwoLetters.match(state).hasMatch())
        add("state-invalid", S("STATE"),
            S("STATE is \"%1\", not two letters, for COUNTRYCODE %2").arg(state, code));

    const QString email = TrimBlanks(r.EMAIL);
    if (!email.isEmpty() && !IsMailAddress(email))
        add("email-invalid", S("EMAIL"), S("EMAIL \"%1\" is not an address").arg(email));
    const QString url = TrimBlanks(r.URL);
    if (!url.isEmpty() && !IsWebAddress(url))
        add("url-invalid", S("URL"), S("URL \"%1\" is not an http or https address").arg(url));
    return issues;
}
