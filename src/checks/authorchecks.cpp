/*
 * Runs the author rules over one record in a fixed order and returns the issues found; an empty
 * list means that no rule was broken. A broken rule does not stop the later ones, but the country
 * type also decides whether the state is looked at.
 */
#include "checks/authorchecks.h"

#include "checks/checkrules.h"
#include "model/authorrecord.h"
#include "namevalue/trim.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// name@host.domain: no blanks, one @, a dot in the part after it that
// neither begins nor ends that part.
bool IsMailAddress(const QString& text)
{
    // After the @, b.co passes, while b, .co and b..co fail, because at least two parts are needed
    // and none may be empty.
    static const QRegularExpression kAddress(u"^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"_s);
    return kAddress.match(text).hasMatch();
}

bool IsWebAddress(const QString& text)
{
    if (text.contains(u' '))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // QUrl gives the scheme in lower case, so HTTP passes too; an address typed without a scheme
    // has an empty one and is refused.
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

} // namespace

QList<CheckIssue> CheckAuthor(const AuthorRecord& r, const CheckContext& context)
{
    using P = Problem;
    using F = AuthorField;
    QList<CheckIssue> issues;
    // The issue sits on one field even when the rule reads two; its line is 0 for a screen.
    auto add = [&](Problem problem, F field, const QStringList& arguments) {
        const QString& name = NameOf(field);
        issues.append(ReportIssue(problem, name, context.LineOf(name), arguments));
    };
    if (r.LINK == 0)
        add(P::AuthorNumberMissing, F::LINK, {NameOf(F::LINK)});
    if (TrimBlanks(r.FIRSTNAME).isEmpty() && TrimBlanks(r.LASTNAME).isEmpty())
        add(P::AuthorNameMissing, F::FIRSTNAME, {NameOf(F::FIRSTNAME), NameOf(F::LASTNAME)});

    const QString code = TrimBlanks(r.COUNTRYCODE);
    if (code != u"U"_s && code != u"C"_s && code != u"O"_s)
        add(P::CountryTypeInvalid, F::COUNTRYCODE,
            {NameOf(F::COUNTRYCODE), code.isEmpty() ? u"empty"_s : u"\"%1\""_s.arg(code)});
    static const QRegularExpression kTwoLetters(u"^[A-Za-z]{2}$"_s);
    const QString state = TrimBlanks(r.STATE);
    // With type O, or a type refused above, the state is free; with U or C an empty state is
    // reported too.
    if ((code == u"U"_s || code == u"C"_s) && !kTwoLetters.match(state).hasMatch())
        add(P::StateInvalid, F::STATE, {NameOf(F::STATE), state, NameOf(F::COUNTRYCODE), code});

    const QString email = TrimBlanks(r.EMAIL);
    if (!email.isEmpty() && !IsMailAddress(email))
        add(P::EmailInvalid, F::EMAIL, {NameOf(F::EMAIL), email});
    const QString url = TrimBlanks(r.URL);
    if (!url.isEmpty() && !IsWebAddress(url))
        add(P::UrlInvalid, F::URL, {NameOf(F::URL), url});
    return issues;
}
