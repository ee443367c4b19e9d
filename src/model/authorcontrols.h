#pragma once

#include "model/sharednames.h"

#include <QString>

// The control names of the author screen, cfm2, that its field tables do
// not hold (those are in model/authorrecord.h): the window, the author's
// number and the buttons.
namespace AuthorControls {
inline const QString Window = QStringLiteral("cfm2");
inline const QString Number = QStringLiteral("cfm2ANumber");
inline const QString& Discard = SharedNames::Discard;
inline const QString& DiscardExit = SharedNames::DiscardExit;
inline const QString& Check = SharedNames::Check;
inline const QString& Marks = SharedNames::Marks;
inline const QString& Title = SharedNames::Label1;
inline const QString& NumberLabel = SharedNames::Label2;
inline const QString Update = QStringLiteral("cmdAuthUpdate");
} // namespace AuthorControls
