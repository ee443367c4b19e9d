#pragma once

#include <QByteArray>
#include <QString>

// Results go to standard output, the tool's own errors to standard error,
// both in UTF-8 whatever the locale.
void WriteOut(const QByteArray& bytes);
void WriteOut(const QString& text);
void WriteErr(const QString& text);
