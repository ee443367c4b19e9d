#include "widgets/limitedtextedit.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace {
// Counted length of text in the document's form (line separators inside).
int Weight(const QString& documentText)
{
    int weight = 0;
    for (QChar c : documentText)
        weight += IsLineBreak(c) ? 2 : 1;
    return weight;
}

// Counted length of text to be inserted: CR LF, a lone LF and a lone CR
// each count two.
int InsertedWeight(const QString& text)
{
    int weight = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        weight += (c == u'\r' || c == u'\n' || IsLineBreak(c)) ? 2 : 1;
    }
    return weight;
}

// The longest start of text to be inserted whose counted length fits room.
// CR LF, a lone LF and a lone CR each become one line break of two.
QString FittingStart(const QString& text, int room)
{
    int weight = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const bool crlf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        const bool lineBreak = c == u'\r' || c == u'\n' || IsLineBreak(c);
        const int cost = lineBreak ? 2 : 1;
        if (weight + cost > room)
            break;
        weight += cost;
        i += crlf ? 2 : 1;
    }
    return text.left(i);
}
// The plain text layout, told the true extent of a change. It also keeps
// the shaped glyphs of a line being typed in: QPlainTextDocumentLayout drops
// them after laying a line out, and a keystroke then shapes its line again
// for the cursor's place (twice), for the drawing and for the drawn cursor.
// The glyphs are the same either way; an edit or new underlines lay the line
// out afresh. Only small changes (typing, a short paste) keep them, so a
// large text loaded or pasted does not hold glyphs for all its lines.
// A change the
// document reports as (from, removed, added) occupies [from, from + added)
// afterwards, but QPlainTextDocumentLayout takes it to reach from + removed
// + added, which for a change within one line, as the spelling underlines
// report it (the whole line removed and added again), reaches into the
// next lines: those are then laid out again and the whole viewport is
// repainted on every keystroke. Told only what changed, the layout lays out
// and repaints the one line, unless its height changed.
class PlainLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    static constexpr int kKeepGlyphsUpTo = 256;

    void documentChanged(int from, int removed, int added) override
    {
        const QTextDocument* doc = document();
        if (added <= kKeepGlyphsUpTo) {
            for (QTextBlock block = doc->findBlock(from);
                 block.isValid() && block.position() <= from + added; block = block.next())
                block.layout()->setCacheEnabled(true);
        }
        if (doc->blockCount() == blockCount_ && removed > 0 && added > 0) {
            const QTextBlock first = doc->findBlock(from);
            if (first.isValid() && first.contains(from + added - 1)) {
                QPlainTextDocumentLayout::documentChanged(from, 0, added);
                return;
            }
        }
        blockCount_ = doc->blockCount();
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }

private:
    int blockCount_ = 1;
};
} // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new PlainLayout(doc));
    setDocument(doc);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // Connected before anyone else can listen to the document, so that what
    // was taken from the text is gone before textChanged reaches a reader.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                taken_ = Taken();
                NoteSeparators(position, added);
                Q_UNUSED(removed);
            });
}

void LimitedTextEdit::NoteSeparators(int position, int added)
{
    // Only what the change added can bring a separator in; one taken out
    // again leaves the flag set, which costs a slower count, never a wrong one.
    const QTextDocument* doc = document();
    if (position == 0 && added >= doc->characterCount() - 1)
        maySeparateInside_ = false;
    for (QTextBlock block = doc->findBlock(position);
         block.isValid() && block.position() <= position + added && !maySeparateInside_;
         block = block.next())
        maySeparateInside_ = block.text().contains(QChar::LineSeparator);
}

const QString& LimitedTextEdit::RawText() const
{
    if (!taken_.raw) {
        taken_.rawText = document()->toRawText();
        taken_.raw = true;
    }
    return taken_.rawText;
}

QString LimitedTextEdit::Text() const
{
    // The raw text keeps every character as typed (toPlainText would turn a
    // no-break space into a blank); the document's separators between lines
    // become CR LF.
    if (!taken_.text) {
        QString text = RawText();
        text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        taken_.fileText = std::move(text);
        taken_.text = true;
    }
    return taken_.fileText;
}

void LimitedTextEdit::SetTextWhole(const QString& text)
{
    setPlainText(text);
}

