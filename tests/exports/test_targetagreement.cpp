// For each target, `cfm check --for=TARGET` and `cfm export` agree: a file
// the check passes exports without refusal, and the errors the check
// reports are exactly the errors the export names when it refuses. Run
// over the sample files, a few faulty variants of them and every file of
// the program loader's fuzz corpus.

#include "cli/checkcommand.h"
#include "commandrun.h"
#include "filebytes.h"
#include "samplefiles.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The errors a check reports as JSON, "tag message" each.
QSet<QString> CheckErrorsOf(const QByteArray& json)
{
    QSet<QString> errors;
    for (const QJsonValue file : QJsonDocument::fromJson(json)[QStringLiteral("files")].toArray()) {
        for (const QJsonValue issue : file[QStringLiteral("issues")].toArray()) {
            if (issue[QStringLiteral("severity")].toString() == QStringLiteral("error"))
                errors.insert(issue[QStringLiteral("tag")].toString() + u' ' +
                              issue[QStringLiteral("message")].toString());
        }
    }
    return errors;
}

// The errors an export names on its error stream, "E: FILE: tag message"
// each, as "tag message".
QSet<QString> ExportErrorsOf(const QByteArray& report)
{
    static const QRegularExpression error(QStringLiteral("^E: [^ ]*: (.*)$"));
    QSet<QString> errors;
    for (const QString& line : QString::fromUtf8(report).split(u'\n')) {
        if (const QRegularExpressionMatch m = error.match(line); m.hasMatch())
            errors.insert(m.captured(1));
    }
    return errors;
}

QByteArray WithLine(QByteArray file, const QByteArray& line)
{
    return file + line;
}

} // namespace

class TestTargetAgreement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkAndExportAgree_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("program");
        const QByteArray sample = SampleProgramFile();
        QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("sample"), sample},
            {QStringLiteral("en dash"), WithLine(sample, NvLine("FIDDIZ5", "costs 5 \x96 cheap"))},
            {QStringLiteral("long line"), WithLine(sample, NvLine("FIDDIZ5", QByteArray(50, 'x')))},
            {QStringLiteral("no File_id.Diz"), NvLine("PROGRAM", "ADDRBOOK")},
            {QStringLiteral("deleted"), WithLine(sample, NvLine("MAINTTYPE", "D"))},
            {QStringLiteral("damaged line"), WithLine(sample, "junk line\r\n")},
        };
        const QDir corpus(QStringLiteral(CFM_CORPUS));
        for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
            files.append({QStringLiteral("corpus ") + name, ReadRaw(corpus.filePath(name))});
        for (const char* target : {"diz", "pad"}) {
            for (const auto& [name, bytes] : files)
                QTest::newRow(qPrintable(QString::fromLatin1(target) + u' ' + name))
                    << QString::fromLatin1(target) << bytes;
        }
    }
    void checkAndExportAgree()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, program);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteRaw(dir.filePath(QStringLiteral("author.qmb")), SampleAuthorFile()));
        const QString file = dir.filePath(QStringLiteral("ADDRBOOK.qmb"));
        QVERIFY(WriteRaw(file, program));

        const CheckRun check =
            RunCheck({QStringLiteral("--for=") + target, QStringLiteral("--format=json"), file});
        const CommandRun exported = RunExportCommand({QStringLiteral("--format=") + target, file});
        QVERIFY2(check.exitCode == kCheckPassed || check.exitCode == kCheckFailed,
                 qPrintable(check.err));
        if (check.exitCode == kCheckPassed)
            QVERIFY2(exported.code == 0, exported.err.constData());
        else
            QCOMPARE_NE(exported.code, 0);
        QCOMPARE(ExportErrorsOf(exported.err), CheckErrorsOf(check.out));
    }
};

QTEST_GUILESS_MAIN(TestTargetAgreement)
#include "test_targetagreement.moc"
