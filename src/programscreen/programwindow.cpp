#include "programscreen/programwindow.h"

#include "programfile/programrecord.h"
#include "textfmt/paragraphs.h"
#include "widgets/fonts.h"
#include "widgets/limitedtextedit.h"
#include "widgets/mnemonic.h"
#include "widgets/screenkeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Width of a box that shows the given number of digits without scrolling.
int CharsWidth(const QWidget* box, int chars)
{
    return box->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 14;
}

QWidget* Centred(QWidget* widget, QWidget* parent)
{
    // A check box without text, centred in its grid cell by a wrapper so that
    // it lines up under its column head.
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(widget);
    layout->addStretch(1);
    return holder;
}

bool IsLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The colour of a counter that warns: a red that stands out on a light or a
// dark window.
QPalette WarningPalette(const QWidget* label)
{
    QPalette palette = label->palette();
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? QColor(255, 110, 110) : QColor(176, 0, 0));
    return palette;
}

// "4 of 10 lines": the lines the box's text takes when it is stored, cut at
// width exactly as Update cuts it, against the lines the section holds.
// Beyond that the counter says how many lines are lost, in the warning
// colour.
void ShowLineCount(QLabel* counter, const LimitedTextEdit* box, int width, int capacity)
{
    const int lines = StoredLineCount(box->Text(), width);
    QString text = QStringLiteral("%1 of %2 lines").arg(lines).arg(capacity);
    const bool over = lines > capacity;
    if (over)
        text += QStringLiteral(" - %1 will not be saved").arg(lines - capacity);
    counter->setText(text);
    if (over != counter->property("overCapacity").toBool()) {
        counter->setProperty("overCapacity", over);
        counter->setPalette(over ? WarningPalette(counter) : QPalette());
    }
}

// "line 3: 28 of 45": the typed line that holds the cursor and its length,
// against the longest line the section stores.
void ShowCurrentLine(QLabel* label, const LimitedTextEdit* box, int width)
{
    const QString raw = box->document()->toRawText();
    const qsizetype cursor = std::min<qsizetype>(box->textCursor().position(), raw.size());
    qsizetype start = cursor;
    while (start > 0 && !IsLineBreak(raw.at(start - 1)))
        --start;
    qsizetype end = cursor;
    while (end < raw.size() && !IsLineBreak(raw.at(end)))
        ++end;
    const qsizetype line =
        1 + std::count_if(raw.begin(), raw.begin() + start, [](QChar c) { return IsLineBreak(c); });
    label->setText(QStringLiteral("line %1: %2 of %3").arg(line).arg(end - start).arg(width));
}

// A box that shows a value the user cannot change: read-only, so that it
// can still be selected and copied, in the colours of an unavailable box.
void ShowOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Window}) {
        const QColor unavailable = palette.color(QPalette::Disabled, role);
        palette.setColor(QPalette::Active, role, unavailable);
        palette.setColor(QPalette::Inactive, role, unavailable);
    }
    box->setPalette(palette);
}

// Each multi-line box and the Format button beside it.
struct SectionTab
{
    const char* box;
    const char* button;
};

const SectionTab kSectionTabs[] = {
    {"cfm3PFileidDiz", "cmdFIDFmt"}, {"cfm3PLongDesc", "cmdLDFmt"},
    {"cfm3PKeywords", "cmdKWFmt"},   {"cfm3PRegistration", "cmdRegFmt"},
    {"cfm3PInstall", "cmdInsFmt"},   {"cfm3PVInst", "cmdVIFmt"},
    {"cfm3PPermiss", "cmdPerFmt"},
};
} // namespace

QLabel* ProgramWindow::AddLabel(const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(WithoutMnemonic(text).trimmed());
    }
    return label;
}

QLineEdit* ProgramWindow::AddBox(const QString& name, int maxLength, int visibleChars)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (visibleChars > 0)
        box->setFixedWidth(CharsWidth(box, visibleChars));
    return box;
}

QPushButton* ProgramWindow::AddButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Return or Enter on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}

