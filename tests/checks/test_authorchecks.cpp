/*
 * Checks CheckAuthor by starting from a record that should raise nothing, changing it and looking
 * at the issues that come back. One test confirms that the starting record gives an empty list.
 * The other is table-driven: each row holds a change, a tag and a message, and is judged on the
 * issues with that tag alone. An empty message turns the row round, so that the tag must be
 * absent.
 */
#include "checks/authorchecks.h"
#include "checks/checkrules.h"
#include "filebytes.h"
#include "model/authorrecord.h"

#include <QtTest>

namespace {

using Change = void (*)(AuthorRecord&);

// The baseline must stay free of issues, since a fault here would mix with the one a row puts in.
// Texts are padded to their field widths, as the checks are expected to cope with trailing blanks.
AuthorRecord CleanAuthor()
{
    AuthorRecord r;
    r.LINK = 42;
    r.FIRSTNAME = Pad("Ann", 20);
    r.LASTNAME = Pad("Lee", 20);
    r.STATE = "NY";
    r.COUNTRYCODE = "U";
    r.EMAIL = Pad("ann@lee-software.example", 50);
    r.URL = Pad("http://www.lee-software.example/", 80);
    return r;
}

} // namespace

// Lets the test table store the function pointer as a column value. The macro has to stand at
// global scope, after the alias and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Change)

class TestAuthorChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanAuthorHasNoIssue() { QCOMPARE(CheckAuthor(CleanAuthor(), {}).size(), 0); }

    void rule_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("message"); // empty: the tag must not come

        // The cast turns the lambda into the column's exact type, which the row's stream operator
        // needs; this works only while the lambda captures nothing.
        QTest::newRow("no number")
            << Change([](AuthorRecord& r) { r.LINK = 0; }) << "author-number-missing"
            << "LINK is 0: no author number yet; the publisher gives one";
        // Only 0 counts as a missing number, so -3 must not raise this tag.
        QTest::newRow("negative number")
            << Change([](AuthorRecord& r) { r.LINK = -3; }) << "author-number-missing"
            << "";
        QTest::newRow("no name") << Change([](AuthorRecord& r) {
            r.FIRSTNAME = Pad("", 20);
            r.LASTNAME = Pad("", 20);
        }) << "author-name-missing"
                                 << "FIRSTNAME and LASTNAME are both empty";
        QTest::newRow("last name only")
            << Change([](AuthorRecord& r) { r.FIRSTNAME = Pad("", 20); }) << "author-name-missing"
            << "";
        // The field is 50 wide, yet the message quotes the address without its padding.
        QTest::newRow("mail without host")
            << Change([](AuthorRecord& r) { r.EMAIL = Pad("ann@localhost", 50); })
            << "email-invalid"
            << "EMAIL \"ann@localhost\" is not an address";
        QTest::newRow("mail with blank")
            << Change([](AuthorRecord& r) { r.EMAIL = Pad("ann lee@x.example", 50); })
            << "email-invalid"
            << "EMAIL \"ann lee@x.example\" is not an address";
        QTest::newRow("CompuServe style mail")
            << Change([](AuthorRecord& r) { r.EMAIL = Pad("71234.567@compuserve.com", 50); })
            << "email-invalid"
            << "";
        QTest::newRow("no mail") << Change([](AuthorRecord& r) { r.EMAIL = Pad("", 50); })
                                 << "email-invalid"
                                 << "";
        QTest::newRow("url without scheme")
            << Change([](AuthorRecord& r) { r.URL = Pad("www.lee.example", 80); }) << "url-invalid"
            << "URL \"www.lee.example\" is not an http or https address";
        QTest::newRow("ftp url")
            << Change([](AuthorRecord& r) { r.URL = Pad("ftp://ftp.lee.example/", 80); })
            << "url-invalid"
            << "URL \"ftp://ftp.lee.example/\" is not an http or https address";
        QTest::newRow("https url")
            << Change([](AuthorRecord& r) { r.URL = Pad("https://lee.example/a?b=1", 80); })
            << "url-invalid"
            << "";
        QTest::newRow("country type x")
            << Change([](AuthorRecord& r) { r.COUNTRYCODE = "X"; }) << "country-type-invalid"
            << "COUNTRYCODE is \"X\", not U, C or O";
        // A lone blank is reported as empty, not quoted like the X above.
        QTest::newRow("country type blank")
            << Change([](AuthorRecord& r) { r.COUNTRYCODE = " "; }) << "country-type-invalid"
            << "COUNTRYCODE is empty, not U, C or O";
        QTest::newRow("country type other") << Change([](AuthorRecord& r) {
            r.COUNTRYCODE = "O";
            r.STATE = "  ";
        }) << "country-type-invalid"
                                            << "";
        QTest::newRow("US state of one letter")
            << Change([](AuthorRecord& r) { r.STATE = "N "; }) << "state-invalid"
            << "STATE is \"N\", not two letters, for COUNTRYCODE U";
        // Two characters are not enough: O1 has the right length but fails on the digit.
        QTest::newRow("Canadian province with digit") << Change([](AuthorRecord& r) {
            r.COUNTRYCODE = "C";
            r.STATE = "O1";
        }) << "state-invalid"
                                                      << "STATE is \"O1\", not two letters, for "
                                                         "COUNTRYCODE C";
        QTest::newRow("other country without state") << Change([](AuthorRecord& r) {
            r.COUNTRYCODE = "O";
            r.STATE = "  ";
        }) << "state-invalid"
                                                     << "";
    }

    void rule()
    {
        QFETCH(Change, change);
        QFETCH(QString, tag);
        QFETCH(QString, message);
        AuthorRecord record = CleanAuthor();
        change(record);
        QList<CheckIssue> matching;
        // Issues with other tags are passed over, so a row says nothing about side effects of its
        // change.
        for (const CheckIssue& issue : CheckAuthor(record, {}))
            if (issue.tag == tag)
                matching.append(issue);
        if (message.isEmpty()) {
            QCOMPARE(matching.size(), 0);
            return;
        }
        // Must come before the indexing below: on a mismatch QCOMPARE leaves the function, so
        // matching[0] is never read from an empty list.
        QCOMPARE(matching.size(), 1);
        QCOMPARE(matching[0].message, message);
        // The expected severity is looked up by tag, so the table needs no column for it.
        QCOMPARE(matching[0].severity, FindCheckRule(tag)->severity);
    }
};

QTEST_GUILESS_MAIN(TestAuthorChecks)
#include "test_authorchecks.moc"
