#include "widgets/spellhighlighter.h"

#include "spelling/spellingservice.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

// What the highlighter knows of a block: the words it underlines, in the
// block's text, whether the block must be looked at again once typing
// pauses, and the words whose verdicts it waits for.
struct SpellHighlighter::BlockMarks : QTextBlockUserData
{
    QList<WordSpan> marked;
    bool pending = false;
    QStringList awaited;
};

namespace {
SpellHighlighter::BlockMarks* Marks(QTextBlock& block)
{
    auto* marks = static_cast<SpellHighlighter::BlockMarks*>(block.userData());
    if (!marks) {
        marks = new SpellHighlighter::BlockMarks;
        block.setUserData(marks);
    }
    return marks;
}
} // namespace

SpellHighlighter::SpellHighlighter(QPlainTextEdit* editor, SpellingService& service)
    : QObject(editor), editor_(editor), service_(service)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kPauseMs);
    connect(&timer_, &QTimer::timeout, this, [this] { CheckPending(-1, -1); });
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &SpellHighlighter::CursorMoved);
    connect(&service, &SpellingService::Changed, this, &SpellHighlighter::MarkAllPending);
    // Verdicts come in batches; the blocks are looked at once for all the
    // batches that came in one turn of the event loop.
    connect(&service, &SpellingService::VerdictsArrived, this, [this] {
        if (waiting_ == 0 || arrivalsDue_)
            return;
        arrivalsDue_ = true;
        QTimer::singleShot(0, this, &SpellHighlighter::VerdictsArrived);
    });
    // The document announces a change before it lays the changed blocks
    // out, so that underlines given here are laid out with the text.
    connect(Document(), &QTextDocument::contentsChange, this, &SpellHighlighter::ContentsChanged);
    blockCount_ = Document()->blockCount();
    editor->installEventFilter(this);
    if (!Document()->isEmpty())
        MarkAllPending();
}

QTextDocument* SpellHighlighter::Document() const
{
    return editor_->document();
}

QTextCharFormat SpellHighlighter::MisspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellHighlighter::ContentsChanged(int position, int removed, int added)
{
    QTextDocument* doc = Document();
    QTextBlock block = doc->findBlock(position);
    if (doc->blockCount() == blockCount_ && block.isValid() &&
        (added == 0 || block.contains(position + added - 1))) {
        // As many lines as before and the new text within one: the edit
        // stayed inside that line.
        Shift(block, position - block.position(), removed, added);
        return;
    }
    // Lines came or went, or the whole text was replaced: every line the
    // change reaches is marked afresh from the verdicts already known. A box
    // out of sight (another tab, as when a load fills the screen) is marked
    // after the pause instead, or as soon as it comes into sight, so that
    // filling the screen does not wait for the words of every box.
    blockCount_ = doc->blockCount();
    const int end = position + added;
    const bool inSight = editor_->isVisible();
    for (; block.isValid() && block.position() <= end; block = block.next()) {
        if (inSight)
            Mark(block, Unknown::Request, true);
        else
            Defer(block);
    }
    // Out of sight the words are looked at as soon as the event loop is
    // free, not after the typing pause: nobody is typing in a hidden box.
    if (!inSight)
        timer_.start(0);
    CountWaiting();
}

void SpellHighlighter::Defer(QTextBlock block)
{
    BlockMarks* marks = Marks(block);
    marks->marked.clear();
    if (!marks->awaited.isEmpty())
        --waiting_;
    marks->awaited.clear();
    Show(block, true);
    marks->pending = true;
}

void SpellHighlighter::Shift(QTextBlock block, int offset, int removed, int added)
{
    BlockMarks* marks = Marks(block);
    QList<WordSpan> kept;
    kept.reserve(marks->marked.size());
    for (const WordSpan& span : std::as_const(marks->marked)) {
        // A word the edit reaches into or borders on is another word now.
        if (span.end() < offset)
            kept.append(span);
        else if (span.start > offset + removed)
            kept.append({span.start + added - removed, span.length});
    }
    // The underlines change only when one went, or when those after the
    // edit moved with the text; typing after the last one changes none.
    const bool shifted = added != removed && !kept.isEmpty() && kept.last() != marks->marked.last();
    const bool moved = kept.size() != marks->marked.size() || shifted;
    marks->marked = std::move(kept);
    if (!marks->awaited.isEmpty())
        --waiting_;
    marks->awaited.clear();
    // The words around the edit are looked at once typing pauses.
    marks->pending = true;
    timer_.start(kPauseMs);
    if (moved)
        Show(block, true);
}

