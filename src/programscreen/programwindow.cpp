#include "programscreen/programwindow.h"

#include "marks/screenmarks.h"
#include "model/fieldhelp.h"
#include "model/programcontrols.h"
#include "model/programrecord.h"
#include "namevalue/valueforms.h"
#include "widgets/boxhelp.h"
#include "widgets/buttons.h"
#include "widgets/classlist.h"
#include "widgets/fonts.h"
#include "widgets/formscroll.h"
#include "widgets/limitedlineedit.h"
#include "widgets/limitedtextedit.h"
#include "widgets/markboard.h"
#include "widgets/mnemonic.h"
#include "widgets/placement.h"
#include "widgets/screenkeys.h"
#include "widgets/sectioneditor.h"
#include "widgets/spellmenu.h"
#include "widgets/statusline.h"
#include "widgets/tabkeys.h"
#include "widgets/tabpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
namespace C = ProgramControls;
using R = ProgramRecord;

// The longest text a size box takes.
constexpr int kSizeLength = 10;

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

// The hint above the File_id.Diz box, the one section with a hint of its own.
QString SectionHint(const ProgramSectionField& section)
{
    if (section.field != &R::FIDDIZ)
        return QString();
    return u"Up to 10 lines of up to 45 characters allowed.  1st line should stand "
           "alone as a single line description"_s;
}
// A box that shows a value the user cannot change: read-only, so that it
// can still be selected with the mouse and copied, in the colours of an
// unavailable box. It takes no focus: nothing is typed there, and a focused
// box would look like one to type in.
void ShowOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Window}) {
        const QColor unavailable = palette.color(QPalette::Disabled, role);
        palette.setColor(QPalette::Active, role, unavailable);
        palette.setColor(QPalette::Inactive, role, unavailable);
    }
    box->setPalette(palette);
}
} // namespace

QLabel* ProgramWindow::AddLabel(const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text.trimmed());
    }
    return label;
}

LimitedLineEdit* ProgramWindow::AddBox(const QString& name, int maxLength, int visibleChars)
{
    auto* box = new LimitedLineEdit(this);
    box->setObjectName(name);
    box->SetMaxTyped(maxLength);
    markable_.append(box);
    if (visibleChars > 0)
        box->setFixedWidth(CharsWidth(box, visibleChars));
    return box;
}

ProgramWindow::ProgramWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(C::Window);
    setWindowTitle(C::Window);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Px(120), Px(90), Px(120), Px(120));
    outer->setSpacing(Px(60));

    // The title, the header and the tabs scroll where the screen is too
    // small for them; the buttons at the foot stay in sight.
    auto* form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(Px(60));
    QLabel* title = AddLabel(u"lblTitle"_s, u"QMB Zorizurov, Inc.  Program File Maintenance"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(HeadingFont(12));
    formLayout->addWidget(title);
    formLayout->addLayout(BuildHeader());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(C::Tabs);
    // Every caption is shown whole, in one row: no scrolling, no eliding.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->addTab(BuildGeneralTab(), u"General"_s);
    tabs_->addTab(BuildZipsTab(), u"Zips/Screen"_s);
    for (const ProgramSectionField& section : ProgramSections()) {
        SectionEditor::Setup setup;
        setup.name = section.name;
        setup.box = section.control;
        setup.formatButton = section.formatButton;
        setup.caption = section.tab;
        setup.hint = SectionHint(section);
        setup.hintLabel = u"lblFileidDizHint"_s;
        setup.width = section.width;
        setup.capacity = (ProgramRecord().*section.field).Capacity();
        setup.maxTyped = section.maxTyped;
        // Every section is cut into lines, so each tab also shows the
        // length of the line being typed.
        setup.showCurrentLine = true;
        auto* editor = new SectionEditor(setup, this);
        if (section.field == &R::FIDDIZ) {
            saveDiz_ = NewButton(C::SaveDiz, QStringLiteral("Save FILE_ID.DIZ\u2026"), this);
            editor->AddSideButton(saveDiz_);
        }
        sections_.append(editor);
        markable_.append(editor->Box());
        tabs_->addTab(editor, section.tab);
    }
    // "Permissions" is in front the first time the screen is shown; after
    // that the tab the user chose stays in front.
    tabs_->setCurrentIndex(tabs_->count() - 1);
    PaintPagesOpaque(tabs_);
    formLayout->addWidget(tabs_, 1);
    outer->addWidget(new FormScroll(form, this), 1);
    auto* foot = new QWidget(this);
    foot->setObjectName(QString::fromLatin1(kFootButtonsName));
    foot->setLayout(BuildFoot());
    outer->addWidget(foot);

    // Before the marks, which keep a box's own tooltip while it is marked.
    AssignWindowMnemonics();
    auto* status = AddLabel(C::Marks, QString());
    outer->addWidget(new StatusLine(status, this));
    marks_ = new MarkBoard(status, ProgramBoxNote, this);
    for (QWidget* box : markable_) {
        auto* shown = qobject_cast<QLineEdit*>(box);
        if (!box->isEnabled() || (shown && shown->isReadOnly()))
            continue; // the author's number and name only show values
        if (auto* line = qobject_cast<LimitedLineEdit*>(box))
            marks_->Watch(line);
        else if (auto* text = qobject_cast<LimitedTextEdit*>(box))
            marks_->Watch(text);
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            marks_->Watch(combo);
    }
    FitTabs();
    AddScreenKeys(this, update_);
    // F1 in a box says what the publisher expects in it.
    AddBoxHelp(this, &FieldHelpFor);

    // The starting size: the whole form and the buttons at their one size,
    // and more where the font needs it.
    QSize needed = outer->totalSizeHint();
    const QMargins margins = outer->contentsMargins();
    needed.setWidth(std::max(needed.width(), footWidth_ + margins.left() + margins.right()));
    resize(std::max(Px(7800), needed.width()), std::max(Px(6495), needed.height()));
}

