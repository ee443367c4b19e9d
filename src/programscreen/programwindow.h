#pragma once

#include <QStringList>
#include <QWidget>

class LimitedTextEdit;
struct ProgramSectionField;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// The program screen, cfm3: the author and revision area, the tabbed
// container SSTab1 with the program's fields on nine tabs, and the buttons
// Get Program, Discard Edits and Exit, Discard Edits and Update. Every
// control carries its name as objectName; the foot buttons are connected by
// the caller. The seven Format buttons rewrap their own box when clicked;
// under each box a counter shows how many lines its text takes when stored.
// Closing the window through its frame is Discard Edits and Exit.
class ProgramWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramWindow(QWidget* parent = nullptr);

    // Appends the entries, in order, to each of the four class lists.
    void FillClassLists(const QStringList& entries);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FitTabs();
    QLabel* AddLabel(const QString& name, const QString& text, QWidget* buddy = nullptr);
    QLineEdit* AddBox(const QString& name, int maxLength, int visibleChars);
    QPushButton* AddButton(const QString& name, const QString& text);

    QLayout* BuildHeader();
    QWidget* BuildGeneralTab();
    QWidget* BuildZipsTab();
    QWidget* BuildTextTab(const ProgramSectionField& section, const QString& button,
                          const QString& hint);
    QLayout* BuildFoot();

    QButtonGroup* revisionGroup_ = nullptr;
};
