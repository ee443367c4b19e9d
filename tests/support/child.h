#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// The control of a window by its objectName. A name the window does not
// have ends the test run at once, naming the control and the window, rather
// than failing later on a null pointer.
template <typename W = QWidget> W* Child(const QWidget* window, const QString& name)
{
    W* w = window->findChild<W*>(name);
    if (!w)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return w;
}

template <typename W = QWidget> W* Child(const QWidget* window, const char* name)
{
    return Child<W>(window, QString::fromLatin1(name));
}
