#pragma once

#include <QString>

// What F1 says about a box: for the control of a field of either file, its
// label (and tab), what the publisher expects in it (the field's
// description), how much it holds, its form and an example. Empty for a
// control that shows no field.
QString FieldHelpFor(const QString& control);
