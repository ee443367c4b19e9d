#include "exports/exportresult.h"

QString ProblemLine(const ExportProblem& problem)
{
    const QString letter = problem.severity == ExportProblem::Severity::Warning
                               ? QStringLiteral("W")
                               : QStringLiteral("E");
    return letter + QStringLiteral(": ") + problem.tag + u' ' + problem.message;
}

QString CharacterName(char32_t character)
{
    const QString number =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    const QString text = QString::fromUcs4(&character, 1);
    const bool visible = character >= 0x20 && character != 0x7F &&
                         !(character >= 0x80 && character < 0xA0) && text.at(0).isPrint();
    if (!visible)
        return number;
    return QStringLiteral("\"%1\" (%2)").arg(text, number);
}
