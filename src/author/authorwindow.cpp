#include "author/authorwindow.h"

#include "widgets/fonts.h"
#include "widgets/mnemonic.h"
#include "widgets/screenkeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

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
    box->setAccessibleName(WithoutMnemonic(label->text()));
    label->setBuddy(box);
    return box;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Room on both sides of the caption, however wide the font draws it.
    button->setMinimumSize(std::max(Px(1935), button->sizeHint().width() + Px(240)), Px(495));
    // Return or Enter on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}
} // namespace

QLabel* AuthorWindow::AddLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

QLineEdit* AuthorWindow::AddBox(const QString& name, int widthTwips, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMinimumWidth(Px(widthTwips));
    // Wider windows give every box a share of the room by its width.
    box->setProperty("growShare", widthTwips);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

AuthorWindow::AuthorWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("cfm2"));
    setWindowTitle(S("cfm2"));
    resize(Px(7815), Px(6510));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    outer->setSpacing(Px(60));

    QLabel* title = AddLabel(S("Label1"), S("QMB Zorizurov, Inc. Author File Maintenance"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(HeadingFont(12));
    outer->addWidget(title);

    // The upper part: one label column and the boxes of each row.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Px(105));
    grid->setVerticalSpacing(Px(30));
    outer->addLayout(grid);
    int row = 0;
    // Rows of the upper part reach under the button column; those of the
    // lower part stop before it.
    int boxSpan = 2;
    auto addRow = [&](QLabel* label, QLayout* boxes, QWidget* buddy) {
        label->setBuddy(buddy);
        grid->addWidget(label, row, 0);
        grid->addLayout(boxes, row, 1, 1, boxSpan);
        ++row;
    };
    auto simpleRow = [&](const char* label, const char* text, const char* box, int width,
                         int maxLength) {
        QLabel* l = AddLabel(S(label), S(text));
        QLineEdit* b = AddBox(S(box), width, maxLength);
        addRow(l, Row({b}), b);
    };

    simpleRow("Label2", "Aut&hor Number", "cfm2ANumber", 1575, 0);
    {
        QLabel* l = AddLabel(S("Label3"), S("In&formation Date"));
        QLineEdit* date = AddBox(S("cfm2AIDate"), 1575, 10);
        QLabel* reasonLabel = AddLabel(S("Label19"), S("Update &Reason"));
        QLineEdit* reason = AddBox(S("cfm2AUReason"), 3135, 20);
        reasonLabel->setBuddy(reason);
        addRow(l, Row({date, reasonLabel, reason}), date);
    }
    {
        QLabel* l = AddLabel(S("Label4"), S("&Name - Fiorst"));
        QLineEdit* first = AddBox(S("cfm2AFirstName"), 1935, 20);
        QLabel* lastLabel = AddLabel(S("Label5"), S("&Last"));
        QLineEdit* last = AddBox(S("cfm2ALastName"), 1815, 20);
        lastLabel->setBuddy(last);
        addRow(l, Row({first, lastLabel, last}), first);
    }
    simpleRow("Label6", "C&ompany", "cfm2ACompany", 2895, 30);
    simpleRow("Label7", "Address &1", "cfm2AAddr1", 2895, 30);
    simpleRow("Label8", "Address &2", "cfm2AAddr2", 2895, 30);
    {
        QLabel* l = AddLabel(S("Label9"), S("City, State, &Zip"));
        QLineEdit* city = AddBox(S("cfm2ACity"), 1935, 20);
        QLineEdit* state = AddBox(S("cfm2AState"), 375, 2);
        QLineEdit* zip = AddBox(S("cfm2AZip"), 1455, 15);
        city->setAccessibleName(S("City"));
        state->setAccessibleName(S("State"));
        zip->setAccessibleName(S("Zip"));
        addRow(l, Row({city, state, zip}), city);
    }
    {
        QLabel* l = AddLabel(S("Label12"), S("Countr&y, Type"));
        QLineEdit* country = AddBox(S("cfm2ACountry"), 2415, 15);
        QLineEdit* code = AddBox(S("cfm2ACountryCode"), 255, 1);
        code->setMinimumWidth(Px(255) + 12);
        QLabel* hint = AddLabel(S("Label13"), S("Type (U=US,C=Canada, O=Other)"));
        country->setAccessibleName(S("Country"));
        code->setAccessibleName(S("Type (U=US,C=Canada, O=Other)"));
        addRow(l, Row({country, code, hint}), country);
    }
    simpleRow("Label14", "&Telephone", "cfm2ATelephone", 2895, 20);
    simpleRow("Label10", "Fa&x", "cfm2AFax", 2895, 20);
    simpleRow("Label11", "&BBS", "cfm2ABBS", 2895, 20);
    simpleRow("Label15", "&CIS", "cfm2ACIS", 2895, 20);
    simpleRow("Label16", "&Internet EMail", "cfm2AIEMail", 3255, 50);
    simpleRow("Label18", "&Web Page URL", "cfm2AURL", 6135, 80);

    // The lower part shares the label and box columns of the upper part:
    // memberships and approval on the left, the buttons in a column of
    // their own on the right.
    const int lowerTop = row;
    boxSpan = 1;
    auto* flags = new QHBoxLayout;
    flags->setSpacing(Px(60));
    const struct
    {
        const char* label;
        const char* text;
        const char* box;
    } memberships[] = {{"Label17", "&ASP", "cfm2AASP"},
                       {"Label24", "&STAR", "cfm2ASTAR"},
                       {"Label25", "&ESC", "cfm2AESC"},
                       {"Label26", "Not Used", "cfm2AORG4"},
                       {"Label27", "Not Used", "cfm2AORG5"}};
    for (const auto& m : memberships) {
        QLabel* label = AddLabel(S(m.label), S(m.text));
        if (flags->count() > 0)
            flags->addSpacing(Px(120));
        flags->addWidget(label);
        flags->addWidget(Check(S(m.box), label, this));
    }
    flags->addStretch(1);
    grid->addLayout(flags, row++, 0, 1, 2);
    grid->addWidget(AddLabel(S("Label20"), S("Best of the Author to Vendor")), row++, 0, 1, 2);
    {
        QLabel* l = AddLabel(S("Label21"), S("Appro&val"));
        QCheckBox* approval = Check(S("Cfm2ABestApp"), l, this);
        addRow(l, Row({approval}), approval);
    }
    simpleRow("Label22", "A&pproval Date", "cfm2ABestAppDate", 1455, 10);
    simpleRow("Label23", "Co&mment", "cfm2ABestAppCmt", 2895, 20);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(Px(105));
    buttons->addWidget(Button(S("cmdDiscard"), S("&Discard Changes"), this));
    buttons->addWidget(Button(S("cmdDiscardExit"), S("Discard Ch&gs and Exit"), this));
    buttons->addWidget(Button(S("cmdAuthUpdate"), S("&Update"), this));
    buttons->addStretch(1);
    grid->addLayout(buttons, lowerTop, 2, row - lowerTop, 1);
    grid->setColumnStretch(1, 1);
    // Every row as tall as a box, so that the rows of labels and check boxes
    // keep the rhythm of the rest.
    const int rowHeight = findChild<QLineEdit*>(S("cfm2ANumber"))->sizeHint().height();
    for (int r = 0; r < row; ++r)
        grid->setRowMinimumHeight(r, rowHeight);
    outer->addStretch(1);
    AddScreenKeys(this, findChild<QPushButton*>(S("cmdAuthUpdate")));
}

void AuthorWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close box does what "Discard Chgs and Exit" does.
    event->ignore();
    findChild<QPushButton*>(S("cmdDiscardExit"))->click();
}
