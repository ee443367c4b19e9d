#include "widgets/spellhighlighter.h"

#include "spelling/spellingservice.h"
#include "widgets/limitedtextedit.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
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
    // The words waiting for a verdict and where they stand, kept from the
    // look that asked for them, so that their verdicts are applied without
    // splitting the line into words again.
    struct Awaited
    {
        WordSpan span;
        QString word;
    };
    QList<Awaited> awaited;
    // The underlines drawn over the line, as last drawn.
    QList<WordSpan> drawn;
};

namespace {
// Where the characters from `from` to `to` of a laid-out line stand, from
// the line's left. The boxes use a fixed-pitch font: where every character
// of the line is as wide as the next (its width says so), the place is
// counted in characters. Otherwise the layout is asked, which walks the
// whole run of text in front of the line for each place.
std::pair<qreal, qreal> Stretch(const QTextLine& line, const QString& text, int from, int to,
                                qreal advance)
{
    const int size = int(text.size());
    int end = std::min(line.textStart() + line.textLength(), size);
    while (end > line.textStart() && text.at(end - 1).isSpace())
        --end;
    const int shown = end - line.textStart();
    if (shown > 0 && to <= size && from <= to &&
        std::abs(line.naturalTextWidth() - shown * advance) < 0.01) {
        const bool ascii = std::all_of(text.begin() + from, text.begin() + to,
                                       [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            return {line.x() + (from - line.textStart()) * advance,
                    line.x() + (to - line.textStart()) * advance};
    }
    return {line.cursorToX(from), line.cursorToX(to)};
}

// The wavy spell-check line as the text layout draws it for an underline
// format, so that the words look as they would with one: a stretch of
// waves of amplitude `maxRadius` (at least 1) in the pen's colour, tiled
// along a word by a brush whose origin is the text's left.
QPixmap Wave(qreal maxRadius, QPen pen)
{
    const qreal base = std::max<qreal>(1, maxRadius);
    const qreal halfPeriod = std::max<qreal>(2, base * 1.61803399);
    const int width = int(std::ceil(100 / (2 * halfPeriod)) * (2 * halfPeriod));
    const qreal radius = std::floor(base * 2) / 2;
    QPainterPath path;
    qreal x = 0;
    qreal y = radius;
    while (x < width) {
        x += halfPeriod;
        y = -y;
        path.quadTo(x - halfPeriod / 2, y, x, 0);
    }
    QPixmap wave(width, int(radius * 2));
    wave.fill(Qt::transparent);
    pen.setCapStyle(Qt::SquareCap);
    pen.setWidthF(std::min(pen.widthF(), 0.8 * radius));
    QPainter painter(&wave);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, radius);
    painter.drawPath(path);
    return wave;
}

// Where a word of the block's text stands in its layout's text while an
// input method composes a word at composedStart: the words after it move
// along, and a word it stands in grows by what is composed.
WordSpan PastComposed(WordSpan span, qsizetype composedStart, qsizetype composedLength)
{
    if (span.start >= composedStart)
        span.start += composedLength;
    else if (span.end() > composedStart)
        span.length += composedLength;
    return span;
}

// The words of either list that the other lacks. Both are in the order of
// the text.
QList<WordSpan> Changed(const QList<WordSpan>& before, const QList<WordSpan>& after)
{
    QList<WordSpan> changed;
    auto old = before.cbegin();
    auto now = after.cbegin();
    while (old != before.cend() || now != after.cend()) {
        if (old != before.cend() && now != after.cend() && *old == *now) {
            ++old;
            ++now;
        } else if (now == after.cend() || (old != before.cend() && old->start <= now->start)) {
            changed.append(*old++);
        } else {
            changed.append(*now++);
        }
    }
    return changed;
}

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
    if (auto* limited = qobject_cast<LimitedTextEdit*>(editor)) {
        drawnOver_ = true;
        limited->SetOverPainter(
            [this](QPainter& painter, const QRect& area) { DrawOver(painter, area); });
    }
    if (!Document()->isEmpty())
        MarkAllPending();
}

SpellHighlighter::~SpellHighlighter()
{
    // The box no longer draws underlines of a highlighter that is gone. When
    // the box itself is going it is no longer a LimitedTextEdit here, and
    // draws nothing more.
    if (auto* limited = qobject_cast<LimitedTextEdit*>(editor_))
        limited->SetOverPainter({});
}

QTextDocument* SpellHighlighter::Document() const
{
    return editor_->document();
}

QTextCharFormat SpellHighlighter::MisspeltFormat()
{
    // Made once: every line marked takes a copy of it.
    static const QTextCharFormat format = [] {
        QTextCharFormat f;
        f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        f.setUnderlineColor(Qt::red);
        return f;
    }();
    return format;
}

void SpellHighlighter::ContentsChanged(int position, int removed, int added)
{
    ++edits_;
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
    // once the verdicts of its words are known, or as soon as it comes into
    // sight, so that filling the screen does not wait for the words of
    // every box; so is a box in sight given more lines than it shows (a
    // load, a long paste), whose words are looked up side by side.
    blockCount_ = doc->blockCount();
    const int end = position + added;
    const QTextBlock last = doc->findBlock(end).isValid() ? doc->findBlock(end) : doc->lastBlock();
    const bool ahead = !editor_->isVisible() ||
                       last.blockNumber() - block.blockNumber() >=
                           editor_->viewport()->height() / editor_->fontMetrics().lineSpacing() + 2;
    for (; block.isValid() && block.position() <= end; block = block.next()) {
        if (ahead)
            Defer(block);
        else
            Mark(block, Unknown::Request, true);
    }
    // Those words are looked at without waiting for the typing pause. The
    // lookup threads start on them at once, while the screen is still being
    // filled, and hand back each line's misspelt words once they have every
    // verdict; the lines still waiting then take them, if the text is still
    // the one looked at. With nothing to look for they are marked as soon
    // as the event loop is free.
    if (ahead) {
        const QPointer<SpellHighlighter> self(this);
        const int edits = edits_;
        ++lookingAhead_;
        timer_.stop();
        if (added == 0 ||
            !service_.LookAhead(doc->toPlainText(),
                                [self, edits](const SpellingService::LineMarks* marks) {
                                    if (!self)
                                        return;
                                    if (marks && edits == self->edits_)
                                        self->TakeMarks(*marks);
                                    if (--self->lookingAhead_ == 0)
                                        self->CheckPending(-1, -1);
                                })) {
            --lookingAhead_;
            timer_.start(0);
        }
    }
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
            // Looked up in place; a copy is made only of a word handed on.
            const QString view = QString::fromRawData(text.constData() + span.start, span.length);
            SpellingService::Verdict verdict = service_.Cached(view);
            if (verdict == SpellingService::Verdict::Unknown && unknown != Unknown::Leave) {
                const QString word(view.constData(), view.size());
                if (unknown == Unknown::Ask) {
                    verdict = service_.IsMisspelt(word) ? SpellingService::Verdict::Misspelt
                                                        : SpellingService::Verdict::Good;
                } else {
                    service_.Request(word);
                    verdict = service_.Cached(word); // the user's own words are known at once
                    if (verdict == SpellingService::Verdict::Unknown)
                        marks->awaited.append({span, word});
                }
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

QList<WordSpan> SpellHighlighter::Marked(const QTextBlock& block) const
{
    const auto* marks = static_cast<const BlockMarks*>(block.userData());
    return marks ? marks->marked : QList<WordSpan>();
}

bool SpellHighlighter::Show(const QTextBlock& block, bool insideEdit)
{
    const auto* marks = static_cast<const BlockMarks*>(block.userData());
    if (drawnOver_) {
        // Only the drawing over the line changes: the changed words' lines
        // are drawn again, not laid out again.
        if (marks->drawn != marks->marked) {
            if (marks->drawn.isEmpty())
                ++drawnBlocks_;
            else if (marks->marked.isEmpty())
                --drawnBlocks_;
            if (editor_->isVisible())
                Repaint(block, Changed(marks->drawn, marks->marked));
            const_cast<BlockMarks*>(marks)->drawn = marks->marked;
        }
        return false;
    }
    QTextLayout* layout = block.layout();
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
        const WordSpan at = PastComposed(span, preeditStart, preeditLength);
        ranges.append({int(at.start), int(at.length), misspelt});
    }
    if (ranges == layout->formats())
        return false;
    layout->setFormats(ranges);
    if (!insideEdit)
        Document()->markContentsDirty(block.position(), block.length());
    return true;
}

void SpellHighlighter::Repaint(const QTextBlock& block, const QList<WordSpan>& words)
{
    QTextLayout* layout = block.layout();
    if (words.isEmpty() || !editor_->isVisible() || !block.isVisible() || !layout ||
        layout->lineCount() == 0)
        return;
    // The lines from the first word to the last, across the box; a line
    // laid out anew by an edit is drawn again by the box anyway.
    qsizetype from = words.first().start;
    qsizetype to = words.first().end();
    for (const WordSpan& span : words) {
        from = std::min(from, span.start);
        to = std::max(to, span.end());
    }
    // Only boxes that draw over their lines repaint them here, and only a
    // line in sight: finding where one out of sight would stand would lay
    // out every line between it and the top one.
    const std::optional<QRectF> place = PlaceInSight(block);
    if (!place)
        return;
    const QTextLine first = layout->lineForTextPosition(int(from));
    const QTextLine last = layout->lineForTextPosition(int(to));
    const QRectF bounds = layout->boundingRect();
    const qreal top = first.isValid() ? first.y() : bounds.top();
    const qreal bottom = last.isValid() ? last.y() + last.height() : bounds.bottom();
    const int y = int(std::floor(place->top() + top));
    const int height = int(std::ceil(place->top() + bottom)) - y + 1;
    editor_->viewport()->update(QRect(0, y, editor_->viewport()->width(), height));
}

std::optional<QRectF> SpellHighlighter::PlaceInSight(const QTextBlock& block)
{
    const auto* limited = static_cast<const LimitedTextEdit*>(editor_);
    if (!marking_)
        return limited->PlaceInSight(block);
    // A look at every line (a load) finds the lines in sight once, not once
    // for each line it marks.
    if (!sight_)
        sight_ = limited->BlocksIn(editor_->viewport()->rect());
    for (const auto& [shown, place] : *sight_) {
        if (shown == block)
            return place;
    }
    return std::nullopt;
}

void SpellHighlighter::DrawOver(QPainter& painter, const QRect& area)
{
    if (!service_.IsOn() || drawnBlocks_ == 0)
        return;
    const auto* limited = static_cast<const LimitedTextEdit*>(editor_);
    painter.save();
    for (const auto& [block, place] : limited->BlocksIn(area)) {
        const auto* marks = static_cast<const BlockMarks*>(block.userData());
        if (!marks || marks->drawn.isEmpty())
            continue;
        QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        // Each underline asks the layout where its word stands; with its
        // shaped text kept the layout answers without shaping the whole
        // paragraph again for every word.
        layout->setCacheEnabled(true);
        // A word being composed by an input method stands in the layout's
        // text: the words after it move along.
        const int preeditStart = layout->preeditAreaPosition();
        const int preeditLength = int(layout->preeditAreaText().size());
        if (preeditLength == 0) {
            DrawBlock(painter, area, *layout, block.text(), marks->drawn, place.topLeft());
            continue;
        }
        QList<WordSpan> spans = marks->drawn;
        for (WordSpan& span : spans)
            span = PastComposed(span, preeditStart, preeditLength);
        DrawBlock(painter, area, *layout, layout->text(), spans, place.topLeft());
    }
    painter.restore();
}

void SpellHighlighter::DrawBlock(QPainter& painter, const QRect& area, const QTextLayout& layout,
                                 const QString& text, const QList<WordSpan>& spans, QPointF origin)
{
    // Just below the baseline, as high as the font's descent allows, as the
    // layout draws a spell-check underline.
    const QFontMetricsF metrics(editor_->font());
    const qreal lineWidth = metrics.lineWidth();
    const qreal maxHeight = metrics.descent() - 1;
    const qreal radius = std::min(std::max(metrics.underlinePos(), lineWidth), maxHeight / 2);
    if (wave_.isNull() || waveRadius_ != radius || waveWidth_ != lineWidth) {
        wave_ = Wave(radius, QPen(MisspeltFormat().underlineColor(), lineWidth, Qt::SolidLine,
                                  Qt::FlatCap, Qt::BevelJoin));
        waveRadius_ = radius;
        waveWidth_ = lineWidth;
    }
    const int waveHeight = std::min(wave_.height(), int(std::floor(maxHeight)));
    const qreal advance = metrics.horizontalAdvance(u'0');
    const QBrush brush(wave_);
    // The layout smooths the wave's edges where the text is scaled to the
    // screen, as it smooths the text.
    painter.setRenderHint(QPainter::Antialiasing,
                          painter.deviceTransform().type() > QTransform::TxTranslate &&
                              painter.testRenderHint(QPainter::TextAntialiasing));
    // Each line's waves are filled from just under its baseline, the
    // brush's origin at the text's left and the line's top, as the layout
    // fills them.
    const QTransform base = painter.worldTransform();
    // As the box sets it for the text it draws.
    const int brushX = qRound(static_cast<const LimitedTextEdit*>(editor_)->ContentOffset().x());
    qreal lineY = std::numeric_limits<qreal>::quiet_NaN();
    // The words come in the order of the text, so the line of each is found
    // from the line of the one before.
    const int lines = layout.lineCount();
    int first = 0;
    const auto fill = [&](const QRect& under, qreal y) {
        if (y != lineY) {
            painter.setWorldTransform(base);
            painter.translate(0, y);
            painter.setBrushOrigin(brushX, 0);
            lineY = y;
        }
        painter.fillRect(under, brush);
    };
    // Words past the area's foot end the drawing.
    const auto draw = [&] {
        for (const WordSpan& span : spans) {
            const int end = int(span.start + span.length);
            if (layout.lineAt(first).textStart() > span.start)
                first = 0;
            while (first + 1 < lines && layout.lineAt(first + 1).textStart() <= span.start)
                ++first;
            for (QTextLine line = layout.lineAt(first); line.isValid();
                 line = layout.lineAt(line.lineNumber() + 1)) {
                const int lineEnd = line.textStart() + line.textLength();
                const qreal y = origin.y() + line.y() + line.ascent() + 1;
                if (y > area.bottom() + 1)
                    return;
                if (y + waveHeight >= area.top()) {
                    const int from = std::max(int(span.start), line.textStart());
                    const int to = std::min(end, lineEnd);
                    const auto [x1, x2] = Stretch(line, text, from, to, advance);
                    // The wave's place, as the layout fills it: from the word's
                    // left cut to whole pixels, as wide as the word rounded up.
                    const QRect under(int(origin.x() + x1), 0, int(std::ceil(x2 - x1)), waveHeight);
                    if (x2 > x1 &&
                        under.translated(0, int(y)).adjusted(0, -1, 0, 1).intersects(area))
                        fill(under, y);
                }
                if (end <= lineEnd)
                    break;
            }
        }
    };
    draw();
    painter.setWorldTransform(base);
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
    MarkBlocks([&](QTextBlock& block, const BlockMarks& marks) -> std::optional<bool> {
        const int number = block.blockNumber();
        const bool ask = number >= askFrom && number <= askTo;
        // A block waiting for verdicts is asked again only when it is to be
        // asked at once. While the words of the box are looked for ahead,
        // the blocks not asked at once wait for that to end.
        if (!(marks.pending || (ask && !marks.awaited.isEmpty())) || (!ask && lookingAhead_ > 0))
            return std::nullopt;
        return Mark(block, ask ? Unknown::Ask : Unknown::Request, true);
    });
}

void SpellHighlighter::VerdictsArrived()
{
    arrivalsDue_ = false;
    if (waiting_ == 0)
        return;
    const bool stillComing = service_.HasPendingLookups();
    MarkBlocks([&](QTextBlock& block, const BlockMarks& marks) -> std::optional<bool> {
        if (marks.awaited.isEmpty())
            return std::nullopt;
        const bool complete = std::none_of(
            marks.awaited.begin(), marks.awaited.end(), [this](const BlockMarks::Awaited& a) {
                return service_.Cached(a.word) == SpellingService::Verdict::Unknown;
            });
        // A verdict dropped on the way (the dictionary changed) leaves the
        // block to the check that change brings.
        if (!complete && stillComing)
            return std::nullopt;
        // A block to be looked at again anyway, or one the cursor's word
        // was kept out of, is looked at afresh; any other has the verdicts
        // of the words it waited for added to the underlines it has.
        if (!complete || marks.pending || block.blockNumber() == protectedBlock_)
            return Mark(block, Unknown::Leave, true);
        return Apply(block);
    });
}

void SpellHighlighter::TakeMarks(const SpellingService::LineMarks& lines)
{
    if (lines.Lines() != Document()->blockCount())
        return;
    // The line of the cursor's word, which is not marked while the box has
    // the focus, is left to the look that knows where the cursor is.
    const int cursorBlock = editor_->hasFocus() ? editor_->textCursor().blockNumber() : -1;
    MarkBlocks([&](QTextBlock& block, const BlockMarks& known) -> std::optional<bool> {
        const int line = block.blockNumber();
        if (!known.pending || line == cursorBlock)
            return std::nullopt;
        BlockMarks* marks = Marks(block);
        marks->pending = false;
        marks->awaited.clear();
        marks->marked = lines.Line(line);
        return Show(block, true);
    });
}

bool SpellHighlighter::Apply(QTextBlock block)
{
    BlockMarks* marks = Marks(block);
    QList<WordSpan> marked;
    marked.reserve(marks->marked.size() + marks->awaited.size());
    // Both lists are in the order of the text: merged, they stay so.
    auto known = marks->marked.cbegin();
    for (const BlockMarks::Awaited& awaited : std::as_const(marks->awaited)) {
        if (service_.Cached(awaited.word) != SpellingService::Verdict::Misspelt)
            continue;
        while (known != marks->marked.cend() && known->start < awaited.span.start)
            marked.append(*known++);
        marked.append(awaited.span);
    }
    while (known != marks->marked.cend())
        marked.append(*known++);
    marks->awaited.clear();
    --waiting_;
    marks->marked = std::move(marked);
    return Show(block, true);
}

void SpellHighlighter::MarkBlocks(
    const std::function<std::optional<bool>(QTextBlock&, const BlockMarks&)>& mark)
{
    // The lines whose underlines changed are laid out again, a run of
    // neighbouring lines as one change: after a load every line of the box
    // is pending, and one change lets the layout lay them out when they are
    // drawn instead of one at a time now. In a box out of sight, a line not
    // laid out since the box was filled takes its underlines when it is
    // laid out, as the box comes into sight.
    QTextDocument* doc = Document();
    const bool inSight = editor_->isVisible();
    int dirtyFrom = -1;
    int dirtyEnd = -1;
    auto layOutAgain = [&] {
        if (dirtyFrom >= 0)
            doc->markContentsDirty(dirtyFrom, dirtyEnd - dirtyFrom);
        dirtyFrom = -1;
    };
    // A box that draws the underlines over its lines only draws them again
    // here; one that lays them out with the text moves the lines.
    marking_ = drawnOver_;
    sight_.reset();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const auto* marks = static_cast<const BlockMarks*>(block.userData());
        const std::optional<bool> changed = marks ? mark(block, *marks) : std::nullopt;
        if (!changed) {
            layOutAgain();
            continue;
        }
        if (*changed && (inSight || block.layout()->lineCount() > 0)) {
            if (dirtyFrom < 0)
                dirtyFrom = block.position();
            dirtyEnd = block.position() + block.length();
        }
    }
    marking_ = false;
    sight_.reset();
    layOutAgain();
    CountWaiting();
}

void SpellHighlighter::CountWaiting()
{
    // Recounted from the blocks, so that blocks removed with their text
    // while waiting are not waited for.
    waiting_ = 0;
    drawnBlocks_ = 0;
    for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
        const auto* marks = static_cast<const BlockMarks*>(block.userData());
        if (marks && !marks->awaited.isEmpty())
            ++waiting_;
        if (marks && !marks->drawn.isEmpty())
            ++drawnBlocks_;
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
    if (event->type() == QEvent::Show && (timer_.isActive() || lookingAhead_ > 0)) {
        const QRect view = editor_->viewport()->rect();
        CheckPending(editor_->cursorForPosition(view.topLeft()).blockNumber(),
                     editor_->cursorForPosition(view.bottomRight()).blockNumber());
    }
    return QObject::eventFilter(watched, event);
}
