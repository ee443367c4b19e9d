/*
 * Turns finished file checks into a text or JSON report, piece by piece. ReportWriter keeps
 * running totals: File adds a check to them and returns that file's part, and End closes the
 * report with them, so the pieces have to be joined in the order Begin, File for each check, End.
 * TextOfFile and JsonOfFile build the part of one file; a JSON piece is valid only as part of the
 * joined whole. TextReport and JsonReport run the same writer over a whole list, while TotalsOf
 * adds up without writing.
 */
#include "checks/checkreport.h"

#include "model/fields.h"
#include "textfmt/counted.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The explanation cut into lines of at most 72 characters at blanks, each
// indented by four blanks.
QString Indented(const QString& paragraph)
{
    constexpr qsizetype kWidth = 72;
    QString out;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word: a line of 66 characters still takes a word of 5 (72)
        // but not one of 6. The isEmpty test lets a word longer than kWidth stand whole on its own
        // line, with no blank line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > kWidth) {
            out += u"    "_s + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : u" "_s) + word;
    }
    // The loop writes a line out only when the next word overflows it, so the last line is still
    // pending here.
    if (!line.isEmpty())
        out += u"    "_s + line + u'\n';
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

void AddToTotals(CheckTotals& totals, const FileCheck& check, bool strict)
{
    ++totals.files;
    totals.errors += CountOf(check.issues, Severity::Error);
    totals.warnings += CountOf(check.issues, Severity::Warning);
    totals.infos += CountOf(check.issues, Severity::Info);
    for (const NotShown& n : check.notShown) {
        // A reference, so that the addition below goes straight into the total of this severity.
        qsizetype& total = n.severity == Severity::Error     ? totals.errors
                           : n.severity == Severity::Warning ? totals.warnings
                                                             : totals.infos;
        total += n.count;
    }
    // The problems not shown are of tags shown kShownPerTag times, so the
    // shown ones alone decide whether the file passes.
    totals.passed = totals.passed && Passes(check.issues, strict);
    // Like passed, this starts true and can only turn false, so one unreadable file marks the
    // whole run, whatever the order of the files.
    totals.readable = totals.readable && check.readable;
}

// The message with the screen's words for its field after the field's
// name, where the message begins with it: "FIDDIZ4 (File_id.Diz tab, line
// 4) is 47 characters, 45 fit".
QString MessageWithScreenWords(const CheckIssue& issue)
{
    if (issue.field.isEmpty() || !issue.message.startsWith(issue.field))
        return issue.message;
    const QString rest = issue.message.mid(issue.field.size());
    // For the field FIDDIZ1 a message starting with "FIDDIZ10" leaves "0..." here: the prefix
    // belongs to another name, and inserting the screen words would split it.
    if (!rest.isEmpty() && (rest.front().isLetterOrNumber() || rest.front() == u'_'))
        return issue.message; // a longer name that begins with the field's
    return NameWithScreenWords(issue.field) + rest;
}

QString TextOfFile(const FileCheck& check, bool explain)
{
    QString out;
    for (const CheckIssue& issue : check.issues) {
        out += SeverityLetter(issue.severity) + u": "_s + check.file + u':' +
               (issue.line > 0 ? QString::number(issue.line) : u"~"_s) + u": "_s + issue.tag +
               u' ' + MessageWithScreenWords(issue) + u'\n';
        if (explain) {
            // A field without screen words, the empty field included, gets its explanation without
            // a lead-in.
            const QString where = ScreenWordsFor(issue.field).isEmpty()
                                      ? QString()
                                      : NameWithScreenWords(issue.field);
            out +=
                Indented(where.isEmpty() ? issue.explanation : where + u": "_s + issue.explanation);
        }
    }
    for (const NotShown& n : check.notShown)
        out += NotShownLine(n, check.file) + u'\n';
    return out;
}

