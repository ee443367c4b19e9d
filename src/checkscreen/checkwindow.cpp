#include "checkscreen/checkwindow.h"

#include "model/fields.h"
#include "textfmt/counted.h"
#include "widgets/formbinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QIcon SeverityIcon(const QStyle* style, Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case Severity::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case Severity::Info:
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

QString SeverityCaption(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return u"Error"_s;
    case Severity::Warning:
        return u"Warning"_s;
    case Severity::Info:
        break;
    }
    return u"Info"_s;
}

QString SummaryOf(const QList<CheckIssue>& issues)
{
    if (issues.isEmpty())
        return u"No problems found."_s;
    return Counted(CountOf(issues, Severity::Error), u"error"_s, u"errors"_s) + u", "_s +
           Counted(CountOf(issues, Severity::Warning), u"warning"_s, u"warnings"_s) + u", "_s +
           Counted(CountOf(issues, Severity::Info), u"info"_s, u"info"_s);
}

// The row that stands for an issue: the same rule on the same field.
QString KeyOf(const CheckIssue& issue)
{
    return issue.tag + u'|' + issue.field;
}

// The Field column names a field as the screen shows it: "File_id.Diz,
// line 6", "Revision Date"; a name that is no field's stays as it is.
QString FieldWords(const QString& field)
{
    const QString words = ScreenWordsFor(field);
    return words.isEmpty() ? field : words;
}

// The message in the same words, where it begins with the field's name.
QString ScreenMessage(const CheckIssue& issue)
{
    const QString words = ScreenLabelFor(issue.field);
    if (words.isEmpty() || !issue.message.startsWith(issue.field))
        return issue.message;
    const QString rest = issue.message.mid(issue.field.size());
    if (!rest.isEmpty() && rest.front().isLetterOrNumber())
        return issue.message; // a longer name that begins with the field's
    return words + rest;
}

constexpr int kIndexRole = Qt::UserRole;

// How long the report waits after an edit before it checks again, so that
// a burst of typing costs one check.
constexpr int kSettleMs = 150;

} // namespace

CheckWindow::CheckWindow(QWidget* screen, Checker checker, Placer placer, QWidget* parent)
    : QWidget(parent, Qt::Window), screen_(screen), checker_(std::move(checker)), placer_(placer)
{
    setObjectName(u"cfmCheck"_s);
    setWindowTitle(u"Check - %1"_s.arg(screen->windowTitle()));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(u"checkSummary"_s);
    layout->addWidget(summary_);

    list_ = new QTreeWidget(this);
    list_->setObjectName(u"checkIssues"_s);
    list_->setAccessibleName(u"Problems"_s);
    list_->setHeaderLabels({u"Severity"_s, u"Field"_s, u"Problem"_s});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    layout->addWidget(list_, 1);

    explanation_ = new QLabel(this);
    explanation_->setObjectName(u"checkExplanation"_s);
    explanation_->setWordWrap(true);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    explanation_->setMinimumHeight(explanation_->fontMetrics().lineSpacing() * 3);
    explanation_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(explanation_);

    auto* foot = new QHBoxLayout;
    auto* hint = new QLabel(u"Double-click a problem, or press Enter, to go to its field."_s, this);
    hint->setObjectName(u"checkHint"_s);
    hint->setWordWrap(true);
    foot->addWidget(hint, 1);
    auto* close = new QPushButton(u"&Close"_s, this);
    close->setObjectName(u"cmdCheckClose"_s);
    close->setAutoDefault(false);
    foot->addWidget(close);
    layout->addLayout(foot);

    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    pending_->setInterval(kSettleMs);
    connect(pending_, &QTimer::timeout, this, &CheckWindow::Refresh);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(list_, &QTreeWidget::itemActivated, this, &CheckWindow::Activate);
    connect(list_, &QTreeWidget::currentItemChanged, this, &CheckWindow::ShowExplanation);

    const int em = fontMetrics().horizontalAdvance(u'M');
    resize(em * 64, em * 26);
    screen_->installEventFilter(this);
    WatchScreen();
}

// Every edit of the screen asks for a check soon; nothing is checked while
// the report is hidden.
void CheckWindow::WatchScreen()
{
    auto changed = [this] {
        if (isVisible())
            pending_->start();
    };
    WatchForm(screen_, this, changed);
}

