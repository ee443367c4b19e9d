#pragma once

#include "forms/formvalues.h"

#include <functional>

class QObject;
class QWidget;

// Copies FormValues to the widgets below root that carry those objectNames,
// and reads the widgets back. Text boxes and multi-line boxes carry text,
// check boxes and option buttons their checked state, editable drop-downs
// their entries and text, pick lists their selected position. A value whose
// name matches no control of its kind ends the run, in every build.
void PushForm(QWidget* root, const FormValues& values);
FormValues PullForm(QWidget* root);

// The control below root that carries the value of that name; nullptr when
// there is none.
QWidget* FormControl(QWidget* root, const QString& name);

// Calls changed, in context, after every edit of a value below root: typed
// text, a checked or cleared box, another entry chosen.
void WatchForm(QWidget* root, QObject* context, const std::function<void()>& changed);