ProgramWindow::ProgramWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("cfm3"));
    setWindowTitle(S("cfm3"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Px(120), Px(90), Px(120), Px(120));
    outer->setSpacing(Px(60));

    QLabel* title = AddLabel(S("lblTitle"), S("QMB Zorizurov, Inc.  Program File Maintenance"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(HeadingFont(12));
    outer->addWidget(title);
    outer->addLayout(BuildHeader());

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(S("SSTab1"));
    // Every caption is shown whole, in one row: no scrolling, no eliding.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    tabs->addTab(BuildGeneralTab(), S("General"));
    tabs->addTab(BuildZipsTab(), S("Zips/Screen"));
    for (const SectionTab& t : kSectionTabs) {
        const QString boxName = S(t.box);
        const auto section =
            std::find_if(ProgramSections().begin(), ProgramSections().end(),
                         [&](const ProgramSectionField& s) { return s.control == boxName; });
        Q_ASSERT(section != ProgramSections().end());
        const QString hint =
            section->name == S("FIDDIZ")
                ? S("Up to 10 lines of up to 45 characters allowed.  &1st line should stand "
                    "alone as a single line description")
                : QString();
        tabs->addTab(BuildTextTab(*section, S(t.button), hint), section->tab);
    }
    // "Permissions" is in front the first time the screen is shown; after
    // that the tab the user chose stays in front.
    tabs->setCurrentIndex(tabs->count() - 1);
    outer->addWidget(tabs, 1);
    outer->addLayout(BuildFoot());
    FitTabs();
    AddScreenKeys(this, findChild<QPushButton*>(S("cmdProgUpdate")));

    // The starting size, grown where the default font needs more room.
    const QSize needed = outer->totalMinimumSize();
    resize(std::max(Px(7800), needed.width()), std::max(Px(6495), needed.height()));
}

QLayout* ProgramWindow::BuildHeader()
{
    // Two halves of equal width: the author number, the program drop-down
    // and its note on the left; the name, revision type, date and reason
    // from the middle on.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Px(105));
    grid->setVerticalSpacing(Px(45));

    auto* number = AddBox(ProgramControls::AuthNumber, 0, 7);
    auto* name = AddBox(ProgramControls::AuthName, 40, 0);
    ShowOnly(number);
    ShowOnly(name);

    auto* program = new QComboBox(this);
    program->setObjectName(ProgramControls::Prog);
    program->setEditable(true);
    program->setInsertPolicy(QComboBox::NoInsert);
    program->setCompleter(nullptr);
    // Return in the drop-down gets the program named there.
    connect(program->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { findChild<QPushButton*>(S("cmdGetProgram"))->click(); });
    QLabel* note = AddLabel(S("lblProgNote"), S("\"DropDown\" for Programs"));
    note->setAlignment(Qt::AlignCenter);
    // The note is centred under the drop-down, which is as wide as the note.
    const int programWidth = std::max(note->sizeHint().width(), CharsWidth(program, 12));
    program->setFixedWidth(programWidth);
    note->setFixedWidth(programWidth);

    auto* types = new QHBoxLayout;
    types->setSpacing(Px(60));
    revisionGroup_ = new QButtonGroup(this);
    revisionGroup_->setExclusive(true);
    const struct
    {
        QString name;
        const char* label;
        const char* control;
    } revisions[] = {{S("lblRevAdd"), "A&dd:", "cfm3RevAdd"},
                     {S("lblRevMaint"), "&Maintain:", "cfm3RevMaint"},
                     {S("lblRevUpdate"), "Upda&te:", "cfm3RevUpdate"},
                     {S("lblRevDelete"), "De&lete:", "cfm3RevDelete"}};
    for (const auto& r : revisions) {
        auto* option = new QRadioButton(this);
        option->setObjectName(S(r.control));
        revisionGroup_->addButton(option);
        types->addWidget(AddLabel(r.name, S(r.label), option));
        types->addWidget(option);
        types->addSpacing(Px(60));
    }
    revisionGroup_->buttons().constFirst()->setChecked(true);
    types->addStretch(1);

    auto* date = AddBox(ProgramControls::RevDate, 10, 10);
    auto* reason = AddBox(ProgramControls::RevReason, 20, 20);

    QLabel* leftLabels[] = {AddLabel(S("lblAuthNumber"), S("Author Num&ber"), number),
                            AddLabel(S("lblProg"), S("&Program"), program)};
    QLabel* rightLabels[] = {AddLabel(S("lblAuthName"), S("&Name"), name),
                             AddLabel(S("lblRevType"), S("Type of Revision")),
                             AddLabel(S("lblRevDate"), S("&Revision Date"), date),
                             AddLabel(S("lblRevReason"), S("Revision Rea&son:"), reason)};

    grid->addWidget(leftLabels[0], 0, 0);
    grid->addWidget(number, 0, 1, Qt::AlignLeft);
    grid->addWidget(leftLabels[1], 1, 0);
    grid->addWidget(program, 1, 1, Qt::AlignLeft);
    grid->addWidget(note, 2, 1, Qt::AlignLeft);
    grid->addWidget(rightLabels[0], 0, 2);
    grid->addWidget(name, 0, 3);
    grid->addWidget(rightLabels[1], 1, 2);
    grid->addLayout(types, 1, 3);
    grid->addWidget(rightLabels[2], 2, 2);
    grid->addWidget(date, 2, 3, Qt::AlignLeft);
    grid->addWidget(rightLabels[3], 3, 2);
    grid->addWidget(reason, 3, 3, Qt::AlignLeft);

    // Equal minimums and equal stretch keep the right half starting at the
    // middle of the window.
    int labelWidth = 0;
    for (QLabel* label : leftLabels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : rightLabels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    const int controlWidth =
        std::max({types->sizeHint().width(), reason->width(), programWidth, number->width()});
    for (int column : {0, 2})
        grid->setColumnMinimumWidth(column, labelWidth);
    for (int column : {1, 3}) {
        grid->setColumnMinimumWidth(column, controlWidth);
        grid->setColumnStretch(column, 1);
    }
    return grid;
}

QWidget* ProgramWindow::BuildGeneralTab()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(Px(120), Px(90), Px(120), Px(90));
    columns->setSpacing(Px(240));

    // Left: one label column; the boxes span columns 1 to 6, of which 1 to 5
    // also hold the environment heads and check boxes.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Px(90));
    grid->setVerticalSpacing(Px(30));
    columns->addLayout(grid);
    constexpr int kBoxSpan = 6;
    int row = 0;
    auto boxRow = [&](const char* labelName, const char* label, const char* box, int maxLength,
                      int visibleChars) {
        QLineEdit* b = AddBox(S(box), maxLength, visibleChars);
        grid->addWidget(AddLabel(S(labelName), S(label), b), row, 0);
        grid->addWidget(b, row, 1, 1, kBoxSpan, Qt::AlignLeft);
        ++row;
    };
    boxRow("lblShtDesc", "S&hort Description", "cfm3PShtDesc", 20, 20);
    boxRow("lblMedDesc", "M&edium Description", "cfm3PMedDesc", 40, 36);
    boxRow("lblVer", "Program &Version", "cfm3PVer", 10, 10);
    boxRow("lblODate", "&Orig. Release Date", "cfm3PODate", 10, 10);
    boxRow("lblCDate", "Cur. Rele&ase Date", "cfm3PCDate", 10, 10);
    boxRow("lblEnvText", "Env&ironment (Text)", "cfm3PEnvText", 15, 15);

    const struct
    {
        const char* labelName;
        const char* head;
        const char* box;
    } environments[] = {{"lblEDOS", "DOS", "cfm3PEDOS"},
                        {"lblEWin", "&Win", "cfm3PEWin"},
                        {"lblEWin95", "Win&95", "cfm3PEWin95"},
                        {"lblEOS2", "OS2", "cfm3PEOS2"},
                        {"lblEOther", "Other", "cfm3PEOther"}};
    QLabel* environment = AddLabel(S("lblEnvironment"), S("Environment"));
    int column = 1;
    for (const auto& e : environments) {
        auto* box = new QCheckBox(this);
        box->setObjectName(S(e.box));
        QLabel* head = AddLabel(S(e.labelName), S(e.head), box);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, row, column);
        grid->addWidget(Centred(box, this), row + 1, column);
        ++column;
    }
    grid->addWidget(environment, row + 1, 0);
    row += 2;

    boxRow("lblMem", "Memor&y Req. (K)", "cfm3PMem", 0, 10);

    auto* hdReq = new QCheckBox(this);
    hdReq->setObjectName(ProgramControls::HDReq);
    QLineEdit* hdSize = AddBox(S("cfm3PHDSize"), 0, 10);
    auto* disk = new QHBoxLayout;
    disk->setSpacing(Px(90));
    disk->addWidget(hdReq);
    disk->addSpacing(Px(120));
    disk->addWidget(AddLabel(S("lblHDSize"), S("Si&ze (Mb)"), hdSize));
    disk->addWidget(hdSize);
    disk->addStretch(1);
    grid->addWidget(AddLabel(S("lblHDReq"), S("Hard Dis&k Req."), hdReq), row, 0);
    grid->addLayout(disk, row, 1, 1, kBoxSpan);
    ++row;
    grid->setColumnStretch(kBoxSpan, 1);
    grid->setRowStretch(row, 1);

    // Right: the four class lists under their head.
    auto* classes = new QGridLayout;
    classes->setHorizontalSpacing(Px(90));
    classes->setVerticalSpacing(Px(45));
    classes->addWidget(AddLabel(S("lblClasses"), S("Classes (Up to 4 allowed)")), 0, 0, 1, 2);
    const QList<ProgramClassField>& classFields = ProgramClassFields();
    for (qsizetype i = 0; i < classFields.size(); ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(classFields[i].control);
        list->setEditable(false);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The class table is long; its list opens at a readable height. The
        // style sheet makes styles that would drop the whole table down as
        // a menu (Fusion among them) use a scrolling list instead.
        list->setMaxVisibleItems(20);
        list->setStyleSheet(S("QComboBox { combobox-popup: 0; }"));
        QLabel* number = AddLabel(S("lblClass%1").arg(i + 1), u'&' + QString::number(i + 1), list);
        number->setFont(PreferredFont(S("MS Sans Serif"), 12));
        // A bare number says little to a screen reader; the label (which
        // names a drop-down on Linux) and the list say which class it is.
        const QString name = S("Class %1").arg(i + 1);
        number->setAccessibleName(name);
        list->setAccessibleName(name);
        classes->addWidget(number, int(i) + 1, 0);
        classes->addWidget(list, int(i) + 1, 1);
    }
    classes->setColumnStretch(1, 1);
    classes->setRowStretch(int(classFields.size()) + 1, 1);
    columns->addLayout(classes, 1);
    return page;
}

QWidget* ProgramWindow::BuildZipsTab()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(Px(120), Px(90), Px(120), Px(90));
    columns->setSpacing(Px(360));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Px(90));
    grid->setVerticalSpacing(Px(30));
    columns->addLayout(grid);
    const char* heads[] = {"Zips", "Vendor", "Size(k)"};
    const char* headNames[] = {"lblZips", "lblVendor", "lblSize"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(AddLabel(S(headNames[c]), S(heads[c])), 0, c + 1);

    const char* rowLabels[] = {"File &1.......", "File &2.......",  "File &3.......",
                               "File &4.......", "File &5........", "File &6........"};
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        QLineEdit* zip = AddBox(S("cfm3PZip") + n, 8, 8);
        QLineEdit* vendor = AddBox(S("cfm3PVend") + n, 8, 8);
        QLineEdit* size = AddBox(S("cfm3PSize") + n, 10, 10);
        vendor->setAccessibleName(S("Vendor, File ") + n);
        size->setAccessibleName(S("Size(k), File ") + n);
        grid->addWidget(AddLabel(S("lblFile") + n, S(rowLabels[i]), zip), i + 1, 0);
        grid->addWidget(zip, i + 1, 1, Qt::AlignLeft);
        grid->addWidget(vendor, i + 1, 2, Qt::AlignLeft);
        grid->addWidget(size, i + 1, 3, Qt::AlignLeft);
    }

    // The screen file's own "Size(k)" label stands in the vendor column, so
    // that its size lines up under the sizes of the files.
    QLineEdit* screen = AddBox(S("cfm3PScreen"), 8, 8);
    QLineEdit* screenSize = AddBox(S("cfm3PScreenSize"), 10, 10);
    grid->addWidget(AddLabel(S("lblScreens"), S("   Scr&eens.."), screen), 7, 0);
    grid->addWidget(screen, 7, 1, Qt::AlignLeft);
    grid->addWidget(AddLabel(S("lblScreenSize"), S("Size(&k)"), screenSize), 7, 2,
                    Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(screenSize, 7, 3, Qt::AlignLeft);
    grid->setRowStretch(8, 1);

    QLabel* note =
        AddLabel(S("lblZipNote"), S("Note:  File names should not include extensions like .zip"));
    note->setFont(HeadingFont(12));
    note->setWordWrap(true);
    note->setMinimumWidth(Px(2400));
    note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->addWidget(note, 1, Qt::AlignVCenter);
    return page;
}

