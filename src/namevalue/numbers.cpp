#include "namevalue/numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {
// Qt's own number conversions ignore the system locale; std::stod would not.
std::optional<double> ToDouble(const QString& text)
{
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

std::optional<qint32> ToInt32(const QString& text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    const std::optional<double> value = ToDouble(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::round(*value);
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

std::optional<qint32> ParseWhole(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^ *[+-]?\\d+ *$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString SingleText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0"); // also for -0, which reads back as 0
    return QString::number(static_cast<double>(value), 'g', 7);
}

std::optional<float> ParseSingle(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^ *[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)? *$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const std::optional<double> value = ToDouble(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}
