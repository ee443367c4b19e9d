#pragma once

#include "core/messenger.h"

#include <QString>

// Passes on the first few messages of one reading of one file and counts the
// rest, so that a file of junk cannot bury the user under thousands of
// modal boxes. Once the reading is done, Finish tells in one box how many
// were left out. Questions are not counted; they always get through.
class CappedMessenger : public Messenger
{
public:
    static constexpr int kShownPerReading = 10;

    explicit CappedMessenger(Messenger& messenger) : messenger_(messenger) {}

    void Show(const QString& text) override
    {
        if (shown_ < kShownPerReading) {
            ++shown_;
            messenger_.Show(text);
        } else {
            ++left_;
        }
    }
    bool AskYesNo(const QString& text, Default defaultAnswer) override
    {
        return messenger_.AskYesNo(text, defaultAnswer);
    }

    // Counts messages that were never passed in as left out, for a reading
    // that kept only the first few.
    void LeaveOut(qint64 count) { left_ += count; }

    // The closing box about fileName, when any message was left out.
    void Finish(const QString& fileName)
    {
        if (left_ > 0)
            messenger_.Show(
                QStringLiteral("%1 more %2 about %3 not shown")
                    .arg(left_)
                    .arg(left_ == 1 ? QStringLiteral("message") : QStringLiteral("messages"),
                         fileName));
        left_ = 0;
        shown_ = 0;
    }

private:
    Messenger& messenger_;
    int shown_ = 0;
    qint64 left_ = 0;
};