void LimitedTextEdit::ReplaceTextUndoable(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

int LimitedTextEdit::CountedLength() const
{
    // Every character counts one and every line break two: the characters
    // and one more for each break between blocks, when no block holds a
    // line separator of its own.
    if (!maySeparateInside_)
        return document()->characterCount() - 1 + document()->blockCount() - 1;
    if (!taken_.weight) {
        taken_.counted = Weight(RawText());
        taken_.weight = true;
    }
    return taken_.counted;
}

int LimitedTextEdit::Room() const
{
    if (maxTyped_ <= 0)
        return std::numeric_limits<int>::max();
    // A box already beyond the maximum (text the program put there) may keep
    // its length but not grow.
    const int length = CountedLength();
    const int allowed = std::max(maxTyped_, length);
    return allowed - (length - Weight(textCursor().selectedText()));
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Return would put a line separator inside the line; here it
        // starts a new line like Return, the only line break the files know.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    int cost = 0;
    if (enter) {
        cost = 2;
    } else {
        const QString text = event->text();
        const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                              [](QChar c) { return c.isPrint(); });
        if (printable && !(event->modifiers() & Qt::ControlModifier))
            cost = int(text.size());
    }
    if (cost > 0 && !isReadOnly() && cost > Room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString fitting = FittingStart(commit, Room());
    if (fitting.size() == commit.size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    const QString fitting = FittingStart(text, Room());
    if (fitting.size() == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData cut;
    cut.setText(fitting);
    QPlainTextEdit::insertFromMimeData(&cut);
    Q_EMIT InsertCut(dropping_, InsertedWeight(text), InsertedWeight(fitting));
}

void LimitedTextEdit::dropEvent(QDropEvent* event)
{
    dropping_ = true;
    QPlainTextEdit::dropEvent(event);
    dropping_ = false;
}

void LimitedTextEdit::SetGuideColumn(int column)
{
    guideColumn_ = column;
    viewport()->update();
}

// The text's lines start at the document's margin, shifted by the
// horizontal scroll; in a fixed-pitch font every character is as wide as any
// other, so the column's right edge lies column advances further on.
int LimitedTextEdit::GuideX() const
{
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(u'0');
    return qRound(document()->documentMargin() + guideColumn_ * advance) -
           horizontalScrollBar()->value();
}

std::optional<QRectF> LimitedTextEdit::PlaceInSight(const QTextBlock& block) const
{
    for (const auto& [shown, place] : BlocksIn(viewport()->rect())) {
        if (shown == block)
            return place;
    }
    return std::nullopt;
}

QList<std::pair<QTextBlock, QRectF>> LimitedTextEdit::BlocksIn(const QRect& area) const
{
    // The blocks stand one under the other from the first in sight, as the
    // box draws them.
    QList<std::pair<QTextBlock, QRectF>> blocks;
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingRect(block).translated(offset);
        if (place.top() > area.bottom())
            break;
        if (place.bottom() >= area.top() && block.isVisible())
            blocks.append({block, place});
        offset.ry() += place.height();
    }
    return blocks;
}

void LimitedTextEdit::KeepDrawnGlyphs(const QRect& area)
{
    // A line's layout drops its shaped glyphs after drawing unless told to
    // keep them, and each repaint of the line then shapes it again, one
    // piece per underline. A key repaints its own line and a pixel of each
    // neighbour, so the lines in sight keep theirs; lines never drawn keep
    // none.
    for (const auto& [block, place] : BlocksIn(area))
        block.layout()->setCacheEnabled(true);
}

void LimitedTextEdit::paintEvent(QPaintEvent* event)
{
    KeepDrawnGlyphs(event->rect());
    QPlainTextEdit::paintEvent(event);
    if (overPainter_) {
        QPainter painter(viewport());
        overPainter_(painter, event->rect());
    }
    if (guideColumn_ <= 0)
        return;
    // Faint: a quarter of the way from the box's background to its text.
    const QPalette& colours = palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    const QColor guide((base.red() * 3 + text.red()) / 4, (base.green() * 3 + text.green()) / 4,
                       (base.blue() * 3 + text.blue()) / 4);
    QPainter painter(viewport());
    painter.setPen(QPen(guide, 0));
    const int x = GuideX();
    painter.drawLine(x, event->rect().top(), x, event->rect().bottom());
}
