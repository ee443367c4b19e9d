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

// For work that may say something nobody is there to read: a check that
// runs the screen transfers, the class table of level 1, which always
// builds. Every question is answered No.
class SilentMessenger : public Messenger
{
public:
    void Show(const QString&) override {}
    bool AskYesNo(const QString&, Default) override { return false; }
};
