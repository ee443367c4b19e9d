#pragma once

#include "spelling/wordsplitter.h"

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

class QPlainTextEdit;
class QTextDocument;
class SpellingService;

// Underlines the misspelt words of a multi-line box with the platform's
// spell-check underline, in red. Typing never waits for the dictionary, nor
// for the words of the line to be looked at again: a keystroke only moves
// the underlines of its line along with the text (an underline the edit
// touches is taken away), and the line is looked at anew a short moment
// after typing pauses, when words not yet known are checked too. Only lines
// whose underlines then change are laid out and drawn again. The word the
// cursor is in is not marked while the box has the focus, so that a word
// being typed is not marked until the cursor leaves it.
class SpellHighlighter : public QObject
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextDocument* Document() const;
    void ContentsChanged(int position, int removed, int added);
    // Moves the underlines of a block by an edit inside it.
    void Shift(QTextBlock block, int offset, int removed, int added);
    // Finds the misspelt words of a block afresh. Without askDictionary only
    // verdicts already known count and the block is left pending when a
    // word is not known yet.
    // Returns whether its underlines changed.
    bool Mark(QTextBlock block, bool askDictionary, bool insideEdit);
    // Gives the block's layout the underlines noted for it. Inside an edit
    // the document lays the block out anyway; otherwise it is told to.
    bool Show(const QTextBlock& block, bool insideEdit);
    // Takes a block's underlines away until it is looked at after the pause
    // (the caller starts the timer).
    void Defer(QTextBlock block);
    void MarkPending(QTextBlock block);
    void MarkAllPending();
    void CursorMoved();
    // Notes the word the cursor is in (its block and where it starts);
    // when that changes, the blocks of the old and the new word are drawn
    // again once typing pauses.
    void Protect(int block, WordSpan span);

    QPlainTextEdit* editor_;
    SpellingService& service_;
    QTimer timer_;
    int blockCount_ = 0;
    int protectedBlock_ = -1;
    WordSpan protected_;
};
