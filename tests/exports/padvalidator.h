#pragma once

#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

// An independent reading of a PAD file against the format's own tables in
// exports/pad/: the program's copies of the tables are not used, so a fault
// in how the program reads them shows here.
namespace padcheck {

inline QStringList TableLines(const QString& name)
{
    QFile file(QStringLiteral(CFM_PAD_TABLES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(name)};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(QString::fromUtf8(line.trimmed()));
    }
    return lines;
}

// Every leaf element, by its path, in the order of the file.
inline QList<QPair<QString, QString>> Leaves(const QByteArray& xml, QString* error = nullptr)
{
    QList<QPair<QString, QString>> leaves;
    QXmlStreamReader reader(xml);
    QStringList path;
    QString text;
    bool leaf = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            text.clear();
            leaf = true;
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (leaf)
                leaves.append({path.join(u'/'), text});
            path.removeLast();
            leaf = false;
        }
    }
    if (error && reader.hasError())
        *error = reader.errorString();
    return leaves;
}

// Each element of the table that is missing, doubled, out of order or whose
// value breaks its rule, one line each; empty when the file is valid.
inline QStringList Failures(const QByteArray& xml)
{
    QStringList failures;
    QString error;
    const QList<QPair<QString, QString>> leaves = Leaves(xml, &error);
    if (!error.isEmpty())
        failures.append(QStringLiteral("not XML: ") + error);
    QHash<QString, QStringList> values;
    QStringList order;
    for (const auto& [path, text] : leaves) {
        values[path].append(text);
        order.append(path);
    }
    const QStringList categories = TableLines(QStringLiteral("categories.txt"));
    const QStringList systems = TableLines(QStringLiteral("os-support.txt"));
    const QStringList languages = TableLines(QStringLiteral("languages.txt"));
    const QStringList rows = TableLines(QStringLiteral("pad-3.11-fields.tsv"));
    qsizetype last = -1;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QString path = rows.at(i).section(u'\t', 0, 0);
        const QString rule = rows.at(i).section(u'\t', 1);
        if (rule.startsWith(QStringLiteral("***")))
            continue; // the signature, which no tool but the PAD authority writes
        if (values.value(path).size() != 1) {
            failures.append(
                QStringLiteral("%1 appears %2 times").arg(path).arg(values.value(path).size()));
            continue;
        }
        const qsizetype at = order.indexOf(path);
        if (at < last)
            failures.append(path + QStringLiteral(" out of order"));
        last = at;
        const QString value = values.value(path).first();
        bool ok = false;
        if (rule.contains(QStringLiteral("categories.txt"))) {
            ok = categories.contains(value);
        } else if (rule.contains(QStringLiteral(".txt"))) {
            const QStringList& list =
                rule.contains(QStringLiteral("os-support")) ? systems : languages;
            ok = !value.isEmpty();
            for (const QString& part : value.split(u','))
                ok = ok && list.contains(part.trimmed());
        } else {
            QString pattern = rule;
            pattern.replace(QStringLiteral("\\Z"), QStringLiteral("\\z"));
            ok = QRegularExpression(pattern).match(value).hasMatch();
        }
        if (!ok)
            failures.append(QStringLiteral("%1 \"%2\" breaks %3").arg(path, value, rule));
    }
    return failures;
}

} // namespace padcheck