QWidget* ProgramWindow::BuildTextTab(const ProgramSectionField& section, const QString& buttonName,
                                     const QString& hint)
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(Px(120), Px(90), Px(120), Px(90));
    outer->setSpacing(Px(90));

    auto* box = new LimitedTextEdit(this);
    box->setObjectName(section.control);
    box->SetMaxTyped(section.maxTyped);

    if (!hint.isEmpty()) {
        QLabel* label = AddLabel(S("lblFileidDizHint"), hint, box);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        outer->addWidget(label);
        box->setAccessibleDescription(WithoutMnemonic(hint));
    }
    // The tab's caption names the box; the hint above it describes it.
    box->setAccessibleName(section.tab);

    QPushButton* format = AddButton(buttonName, S("&Format"));
    const int width = section.width;
    connect(format, &QPushButton::clicked, box,
            [box, width] { box->SetTextWhole(FormatBoxText(box->Text(), width)); });

    // Under the box, the counter of stored lines; on File_id.Diz also the
    // length of the line being typed. Labels only: the screen's values are
    // read from the data controls, never from these.
    auto* counters = new QHBoxLayout;
    counters->setSpacing(Px(240));
    QLabel* count = AddLabel(S("lblLines") + section.name, QString());
    const int capacity = (ProgramRecord().*section.field).Capacity();
    auto showCount = [count, box, width, capacity] { ShowLineCount(count, box, width, capacity); };
    connect(box, &QPlainTextEdit::textChanged, count, showCount);
    showCount();
    counters->addWidget(count);
    counters->addStretch(1);
    if (section.name == S("FIDDIZ")) {
        QLabel* current = AddLabel(S("lblCurrentLine") + section.name, QString());
        auto showCurrent = [current, box, width] { ShowCurrentLine(current, box, width); };
        connect(box, &QPlainTextEdit::textChanged, current, showCurrent);
        connect(box, &QPlainTextEdit::cursorPositionChanged, current, showCurrent);
        showCurrent();
        counters->addWidget(current);
    }

    auto* column = new QVBoxLayout;
    column->setSpacing(Px(45));
    column->addWidget(box, 1);
    column->addLayout(counters);

    auto* row = new QHBoxLayout;
    row->setSpacing(Px(120));
    row->addLayout(column, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(format);
    side->addStretch(1);
    row->addLayout(side);
    outer->addLayout(row, 1);
    return page;
}

