/*
 * Bounds what a reading keeps about a file's lines, and makes messages from it while counting the
 * ones left out.
 */
#include "model/linenotes.h"

#include "namevalue/namevalueline.h"

#include <algorithm>

QString LineNote::FirstMessage() const
{
    return misplaced > 0 ? kInvalidCharacterMessage : details;
}

void LineNotes::Add(LineNote note)
{
    if (kept.size() < kKept) {
        kept.append(std::move(note));
        return;
    }
    // The note's text is dropped; its messages are counted so that FirstMessages can start
    // notShown from them.
    ++notKept;
    messagesNotKept += note.MessageCount();
}

QStringList LineNotes::FirstMessages(qsizetype count, qint64& notShown) const
{
    QStringList messages;
    notShown = messagesNotKept;
    for (const LineNote& note : kept) {
        // A line of junk holds millions of misplaced characters: only the
        // ones shown are made into messages.
        const qsizetype shown = std::min<qsizetype>(note.misplaced, count - messages.size());
        for (qsizetype n = 0; n < shown; ++n)
            messages.append(kInvalidCharacterMessage);
        // With count 3, one message already taken and 5 misplaced, 2 are shown and 3 counted.
        notShown += note.misplaced - shown;
        if (note.details.isEmpty())
            continue;
        if (messages.size() < count)
            messages.append(note.details);
        else
            ++notShown;
    }
    return messages;
}
