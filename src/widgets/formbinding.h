#pragma once

#include "core/formvalues.h"

class QWidget;

// Copies FormValues to the widgets below root that carry those objectNames,
// and reads the widgets back. Text boxes and multi-line boxes carry text,
// check boxes and option buttons their checked state, editable drop-downs
// their entries and text, pick lists their selected position. A value whose
// name matches no control of its kind ends the run, in every build.
void PushForm(QWidget* root, const FormValues& values);
FormValues PullForm(QWidget* root);
