/*
 * Checks the conversion between cp1252 bytes and text in both directions, and the test that tells
 * whether a text fits the page.
 */
#include "namevalue/codepage.h"

#include <QtTest>

class TestCodePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Bytes that cp1252 leaves unassigned, such as 0x81, must also decode to one character each
    // and encode back unchanged.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = DecodeCp1252(all);
        QCOMPARE(text.size(), 256);
        QVERIFY(FitsCp1252(text));
        QCOMPARE(EncodeCp1252(text), all);
    }
    void knownCharacters()
    {
        QCOMPARE(DecodeCp1252(QByteArray("\x80\x93\xe9")), QStringLiteral("\u20ac\u201c\u00e9"));
        QCOMPARE(EncodeCp1252(QStringLiteral("\u20ac")), QByteArray("\x80"));
    }
    void refusesWhatThePageCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cyrillic") << QStringLiteral("\u0416");
        // The leading letter fits, so the check must look past the first character to the
        // surrogate pair.
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600");
        QTest::newRow("cjk") << QStringLiteral("\u4e2d");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    }
    void refusesWhatThePageCannotHold()
    {
        QFETCH(QString, text);
        QVERIFY(!FitsCp1252(text));
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_codepage.moc"
