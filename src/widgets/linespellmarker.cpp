#include "widgets/linespellmarker.h"

#include "spelling/spellingservice.h"
#include "widgets/spellhighlighter.h"

#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

namespace {
// The see-through layer: the box's text laid out again, only its
// underlines visible.
class UnderlineLayer : public QWidget
{
public:
    UnderlineLayer(QLineEdit* edit, const QList<WordSpan>& marked)
        : QWidget(edit), edit_(edit), marked_(marked)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (marked_.isEmpty() || edit_->echoMode() != QLineEdit::Normal)
            return;
        QTextLayout layout(edit_->text(), edit_->font());
        QTextCharFormat hidden;
        hidden.setForeground(Qt::transparent);
        QList<QTextLayout::FormatRange> formats{{0, int(edit_->text().size()), hidden}};
        QTextCharFormat misspelt = SpellHighlighter::MisspeltFormat();
        misspelt.setForeground(Qt::transparent);
        for (const WordSpan& span : marked_)
            formats.append({int(span.start), int(span.length), misspelt});
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        // The box's cursor tells where its text stands, scrolled or not.
        const QRect cursor = edit_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal x = cursor.left() - line.cursorToX(edit_->cursorPosition());
        const qreal y = cursor.top() + (cursor.height() - line.height()) / 2;
        QPainter painter(this);
        painter.setClipRect(edit_->contentsRect().adjusted(2, 0, -2, 0));
        layout.draw(&painter, QPointF(x, y));
    }

private:
    QLineEdit* edit_;
    const QList<WordSpan>& marked_;
};
} // namespace

LineSpellMarker::LineSpellMarker(QLineEdit* edit, SpellingService& service)
    : QObject(edit), edit_(edit), service_(service)
{
    layer_ = new UnderlineLayer(edit, marked_);
    layer_->setGeometry(edit->rect());
    layer_->show();
    timer_.setSingleShot(true);
    timer_.setInterval(SpellHighlighter::kPauseMs);
    connect(&timer_, &QTimer::timeout, this, &LineSpellMarker::RequestUnknown);
    connect(&service, &SpellingService::VerdictsArrived, this, [this] {
        if (!awaiting_)
            return;
        Draw();
        // Words still without a verdict are handed over again after the
        // pause Draw started.
        awaiting_ = !unknownWords_.isEmpty();
    });
    connect(edit, &QLineEdit::textChanged, this, &LineSpellMarker::Draw);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &LineSpellMarker::Draw);
    connect(&service, &SpellingService::Changed, this, &LineSpellMarker::Draw);
    edit->installEventFilter(this);
    Draw();
}

void LineSpellMarker::CheckNow()
{
    timer_.stop();
    for (const QString& word : std::as_const(unknownWords_))
        service_.IsMisspelt(word);
    unknownWords_.clear();
    Draw();
}

void LineSpellMarker::RequestUnknown()
{
    for (const QString& word : std::as_const(unknownWords_))
        service_.Request(word);
    unknownWords_.clear();
    awaiting_ = service_.HasPendingLookups();
    Draw();
}

void LineSpellMarker::Draw()
{
    QList<WordSpan> spans;
    if (service_.IsOn()) {
        const QString text = edit_->text();
        const qsizetype cursor = edit_->hasFocus() ? edit_->cursorPosition() : -1;
        for (const WordSpan& span : CheckedWords(text)) {
            if (span.touches(cursor))
                continue;
            const QString word = text.sliced(span.start, span.length);
            switch (service_.Cached(word)) {
            case SpellingService::Verdict::Misspelt:
                spans.append(span);
                break;
            case SpellingService::Verdict::Unknown:
                unknownWords_.insert(word);
                timer_.start();
                break;
            case SpellingService::Verdict::Good:
                break;
            }
        }
    }
    marked_ = spans;
    // The text may have scrolled even when the marks stayed. The box is
    // asked, which draws the layer over itself: a box that paints its own
    // background is then drawn once and alone, where the layer asked by
    // itself would be drawn again from the window down.
    edit_->update();
}

bool LineSpellMarker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        layer_->setGeometry(edit_->rect());
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FontChange:
        Draw();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
