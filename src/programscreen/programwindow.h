#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class LimitedLineEdit;
class MarkBoard;
class Messenger;
class SpellingService;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SectionEditor;

// The program screen, cfm3: the author and revision area, the tabbed
// container SSTab1 with the program's fields on nine tabs, and the buttons
// Get Program, Discard Edits and Exit, Discard Edits, Check and Update. Every
// control carries its name as objectName; the foot buttons are connected by
// the caller. Each of the seven text tabs is a SectionEditor: its Format
// button rewraps its own box, and under the box a counter shows how many
// lines its text takes when stored. Each box is limited to what the user may
// type and is marked while Update would not store it as it reads; a line at
// the foot lists the marked boxes. The close box is handed to the controller.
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

    // The text of the program drop-down: the name Get Program loads.
    QString ProgramName() const;
    QComboBox* ProgramBox() const { return program_; }
    QTabWidget* Tabs() const { return tabs_; }
    // The seven text tabs in the order of the section table.
    const QList<SectionEditor*>& Sections() const { return sections_; }

    QPushButton* GetProgramButton() const { return getProgram_; }
    QPushButton* DiscardButton() const { return discard_; }
    QPushButton* DiscardExitButton() const { return discardExit_; }
    QPushButton* CheckButton() const { return check_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* SaveDizButton() const { return saveDiz_; }
    QPushButton* PadDetailsButton() const { return padDetails_; }
    QPushButton* ImportPadButton() const { return importPad_; }
    QPushButton* UpdateButton() const { return update_; }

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

    void AssignWindowMnemonics();
    QLayout* BuildHeader();
    QWidget* BuildGeneralTab();
    QWidget* BuildZipsTab();
    QLayout* BuildFoot();

    QButtonGroup* revisionGroup_ = nullptr;
    QComboBox* program_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QList<QComboBox*> classLists_;
    QList<SectionEditor*> sections_;
    QPushButton* getProgram_ = nullptr;
    QPushButton* discardExit_ = nullptr;
    QPushButton* discard_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* saveDiz_ = nullptr;
    QPushButton* padDetails_ = nullptr;
    QPushButton* importPad_ = nullptr;
    QPushButton* update_ = nullptr;
    QList<QWidget*> markable_; // the boxes Update reads, in screen order
    // The one-line boxes of free text, which spelling looks at: the revision
    // reason and the short and medium descriptions.
    QList<LimitedLineEdit*> freeText_;
    MarkBoard* marks_ = nullptr;
    int footWidth_ = 0; // the foot buttons at their one size, with the room between them
};
