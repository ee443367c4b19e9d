#include "namevalue/namevalueline.h"

int ReadNameValue(QStringView line, QString& name, QString& value)
{
    name.clear();
    value.clear();
    const qsizetype length = line.size();
    int misplaced = 0;
    // Before the opening quote of the name: every character is misplaced.
    qsizetype j = 0;
    for (; j < length && line.at(j) != u'"'; ++j)
        ++misplaced;
    if (j == length)
        return misplaced;
    // The name runs to the next quote.
    const qsizetype nameStart = j + 1;
    const qsizetype nameEnd = line.indexOf(u'"', nameStart);
    if (nameEnd < 0) {
        if (nameStart < length)
            name = line.sliced(nameStart).toString();
        return misplaced;
    }
    if (nameEnd > nameStart)
        name = line.sliced(nameStart, nameEnd - nameStart).toString();
    // Between the name and the value only a comma belongs.
    for (j = nameEnd + 1; j < length && line.at(j) != u'"'; ++j) {
        if (line.at(j) != u',')
            ++misplaced;
    }
    if (j == length)
        return misplaced;
    // After the value's opening quote, only a quote that is the last
    // character of the line closes the value; any other quote is text.
    const qsizetype valueStart = j + 1;
    const qsizetype valueEnd = line.endsWith(u'"') ? length - 1 : length;
    if (valueEnd > valueStart)
        value = line.sliced(valueStart, valueEnd - valueStart).toString();
    return misplaced;
}

QString NameValueLine(const QString& name, const QString& value)
{
    QString line;
    line.reserve(name.size() + value.size() + 7);
    AppendNameValueLine(line, name, 0, value);
    return line;
}

void AppendNameValueLine(QString& out, QStringView name, int number, QStringView value)
{
    out += u'"';
    out += name;
    if (number > 0) {
        char16_t digits[12];
        int n = 0;
        for (; number > 0; number /= 10)
            digits[n++] = char16_t(u'0' + number % 10);
        while (n > 0)
            out += QChar(digits[--n]);
    }
    out += u"\",\"";
    out += value;
    out += u"\"\r\n";
}

QString ShownName(const QString& name)
{
    constexpr qsizetype kLongest = 32;
    return name.size() <= kLongest ? name : name.left(kLongest) + QChar(0x2026);
}
