#include "exports/diz.h"
#include "model/linesection.h"

#include <QtTest>

namespace {

LineSection Fiddiz(const QStringList& lines, int needed = 0)
{
    LineSection section(10);
    for (qsizetype i = 0; i < lines.size() && i < 10; ++i)
        section.lines[i] = lines.at(i);
    section.count = static_cast<qint16>(std::min<qsizetype>(lines.size(), 10));
    section.needed = needed;
    return section;
}

QStringList Tags(const ExportResult& result)
{
    QStringList tags;
    for (const ExportProblem& p : result.problems)
        tags.append(p.tag);
    return tags;
}

} // namespace

class TestDiz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bytes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ascii");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two lines, CR LF after each, nothing after the last")
            << QStringList{"ADDRBOOK 2.1", "Address book"} << false
            << QByteArray("ADDRBOOK 2.1\r\nAddress book\r\n");
        QTest::newRow("code page 437 letters and box lines")
            << QStringList{QString::fromUtf8("Caf\u00e9 \u00fcber \u00a3 \u2500\u2502 \u00bd")}
            << false
            << QByteArray("Caf\x82 \x81"
                          "ber \x9c \xc4\xb3 \xab\r\n");
        QTest::newRow("blanks at line ends dropped, an empty line kept")
            << QStringList{"First   ", "", "  third"} << false
            << QByteArray("First\r\n\r\n  third\r\n");
        QTest::newRow("ascii") << QStringList{"Plain text only"} << true
                               << QByteArray("Plain text only\r\n");
        QTest::newRow("45 characters fit")
            << QStringList{QString(45, u'x')} << false << QByteArray(45, 'x') + "\r\n";
    }
    void bytes()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ascii);
        QFETCH(QByteArray, bytes);
        const ExportResult result =
            ExportDiz(Fiddiz(lines), ascii ? DizEncoding::Ascii : DizEncoding::Cp437);
        QCOMPARE(Tags(result), QStringList());
        QCOMPARE(result.bytes, bytes);
        QVERIFY(result.Writable(false));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ascii");
        QTest::addColumn<int>("needed");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("forcible");
        QTest::newRow("euro sign in code page 437")
            << QStringList{"ok", QString::fromUtf8("costs 5 \u20ac")} << false << 0
            << "diz-character"
            << QString::fromUtf8(
                   "FIDDIZ2 holds \"\u20ac\" (U+20AC), which code page 437 cannot hold")
            << false;
        QTest::newRow("accented letter in ascii")
            << QStringList{QString::fromUtf8("caf\u00e9")} << true << 0 << "diz-character"
            << QString::fromUtf8("FIDDIZ1 holds \"\u00e9\" (U+00E9), which ASCII cannot hold")
            << false;
        QTest::newRow("tab") << QStringList{"a\tb"} << false << 0 << "diz-character"
                             << "FIDDIZ1 holds U+0009, which code page 437 cannot hold" << false;
        QTest::newRow("end-of-file character")
            << QStringList{"a", "b\x1a"} << false << 0 << "diz-character"
            << "FIDDIZ2 holds U+001A, which code page 437 cannot hold" << false;
        QTest::newRow("empty") << QStringList{} << false << 0 << "fiddiz-missing"
                               << "FIDDIZ is empty: no File_id.Diz text" << false;
        QTest::newRow("only empty lines") << QStringList{"", "  "} << false << 0 << "fiddiz-missing"
                                          << "FIDDIZ is empty: no File_id.Diz text" << false;
        QTest::newRow("46 characters")
            << QStringList{"a", QString(46, u'y')} << false << 0 << "fiddiz-line-too-long"
            << "FIDDIZ2 is 46 characters, 45 fit" << true;
        QTest::newRow("text that needs 12 lines")
            << QStringList(10, QStringLiteral("line")) << false << 12 << "fiddiz-too-many-lines"
            << "FIDDIZ needs 12 lines, 10 fit" << true;
    }
    void refused()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ascii);
        QFETCH(int, needed);
        QFETCH(QString, tag);
        QFETCH(QString, message);
        QFETCH(bool, forcible);
        const ExportResult result =
            ExportDiz(Fiddiz(lines, needed), ascii ? DizEncoding::Ascii : DizEncoding::Cp437);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.first().tag, tag);
        QCOMPARE(result.problems.first().message, message);
        QVERIFY(!result.Writable(false));
        QCOMPARE(result.Writable(true), forcible);
        QCOMPARE(result.bytes.isEmpty(), !forcible);
    }

    void forcedOverlongLineIsWrittenAsItIs()
    {
        const ExportResult result = ExportDiz(Fiddiz({QString(47, u'z')}), DizEncoding::Cp437);
        QCOMPARE(result.bytes, QByteArray(47, 'z') + "\r\n");
    }
};

QTEST_GUILESS_MAIN(TestDiz)
#include "test_diz.moc"
