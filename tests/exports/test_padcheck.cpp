// `cfm check --for=pad` and `cfm export --format=pad` agree on the facts of
// PAD Details too: the program's PAD file beside it decides both alike.

#include "cli/checkcommand.h"
#include "commandrun.h"
#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps just the message of each error line, so the reports of the two commands can be compared
// although their order, repeats or line references differ. Lines of other kinds do not match and
// drop out.
QSet<QString> ErrorsOf(const QByteArray& report)
{
    // The optional group takes a line reference: "E: ADDRBOOK.xml: 12: text" and "E: ADDRBOOK.xml:
    // text" both give "text". The file part must hold no space.
    static const QRegularExpression error(QStringLiteral("^E: [^ ]*: (?:[0-9~]+: )?(.*)$"));
    QSet<QString> errors;
    for (const QString& line : QString::fromUtf8(report).split(u'\n')) {
        if (const QRegularExpressionMatch m = error.match(line); m.hasMatch())
            errors.insert(m.captured(1));
    }
    return errors;
}

const QByteArray kComplete = "<XML_DIZ_INFO>" + SamplePadDetailsElements() + "</XML_DIZ_INFO>";

} // namespace

class TestPadCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkForPadReportsWhatTheExportRefuses_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<int>("errors");
        QTest::newRow("no PAD Details") << QByteArray() << 9;
        QTest::newRow("complete") << kComplete << 0;
        // Each faulty row spoils one value in a copy of the complete details, so exactly one error
        // may appear.
        QTest::newRow("a download that is no archive")
            << QByteArray(kComplete).replace("addrbk21.zip", "addrbk21.html") << 1;
        QTest::newRow("a language PAD does not list")
            << QByteArray(kComplete).replace(">English<", ">Klingon<") << 1;
    }
    void checkForPadReportsWhatTheExportRefuses()
    {
        QFETCH(QByteArray, details);
        QFETCH(int, errors);
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        const QString file = dir.filePath("ADDRBOOK.qmb");
        QVERIFY(WriteRaw(file, SampleProgramFile()));
        // Empty details mean that the PAD file is absent, not that it is there with no bytes.
        if (!details.isEmpty())
            QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.xml"), details));

        const CheckRun check = RunCheck({"--for=pad", file});
        const CommandRun exported = RunExportCommand({"--format=pad", file});
        // Equal sets alone would also pass if both commands stayed silent; the count from the row
        // rules that out.
        QCOMPARE(ErrorsOf(check.out), ErrorsOf(exported.err));
        QCOMPARE(ErrorsOf(check.out).size(), errors);
        for (const QString& error : ErrorsOf(check.out))
            QVERIFY2(error.contains("(PAD Details)"), qPrintable(error));
        QCOMPARE(check.exitCode == kCheckPassed, errors == 0);
        QCOMPARE(exported.code == 0, errors == 0);
    }

    void anUnreadablePadFileFailsBoth()
    {
        QTemporaryDir dir;
        QVERIFY(WriteRaw(dir.filePath("author.qmb"), SampleAuthorFile()));
        const QString file = dir.filePath("ADDRBOOK.qmb");
        QVERIFY(WriteRaw(file, SampleProgramFile()));
        // The root element is never closed, so this is not well-formed XML.
        QVERIFY(WriteRaw(dir.filePath("ADDRBOOK.xml"), "<XML_DIZ_INFO>"));
        const CheckRun check = RunCheck({"--for=pad", file});
        const CommandRun exported = RunExportCommand({"--format=pad", file});
        QCOMPARE_NE(check.exitCode, kCheckPassed);
        QCOMPARE_NE(exported.code, 0);
        // The check may name the file on either stream; the export has to name it, with the
        // reason, on its error stream.
        QVERIFY2(check.out.contains("ADDRBOOK.xml") || check.err.contains("ADDRBOOK.xml"),
                 check.out.constData());
        QVERIFY2(exported.err.contains("ADDRBOOK.xml - it is not well-formed XML"),
                 exported.err.constData());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestPadCheck)
#include "test_padcheck.moc"