void ProgramWindow::AssignWindowMnemonics()
{
    // What stands above the tabs and the foot buttons are seen with every
    // tab, so their letters are chosen first and kept out of each tab's;
    // the digits are the tabs' own. A label left without a letter gets a
    // key with Alt+Shift, one of its own in the whole window.
    const QSet<QChar> common = AssignMnemonics(this, TabDigits(tabs_), {tabs_});
    QSet<QChar> shifted = AddShiftedMnemonics(this, LabelsWithoutMnemonic(this, {tabs_}));
    for (int i = 0; i < tabs_->count(); ++i) {
        AssignMnemonics(tabs_->widget(i), common);
        shifted = AddShiftedMnemonics(this, LabelsWithoutMnemonic(tabs_->widget(i)), shifted);
    }
    AddTabKeys(tabs_);
}

QLayout* ProgramWindow::BuildHeader()
{
    // Two halves of equal width: the author number, the program drop-down
    // and its note on the left; the name, revision type, date and reason
    // from the middle on.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Px(105));
    grid->setVerticalSpacing(Px(45));

    auto* number = AddBox(C::AuthNumber, 0, 7);
    auto* name = AddBox(C::AuthName, 40, 0);
    ShowOnly(number);
    ShowOnly(name);

    program_ = new QComboBox(this);
    program_->setObjectName(C::Prog);
    program_->setEditable(true);
    program_->setInsertPolicy(QComboBox::NoInsert);
    program_->setCompleter(nullptr);
    // Its entries in a plain list of names: the screen takes the folder's
    // list and gives it back without copying it name by name.
    program_->setModel(new QStringListModel(program_));
    // The width is fixed below, so the list need not measure every name it
    // holds (a folder may hold 100,000) to find its size. Without icons its
    // height is the text's, as with any other policy.
    program_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    program_->setIconSize(QSize(0, 0));
    // Return in the drop-down gets the program named there.
    connect(program_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (getProgram_)
            getProgram_->click();
    });
    markable_.append(program_);
    QLabel* note = AddLabel(u"lblProgNote"_s, u"\"DropDown\" for Programs"_s);
    note->setAlignment(Qt::AlignCenter);
    // The note is centred under the drop-down, which is as wide as the note.
    const int programWidth = std::max(note->sizeHint().width(), CharsWidth(program_, 12));
    program_->setFixedWidth(programWidth);
    note->setFixedWidth(programWidth);

    auto* types = new QHBoxLayout;
    types->setSpacing(Px(60));
    revisionGroup_ = new QButtonGroup(this);
    revisionGroup_->setExclusive(true);
    const struct
    {
        QString name;
        QString label;
        const QString& control;
    } revisions[] = {{u"lblRevAdd"_s, u"Add:"_s, C::RevAdd},
                     {u"lblRevMaint"_s, u"Maintain:"_s, C::RevMaint},
                     {u"lblRevUpdate"_s, u"Update:"_s, C::RevUpdate},
                     {u"lblRevDelete"_s, u"Delete:"_s, C::RevDelete}};
    for (const auto& r : revisions) {
        auto* option = new QRadioButton(this);
        option->setObjectName(r.control);
        revisionGroup_->addButton(option);
        types->addWidget(AddLabel(r.name, r.label, option));
        types->addWidget(option);
        types->addSpacing(Px(60));
    }
    revisionGroup_->buttons().constFirst()->setChecked(true);
    types->addStretch(1);

    auto* date = AddBox(C::RevDate, kDateLength, kDateLength);
    date->setPlaceholderText(u"m/d/yyyy"_s);
    auto* reason = AddBox(C::RevReason, kMaintCommentWidth, kMaintCommentWidth);
    freeText_.append(reason);

    QLabel* leftLabels[] = {AddLabel(u"lblAuthNumber"_s, u"Author Number"_s, number),
                            AddLabel(u"lblProg"_s, u"Program"_s, program_)};
    QLabel* rightLabels[] = {AddLabel(u"lblAuthName"_s, u"Name"_s, name),
                             AddLabel(u"lblRevType"_s, u"Type of Revision"_s),
                             AddLabel(u"lblRevDate"_s, u"Revision Date"_s, date),
                             AddLabel(u"lblRevReason"_s, u"Revision Reason:"_s, reason)};
    rightLabels[1]->setBuddy(revisionGroup_->buttons().constFirst());

    grid->addWidget(leftLabels[0], 0, 0);
    grid->addWidget(number, 0, 1, Qt::AlignLeft);
    grid->addWidget(leftLabels[1], 1, 0);
    grid->addWidget(program_, 1, 1, Qt::AlignLeft);
    grid->addWidget(note, 2, 1, Qt::AlignLeft);
    // The program's PAD file: its own facts, or one taken in.
    padDetails_ = NewButton(C::PadDetails, QStringLiteral("PAD De&tails\u2026"), this);
    importPad_ = NewButton(C::ImportPad, QStringLiteral("Imp&ort PAD\u2026"), this);
    auto* pad = new QHBoxLayout;
    pad->addWidget(padDetails_);
    pad->addWidget(importPad_);
    pad->addStretch(1);
    grid->addLayout(pad, 3, 0, 1, 2);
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
    auto boxRow = [&](const QString& labelName, const QString& label, const QString& control,
                      int maxLength, int visibleChars) {
        QLineEdit* b = AddBox(control, maxLength, visibleChars);
        grid->addWidget(AddLabel(labelName, label, b), row, 0);
        grid->addWidget(b, row, 1, 1, kBoxSpan, Qt::AlignLeft);
        ++row;
    };
    // A text field's row is labelled with the words its table gives it.
    auto textRow = [&](const QString& labelName, QString R::*member, int visibleChars) {
        const ProgramTextField& f = FieldOf(ProgramTextFields(), member);
        boxRow(labelName, f.caption, f.control, f.width, visibleChars);
    };
    auto dateRow = [&](const QString& labelName, const QString& label, QDate R::*member) {
        const ProgramDateField& f = FieldOf(ProgramDateFields(), member);
        boxRow(labelName, label, f.control, kDateLength, kDateLength);
        static_cast<QLineEdit*>(markable_.last())->setPlaceholderText(u"m/d/yyyy"_s);
    };
    textRow(u"lblShtDesc"_s, &R::SHORTDESC, 20);
    freeText_.append(static_cast<LimitedLineEdit*>(markable_.last()));
    textRow(u"lblMedDesc"_s, &R::MEDDESC, 36);
    freeText_.append(static_cast<LimitedLineEdit*>(markable_.last()));
    textRow(u"lblVer"_s, &R::VERSION, 10);
    dateRow(u"lblODate"_s, u"Orig. Release Date"_s, &R::ORIGDATE);
    dateRow(u"lblCDate"_s, u"Cur. Release Date"_s, &R::CURDATE);
    textRow(u"lblEnvText"_s, &R::TEXTENV, 15);

    const struct
    {
        QString labelName;
        QString head;
        qint16 R::*member;
    } environments[] = {{u"lblEDOS"_s, u"DOS"_s, &R::ENVDOS},
                        {u"lblEWin"_s, u"Win"_s, &R::ENVWIN},
                        {u"lblEWin95"_s, u"Win95"_s, &R::ENVWIN95},
                        {u"lblEOS2"_s, u"OS2"_s, &R::ENVOS2},
                        {u"lblEOther"_s, u"Other"_s, &R::ENVOTHER}};
    QLabel* environment = AddLabel(u"lblEnvironment"_s, u"Environment"_s);
    int column = 1;
    for (const auto& e : environments) {
        auto* box = new QCheckBox(this);
        box->setObjectName(FieldOf(ProgramEnvFields(), e.member).control);
        QLabel* head = AddLabel(e.labelName, e.head, box);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, row, column);
        grid->addWidget(Centred(box, this), row + 1, column);
        if (column == 1)
            environment->setBuddy(box);
        ++column;
    }
    grid->addWidget(environment, row + 1, 0);
    row += 2;

    boxRow(u"lblMem"_s, u"Memory Req. (K)"_s, FieldOf(ProgramSizeFields(), &R::MEMSIZE).control, 0,
           10);

    auto* hdReq = new QCheckBox(this);
    hdReq->setObjectName(C::HDReq);
    QLineEdit* hdSize = AddBox(FieldOf(ProgramSizeFields(), &R::HDSIZE).control, 0, 10);
    auto* disk = new QHBoxLayout;
    disk->setSpacing(Px(90));
    disk->addWidget(hdReq);
    disk->addSpacing(Px(120));
    disk->addWidget(AddLabel(u"lblHDSize"_s, u"Size (Mb)"_s, hdSize));
    disk->addWidget(hdSize);
    disk->addStretch(1);
    grid->addWidget(AddLabel(u"lblHDReq"_s, u"Hard Disk Req."_s, hdReq), row, 0);
    grid->addLayout(disk, row, 1, 1, kBoxSpan);
    ++row;
    grid->setColumnStretch(kBoxSpan, 1);
    grid->setRowStretch(row, 1);

    // Right: the four class lists under their head.
    auto* classes = new QGridLayout;
    classes->setHorizontalSpacing(Px(90));
    classes->setVerticalSpacing(Px(45));
    classes->addWidget(AddLabel(u"lblClasses"_s, u"Classes (Up to 4 allowed)"_s), 0, 0, 1, 2);
    const QList<ProgramClassField>& classFields = ProgramClassFields();
    for (qsizetype i = 0; i < classFields.size(); ++i) {
        auto* list = new ClassList(this);
        list->setObjectName(classFields[i].control);
        list->setEditable(false);
        // The class table is long; its list opens at a readable height. The
        // style sheet makes styles that would drop the whole table down as
        // a menu (Fusion among them) use a scrolling list instead.
        list->setMaxVisibleItems(20);
        list->setStyleSheet(u"QComboBox { combobox-popup: 0; }"_s);
        classLists_.append(list);
        QLabel* number = AddLabel(u"lblClass%1"_s.arg(i + 1), QString::number(i + 1), list);
        number->setFont(PreferredFont(u"MS Sans Serif"_s, 12));
        // A bare number says little to a screen reader; the label (which
        // names a drop-down on Linux) and the list say which class it is.
        const QString name = u"Class %1"_s.arg(i + 1);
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
    const QString heads[] = {u"Zips"_s, u"Vendor"_s, u"Size(k)"_s};
    const QString headNames[] = {u"lblZips"_s, u"lblVendor"_s, u"lblSize"_s};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(AddLabel(headNames[c], heads[c]), 0, c + 1);

    const struct
    {
        QString label;
        QString R::*zip;
        QString R::*vendor;
        float R::*size;
    } files[] = {{u"File 1......."_s, &R::ZIP1, &R::VEND1, &R::SIZE1},
                 {u"File 2......."_s, &R::ZIP2, &R::VEND2, &R::SIZE2},
                 {u"File 3......."_s, &R::ZIP3, &R::VEND3, &R::SIZE3},
                 {u"File 4......."_s, &R::ZIP4, &R::VEND4, &R::SIZE4},
                 {u"File 5........"_s, &R::ZIP5, &R::VEND5, &R::SIZE5},
                 {u"File 6........"_s, &R::ZIP6, &R::VEND6, &R::SIZE6}};
    int row = 1;
    for (const auto& file : files) {
        const QString n = QString::number(row);
        const ProgramTextField& zipField = FieldOf(ProgramTextFields(), file.zip);
        const ProgramTextField& vendorField = FieldOf(ProgramTextFields(), file.vendor);
        QLineEdit* zip = AddBox(zipField.control, zipField.width, zipField.width);
        QLineEdit* vendor = AddBox(vendorField.control, vendorField.width, vendorField.width);
        QLineEdit* size =
            AddBox(FieldOf(ProgramSizeFields(), file.size).control, kSizeLength, kSizeLength);
        vendor->setAccessibleName(vendorField.caption);
        size->setAccessibleName(u"Size(k), File "_s + n);
        grid->addWidget(AddLabel(u"lblFile"_s + n, file.label, zip), row, 0);
        grid->addWidget(zip, row, 1, Qt::AlignLeft);
        grid->addWidget(vendor, row, 2, Qt::AlignLeft);
        grid->addWidget(size, row, 3, Qt::AlignLeft);
        ++row;
    }

    // The screen file's own "Size(k)" label stands in the vendor column, so
    // that its size lines up under the sizes of the files.
    const ProgramTextField& screenField = FieldOf(ProgramTextFields(), &R::SCREEN);
    QLineEdit* screen = AddBox(screenField.control, screenField.width, screenField.width);
    QLineEdit* screenSize =
        AddBox(FieldOf(ProgramSizeFields(), &R::SSIZE).control, kSizeLength, kSizeLength);
    grid->addWidget(AddLabel(u"lblScreens"_s, u"   Screens.."_s, screen), row, 0);
    grid->addWidget(screen, row, 1, Qt::AlignLeft);
    grid->addWidget(AddLabel(u"lblScreenSize"_s, u"Size(k)"_s, screenSize), row, 2,
                    Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(screenSize, row, 3, Qt::AlignLeft);
    grid->setRowStretch(row + 1, 1);

    QLabel* note =
        AddLabel(u"lblZipNote"_s, u"Note:  File names should not include extensions like .zip"_s);
    note->setFont(HeadingFont(12));
    note->setWordWrap(true);
    note->setMinimumWidth(Px(2400));
    note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->addWidget(note, 1, Qt::AlignVCenter);
    return page;
}

QLayout* ProgramWindow::BuildFoot()
{
    getProgram_ = NewButton(C::GetProgram, u"Get Program"_s, this);
    discardExit_ = NewButton(C::DiscardExit, u"Discard Edits and Exit"_s, this);
    discard_ = NewButton(C::Discard, u"Discard Edits"_s, this);
    check_ = NewButton(C::Check, u"Chec&k"_s, this);
    export_ = NewButton(C::Export, QStringLiteral("E&xport\u2026"), this);
    update_ = NewButton(C::Update, u"Update"_s, this);
    const QPushButton* buttons[] = {getProgram_, discardExit_, discard_, check_, export_, update_};
    int width = Px(1695);
    int height = Px(495);
    for (const QPushButton* button : buttons) {
        // Room on both sides of the longest caption.
        width = std::max(width, button->sizeHint().width() + Px(240));
        height = std::max(height, button->sizeHint().height());
    }
    // One size for all of them, spread evenly over the width; where the
    // window is narrow (a small screen) each gives up the room beside its
    // caption, so that all of them stay in sight.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Px(120));
    footWidth_ = 6 * width + 5 * row->spacing();
    for (QPushButton* button : {getProgram_, discardExit_, discard_, check_, export_, update_}) {
        button->setFixedHeight(height);
        button->setMinimumWidth(button->sizeHint().width());
        button->setMaximumWidth(width);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The room between them takes only what the buttons leave.
        if (button != getProgram_)
            row->addStretch(0);
        row->addWidget(button, 1);
    }
    return row;
}

void ProgramWindow::FitTabs()
{
    // The tab widget does not ask for the room of a tab bar that neither
    // scrolls nor elides, so it is given that room here.
    const int barWidth = tabs_->tabBar()->sizeHint().width() + Px(120);
    tabs_->setMinimumSize(std::max(Px(7575), barWidth), Px(4455));
}

void ProgramWindow::changeEvent(QEvent* event)
{
    // Font and style changes can arrive while the window is being built.
    if (tabs_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        FitTabs();
    QWidget::changeEvent(event);
}

QString ProgramWindow::ProgramName() const
{
    return program_->currentText();
}

void ProgramWindow::FillClassLists(const QStringList& entries)
{
    for (QComboBox* list : classLists_)
        list->addItems(entries);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    // The controller decides: it asks first when changes would be lost.
    event->ignore();
    Q_EMIT CloseBoxPressed();
}

void ProgramWindow::AttachSpelling(SpellingService& spelling, Messenger& messenger)
{
    for (SectionEditor* section : std::as_const(sections_))
        ::AttachSpelling(section->Box(), spelling, messenger);
    for (LimitedLineEdit* box : std::as_const(freeText_))
        ::AttachSpelling(box, spelling, messenger);
}
