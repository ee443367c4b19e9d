#pragma once

#include "core/messenger.h"

#include <QList>
#include <QStringList>

// Records every message and question; answers questions from a queue
// (No when the queue is empty), so no test ever waits for a person.
class RecordingMessenger : public Messenger
{
public:
    void Show(const QString& text) override { messages.append(text); }
    bool AskYesNo(const QString& text, Default defaultAnswer) override
    {
        questions.append(text);
        defaults.append(defaultAnswer);
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList messages;
    QStringList questions;
    QList<Default> defaults; // the default button of each question, in order
    QList<bool> answers;
};