QJsonObject JsonOfFile(const FileCheck& check, bool strict)
{
    QJsonArray issues;
    for (const CheckIssue& issue : check.issues) {
        // The message goes in as the rule made it; the screen's words are added in the text form
        // alone.
        QJsonObject object{
            {u"tag"_s, issue.tag},
            {u"severity"_s, SeverityName(issue.severity)},
            {u"line"_s, LineValue(issue.line)},
            {u"field"_s, FieldValue(issue.field)},
            {u"message"_s, issue.message},
            {u"explanation"_s, issue.explanation},
        };
        if (!issue.word.isEmpty()) {
            object.insert(u"word"_s, issue.word);
            object.insert(u"suggestions"_s, QJsonArray::fromStringList(issue.suggestions));
        }
        issues.append(object);
    }
    QJsonObject file{
        {u"file"_s, check.file},
        {u"passed"_s, Passes(check.issues, strict)},
        {u"issues"_s, issues},
    };
    if (!check.notShown.isEmpty()) {
        QJsonArray notShown;
        for (const NotShown& n : check.notShown)
            notShown.append(QJsonObject{{u"tag"_s, n.tag},
                                        {u"severity"_s, SeverityName(n.severity)},
                                        {u"count"_s, n.count}});
        file.insert(u"not_shown"_s, notShown);
    }
    return file;
}

// The indented JSON of a value standing at depth levels of the whole report:
// each line but the first moved in by four blanks a level.
QByteArray Nested(const QJsonObject& object, int depth)
{
    QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // Without this the comma that File puts before the next object would land on a line of its
    // own.
    json.chop(1); // the line end after the closing brace
    const QByteArray indent(4 * depth, ' ');
    // Line ends inside JSON strings are escaped, so the raw ones replaced here are layout only and
    // no value changes. At depth 2 each line moves in by 8 blanks.
    json.replace("\n", "\n" + indent);
    return indent + json;
}

} // namespace

CheckTotals TotalsOf(const QList<FileCheck>& checks, bool strict)
{
    CheckTotals totals;
    for (const FileCheck& check : checks)
        AddToTotals(totals, check, strict);
    return totals;
}

QByteArray ReportWriter::Begin() const
{
    return form_ == ReportForm::Json ? QByteArray("{\n    \"files\": [\n") : QByteArray();
}

QByteArray ReportWriter::File(const FileCheck& check)
{
    // Has to be read before AddToTotals, which raises files from 0 to 1 for the first check.
    const bool first = totals_.files == 0;
    AddToTotals(totals_, check, strict_);
    if (form_ == ReportForm::Text)
        return TextOfFile(check, explain_).toUtf8();
    // The comma goes in front of each object but the first, because the writer can't know whether
    // another file will follow.
    return (first ? QByteArray() : QByteArray(",\n")) + Nested(JsonOfFile(check, strict_), 2);
}

QByteArray ReportWriter::End() const
{
    const CheckTotals& t = totals_;
    if (form_ == ReportForm::Text)
        return ((t.passed ? u"✔ "_s : u"✘ "_s) + Counted(t.files, u"file"_s, u"files"_s) +
                u" checked: "_s + Counted(t.errors, u"error"_s, u"errors"_s) + u", "_s +
                Counted(t.warnings, u"warning"_s, u"warnings"_s) + u", "_s +
                Counted(t.infos, u"info"_s, u"info"_s) + u'\n')
            .toUtf8();
    const QJsonObject rest{
        {u"totals"_s, QJsonObject{{u"files"_s, qint64(t.files)},
                                  {u"errors"_s, qint64(t.errors)},
                                  {u"warnings"_s, qint64(t.warnings)},
                                  {u"info"_s, qint64(t.infos)}}},
        {u"passed"_s, t.passed},
    };
    // The members after "files", without the opening brace of their object.
    const QByteArray tail = QJsonDocument(rest).toJson(QJsonDocument::Indented).mid(2);
    // The last file object has no line end of its own, so one is added before the bracket. With no
    // files Begin has already ended its line, and the array closes empty.
    return QByteArray(t.files > 0 ? "\n" : "") + "    ],\n" + tail;
}

QString TextReport(const QList<FileCheck>& checks, bool strict, bool explain)
{
    ReportWriter writer(ReportForm::Text, strict, explain);
    QByteArray out = writer.Begin();
    for (const FileCheck& check : checks)
        out += writer.File(check);
    // The pieces are joined as UTF-8 and decoded once, which brings back the check mark of the
    // summary line.
    return QString::fromUtf8(out + writer.End());
}

QByteArray JsonReport(const QList<FileCheck>& checks, bool strict)
{
    // explain keeps its default, as File reads it for the text form alone; the JSON carries the
    // explanation of each listed issue anyway.
    ReportWriter writer(ReportForm::Json, strict);
    QByteArray out = writer.Begin();
    for (const FileCheck& check : checks)
        out += writer.File(check);
    return out + writer.End();
}
