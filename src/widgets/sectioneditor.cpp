#include "widgets/sectioneditor.h"

#include "textfmt/paragraphs.h"
#include "widgets/buttons.h"
#include "widgets/fonts.h"
#include "widgets/limitedtextedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The colour of a counter that warns: a red that stands out on a light or a
// dark window.
QPalette WarningPalette(const QWidget* label)
{
    QPalette palette = label->palette();
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? QColor(255, 110, 110) : QColor(176, 0, 0));
    return palette;
}

// A counter keeps a fixed size, so that a new text repaints the label alone
// instead of laying out the whole window again on every key. It grows, once,
// when a text needs more room than it has; it never shrinks.
void SetCounterText(QLabel* label, const QString& text)
{
    if (text == label->text())
        return;
    label->setText(text);
    const QSize needed = label->sizeHint();
    if (needed.width() > label->maximumWidth() || needed.height() != label->maximumHeight())
        label->setFixedSize(std::max(needed.width(), label->minimumWidth()), needed.height());
}

// Makes room in a counter for the widest text it usually shows.
void ReserveCounterWidth(QLabel* label, const QString& sample)
{
    const QString text = label->text();
    SetCounterText(label, sample);
    SetCounterText(label, text);
}
} // namespace

QLabel* SectionEditor::AddLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

SectionEditor::SectionEditor(const Setup& setup, QWidget* parent)
    : QWidget(parent), width_(setup.width), capacity_(setup.capacity)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Px(120), Px(90), Px(120), Px(90));
    outer->setSpacing(Px(90));

    box_ = new LimitedTextEdit(this);
    box_->setObjectName(setup.box);
    box_->SetMaxTyped(setup.maxTyped);
    // Every character as wide as the next, and a guide after the last column
    // a line may take, so a line's length can be judged by eye.
    box_->setFont(FixedPitchFont());
    box_->SetGuideColumn(setup.width);

    if (!setup.hint.isEmpty()) {
        QLabel* label = AddLabel(setup.hintLabel, setup.hint);
        label->setBuddy(box_);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        outer->addWidget(label);
        box_->setAccessibleDescription(setup.hint);
    }
    // The tab's caption names the box; the hint above it describes it.
    box_->setAccessibleName(setup.caption);

    format_ = NewButton(setup.formatButton, QStringLiteral("Format"), this);
    const int width = width_;
    LimitedTextEdit* box = box_;
    connect(format_, &QPushButton::clicked, box_,
            [box, width] { box->ReplaceTextUndoable(FormatBoxText(box->Text(), width)); });

    auto* counters = new QHBoxLayout;
    counters->setSpacing(Px(240));
    count_ = AddLabel(QStringLiteral("lblLines") + setup.name, QString());
    connect(box_, &QPlainTextEdit::textChanged, count_, [this] { ShowLineCount(); });
    ReserveCounterWidth(count_, QStringLiteral("%1 of %1 lines").arg(setup.capacity));
    ShowLineCount();
    counters->addWidget(count_);
    counters->addStretch(1);
    if (setup.showCurrentLine) {
        current_ = AddLabel(QStringLiteral("lblCurrentLine") + setup.name, QString());
        connect(box_, &QPlainTextEdit::textChanged, current_, [this] { ShowCurrentLine(); });
        connect(box_, &QPlainTextEdit::cursorPositionChanged, current_,
                [this] { ShowCurrentLine(); });
        ReserveCounterWidth(current_, QStringLiteral("line %1: %2 of %3")
                                          .arg(setup.capacity * 10)
                                          .arg(setup.maxTyped)
                                          .arg(setup.width));
        ShowCurrentLine();
        counters->addWidget(current_);
    }

    auto* column = new QVBoxLayout;
    column->setSpacing(Px(45));
    column->addWidget(box_, 1);
    column->addLayout(counters);

    auto* row = new QHBoxLayout;
    row->setSpacing(Px(120));
    row->addLayout(column, 1);
    side_ = new QVBoxLayout;
    side_->addWidget(format_);
    side_->addStretch(1);
    row->addLayout(side_);
    outer->addLayout(row, 1);
}

// "4 of 10 lines": the lines the box's text takes when it is stored, cut at
// width exactly as Update cuts it, against the lines the section holds.
// Beyond that the counter says how many lines are lost, in the warning
// colour.
void SectionEditor::ShowLineCount()
{
    const int lines = StoredLineCount(box_->Text(), width_);
    QString text = QStringLiteral("%1 of %2 lines").arg(lines).arg(capacity_);
    const bool over = lines > capacity_;
    if (over)
        text += QStringLiteral(" - %1 will not be saved").arg(lines - capacity_);
    SetCounterText(count_, text);
    if (over != count_->property("overCapacity").toBool()) {
        count_->setProperty("overCapacity", over);
        count_->setPalette(over ? WarningPalette(count_) : QPalette());
    }
}

// "line 3: 28 of 45": the typed line that holds the cursor and its length,
// against the longest line the section stores.
void SectionEditor::ShowCurrentLine()
{
    const QString& raw = box_->RawText();
    const qsizetype cursor = std::min<qsizetype>(box_->textCursor().position(), raw.size());
    qsizetype start = cursor;
    while (start > 0 && !IsLineBreak(raw.at(start - 1)))
        --start;
    qsizetype end = cursor;
    while (end < raw.size() && !IsLineBreak(raw.at(end)))
        ++end;
    const qsizetype line = 1 + std::count_if(raw.begin(), raw.begin() + start, IsLineBreak);
    SetCounterText(current_,
                   QStringLiteral("line %1: %2 of %3").arg(line).arg(end - start).arg(width_));
}

void SectionEditor::AddSideButton(QPushButton* button)
{
    side_->insertWidget(side_->count() - 1, button); // above the stretch
}
