// One reading of a program file for both the publisher's check and an
// export gives exactly what the two separate readings give: the same check,
// and a record that exports to the same bytes with the same problems. Run
// over the sample file, variants with blanks and damaged lines, every file
// of the program loader's fuzz corpus, and a file that is not there; and
// the same for the author file.

#include "classes/classtable.h"
#include "core/messenger.h"
#include "exports/exportformat.h"
#include "exports/exportsource.h"
#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a check says, one line each, in its order.
QStringList IssueLines(const FileCheck& check)
{
    QStringList lines;
    for (const CheckIssue& issue : check.issues)
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(issue.line)
                         .arg(issue.tag, issue.field, issue.message));
    return lines;
}

// What an export writes and says of it.
QStringList Described(const ExportResult& result)
{
    QStringList lines{QString::fromLatin1(result.bytes.toHex())};
    for (const ExportProblem& problem : result.problems)
        lines.append(problem.tag + u' ' + problem.field + u' ' + problem.message);
    return lines;
}

QStringList ExportLines(ExportFormat format, const ProgramRecord& record, const ClassTable& classes)
{
    return Described(ExportProgram(format, AuthorRecord(), record, classes));
}

// A PAD export of an empty program for an author, whose record gives the
// company and the contact.
QStringList ExportLines(ExportFormat format, const AuthorRecord& author)
{
    return Described(ExportProgram(format, author, ProgramRecord(), LevelOneTable()));
}

} // namespace

class TestCheckedSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneReadingAgreesWithTwo_data()
    {
        QTest::addColumn<QByteArray>("program");
        const QByteArray sample = SampleProgramFile();
        QTest::newRow("sample") << sample;
        QTest::newRow("blanks around texts") << sample + NvLine("VERSION", "  2.1  ") +
                                                    NvLine("SHORTDESC", "  Padded  ") +
                                                    NvLine("MAINTCOMMENT", "  kept as typed  ");
        QTest::newRow("damaged lines") << sample + "no equals sign\n\x01\x02=junk\nPLINK=abc\n";
        QTest::newRow("empty") << QByteArray();
        const QDir corpus(QStringLiteral(CFM_CORPUS));
        for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << ReadRaw(corpus.filePath(name));
    }
    void oneReadingAgreesWithTwo()
    {
        QFETCH(QByteArray, program);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("PROG.qmb"));
        QVERIFY(WriteRaw(path, program));
        CompareReadings(path);
    }

    void unreadableFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GONE.qmb"));
        const CheckedSource both = CheckForExport(path, std::nullopt, kToday, Classes());
        QVERIFY(!both.check.readable);
        QVERIFY(!both.source.ok);
        QCOMPARE(IssueLines(both.check), IssueLines(CheckProgramFile(path, std::nullopt, kToday)));
    }

    // The author file, read once for the Programs list and the PAD export,
    // gives what its check, its export reading and its number give alone.
    void oneReadingOfTheAuthorAgreesWithThree_data()
    {
        QTest::addColumn<QByteArray>("author");
        const QByteArray sample = SampleAuthorFile();
        QTest::newRow("sample") << sample;
        QTest::newRow("damaged, no number")
            << sample.sliced(sample.indexOf('\n') + 1) + "junk line\r\n\"NOSUCH\",\"x\"\r\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("missing") << QByteArray("not written");
    }
    void oneReadingOfTheAuthorAgreesWithThree()
    {
        QFETCH(QByteArray, author);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("author.qmb"));
        if (author != "not written")
            QVERIFY(WriteRaw(path, author));
        const CheckedAuthor both = CheckAuthorForExport(path, kToday);
        const FileCheck check = CheckAuthorFile(path, kToday);
        QCOMPARE(IssueLines(both.check), IssueLines(check));
        QCOMPARE(both.check.lines, check.lines);
        QCOMPARE(both.link, AuthorLinkOf(path));
        const ExportSource source = ReadForExport(path, Classes());
        QCOMPARE(both.source.ok, source.ok);
        QCOMPARE(both.source.error, source.error);
        QCOMPARE(both.source.messages, source.messages);
        QCOMPARE(ExportLines(ExportFormat::Pad, both.source.author),
                 ExportLines(ExportFormat::Pad, source.author));
    }

private:
    static inline const QDate kToday{2024, 6, 1};

    static const ClassTable& Classes()
    {
        static const ClassTable classes = [] {
            ClassTable table;
            SilentMessenger unheard;
            table.BuildClasses(1, unheard);
            return table;
        }();
        return classes;
    }

    static void CompareReadings(const QString& path)
    {
        const std::optional<qint32> link = 42;
        const CheckedSource both = CheckForExport(path, link, kToday, Classes());
        const FileCheck check = CheckProgramFile(path, link, kToday);
        QCOMPARE(both.check.readable, check.readable);
        QCOMPARE(IssueLines(both.check), IssueLines(check));
        QCOMPARE(both.check.notShown, check.notShown);
        QCOMPARE(both.check.lines, check.lines);

        const ExportSource source = ReadForExport(path, Classes());
        QCOMPARE(both.source.ok, source.ok);
        QCOMPARE(both.source.messages, source.messages);
        QCOMPARE(both.source.messagesNotShown, source.messagesNotShown);
        for (const ExportFormat format : {ExportFormat::Diz, ExportFormat::Json, ExportFormat::Pad})
            QCOMPARE(ExportLines(format, both.source.program, Classes()),
                     ExportLines(format, source.program, Classes()));
    }
};

QTEST_GUILESS_MAIN(TestCheckedSource)
#include "test_checkedsource.moc"
