#pragma once

#include "model/fields.h"
#include "model/sharednames.h"

#include <QString>

// The control names of the author screen, cfm2, beside its fields' own
// (those are in model/fields.cpp): the window, the labels and the buttons.
namespace AuthorControls {
inline const QString Window = QStringLiteral("cfm2");
inline const QString& Number = Facts(AuthorField::LINK).control;
inline const QString& Discard = SharedNames::Discard;
inline const QString& DiscardExit = SharedNames::DiscardExit;
inline const QString& Check = SharedNames::Check;
inline const QString& Marks = SharedNames::Marks;
inline const QString& Title = SharedNames::Label1;
inline const QString& NumberLabel = SharedNames::Label2;
inline const QString Update = QStringLiteral("cmdAuthUpdate");
} // namespace AuthorControls
