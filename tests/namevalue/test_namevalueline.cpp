/*
 * Checks the two halves of the quoted name/value line format against each other. ReadNameValue
 * splits a line into a name and a value and returns how many characters it met where none belong;
 * NameValueLine builds a line that ends in CR LF. readsLine feeds the reader well-formed and
 * damaged lines, and no row is refused: a damaged line still yields a name and a value, possibly
 * empty. writtenLineReadsBack sends pairs through the writer and then the reader, once the line
 * end is off.
 */
#include "namevalue/codepage.h"
#include "namevalue/namevalueline.h"

#include <QtTest>

class TestNameValueLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("messages");
        // The order of streaming must match the order of addColumn. QtTest checks the type of each
        // value, but a name and a value that changed places are both QString and would go
        // unnoticed.
        const auto row = [](const char* tag, const QString& line, const QString& name,
                            const QString& value, int messages) {
            QTest::newRow(tag) << line << name << value << messages;
        };

        row("plain", "\"CITY\",\"Paris\"", "CITY", "Paris", 0);
        row("empty line", "", "", "", 0);
        // Before the first quote a comma is an offender like any other character: 4 letters, 1
        // comma and 5 letters make 10.
        row("no quote at all", "CITY,Paris", "", "", 10);
        row("blank before value quote", "\"CITY\", \"Paris\"", "CITY", "Paris", 1);
        // Between name and value, commas are skipped without being counted, whatever their number;
        // the next row shows that none is needed.
        row("three commas", "\"CITY\",,,\"Paris\"", "CITY", "Paris", 0);
        row("no comma", "\"CITY\"\"Paris\"", "CITY", "Paris", 0);
        row("quotes inside value", "\"NOTE\",\"He said \"hi\"\"", "NOTE", "He said \"hi\"", 0);
        // Only a quote that is the very last character is taken off the value. Here a blank comes
        // last, so the quote before it stays.
        row("blank after closing quote", "\"CITY\",\"Paris\" ", "CITY", "Paris\" ", 0);
        row("text after closing quote", "\"CITY\",\"Paris\"x", "CITY", "Paris\"x", 0);
        row("no closing quote", "\"CITY\",\"Paris", "CITY", "Paris", 0);
        row("ends after name", "\"CITY\"", "CITY", "", 0);
        row("ends after comma", "\"CITY\",", "CITY", "", 0);
        row("ends inside name", "\"CIT", "CIT", "", 0);
        row("only an opening quote", "\"", "", "", 0);
        row("comma inside name", "\"CI,TY\",\"x\"", "CI,TY", "x", 0);
        row("blank before first quote", " \"CITY\",\"Paris\"", "CITY", "Paris", 1);
        row("tab before first quote", "\t\"CITY\",\"Paris\"", "CITY", "Paris", 1);
        // Two letters before the name and three characters after it (x, blank, y) make 5; the
        // comma after the name is free.
        row("each offender counts", "ab\"N\"x y,\"v\"", "N", "v", 5);
        row("name kept as read", " \" city \",\"v\"", " city ", "v", 1);
        row("empty value", "\"CITY\",\"\"", "CITY", "", 0);
        row("empty name and value", "\"\",\"\"", "", "", 0);
        // Two quotes follow the opening one. The last closes the value, which leaves one quote.
        row("value is one quote", "\"A\",\"\"\"", "A", "\"", 0);
        row("value ends in a quote", "\"A\",\"x\"\"", "A", "x\"", 0);
        row("value with commas and quotes", "\"A\",\" a\",\"b\" ,\"", "A", " a\",\"b\" ,", 0);
        row("blanks around value kept", "\"FIRSTNAME\",\"  Ann   \"", "FIRSTNAME", "  Ann   ", 0);
    }
    void readsLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, messages);

        // Both outputs start with text that no row expects, so a reader that left them untouched
        // on an empty line would fail.
        QString gotName = QStringLiteral("stale");
        QString gotValue = QStringLiteral("stale");
        QCOMPARE(ReadNameValue(line, gotName, gotValue), messages);
        QCOMPARE(gotName, name);
        QCOMPARE(gotValue, value);
    }

    void writesSevenPiecesAndLineEnd()
    {
        // 11 letters and 9 blanks make a value of 20 characters, whose padding must survive inside
        // the quotes.
        const QString value = QStringLiteral("Springfield") + QString(9, u' ');
        QCOMPARE(EncodeCp1252(NameValueLine(QStringLiteral("CITY"), value)),
                 QByteArray("\"CITY\",\"Springfield         \"\r\n"));
        QCOMPARE(NameValueLine(QString(), QString()), QStringLiteral("\"\",\"\"\r\n"));
        // Nothing is escaped or doubled.
        QCOMPARE(NameValueLine(QStringLiteral("N"), QStringLiteral("a\"b,c")),
                 QStringLiteral("\"N\",\"a\"b,c\"\r\n"));
    }

    void writtenLineReadsBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* tag, const QString& name, const QString& value) {
            QTest::newRow(tag) << name << value;
        };
        row("plain", "CITY", "Paris");
        row("empty value", "CITY", "");
        row("empty name", "", "x");
        row("padded", "FIRSTNAME", "Ann                 ");
        row("leading blanks", "LINK", "   42");
        row("only a quote", "N", "\"");
        row("two quotes", "N", "\"\"");
        row("quote first and last", "N", "\"quoted\"");
        // A value runs to the last quote of the line, so it may even contain the separator. A name
        // ends at its next quote, which is why no row has a quote in its name.
        row("looks like a line", "N", "a\",\"b");
        row("commas", "N", ",,");
        row("comma in name", "A,B", "v");
        row("code page letters", "N", QStringLiteral("caf\u00e9 \u20ac5"));
        row("tab", "N", "a\tb");
    }
    void writtenLineReadsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QString line = NameValueLine(name, value);
        QVERIFY(line.endsWith(QStringLiteral("\r\n")));
        // The reader takes a line without its end. With CR LF left on, the closing quote would not
        // be the last character and would stay in the value.
        line.chop(2);

        QString gotName;
        QString gotValue;
        QCOMPARE(ReadNameValue(line, gotName, gotValue), 0);
        QCOMPARE(gotName, name);
        QCOMPARE(gotValue, value);
    }

    void readsLinesOfAnyLength()
    {
        // Far beyond what a 16-bit character count could hold.
        const QString value = QString(100000, u'x') + u'"' + QString(100000, u'y');
        QString name;
        QString got;
        QString line = NameValueLine(QStringLiteral("LONG1"), value);
        line.chop(2);
        QCOMPARE(ReadNameValue(line, name, got), 0);
        QCOMPARE(name, QStringLiteral("LONG1"));
        // The size goes first, so that a truncated value shows up as two numbers.
        QCOMPARE(got.size(), value.size());
        QVERIFY(got == value);
    }
};

QTEST_GUILESS_MAIN(TestNameValueLine)
#include "test_namevalueline.moc"
