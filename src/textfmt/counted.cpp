/*
 * Writes a number followed by its matching noun form.
 */
#include "textfmt/counted.h"

QString Counted(qsizetype n, const QString& one, const QString& many)
{
    // Only exactly 1 takes `one`; 0 takes `many`.
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}