bool SpellHighlighter::Mark(QTextBlock block, Unknown unknown, bool insideEdit)
{
    BlockMarks* marks = Marks(block);
    marks->pending = false;
    if (!marks->awaited.isEmpty())
        --waiting_;
    marks->awaited.clear();
    QList<WordSpan> marked;
    if (service_.IsOn()) {
        // The cursor as it stands after the edit being drawn.
        qsizetype cursor = -1;
        if (editor_->hasFocus()) {
            const QTextCursor textCursor = editor_->textCursor();
            if (textCursor.block() == block)
                cursor = textCursor.positionInBlock();
        }
        const QString text = block.text();
        for (const WordSpan& span : CheckedWords(text)) {
            if (span.touches(cursor))
                continue;
            const QString word = text.sliced(span.start, span.length);
            SpellingService::Verdict verdict = service_.Cached(word);
            if (verdict == SpellingService::Verdict::Unknown && unknown == Unknown::Ask)
                verdict = service_.IsMisspelt(word) ? SpellingService::Verdict::Misspelt
                                                    : SpellingService::Verdict::Good;
            if (verdict == SpellingService::Verdict::Unknown && unknown == Unknown::Request) {
                service_.Request(word);
                verdict = service_.Cached(word); // the user's own words are known at once
                if (verdict == SpellingService::Verdict::Unknown)
                    marks->awaited.append(word);
            }
            if (verdict == SpellingService::Verdict::Misspelt)
                marked.append(span);
            else if (verdict == SpellingService::Verdict::Unknown && unknown == Unknown::Leave)
                marks->pending = true;
        }
    }
    if (!marks->awaited.isEmpty())
        ++waiting_;
    if (marks->pending)
        timer_.start(kPauseMs);
    marks->marked = std::move(marked);
    return Show(block, insideEdit);
}

bool SpellHighlighter::Show(const QTextBlock& block, bool insideEdit)
{
    QTextLayout* layout = block.layout();
    const auto* marks = static_cast<const BlockMarks*>(block.userData());
    // While an input method composes a word, the layout holds the composed
    // text and its formats: those stay, and the underlines after it move
    // along.
    const int preeditStart = layout->preeditAreaPosition();
    const int preeditLength = int(layout->preeditAreaText().size());
    QList<QTextLayout::FormatRange> ranges;
    if (preeditLength > 0) {
        for (const QTextLayout::FormatRange& range : layout->formats()) {
            if (range.start >= preeditStart &&
                range.start + range.length <= preeditStart + preeditLength)
                ranges.append(range);
        }
    }
    const QTextCharFormat misspelt = MisspeltFormat();
    for (const WordSpan& span : marks->marked) {
        QTextLayout::FormatRange range{int(span.start), int(span.length), misspelt};
        if (preeditLength > 0 && range.start >= preeditStart)
            range.start += preeditLength;
        else if (preeditLength > 0 && range.start + range.length > preeditStart)
            range.length += preeditLength;
        ranges.append(range);
    }
    if (ranges == layout->formats())
        return false;
    layout->setFormats(ranges);
    if (!insideEdit)
        Document()->markContentsDirty(block.position(), block.length());
    return true;
}

void SpellHighlighter::MarkPending(QTextBlock block)
{
    if (!block.isValid())
        return;
    Marks(block)->pending = true;
    timer_.start(kPauseMs);
}

void SpellHighlighter::MarkAllPending()
{
    for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next())
        MarkPending(block);
}

void SpellHighlighter::CheckNow()
{
    CheckPending(0, std::numeric_limits<int>::max());
}

