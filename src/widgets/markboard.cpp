/*
 * Sends each watched box's text down one path: Update asks noteOf_ for a note, hands it to the
 * box, keeps in marked_ whether there was one, and rewrites the status line when that changed.
 * Line edits and combo boxes take this path at once, while multi-line boxes wait in pending_ until
 * the timer fires or the marked labels are asked for. Cut notes run apart from the marks: a label
 * is placed by geometry, and a helper object tied to the box hides it again.
 */
#include "widgets/markboard.h"

#include "widgets/boxmark.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Long enough to take in a run of keys, short enough to read as at once.
constexpr int kTypingPauseMs = 60;

// An accessible name of "Notes:" gives "Notes"; a name that is empty, or only a colon, falls back
// to the object name.
QString LabelOf(const QWidget* box)
{
    QString label = box->accessibleName().trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    return label.isEmpty() ? box->objectName() : label;
}
} // namespace

MarkBoard::MarkBoard(QLabel* statusLine, NoteOf noteOf, QObject* parent)
    : QObject(parent), statusLine_(statusLine), noteOf_(std::move(noteOf))
{
    // The labels are joined into this text, so a < or & in one must not be read as markup.
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setWordWrap(true);
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(kTypingPauseMs);
    connect(pause_, &QTimer::timeout, this, &MarkBoard::UpdatePending);
    ShowStatus();
}

void MarkBoard::Watch(LimitedLineEdit* box)
{
    boxes_.append(box);
    connect(box, &QLineEdit::textChanged, this,
            [this, box](const QString& text) { Update(box, text); });
    connect(box, &LimitedLineEdit::InsertCut, this,
            [this, box](bool dropped, int offered, int fitted) {
                ShowCutNote(box, dropped, offered, fitted);
            });
    Update(box, box->text());
}

// The first check runs at once; only later changes go through the pause.
void MarkBoard::Watch(LimitedTextEdit* box)
{
    boxes_.append(box);
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { UpdateSoon(box); });
    connect(box, &LimitedTextEdit::InsertCut, this,
            [this, box](bool dropped, int offered, int fitted) {
                ShowCutNote(box, dropped, offered, fitted);
            });
    Update(box, box->Text());
}

void MarkBoard::Watch(QComboBox* editableBox)
{
    boxes_.append(editableBox);
    connect(editableBox, &QComboBox::editTextChanged, this,
            [this, editableBox](const QString& text) { Update(editableBox, text); });
    Update(editableBox, editableBox->currentText());
}

void MarkBoard::Update(QWidget* box, const QString& text)
{
    const QString note = noteOf_(box->objectName(), text);
    if (auto* line = qobject_cast<LimitedLineEdit*>(box))
        line->SetMark(note);
    else
        ShowBoxMark(box, note);
    // A box not yet in marked_ counts as unmarked, so a first check without a note leaves the
    // status line alone.
    const bool marked = !note.isEmpty();
    if (marked_.value(box) != marked) {
        marked_[box] = marked;
        ShowStatus();
    }
}

void MarkBoard::UpdateSoon(LimitedTextEdit* box)
{
    if (!pending_.contains(box))
        pending_.append(box);
    // Starting a running timer sets it back to the full pause, so a run of keys less than 60 ms
    // apart ends in one check.
    pause_->start();
}

void MarkBoard::UpdatePending()
{
    // MarkedLabels also calls this ahead of the timer, which then has nothing left to do.
    pause_->stop();
    // The queue is emptied before the loop because Update can reach MarkedLabels through
    // ShowStatus; finding pending_ still filled, that would call back in here. The QPointers turn
    // null for boxes deleted while they waited.
    const QList<QPointer<LimitedTextEdit>> boxes = std::exchange(pending_, {});
    for (LimitedTextEdit* box : boxes) {
        if (box)
            Update(box, box->Text());
    }
}

void MarkBoard::Refresh()
{
    // Every box is read again below, so the queued checks would only repeat that work.
    pending_.clear();
    pause_->stop();
    for (QWidget* box : boxes_) {
        if (auto* line = qobject_cast<LimitedLineEdit*>(box))
            Update(box, line->text());
        else if (auto* text = qobject_cast<LimitedTextEdit*>(box))
            Update(box, text->Text());
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            Update(box, combo->currentText());
    }
}

QStringList MarkBoard::MarkedLabels() const
{
    // Asked for before the typing pause is over, the list is brought up to
    // date first.
    if (!pending_.isEmpty())
        const_cast<MarkBoard*>(this)->UpdatePending();
    QStringList labels;
    for (QWidget* box : boxes_) {
        if (marked_.value(box))
            labels.append(LabelOf(box));
    }
    return labels;
}

void MarkBoard::ShowStatus()
{
    // This may first run the queued checks, whose own ShowStatus calls finish before the labels
    // are collected, so the text set last is the current one.
    const QStringList labels = MarkedLabels();
    // The line keeps its height when empty, so the screen does not jump.
    statusLine_->setText(labels.isEmpty() ? QStringLiteral(" ")
                                          : kMarkedBoxesHead + labels.join(QStringLiteral(", ")));
    statusLine_->setAccessibleName(labels.isEmpty() ? QString() : statusLine_->text());
}

