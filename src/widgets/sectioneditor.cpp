#include "widgets/sectioneditor.h"

#include "textfmt/paragraphs.h"
#include "widgets/buttons.h"
#include "widgets/fonts.h"
#include "widgets/limitedtextedit.h"
#include "widgets/tabpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A counter's colours: its background that of the panel it stands on, and
// for a counter that warns a red that stands out on a light or a dark panel.
QPalette CounterPalette(const QColor& panel, bool warning)
{
    QPalette palette;
    palette.setColor(QPalette::Window, panel);
    if (warning) {
        const bool dark = panel.lightness() < 128;
        palette.setColor(QPalette::WindowText, dark ? QColor(255, 110, 110) : QColor(176, 0, 0));
    }
    return palette;
}

// A counter keeps a fixed size, so that a new text repaints the label alone
// instead of laying out the whole window again on every key. It grows, once,
// when a text needs more room than it has; it never shrinks.
// The counters' texts differ in their digits, which take the same width in
// the fonts of the desktop, so a text is measured only when it is longer
// than any measured before (the reserve below measures the widest one).
void SetCounterText(QLabel* label, const QString& text)
{
    if (text == label->text())
        return;
    label->setText(text);
    const qsizetype measured = label->property("measuredLength").toLongLong();
    if (text.size() <= measured && label->property("measuredFont").value<QFont>() == label->font())
        return;
    label->setProperty("measuredLength", text.size());
    label->setProperty("measuredFont", label->font());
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

QLabel* SectionEditor::AddCounter(const QString& name)
{
    // Opaque, in the colour of the panel under it, so that a new count
    // repaints the counter alone, never the panel, the tabs and the window
    // behind it.
    QLabel* label = AddLabel(name, QString());
    label->setAutoFillBackground(true);
    return label;
}

void SectionEditor::ShowPanelColour()
{
    panel_ = PanelColour(this);
    for (QLabel* counter : {count_, current_}) {
        if (counter)
            counter->setPalette(CounterPalette(panel_, counter->property("overCapacity").toBool()));
    }
}

void SectionEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        ShowPanelColour();
    QWidget::changeEvent(event);
}

void SectionEditor::showEvent(QShowEvent* event)
{
    // The tab widget the section stands in is known once it is shown.
    ShowPanelColour();
    QWidget::showEvent(event);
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
    count_ = AddCounter(QStringLiteral("lblLines") + setup.name);
    // Each change counts the lines of the typed lines it reached, before
    // the counters are shown.
    connect(box_->document(), &QTextDocument::contentsChange, this, &SectionEditor::CountChange);
    CountAllLines();
    connect(box_, &QPlainTextEdit::textChanged, count_, [this] { ShowLineCount(); });
    ReserveCounterWidth(count_, QStringLiteral("%1 of %1 lines").arg(setup.capacity));
    ShowLineCount();
    counters->addWidget(count_);
    counters->addStretch(1);
    if (setup.showCurrentLine) {
        current_ = AddCounter(QStringLiteral("lblCurrentLine") + setup.name);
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

    ShowPanelColour();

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

// The lines a typed line of the box (a block, whose text may hold line
// separators of its own) takes when stored, with the line feed that ends
// it: as Update cuts the text. Kept in the block's user state, which nothing
// else of the box uses.
int SectionEditor::BlockLines(const QTextBlock& block) const
{
    QString text = block.text();
    text.replace(QChar::LineSeparator, u'\n');
    text += u'\n';
    return StoredLineCount(text, width_);
}

// The last typed line has no line feed after it: an empty last piece takes
// no line there.
int SectionEditor::LastBlockLines(const QTextBlock& block) const
{
    const QString text = block.text();
    const bool emptyEnd = text.isEmpty() || IsLineBreak(text.back());
    return block.userState() - (emptyEnd ? 1 : 0);
}

void SectionEditor::CountAllLines()
{
    QTextDocument* doc = box_->document();
    linesBeforeLast_ = 0;
    mayHoldSeparators_ = false;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        block.setUserState(BlockLines(block));
        if (block.next().isValid())
            linesBeforeLast_ += block.userState();
        mayHoldSeparators_ = mayHoldSeparators_ || block.text().contains(QChar::LineSeparator);
    }
    blockCount_ = doc->blockCount();
}

void SectionEditor::CountChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    QTextDocument* doc = box_->document();
    QTextBlock block = doc->findBlock(position);
    if (doc->blockCount() != blockCount_ || !block.isValid() ||
        (added > 0 && !block.contains(position + added - 1))) {
        // Lines came or went: every line is counted afresh.
        CountAllLines();
        return;
    }
    // The change stayed inside one typed line: only that line is counted.
    const int before = block.userState();
    block.setUserState(BlockLines(block));
    if (block.next().isValid())
        linesBeforeLast_ += block.userState() - before;
    for (int i = position; i < position + added; ++i) {
        if (doc->characterAt(i) == QChar::LineSeparator)
            mayHoldSeparators_ = true;
    }
}

// "4 of 10 lines": the lines the box's text takes when it is stored, cut at
// width exactly as Update cuts it, against the lines the section holds.
// Beyond that the counter says how many lines are lost, in the warning
// colour.
void SectionEditor::ShowLineCount()
{
    const int lines = linesBeforeLast_ + LastBlockLines(box_->document()->lastBlock());
    QString text = QStringLiteral("%1 of %2 lines").arg(lines).arg(capacity_);
    const bool over = lines > capacity_;
    if (over)
        text += QStringLiteral(" - %1 will not be saved").arg(lines - capacity_);
    SetCounterText(count_, text);
    if (over != count_->property("overCapacity").toBool()) {
        count_->setProperty("overCapacity", over);
        count_->setPalette(CounterPalette(panel_, over));
    }
}

// "line 3: 28 of 45": the typed line that holds the cursor and its length,
// against the longest line the section stores. Counted from the cursor's
// own block: the blocks before it are one typed line each, unless a line
// separator may stand inside one, when they are counted from the start.
void SectionEditor::ShowCurrentLine()
{
    const QTextCursor cursor = box_->textCursor();
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const qsizetype inBlock = std::min<qsizetype>(cursor.positionInBlock(), text.size());
    qsizetype start = inBlock;
    while (start > 0 && !IsLineBreak(text.at(start - 1)))
        --start;
    qsizetype end = inBlock;
    while (end < text.size() && !IsLineBreak(text.at(end)))
        ++end;
    qsizetype line = 1 + std::count_if(text.begin(), text.begin() + start, IsLineBreak);
    if (!mayHoldSeparators_) {
        line += block.blockNumber();
    } else {
        const QString& raw = box_->RawText();
        line += std::count_if(raw.begin(), raw.begin() + block.position(), IsLineBreak);
    }
    SetCounterText(current_,
                   QStringLiteral("line %1: %2 of %3").arg(line).arg(end - start).arg(width_));
}

void SectionEditor::AddSideButton(QPushButton* button)
{
    side_->insertWidget(side_->count() - 1, button); // above the stretch
}
