#pragma once

#include <QStringList>
#include <QWidget>

class LimitedLineEdit;
class LimitedTextEdit;
class MarkBoard;
struct ProgramSectionField;
class Messenger;
class SpellingService;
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
// Each box is limited to what the user may type and is marked while Update
// would not store it as it reads; a line at the foot lists the marked boxes.
// The close box is handed to the controller.
class ProgramWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramWindow(QWidget* parent = nullptr);

    // Spelling in the seven section boxes, the short and medium
    // descriptions and the revision reason.
    void AttachSpelling(SpellingService& spelling, Messenger& messenger);

    // Appends the entries, in order, to each of the four class lists.
    void FillClassLists(const QStringList& entries);

    // The marks of the screen's boxes and the line at its foot.
    MarkBoard* Marks() const { return marks_; }

Q_SIGNALS:
    // The frame's close box was pressed; the window stays open until the
    // handler says otherwise.
    void CloseBoxPressed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FitTabs();
    QLabel* AddLabel(const QString& name, const QString& text, QWidget* buddy = nullptr);
    LimitedLineEdit* AddBox(const QString& name, int maxLength, int visibleChars);
    QPushButton* AddButton(const QString& name, const QString& text);

    QLayout* BuildHeader();
    QWidget* BuildGeneralTab();
    QWidget* BuildZipsTab();
    QWidget* BuildTextTab(const ProgramSectionField& section, const QString& button,
                          const QString& hint);
    QLayout* BuildFoot();

    QButtonGroup* revisionGroup_ = nullptr;
    QList<QWidget*> markable_; // the boxes Update reads, in screen order
    MarkBoard* marks_ = nullptr;
};
