#pragma once

#include "checks/checkissue.h"
#include "checks/screenchecks.h"
#include "widgets/placement.h"

#include <QList>
#include <QWidget>

#include <functional>

struct FormValues;
class QComboBox;
class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The check report of one screen, in a window of its own beside it (never
// modal): one row per problem of what the screen holds now, with its
// severity's icon, the field and the message, errors first; the selected row's
// explanation below. The list follows every edit of the screen while the
// report is shown. Activating a row (double-click or Enter) brings the
// screen forward, switches to the row's tab and puts the cursor into its box.
// The report hides when its screen is put away, and Escape closes it.
class CheckWindow : public QWidget
{
    Q_OBJECT
public:
    using Checker = std::function<QList<CheckIssue>(const FormValues&)>;
    using Placer = ScreenPlace (*)(const QString& field);
    using TargetChecker = std::function<QList<CheckIssue>(const FormValues&, Target)>;

    CheckWindow(QWidget* screen, Checker checker, Placer placer, QWidget* parent = nullptr);

    // Adds the "For:" choice of the targets, the first chosen; the report
    // then checks the screen for the chosen one.
    void SetTargets(const QList<Target>& targets, TargetChecker checker);
    Target CurrentTarget() const;

    // Checks the screen now and shows the report in front.
    void ShowReport();

    const QList<CheckIssue>& Issues() const { return issues_; }

    // Brings the screen forward with the cursor in the box of the field.
    void GoToField(const QString& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the report.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void WatchScreen();
    void Refresh();
    void ShowExplanation();
    void Activate(QTreeWidgetItem* item);

    QWidget* screen_;
    Checker checker_;
    TargetChecker targetChecker_;
    QList<Target> targets_;
    QComboBox* for_ = nullptr;
    Placer placer_;
    QList<CheckIssue> issues_;
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* explanation_ = nullptr;
    QTimer* pending_ = nullptr;
    BesidePlacer beside_{this, screen_};
};
