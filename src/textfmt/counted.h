#pragma once

#include <QString>

// "1 error", "3 errors": a count and the word for one or for many.
QString Counted(qsizetype n, const QString& one, const QString& many);