QString MarkBoard::CutNoteText(bool dropped, int offered, int fitted)
{
    // The fixed locale groups digits with commas whatever the system's settings: 2004 reads
    // "2,004".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return (dropped ? QStringLiteral("Dropped %1 characters; %2 fit")
                    : QStringLiteral("Pasted %1 characters; %2 fit"))
        .arg(english.toString(offered), english.toString(fitted));
}

namespace {
// How long a note about a cut paste stays when nothing else takes it away.
constexpr int kCutNoteMs = 5000;

// Hides the note at the box's next key or change, or when its time is up,
// whichever comes first; it is then done with.
class CutNoteWatch : public QObject
{
public:
    CutNoteWatch(QLabel* note, QWidget* box) : QObject(note), note_(note), box_(box)
    {
        box->installEventFilter(this);
        startTimer(kCutNoteMs);
    }
    ~CutNoteWatch() override
    {
        // The note's window may delete the box before the note, which owns this watch, so the box
        // is held by a QPointer.
        if (box_)
            box_->removeEventFilter(this);
    }

    void Done()
    {
        note_->hide();
        // Done runs inside this object's own event handlers, so deletion waits for the event loop.
        // A key that also changes the text may call it twice, which does no harm.
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            Done();
        // The key is only observed; returning false lets it go on to the box.
        return false;
    }
    void timerEvent(QTimerEvent*) override { Done(); }

private:
    QLabel* note_;
    QPointer<QWidget> box_;
};

// Where the note stands: just under the box, unless a label beside the box
// (a section's line counters) stands there; then just above it, or else
// inside the box at its foot.
QPoint CutNotePlace(const QWidget* box, const QWidget* window, QSize note)
{
    const QPoint top = box->mapTo(window, QPoint(0, 0));
    // Moves the note left when it would pass the window's right edge: at window width 400, note
    // width 180 and box x 300, x becomes 220.
    const int x = std::min(top.x(), std::max(0, window->width() - note.width()));
    // With the box's top at 100, its height 24 and a note 20 high, the tops tried in turn are 124,
    // 80 and 102.
    const QList<QRect> places = {
        QRect(QPoint(x, top.y() + box->height()), note),
        QRect(QPoint(x, top.y() - note.height()), note),
        QRect(QPoint(x, top.y() + box->height() - note.height() - 2), note),
    };
    QList<QRect> labels;
    for (const QLabel* label : box->parentWidget()->findChildren<QLabel*>()) {
        // A note still showing from an earlier cut must not count as an obstacle to its own new
        // place.
        if (label->isVisible() && label->objectName() != QStringLiteral("lblCutNote"))
            labels.append(QRect(label->mapTo(window, QPoint(0, 0)), label->size()));
    }
    for (const QRect& place : places) {
        const bool free = std::none_of(labels.begin(), labels.end(),
                                       [&](const QRect& l) { return l.intersects(place); });
        if (free && window->rect().contains(place))
            return place.topLeft();
    }
    // The place inside the box is also the last resort, taken even if a label or the window's edge
    // is in its way.
    return places.last().topLeft();
}
} // namespace

void MarkBoard::ShowCutNote(QWidget* box, bool dropped, int offered, int fitted)
{
    QWidget* window = box->window();
    if (!cutNote_ || cutNote_->parentWidget() != window) {
        cutNote_ = new QLabel(window);
        cutNote_->setObjectName(QStringLiteral("lblCutNote"));
        cutNote_->setTextFormat(Qt::PlainText);
        cutNote_->setFrameShape(QFrame::Box);
        cutNote_->setAutoFillBackground(true);
        cutNote_->setBackgroundRole(QPalette::ToolTipBase);
        cutNote_->setForegroundRole(QPalette::ToolTipText);
        cutNote_->setMargin(2);
    }
    cutNote_->setText(CutNoteText(dropped, offered, fitted));
    cutNote_->setAccessibleName(cutNote_->text());
    // The size must fit the new text before CutNotePlace measures with it.
    cutNote_->adjustSize();
    cutNote_->move(CutNotePlace(box, window, cutNote_->size()));
    cutNote_->raise();
    cutNote_->show();
    // The note goes at the box's next key or change, or after a few seconds.
    delete cutNoteWatch_;
    // The previous watch is deleted outright above, so its timer or a late Done cannot hide the
    // note just shown. The new one is the receiver of the connections below, which therefore end
    // with it.
    auto* watch = new CutNoteWatch(cutNote_, box);
    cutNoteWatch_ = watch;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        connect(line, &QLineEdit::textChanged, watch, &CutNoteWatch::Done);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        connect(text, &QPlainTextEdit::textChanged, watch, &CutNoteWatch::Done);
}
