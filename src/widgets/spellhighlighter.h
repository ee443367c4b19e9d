#pragma once

#include "spelling/wordsplitter.h"

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTimer>

class QPlainTextEdit;
class SpellingService;

// Underlines the misspelt words of a multi-line box with the platform's
// spell-check underline, in red. Typing never waits for the dictionary:
// while a block is laid out again after a keystroke only verdicts already
// known are drawn; words not yet known are checked a short moment after
// typing pauses, and only the blocks that hold them are drawn again. The
// word the cursor is in is not marked while the box has the focus, so that
// a word being typed is not marked until the cursor leaves it.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SpellHighlighter(QPlainTextEdit* editor, SpellingService& service);

    // The format of a misspelt word.
    static QTextCharFormat MisspeltFormat();
    // How long typing must pause before new words are checked.
    static constexpr int kPauseMs = 150;

    // Runs the pending check at once instead of after the pause.
    void CheckNow();
    bool HasPendingCheck() const { return timer_.isActive(); }

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkPending(const QTextBlock& block);
    void MarkAllPending();
    void CursorMoved();
    // Notes the word the cursor is in (its block and where it starts);
    // when that changes, the blocks of the old and the new word are drawn
    // again once typing pauses.
    void Protect(int block, WordSpan span);

    QPlainTextEdit* editor_;
    SpellingService& service_;
    QTimer timer_;
    QSet<QString> unknownWords_;
    int protectedBlock_ = -1;
    WordSpan protected_;
};
