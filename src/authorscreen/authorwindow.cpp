#include "authorscreen/authorwindow.h"

#include "marks/screenmarks.h"
#include "model/authorcontrols.h"
#include "model/authorrecord.h"
#include "model/fieldhelp.h"
#include "namevalue/valueforms.h"
#include "widgets/boxhelp.h"
#include "widgets/buttons.h"
#include "widgets/fonts.h"
#include "widgets/formscroll.h"
#include "widgets/limitedlineedit.h"
#include "widgets/markboard.h"
#include "widgets/mnemonic.h"
#include "widgets/placement.h"
#include "widgets/screenkeys.h"
#include "widgets/statusline.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
namespace C = AuthorControls;
using R = AuthorRecord;

// The widest row of boxes, in twips: the web page address.
constexpr int kRowTwips = 6135;

// A row of boxes that grows with the window: each box takes a share by its
// own width and what is left of the widest row stays blank at the end, so
// that every box widens in the same proportion.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(Px(105));
    int used = 0;
    for (QWidget* w : widgets) {
        const int share = w->property("growShare").toInt();
        row->addWidget(w, share);
        used += share;
    }
    row->addStretch(std::max(1, kRowTwips - used));
    return row;
}

QCheckBox* Check(const QString& name, QLabel* label, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label->text());
    label->setBuddy(box);
    return box;
}

// One part of the form: a label column and the boxes of each row.
QGridLayout* NewPart()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Px(105));
    grid->setVerticalSpacing(Px(30));
    return grid;
}

// The rows of a part, added one under the other; the boxes of each take
// boxSpan columns.
struct PartRows
{
    QGridLayout* grid;
    int boxSpan;
    int row = 0;

    void Add(QLabel* label, QLayout* boxes, QWidget* buddy)
    {
        label->setBuddy(buddy);
        // The label names the box for a screen reader and for the line
        // that lists marked boxes.
        if (buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(label->text());
        grid->addWidget(label, row, 0);
        grid->addLayout(boxes, row, 1, 1, boxSpan);
        ++row;
    }
    void AddSimple(QLabel* label, QLineEdit* box) { Add(label, Row({box}), box); }
};

const AuthorTextField& Text(QString R::*member)
{
    return FieldOf(AuthorTextFields(), member);
}

const QString& DateControl(QDate R::*member)
{
    return FieldOf(AuthorDateFields(), member).control;
}

const QString& FlagControl(qint16 R::*member)
{
    return FieldOf(AuthorFlagFields(), member).control;
}
} // namespace

QLabel* AuthorWindow::AddLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

LimitedLineEdit* AuthorWindow::AddBox(const QString& name, int widthTwips, int maxLength)
{
    auto* box = new LimitedLineEdit(this);
    box->setObjectName(name);
    box->setMinimumWidth(Px(widthTwips));
    // Wider windows give every box a share of the room by its width.
    box->setProperty("growShare", widthTwips);
    box->SetMaxTyped(maxLength);
    boxes_.append(box);
    return box;
}

AuthorWindow::AuthorWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(C::Window);
    setWindowTitle(C::Window);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    outer->setSpacing(Px(60));

    // The title and the upper part scroll where the screen is too small for
    // them; the lower part, with the buttons, stays in sight under them.
    auto* form = new QWidget(this);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(Px(60));
    QLabel* title = AddLabel(C::Title, u"QMB Zorizurov, Inc. Author File Maintenance"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(HeadingFont(12));
    formLayout->addWidget(title);
    QGridLayout* upper = NewPart();
    formLayout->addLayout(upper);
    formLayout->addStretch(1);
    outer->addWidget(new FormScroll(form, this), 1);
    BuildUpper(upper);

    QGridLayout* lower = NewPart();
    outer->addLayout(lower);
    BuildLower(lower);
    AlignParts(upper, lower);

    AssignMnemonics(this);
    // A label whose caption left no letter gets a key with Alt+Shift.
    AddShiftedMnemonics(this, LabelsWithoutMnemonic(this));
    AddScreenKeys(this, update_);
    // F1 in a box says what the publisher expects in it.
    AddBoxHelp(this, &FieldHelpFor);
    outer->addWidget(BuildMarks());

    // The starting size: the whole form, and more where the font needs it.
    const QSize needed = outer->totalSizeHint();
    resize(std::max(Px(7815), needed.width()), std::max(Px(6510), needed.height()));
}

