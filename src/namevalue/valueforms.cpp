/*
 * Turns flags, numbers and dates into the text of the data files and reads dates back. ParseDate
 * alone judges whether a text is a date; LoadDate and DateFromBox both go through it, and LoadDate
 * also gives the text to show.
 */
#include "namevalue/valueforms.h"

#include <QRegularExpression>

QString FixedWidth(const QString& text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}

QString FlagText(qint16 flag)
{
    return flag == kTrue ? QStringLiteral("T") : QStringLiteral("F");
}

QString RightAlignFive(const QString& text)
{
    return (QStringLiteral("     ") + text).right(5);
}

QString FiveCharacterNumber(qint32 number)
{
    // 99999 becomes " 99999" and the cut to five drops only the blank, but -10000 would lose its
    // minus sign, hence the uneven limits in FitsFiveCharacters.
    const QString decimal = number >= 0 ? u' ' + QString::number(number) : QString::number(number);
    return RightAlignFive(decimal);
}

bool FitsFiveCharacters(qint32 number)
{
    return number >= -9999 && number <= 99999;
}

QDate NoDate()
{
    return QDate(1970, 1, 1);
}

QString DateText(const QDate& date)
{
    // A record never holds an invalid date on purpose; should one get there,
    // it is written as what it means, no date, rather than as "0/0/0".
    if (!date.isValid())
        return kNoDateText;
    return QString::asprintf("%d/%d/%d", date.month(), date.day(), date.year());
}

std::optional<QDate> ParseDate(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^ *(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{2}|\\d{4}) *$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int month = m.captured(1).toInt();
    const int day = m.captured(3).toInt();
    const QString yearText = m.captured(4);
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 30 ? 2000 : 1900;
    else if (year < 1000)
        return std::nullopt; // "0999" would be written back as 999
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

LoadedDate LoadDate(const QString& value)
{
    const std::optional<QDate> date = ParseDate(value);
    // The comparison is with the exact text: "1/1/70" parses to 1 January 1970 and is shown as
    // "1/1/1970", while "1/1/1970" itself gives the same date with an empty shown text.
    if (!date || value == kNoDateText)
        return {NoDate(), QString()};
    return {*date, DateText(*date)};
}

QDate DateFromBox(const QString& text)
{
    return ParseDate(text).value_or(NoDate());
}
