#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The author screen, cfm2: the author's number, name, address, contacts,
// memberships and approval, and the buttons Discard Changes, Discard Chgs
// and Exit, Update and Check. Closing it through its frame is Discard Chgs and
// Exit.
class AuthorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AuthorWindow(QWidget* parent = nullptr);

    QPushButton* discardButton() const { return discard_; }
    QPushButton* discardExitButton() const { return discardExit_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* checkButton() const { return check_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text);
    QLineEdit* AddBox(const QString& name, int widthTwips, int maxLength);

    QPushButton* discard_ = nullptr;
    QPushButton* discardExit_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* check_ = nullptr;
};
