#pragma once

#include "spelling/spellingservice.h"
#include "spelling/wordsplitter.h"

#include <QObject>
#include <QPixmap>

#include <functional>
#include <optional>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>

class QPainter;
class QPlainTextEdit;
class QTextLayout;
class QTextDocument;

// Underlines the misspelt words of a multi-line box with the platform's
// spell-check underline, in red. Typing never waits for the dictionary, nor
// for the words of the line to be looked at again: a keystroke only moves
// the underlines of its line along with the text (an underline the edit
// touches is taken away), and the line is looked at anew a short moment
// after typing pauses. Words not yet known are handed to the spelling
// service's lookup thread, and a line is marked when the verdicts of its
// words have come. In a LimitedTextEdit the box draws the underlines over
// its text: the lines are laid out and drawn as without spelling, and a
// change of underlines only draws the lines of the words it touches again,
// and only in a box in sight. In any other box they are formats of the
// line's layout, and lines whose underlines change are laid out again. The
// word the cursor is in is not marked while the box has the
// focus, so that a word being typed is not marked until the cursor leaves it.
class SpellHighlighter : public QObject
{
    Q_OBJECT
public:
    SpellHighlighter(QPlainTextEdit* editor, SpellingService& service);
    ~SpellHighlighter() override;

    // What the highlighter keeps for each line (the line's user data).
    struct BlockMarks;

    // The format of a misspelt word.
    static QTextCharFormat MisspeltFormat();
    // How long typing must pause before new words are checked.
    static constexpr int kPauseMs = 150;

    // Runs the pending check at once instead of after the pause, asking the
    // dictionary itself for the words it does not know yet.
    void CheckNow();
    // A check waiting for its pause or for the words looked for ahead, or
    // lines waiting for verdicts.
    bool HasPendingCheck() const { return timer_.isActive() || lookingAhead_ > 0 || waiting_ > 0; }
    // The words underlined in a block of the box, in the order of its text.
    QList<WordSpan> Marked(const QTextBlock& block) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How a check treats a word whose verdict is not known yet: the line is
    // left pending, the word is asked of the lookup thread, or of the
    // dictionary at once.
    enum class Unknown { Leave, Request, Ask };

    QTextDocument* Document() const;
    void ContentsChanged(int position, int removed, int added);
    // Moves the underlines of a block by an edit inside it.
    void Shift(QTextBlock block, int offset, int removed, int added);
    // Finds the misspelt words of a block afresh from the verdicts known,
    // and does with the others what `unknown` says. Returns whether its
    // underlines changed.
    bool Mark(QTextBlock block, Unknown unknown, bool insideEdit);
    // Looks at every pending block again; the blocks from `askFrom` to
    // `askTo` (block numbers) have their unknown words asked at once.
    void CheckPending(int askFrom, int askTo);
    // Marks the blocks all of whose awaited verdicts have come.
    void VerdictsArrived();
    // Underlines the awaited words of a block whose verdicts have all come;
    // returns whether its underlines changed.
    bool Apply(QTextBlock block);
    // Gives the lines waiting to be looked at the marks the lookup threads
    // found for the box's text (one list for each line).
    void TakeMarks(const SpellingService::LineMarks& lines);
    // Has `mark` look at every block: it returns whether the block's
    // underlines changed, or nothing for a block it leaves alone. The runs
    // of blocks whose underlines changed are laid out again.
    void MarkBlocks(const std::function<std::optional<bool>(QTextBlock&, const BlockMarks&)>& mark);
    void CountWaiting();
    // Where the box draws the underlines over its text: draws again the
    // lines of these words of a block, and the underlines over an area.
    void Repaint(const QTextBlock& block, const QList<WordSpan>& words);
    // Where a block stands in sight, if it does.
    std::optional<QRectF> PlaceInSight(const QTextBlock& block);
    void DrawOver(QPainter& painter, const QRect& area);
    void DrawBlock(QPainter& painter, const QRect& area, const QTextLayout& layout,
                   const QString& text, const QList<WordSpan>& spans, QPointF origin);
    // Shows the underlines noted for a block: drawn again over the text, or
    // given to the block's layout as formats. Inside an edit the document
    // lays the block out anyway; otherwise it is told to. Returns whether
    // the block is to be laid out again.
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
    bool arrivalsDue_ = false;
    bool drawnOver_ = false; // the box can draw over its text
    QPixmap wave_;
    qreal waveRadius_ = 0;
    qreal waveWidth_ = 0;
    int waiting_ = 0;      // blocks waiting for verdicts
    int lookingAhead_ = 0; // texts of the box handed over to look ahead in
    int drawnBlocks_ = 0;  // blocks with underlines drawn over them
    int blockCount_ = 0;
    int edits_ = 0; // changes of the text so far
    // While MarkBlocks goes through the lines, which leaves their layout as
    // it is: the blocks in sight and where they stand, once found.
    bool marking_ = false;
    std::optional<QList<std::pair<QTextBlock, QRectF>>> sight_;
    int protectedBlock_ = -1;
    WordSpan protected_;
};
