#include "namevalue/numbers.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace {
// A text of the number form, blanks and all, converted by std::from_chars,
// which ignores the locale and allocates nothing: the ASCII characters are
// copied to a buffer on the stack. No value when the text is too long for it
// or the result is not an ordinary (normal, finite) double; the caller then
// asks Qt. Both conversions round correctly, so where both give a value it
// is the same.
std::optional<double> FastDouble(QStringView text)
{
    text = text.trimmed();
    char buffer[64];
    if (text.isEmpty() || text.size() > qsizetype(sizeof buffer))
        return std::nullopt;
    const qsizetype start = text.front() == u'+' ? 1 : 0; // from_chars takes no plus sign
    qsizetype length = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u > 0x7F)
            return std::nullopt;
        buffer[length++] = static_cast<char>(u);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    if (error != std::errc() || end != buffer + length || !std::isnormal(value))
        return std::nullopt;
    return value;
}

// Qt's own number conversions ignore the system locale; std::stod would not.
std::optional<double> ToDouble(QStringView text)
{
    if (const std::optional<double> fast = FastDouble(text))
        return fast;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

bool IsNumeric(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^ *[+-]?\\d+(\\.\\d+)? *$"));
    return form.match(text).hasMatch();
}

namespace {
// The optional sign and the ASCII digits from i on: the number they make, as
// a 32-bit number, and where its digits end. Both whole-number readers below
// take their digits through it. No value beyond the 32-bit range.
struct WholeNumber
{
    qint32 value;
    qsizetype end;
};

std::optional<WholeNumber> ReadDigits(QStringView text, qsizetype i)
{
    const bool negative = i < text.size() && text.at(i) == u'-';
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    constexpr qint64 kLimit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 magnitude = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
        if (magnitude > kLimit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return WholeNumber{static_cast<qint32>(value), i};
}
} // namespace

std::optional<qint32> ToInt32(const QString& text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    // Rounded on the decimal digits themselves: going through a double would
    // turn "0.49999999999999999" into 0.5 and round it the wrong way.
    const QString number = text.trimmed();
    const std::optional<WholeNumber> whole = ReadDigits(number, 0);
    if (!whole)
        return std::nullopt;
    // Half away from zero: only the first digit after the point decides.
    const qsizetype point = whole->end;
    if (point + 1 >= number.size() || number.at(point + 1) < u'5')
        return whole->value;
    // The sign is the text's: "-0.5" reads as 0 before it is rounded to -1.
    const qint64 rounded = qint64(whole->value) + (number.at(0) == u'-' ? -1 : 1);
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

namespace {
// The pieces of the number forms below, each from i on, leaving i after
// what it took; end is where the form ends.

// Like a pattern's $, a single line feed at the very end is allowed.
qsizetype FormEnd(QStringView text)
{
    const qsizetype end = text.size();
    return end > 0 && text.at(end - 1) == u'\n' ? end - 1 : end;
}

qsizetype SkipBlanks(QStringView text, qsizetype i, qsizetype end)
{
    while (i < end && text.at(i) == u' ')
        ++i;
    return i;
}

qsizetype SkipSign(QStringView text, qsizetype i, qsizetype end)
{
    return i < end && (text.at(i) == u'+' || text.at(i) == u'-') ? i + 1 : i;
}

// The ASCII digits.
qsizetype SkipDigits(QStringView text, qsizetype i, qsizetype end)
{
    while (i < end && text.at(i) >= u'0' && text.at(i) <= u'9')
        ++i;
    return i;
}

// Blanks, a sign, ASCII digits, blanks: the form "^ *[+-]?\d+ *$", tested
// by hand because this runs for every section line of a file read.
bool IsWholeForm(QStringView text)
{
    const qsizetype end = FormEnd(text);
    const qsizetype digits = SkipSign(text, SkipBlanks(text, 0, end), end);
    const qsizetype i = SkipDigits(text, digits, end);
    return i > digits && SkipBlanks(text, i, end) == end;
}
} // namespace

std::optional<qint32> ParseWhole(QStringView text)
{
    if (!IsWholeForm(text))
        return std::nullopt;
    const std::optional<WholeNumber> whole = ReadDigits(text, SkipBlanks(text, 0, text.size()));
    return whole ? std::optional<qint32>(whole->value) : std::nullopt;
}

QString SingleText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0"); // also for -0, which reads back as 0
    return QString::number(static_cast<double>(value), 'g', 7);
}

namespace {
// Blanks, a sign, digits with an optional fraction or a fraction alone, an
// optional exponent, blanks: the form "^ *[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)? *$",
// tested by hand because this runs for every size line of a file read.
bool IsSingleForm(QStringView text)
{
    const qsizetype end = FormEnd(text);
    qsizetype i = SkipSign(text, SkipBlanks(text, 0, end), end);
    const qsizetype whole = i;
    i = SkipDigits(text, i, end);
    const bool hasWhole = i > whole;
    if (i < end && text.at(i) == u'.') {
        const qsizetype fraction = ++i;
        i = SkipDigits(text, i, end);
        if (!hasWhole && i == fraction)
            return false;
    } else if (!hasWhole) {
        return false;
    }
    if (i < end && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype exponent = SkipSign(text, i + 1, end);
        i = SkipDigits(text, exponent, end);
        if (i == exponent)
            return false;
    }
    return SkipBlanks(text, i, end) == end;
}
} // namespace

std::optional<float> ParseSingle(const QString& text)
{
    if (!IsSingleForm(text))
        return std::nullopt;
    const std::optional<double> value = ToDouble(text);
    // Everything below the midpoint between the largest float and the next
    // power of two rounds to a finite float; from there on it would be
    // infinite.
    static const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (!value || std::fabs(*value) >= limit)
        return std::nullopt;
    return static_cast<float>(*value);
}
