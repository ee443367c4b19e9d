#pragma once

#include <QWidget>

struct AuthorRecord;
class LimitedLineEdit;
class MarkBoard;
class QGridLayout;
class QLabel;
class QPushButton;

// The author screen, cfm2: the author's number, name, address, contacts,
// memberships and approval, and the buttons Discard Changes, Discard Chgs
// and Exit, Update and Check. Each box is limited to what the user may type
// and is marked while Update would not store it as it reads; a line at the
// foot lists the marked boxes. The close box is handed to the controller.
class AuthorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AuthorWindow(QWidget* parent = nullptr);

    QPushButton* DiscardButton() const { return discard_; }
    QPushButton* DiscardExitButton() const { return discardExit_; }
    QPushButton* UpdateButton() const { return update_; }
    QPushButton* CheckButton() const { return check_; }

    // The marks of the screen's boxes and the line at its foot.
    MarkBoard* Marks() const { return marks_; }

    // The author number the record holds, which Update keeps when the
    // number box holds no number; the box's mark says so.
    void SetKeptNumber(qint32 number);

Q_SIGNALS:
    // The frame's close box was pressed; the window stays open until the
    // handler says otherwise.
    void CloseBoxPressed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text);
    LimitedLineEdit* AddBox(const QString& name, int widthTwips, int maxLength);
    LimitedLineEdit* AddTextBox(QString AuthorRecord::*member, int widthTwips);
    void BuildUpper(QGridLayout* grid);
    void BuildLower(QGridLayout* grid);
    QWidget* BuildButtons();
    void AlignParts(QGridLayout* upper, QGridLayout* lower) const;
    QWidget* BuildMarks();

    QPushButton* discard_ = nullptr;
    QPushButton* discardExit_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* check_ = nullptr;
    QList<LimitedLineEdit*> boxes_; // in screen order
    MarkBoard* marks_ = nullptr;
    qint32 keptNumber_ = 0;
};
