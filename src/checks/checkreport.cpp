#include "checks/checkreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

QString Counted(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + S(n == 1 ? one : many);
}

// The explanation cut into lines of at most 72 characters at blanks, each
// indented by four blanks.
QString Indented(const QString& paragraph)
{
    constexpr qsizetype kWidth = 72;
    QString out;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > kWidth) {
            out += S("    ") + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : S(" ")) + word;
    }
    if (!line.isEmpty())
        out += S("    ") + line + u'\n';
    return out;
}

QJsonValue LineValue(int line)
{
    return line > 0 ? QJsonValue(line) : QJsonValue(QJsonValue::Null);
}

QJsonValue FieldValue(const QString& field)
{
    return field.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(field);
}

} // namespace

CheckTotals TotalsOf(const QList<FileCheck>& checks, bool strict)
{
    CheckTotals totals;
    totals.files = checks.size();
    for (const FileCheck& check : checks) {
        totals.errors += CountOf(check.issues, Severity::Error);
        totals.warnings += CountOf(check.issues, Severity::Warning);
        totals.infos += CountOf(check.issues, Severity::Info);
        totals.passed = totals.passed && Passes(check.issues, strict);
        totals.readable = totals.readable && check.readable;
    }
    return totals;
}

QString TextReport(const QList<FileCheck>& checks, bool strict, bool explain)
{
    QString out;
    for (const FileCheck& check : checks) {
        for (const CheckIssue& issue : check.issues) {
            out += SeverityLetter(issue.severity) + S(": ") + check.file + u':' +
                   (issue.line > 0 ? QString::number(issue.line) : S("~")) + S(": ") + issue.tag +
                   u' ' + issue.message + u'\n';
            if (explain)
                out += Indented(issue.explanation);
        }
    }
    const CheckTotals totals = TotalsOf(checks, strict);
    out += S(totals.passed ? "✔ " : "✘ ") + Counted(totals.files, "file", "files") +
           S(" checked: ") + Counted(totals.errors, "error", "errors") + S(", ") +
           Counted(totals.warnings, "warning", "warnings") + S(", ") +
           Counted(totals.infos, "info", "info") + u'\n';
    return out;
}

QByteArray JsonReport(const QList<FileCheck>& checks, bool strict)
{
    QJsonArray files;
    for (const FileCheck& check : checks) {
        QJsonArray issues;
        for (const CheckIssue& issue : check.issues) {
            QJsonObject object{
                {S("tag"), issue.tag},
                {S("severity"), SeverityName(issue.severity)},
                {S("line"), LineValue(issue.line)},
                {S("field"), FieldValue(issue.field)},
                {S("message"), issue.message},
                {S("explanation"), issue.explanation},
            };
            if (!issue.word.isEmpty()) {
                object.insert(S("word"), issue.word);
                object.insert(S("suggestions"), QJsonArray::fromStringList(issue.suggestions));
            }
            issues.append(object);
        }
        files.append(QJsonObject{
            {S("file"), check.file},
            {S("passed"), Passes(check.issues, strict)},
            {S("issues"), issues},
        });
    }
    const CheckTotals totals = TotalsOf(checks, strict);
    const QJsonObject report{
        {S("files"), files},
        {S("totals"), QJsonObject{{S("files"), qint64(totals.files)},
                                  {S("errors"), qint64(totals.errors)},
                                  {S("warnings"), qint64(totals.warnings)},
                                  {S("info"), qint64(totals.infos)}}},
        {S("passed"), totals.passed},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
