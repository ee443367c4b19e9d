#include "widgets/spellhighlighter.h"

#include "spelling/spellingservice.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
// A block whose words must be looked at again once typing pauses.
struct PendingBlock : QTextBlockUserData
{
    bool pending = false;
};

PendingBlock* Pending(const QTextBlock& block)
{
    return static_cast<PendingBlock*>(block.userData());
}
} // namespace

SpellHighlighter::SpellHighlighter(QPlainTextEdit* editor, SpellingService& service)
    : QSyntaxHighlighter(editor->document()), editor_(editor), service_(service)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kPauseMs);
    connect(&timer_, &QTimer::timeout, this, &SpellHighlighter::CheckNow);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &SpellHighlighter::CursorMoved);
    connect(&service, &SpellingService::Changed, this, &SpellHighlighter::MarkAllPending);
    editor->installEventFilter(this);
}

QTextCharFormat SpellHighlighter::MisspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellHighlighter::highlightBlock(const QString& text)
{
    if (!currentBlockUserData())
        setCurrentBlockUserData(new PendingBlock);
    if (!service_.IsOn())
        return;
    // The cursor as it stands after the edit being drawn.
    qsizetype cursor = -1;
    if (editor_->hasFocus()) {
        const QTextCursor textCursor = editor_->textCursor();
        if (textCursor.block() == currentBlock())
            cursor = textCursor.positionInBlock();
    }
    const QTextCharFormat misspelt = MisspeltFormat();
    bool unknown = false;
    for (const WordSpan& span : CheckedWords(text)) {
        if (span.touches(cursor))
            continue;
        const QString word = text.sliced(span.start, span.length);
        switch (service_.Cached(word)) {
        case SpellingService::Verdict::Misspelt:
            setFormat(int(span.start), int(span.length), misspelt);
            break;
        case SpellingService::Verdict::Unknown:
            unknownWords_.insert(word);
            unknown = true;
            break;
        case SpellingService::Verdict::Good:
            break;
        }
    }
    if (unknown) {
        Pending(currentBlock())->pending = true;
        timer_.start();
    }
}

void SpellHighlighter::MarkPending(const QTextBlock& block)
{
    if (!block.isValid())
        return;
    if (!block.userData())
        const_cast<QTextBlock&>(block).setUserData(new PendingBlock);
    Pending(block)->pending = true;
    timer_.start();
}

void SpellHighlighter::MarkAllPending()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        MarkPending(block);
}

void SpellHighlighter::CheckNow()
{
    timer_.stop();
    for (const QString& word : std::as_const(unknownWords_))
        service_.IsMisspelt(word);
    unknownWords_.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        PendingBlock* data = Pending(block);
        if (data && data->pending) {
            data->pending = false;
            rehighlightBlock(block);
        }
    }
}

void SpellHighlighter::Protect(int block, WordSpan span)
{
    if (block == protectedBlock_ && span == protected_)
        return;
    // Both the word the cursor left and the one it entered are drawn anew.
    if (protectedBlock_ >= 0)
        MarkPending(document()->findBlockByNumber(protectedBlock_));
    protectedBlock_ = block;
    protected_ = span;
    if (block >= 0)
        MarkPending(document()->findBlockByNumber(block));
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
    return QSyntaxHighlighter::eventFilter(watched, event);
}