void SpellHighlighter::CheckPending(int askFrom, int askTo)
{
    timer_.stop();
    MarkBlocks([&](const QTextBlock& block, const BlockMarks& marks) -> std::optional<Unknown> {
        const int number = block.blockNumber();
        const bool ask = number >= askFrom && number <= askTo;
        // A block waiting for verdicts is asked again only when it is to be
        // asked at once.
        if (!(marks.pending || (ask && !marks.awaited.isEmpty())))
            return std::nullopt;
        return ask ? Unknown::Ask : Unknown::Request;
    });
}

void SpellHighlighter::VerdictsArrived()
{
    arrivalsDue_ = false;
    if (waiting_ == 0)
        return;
    const bool stillComing = service_.HasPendingLookups();
    MarkBlocks([&](const QTextBlock&, const BlockMarks& marks) -> std::optional<Unknown> {
        if (marks.awaited.isEmpty())
            return std::nullopt;
        const bool complete =
            std::none_of(marks.awaited.begin(), marks.awaited.end(), [this](const QString& w) {
                return service_.Cached(w) == SpellingService::Verdict::Unknown;
            });
        // A verdict dropped on the way (the dictionary changed) leaves the
        // block to the check that change brings.
        if (!complete && stillComing)
            return std::nullopt;
        return Unknown::Leave;
    });
}

void SpellHighlighter::MarkBlocks(
    const std::function<std::optional<Unknown>(const QTextBlock&, const BlockMarks&)>& how)
{
    // The lines whose underlines changed are laid out again, a run of
    // neighbouring lines as one change: after a load every line of the box
    // is pending, and one change lets the layout lay them out when they are
    // drawn instead of one at a time now.
    QTextDocument* doc = Document();
    int dirtyFrom = -1;
    int dirtyEnd = -1;
    auto layOutAgain = [&] {
        if (dirtyFrom >= 0)
            doc->markContentsDirty(dirtyFrom, dirtyEnd - dirtyFrom);
        dirtyFrom = -1;
    };
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const auto* marks = static_cast<const BlockMarks*>(block.userData());
        const std::optional<Unknown> unknown = marks ? how(block, *marks) : std::nullopt;
        if (!unknown) {
            layOutAgain();
            continue;
        }
        if (Mark(block, *unknown, true)) {
            if (dirtyFrom < 0)
                dirtyFrom = block.position();
            dirtyEnd = block.position() + block.length();
        }
    }
    layOutAgain();
    CountWaiting();
}

void SpellHighlighter::CountWaiting()
{
    // Recounted from the blocks, so that blocks removed with their text
    // while waiting are not waited for.
    waiting_ = 0;
    for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
        const auto* marks = static_cast<const BlockMarks*>(block.userData());
        if (marks && !marks->awaited.isEmpty())
            ++waiting_;
    }
}

void SpellHighlighter::Protect(int block, WordSpan span)
{
    if (block == protectedBlock_ && span == protected_)
        return;
    // Both the word the cursor left and the one it entered are drawn anew.
    if (protectedBlock_ >= 0)
        MarkPending(Document()->findBlockByNumber(protectedBlock_));
    protectedBlock_ = block;
    protected_ = span;
    if (block >= 0)
        MarkPending(Document()->findBlockByNumber(block));
}

void SpellHighlighter::CursorMoved()
{
    if (!editor_->hasFocus()) {
        Protect(-1, {});
        return;
    }
    const QTextCursor cursor = editor_->textCursor();
    const QTextBlock block = cursor.block();
    WordSpan span = WordAround(block.text(), cursor.positionInBlock());
    // Only the position matters for drawing; the span's length changes with
    // every letter typed, and must not count as leaving the word.
    const int number = span.isEmpty() ? -1 : block.blockNumber();
    if (number == protectedBlock_ && number >= 0 && span.start == protected_.start)
        return;
    Protect(number, span);
}

bool SpellHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        CursorMoved();
    // Lines left for later while the box was out of sight are marked
    // before it is first drawn: the lines in sight with the dictionary's
    // verdicts, the others as their verdicts come from the lookup thread.
    if (event->type() == QEvent::Show && timer_.isActive()) {
        const QRect view = editor_->viewport()->rect();
        CheckPending(editor_->cursorForPosition(view.topLeft()).blockNumber(),
                     editor_->cursorForPosition(view.bottomRight()).blockNumber());
    }
    return QObject::eventFilter(watched, event);
}