LimitedLineEdit* AuthorWindow::AddTextBox(QString R::*member, int widthTwips)
{
    // A text field's box takes as many characters as the field holds.
    const AuthorTextField& f = Text(member);
    return AddBox(f.control, widthTwips, f.width);
}

// The upper part: the number, the name, the address and the contacts.
void AuthorWindow::BuildUpper(QGridLayout* grid)
{
    // Its rows reach under the button column of the lower part.
    PartRows rows{grid, 2};
    // A row of one text field, labelled with the words its table gives it.
    auto textRow = [&](const QString& label, QString R::*member, int widthTwips) {
        QLabel* l = AddLabel(label, Text(member).caption);
        rows.AddSimple(l, AddTextBox(member, widthTwips));
    };

    QLabel* numberLabel = AddLabel(C::NumberLabel, u"Author Number"_s);
    QLineEdit* number = AddBox(C::Number, 1575, 0);
    rows.AddSimple(numberLabel, number);
    {
        QLabel* l = AddLabel(u"Label3"_s, u"Information Date"_s);
        QLineEdit* date = AddBox(DateControl(&R::UPDATEDATE), 1575, kDateLength);
        date->setPlaceholderText(u"m/d/yyyy"_s);
        QLabel* reasonLabel = AddLabel(u"Label19"_s, Text(&R::UPDATEREASON).caption);
        QLineEdit* reason = AddTextBox(&R::UPDATEREASON, 3135);
        reasonLabel->setBuddy(reason);
        reason->setAccessibleName(reasonLabel->text());
        rows.Add(l, Row({date, reasonLabel, reason}), date);
    }
    {
        QLabel* l = AddLabel(u"Label4"_s, u"Name - Fiorst"_s);
        QLineEdit* first = AddTextBox(&R::FIRSTNAME, 1935);
        QLabel* lastLabel = AddLabel(u"Label5"_s, u"Last"_s);
        QLineEdit* last = AddTextBox(&R::LASTNAME, 1815);
        lastLabel->setBuddy(last);
        last->setAccessibleName(lastLabel->text());
        rows.Add(l, Row({first, lastLabel, last}), first);
    }
    textRow(u"Label6"_s, &R::COMPANY, 2895);
    textRow(u"Label7"_s, &R::ADDRESS1, 2895);
    textRow(u"Label8"_s, &R::ADDRESS2, 2895);
    {
        // One label for three boxes, so each box is named by its field.
        QLabel* l = AddLabel(u"Label9"_s, u"City, State, Zip"_s);
        QLineEdit* city = AddTextBox(&R::CITY, 1935);
        QLineEdit* state = AddTextBox(&R::STATE, 375);
        QLineEdit* zip = AddTextBox(&R::ZIP, 1455);
        city->setAccessibleName(Text(&R::CITY).caption);
        state->setAccessibleName(Text(&R::STATE).caption);
        zip->setAccessibleName(Text(&R::ZIP).caption);
        rows.Add(l, Row({city, state, zip}), city);
    }
    {
        QLabel* l = AddLabel(u"Label12"_s, u"Country, Type"_s);
        // The country box takes 15 of the field's 20 characters.
        QLineEdit* country = AddBox(Text(&R::COUNTRY).control, 2415, 15);
        QLineEdit* code = AddTextBox(&R::COUNTRYCODE, 255);
        code->setMinimumWidth(Px(255) + 12);
        QLabel* hint = AddLabel(u"Label13"_s, u"Type (U=US,C=Canada, O=Other)"_s);
        country->setAccessibleName(Text(&R::COUNTRY).caption);
        code->setAccessibleName(hint->text());
        rows.Add(l, Row({country, code, hint}), country);
    }
    textRow(u"Label14"_s, &R::TELEPHONE, 2895);
    textRow(u"Label10"_s, &R::FAX, 2895);
    textRow(u"Label11"_s, &R::BBS, 2895);
    textRow(u"Label15"_s, &R::CIS, 2895);
    textRow(u"Label16"_s, &R::EMAIL, 3255);
    textRow(u"Label18"_s, &R::URL, 6135);
}