bool CheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The report goes with its screen; it is looked at once the events of
    // the moment are through, so that a screen hidden and shown again in
    // one go keeps it.
    if (watched == screen_ && event->type() == QEvent::Hide) {
        QTimer::singleShot(0, this, [this] {
            if (!screen_->isVisible())
                hide();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void CheckWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CheckWindow::SetTargets(const QList<Target>& targets, TargetChecker checker)
{
    targets_ = targets;
    targetChecker_ = std::move(checker);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(u"&For:"_s, this);
    label->setObjectName(u"lblCheckFor"_s);
    for_ = new QComboBox(this);
    for_->setObjectName(u"checkFor"_s);
    for_->setAccessibleName(u"For"_s);
    for (Target target : targets_)
        for_->addItem(TargetCaption(target));
    label->setBuddy(for_);
    row->addWidget(label);
    row->addWidget(for_);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
    connect(for_, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
}

Target CheckWindow::CurrentTarget() const
{
    return for_ ? targets_.value(for_->currentIndex(), Target::Publisher) : Target::Publisher;
}

void CheckWindow::ShowReport()
{
    Refresh();
    // Beside its screen the first time, where the user left it after that.
    beside_.Place();
    show();
    raise();
    activateWindow();
    list_->setFocus();
}

void CheckWindow::Refresh()
{
    pending_->stop();
    const QTreeWidgetItem* current = list_->currentItem();
    const QString keep =
        current ? KeyOf(issues_.value(current->data(0, kIndexRole).toInt())) : QString();

    issues_ = targetChecker_ ? targetChecker_(PullForm(screen_), CurrentTarget())
                             : checker_(PullForm(screen_));
    // Errors first, then warnings, then info; the rules' order within each.
    std::stable_sort(issues_.begin(), issues_.end(), [](const CheckIssue& a, const CheckIssue& b) {
        return static_cast<int>(a.severity) < static_cast<int>(b.severity);
    });
    summary_->setText(SummaryOf(issues_));
    list_->clear();
    QTreeWidgetItem* again = nullptr;
    for (qsizetype i = 0; i < issues_.size(); ++i) {
        const CheckIssue& issue = issues_[i];
        auto* item = new QTreeWidgetItem(list_, {SeverityCaption(issue.severity),
                                                 FieldWords(issue.field), ScreenMessage(issue)});
        item->setIcon(0, SeverityIcon(style(), issue.severity));
        item->setData(0, kIndexRole, static_cast<int>(i));
        item->setToolTip(2, issue.explanation);
        if (!again && KeyOf(issue) == keep)
            again = item;
    }
    for (int column = 0; column < 2; ++column)
        list_->resizeColumnToContents(column);
    list_->setCurrentItem(again ? again : list_->topLevelItem(0));
    ShowExplanation();
}

void CheckWindow::ShowExplanation()
{
    const QTreeWidgetItem* item = list_->currentItem();
    explanation_->setText(item ? issues_.value(item->data(0, kIndexRole).toInt()).explanation
                               : QString());
}

void CheckWindow::Activate(QTreeWidgetItem* item)
{
    if (item)
        GoToField(issues_.value(item->data(0, kIndexRole).toInt()).field);
}

void CheckWindow::GoToField(const QString& field)
{
    const ScreenPlace place = placer_(field);
    QWidget* target = place.control.isEmpty() ? nullptr : FormControl(screen_, place.control);
    if (!target)
        return;
    // Every tab on the way to the box comes to the front. A tab's page sits
    // in the tab widget's stack, so the page's grandparent is the tab widget.
    for (QWidget* page = target; page && page != screen_; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
            if (const int index = tabs->indexOf(page); index >= 0)
                tabs->setCurrentIndex(index);
        }
    }
    screen_->raise();
    screen_->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QPlainTextEdit*>(target); box && place.boxLine > 0) {
        const QTextBlock block = box->document()->findBlockByNumber(place.boxLine - 1);
        if (block.isValid()) {
            QTextCursor cursor(block);
            box->setTextCursor(cursor);
            box->ensureCursorVisible();
        }
    }
}
