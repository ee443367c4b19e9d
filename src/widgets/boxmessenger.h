#pragma once

#include "core/messenger.h"

// Shows messages and questions as real message boxes titled "cfm", one at a
// time, over the window that is in front.
class BoxMessenger : public Messenger
{
public:
    void Show(const QString& text) override;
    bool AskYesNo(const QString& text, Default defaultAnswer) override;
};
