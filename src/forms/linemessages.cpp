/*
 * Shows a reading's first messages through a capped messenger, which is then told how many were
 * left out and which file they concern.
 */
#include "forms/linemessages.h"

#include "core/cappedmessenger.h"
#include "model/linenotes.h"

static_assert(LineNotes::kKept >= CappedMessenger::kShownPerReading,
              "a load shows the messages of the first notes kept");

void ShowLineNotes(const LineNotes& notes, const QString& fileName, Messenger& messenger)
{
    CappedMessenger capped(messenger);
    qint64 notShown = 0;
    for (const QString& message : notes.FirstMessages(CappedMessenger::kShownPerReading, notShown))
        capped.Show(message);
    // FirstMessages has set notShown by now.
    capped.LeaveOut(notShown);
    capped.Finish(fileName);
}
