#pragma once

#include "core/messenger.h"

#include <QIODevice>

// The messenger of the command line: messages go to the error stream, one a
// line after the command's name; a question is answered Yes only when the
// user said so beforehand (--yes), and otherwise refused with a word on how
// to answer it.
class StreamMessenger : public Messenger
{
public:
    StreamMessenger(QIODevice& err, const QString& command, bool yes)
        : err_(err), command_(command), yes_(yes)
    {}

    void Show(const QString& text) override
    {
        last_ = text;
        Say(text.trimmed());
    }
    bool AskYesNo(const QString& text, Default) override
    {
        if (yes_) {
            Say(text.trimmed() + QStringLiteral(" yes (--yes)"));
            return true;
        }
        Say(QStringLiteral("refused: \"%1\" needs an answer; --yes answers Yes")
                .arg(text.trimmed()));
        refused_ = true;
        return false;
    }

    bool Refused() const { return refused_; }
    const QString& LastMessage() const { return last_; }

private:
    void Say(const QString& text)
    {
        err_.write((QStringLiteral("cfm %1: ").arg(command_) + text + u'\n').toUtf8());
    }

    QIODevice& err_;
    QString command_;
    bool yes_;
    bool refused_ = false;
    QString last_;
};