// The lower part shares the label and box columns of the upper part:
// memberships and approval on the left, the buttons in a column of their
// own on the right.
void AuthorWindow::BuildLower(QGridLayout* grid)
{
    PartRows rows{grid, 1};
    auto* flags = new QHBoxLayout;
    flags->setSpacing(Px(60));
    const struct
    {
        QString label;
        AuthorField field;
        qint16 R::*member;
    } memberships[] = {{u"Label17"_s, AuthorField::ASP, &R::ASP},
                       {u"Label24"_s, AuthorField::STAR, &R::STAR},
                       {u"Label25"_s, AuthorField::ESC, &R::ESC},
                       {u"Label26"_s, AuthorField::ORG4, &R::ORG4},
                       {u"Label27"_s, AuthorField::ORG5, &R::ORG5}};
    for (const auto& m : memberships) {
        QLabel* label = AddLabel(m.label, Facts(m.field).label);
        if (flags->count() > 0)
            flags->addSpacing(Px(120));
        flags->addWidget(label);
        flags->addWidget(Check(FlagControl(m.member), label, this));
    }
    flags->addStretch(1);
    grid->addLayout(flags, rows.row++, 0, 1, 2);
    grid->addWidget(AddLabel(u"Label20"_s, u"Best of the Author to Vendor"_s), rows.row++, 0, 1, 2);
    {
        QLabel* l = AddLabel(u"Label21"_s, u"Approval"_s);
        QCheckBox* approval = Check(FlagControl(&R::BESTAPPROVE), l, this);
        rows.Add(l, Row({approval}), approval);
    }
    {
        QLabel* l = AddLabel(u"Label22"_s, u"Approval Date"_s);
        QLineEdit* date = AddBox(DateControl(&R::APROVDATE), 1455, kDateLength);
        date->setPlaceholderText(u"m/d/yyyy"_s);
        rows.AddSimple(l, date);
    }
    {
        QLabel* l = AddLabel(u"Label23"_s, u"Comment"_s);
        rows.AddSimple(l, AddTextBox(&R::APROVCOMT, 2895));
    }
    grid->addWidget(BuildButtons(), 0, 2, rows.row, 1);
}

QWidget* AuthorWindow::BuildButtons()
{
    discard_ = RoomyButton(C::Discard, u"Discard Changes"_s, 1935, 495, this);
    discardExit_ = RoomyButton(C::DiscardExit, u"Discard Chgs and Exit"_s, 1935, 495, this);
    update_ = RoomyButton(C::Update, u"Update"_s, 1935, 495, this);
    check_ = RoomyButton(C::Check, u"Chec&k"_s, 1935, 495, this);
    auto* foot = new QWidget(this);
    foot->setObjectName(QString::fromLatin1(kFootButtonsName));
    auto* buttons = new QVBoxLayout(foot);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(Px(105));
    buttons->addWidget(discard_);
    buttons->addWidget(discardExit_);
    buttons->addWidget(update_);
    buttons->addWidget(check_);
    buttons->addStretch(1);
    return foot;
}

// The two parts keep one label column, and every row is as tall as a box,
// so that the rows of labels and check boxes keep the rhythm of the rest.
void AuthorWindow::AlignParts(QGridLayout* upper, QGridLayout* lower) const
{
    const int rowHeight = boxes_.constFirst()->sizeHint().height();
    int labelWidth = 0;
    for (QGridLayout* part : {upper, lower}) {
        part->setColumnStretch(1, 1);
        for (int r = 0; r < part->rowCount(); ++r)
            part->setRowMinimumHeight(r, rowHeight);
        for (int i = 0; i < part->count(); ++i) {
            int r = 0, column = 0, rows = 0, columns = 0;
            part->getItemPosition(i, &r, &column, &rows, &columns);
            if (QWidget* label = part->itemAt(i)->widget(); label && column == 0 && columns == 1)
                labelWidth = std::max(labelWidth, label->sizeHint().width());
        }
    }
    upper->setColumnMinimumWidth(0, labelWidth);
    lower->setColumnMinimumWidth(0, labelWidth);
}

// The line at the foot that lists the marked boxes, and the marks it reads.
QWidget* AuthorWindow::BuildMarks()
{
    auto* status = AddLabel(C::Marks, QString());
    auto* line = new StatusLine(status, this);
    marks_ = new MarkBoard(
        status,
        [this](const QString& control, const QString& text) {
            return AuthorBoxNote(control, text, keptNumber_);
        },
        this);
    for (LimitedLineEdit* box : boxes_)
        marks_->Watch(box);
    return line;
}

void AuthorWindow::SetKeptNumber(qint32 number)
{
    if (number == keptNumber_)
        return;
    keptNumber_ = number;
    marks_->Refresh();
}

void AuthorWindow::closeEvent(QCloseEvent* event)
{
    // The controller decides: it asks first when changes would be lost.
    event->ignore();
    Q_EMIT CloseBoxPressed();
}
