#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The contents of a screen's controls, keyed by each control's objectName.
// The file and record code reads and writes screens through this, so that it
// runs without a display; the windows copy it to and from their widgets.
struct FormValues
{
    QHash<QString, QString> text;      // text boxes, the program drop-down's text
    QHash<QString, bool> checked;      // check boxes and option buttons
    QHash<QString, int> index;         // pick lists: the selected position
    QHash<QString, QStringList> items; // drop-down entries

    QString Text(const QString& control) const { return text.value(control); }
    bool Checked(const QString& control) const { return checked.value(control); }
    int Index(const QString& control) const { return index.value(control); }

    bool operator==(const FormValues&) const = default;
};