QLayout* ProgramWindow::BuildFoot()
{
    const struct
    {
        const char* name;
        const char* text;
    } buttons[] = {{"cmdGetProgram", "&Get Program"},
                   {"cmdDiscardExit", "Discard Edits and E&xit"},
                   {"cmdDiscard", "Dis&card Edits"},
                   {"cmdProgUpdate", "&Update"}};
    QList<QPushButton*> made;
    int width = Px(1695);
    int height = Px(495);
    for (const auto& b : buttons) {
        QPushButton* button = AddButton(S(b.name), S(b.text));
        // Room on both sides of the longest caption.
        width = std::max(width, button->sizeHint().width() + Px(240));
        height = std::max(height, button->sizeHint().height());
        made.append(button);
    }
    // One fixed size for all four, spread evenly over the width.
    auto* row = new QHBoxLayout;
    row->setSpacing(Px(120));
    for (QPushButton* button : made) {
        button->setFixedSize(width, height);
        if (button != made.constFirst())
            row->addStretch(1);
        row->addWidget(button);
    }
    return row;
}

void ProgramWindow::FitTabs()
{
    // The tab widget does not ask for the room of a tab bar that neither
    // scrolls nor elides, so it is given that room here.
    auto* tabs = findChild<QTabWidget*>(S("SSTab1"));
    const int barWidth = tabs->tabBar()->sizeHint().width() + Px(120);
    tabs->setMinimumSize(std::max(Px(7575), barWidth), Px(4455));
}

void ProgramWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitTabs();
    QWidget::changeEvent(event);
}

void ProgramWindow::FillClassLists(const QStringList& entries)
{
    for (const ProgramClassField& field : ProgramClassFields())
        findChild<QComboBox*>(field.control)->addItems(entries);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close box does what "Discard Edits and Exit" does.
    event->ignore();
    findChild<QPushButton*>(S("cmdDiscardExit"))->click();
}
