/*
 * Tests the writing of a FILE_ID.DIZ from the FIDDIZ lines of a program. Fiddiz() builds a
 * section, ExportDiz() turns it into bytes and a list of problems, and Writable() then tells
 * whether the bytes may be written, with or without force. The tables cover lines that export
 * without a problem, lines that are refused, and lines whose characters are replaced by near
 * forms. A character that cannot be encoded leaves no bytes at all, while a broken limit still
 * yields them so that force can write them.
 */
#include "exports/diz.h"
#include "model/linesection.h"

#include <QtTest>

namespace {

// Fills a section of ten lines; entries beyond the tenth are dropped and count is capped to match.
// needed is passed through separately, so a test can claim more lines than the section holds.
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
        // The literal is split after \x81 because b and e are hexadecimal digits and would be read
        // as part of the escape. Code page 437 has é at 0x82, £ at 0x9C and ½ at 0xAB.
        QTest::newRow("code page 437 letters and box lines")
            << QStringList{QString::fromUtf8("Caf\u00e9 \u00fcber \u00a3 \u2500\u2502 \u00bd")}
            << false
            << QByteArray("Caf\x82 \x81"
                          "ber \x9c \xc4\xb3 \xab\r\n");
        // Only blanks at the end go: "First   " loses three, "  third" keeps its two in front, and
        // the empty line becomes a bare CR LF.
        QTest::newRow("blanks at line ends dropped, an empty line kept")
            << QStringList{"First   ", "", "  third"} << false
            << QByteArray("First\r\n\r\n  third\r\n");
        QTest::newRow("ascii") << QStringList{"Plain text only"} << true
                               << QByteArray("Plain text only\r\n");
        // 45 is the longest line that passes; the row with 46 characters in refused_data() is the
        // other side of the limit.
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
        // A control character is named by its number alone, without the quoted character that the
        // messages for printable ones carry.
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
        // Ten lines are present, but needed says 12: the error comes from needed, not from the
        // lines in the section.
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
        // Exactly one problem: two blank lines, for instance, give one fiddiz-missing and not one
        // each.
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.first().tag, tag);
        QCOMPARE(result.problems.first().message, message);
        QVERIFY(!result.Writable(false));
        QCOMPARE(result.Writable(true), forcible);
        // Bytes are there exactly when force may write them: 46 characters give bytes, a euro sign
        // gives none.
        QCOMPARE(result.bytes.isEmpty(), !forcible);
    }

    // What ICU gives as the nearest form of each character the code page
    // cannot hold, one warning per replacement; a character it has no form
    // for is still refused.
    void transliterated_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ascii");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("problems");
        auto u = [](const char* text) { return QString::fromUtf8(text); };
        // One message per replaced character, in the order of the line; the plain letters are not
        // mentioned.
        QTest::newRow("curly quotes")
            << u("\u201cNew\u201d \u2018old\u2019") << false << QByteArray("\"New\" 'old'\r\n")
            << QStringList{u("FIDDIZ1: \"\u201c\" (U+201C) replaced by \"\"\""),
                           u("FIDDIZ1: \"\u201d\" (U+201D) replaced by \"\"\""),
                           u("FIDDIZ1: \"\u2018\" (U+2018) replaced by \"'\""),
                           u("FIDDIZ1: \"\u2019\" (U+2019) replaced by \"'\"")};
        QTest::newRow("dashes and the ellipsis")
            << u("a \u2013 b \u2014 c\u2026") << false << QByteArray("a - b - c...\r\n")
            << QStringList{u("FIDDIZ1: \"\u2013\" (U+2013) replaced by \"-\""),
                           u("FIDDIZ1: \"\u2014\" (U+2014) replaced by \"-\""),
                           u("FIDDIZ1: \"\u2026\" (U+2026) replaced by \"...\"")};
        QTest::newRow("signs") << u("\u00a9 \u00ae \u2122") << false << QByteArray("(C) (R) TM\r\n")
                               << QStringList{u("FIDDIZ1: \"\u00a9\" (U+00A9) replaced by \"(C)\""),
                                              u("FIDDIZ1: \"\u00ae\" (U+00AE) replaced by \"(R)\""),
                                              u("FIDDIZ1: \"\u2122\" (U+2122) replaced by \"TM\"")};
        // é has its own place in code page 437 and stays as 0x82 without a message; only œ is
        // replaced. In the next row ASCII has no é, so it becomes e.
        QTest::newRow("code page 437 keeps its own letters")
            << u("caf\u00e9 \u0153uvre") << false << QByteArray("caf\x82 oeuvre\r\n")
            << QStringList{u("FIDDIZ1: \"\u0153\" (U+0153) replaced by \"oe\"")};
        QTest::newRow("ascii replaces them")
            << u("caf\u00e9 Stra\u00dfe") << true << QByteArray("cafe Strasse\r\n")
            << QStringList{u("FIDDIZ1: \"\u00e9\" (U+00E9) replaced by \"e\""),
                           u("FIDDIZ1: \"\u00df\" (U+00DF) replaced by \"ss\"")};
        // Both characters are reported, so the search does not stop at the first one, and no part
        // of the line is returned.
        QTest::newRow("no nearest form: refused")
            << u("5 \u20ac \u4e2d") << false << QByteArray()
            << QStringList{u("FIDDIZ1 holds \"\u20ac\" (U+20AC), which code page 437 cannot hold"),
                           u("FIDDIZ1 holds \"\u4e2d\" (U+4E2D), which code page 437 cannot "
                             "hold")};
    }
    void transliterated()
    {
        QFETCH(QString, line);
        QFETCH(bool, ascii);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, problems);
        // The third argument turns replacement on; it is left out below, where even Writable(true)
        // must fail.
        const ExportResult result =
            ExportDiz(Fiddiz({line}), ascii ? DizEncoding::Ascii : DizEncoding::Cp437, true);
        QStringList said;
        for (const ExportProblem& p : result.problems)
            said.append(p.message);
        QCOMPARE(said, problems);
        QCOMPARE(result.bytes, bytes);
        // Without --transliterate the same line is refused.
        QVERIFY(!ExportDiz(Fiddiz({line}), ascii ? DizEncoding::Ascii : DizEncoding::Cp437)
                     .Writable(true));
    }

    void aReplacementThatMakesTheLineTooLongIsAnError()
    {
        // The ellipsis counts as one character, so the line has 44 and would fit; "..." makes it
        // 43 + 3 = 46. The length must therefore be measured after the replacement.
        const ExportResult result = ExportDiz(
            Fiddiz({QString(43, u'x') + QString::fromUtf8("\u2026")}), DizEncoding::Cp437, true);
        QCOMPARE(Tags(result), (QStringList{"diz-transliterated", "fiddiz-line-too-long"}));
        QCOMPARE(result.problems.last().message, "FIDDIZ1 is 46 characters, 45 fit");
    }

    void forcedOverlongLineIsWrittenAsItIs()
    {
        // ExportDiz() itself does not cut: all 47 characters come back although the line is over
        // the limit of 45.
        const ExportResult result = ExportDiz(Fiddiz({QString(47, u'z')}), DizEncoding::Cp437);
        QCOMPARE(result.bytes, QByteArray(47, 'z') + "\r\n");
    }
};

QTEST_GUILESS_MAIN(TestDiz)
#include "test_diz.moc"
