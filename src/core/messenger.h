#pragma once

#include <QString>

// Everything the program tells or asks the user goes through one Messenger.
// The program shows real message boxes; tests record the texts and answer
// the questions themselves.
class Messenger
{
public:
    virtual ~Messenger() = default;

    // A message with a single OK button; returns once the user has closed it.
    virtual void Show(const QString& text) = 0;

    // The button that Return, Enter and Escape choose. A question whose Yes
    // would replace or cut something the user has defaults to No.
    enum class Default { Yes, No };

    // A question with Yes and No; true only for Yes.
    virtual bool AskYesNo(const QString& text, Default defaultAnswer) = 0;
};
