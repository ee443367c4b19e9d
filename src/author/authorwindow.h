#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;

// The author screen, cfm2: the author's number, name, address, contacts,
// memberships and approval, and the buttons Discard Changes, Discard Chgs
// and Exit, and Update. Closing it through its frame is Discard Chgs and
// Exit.
class AuthorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AuthorWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text);
    QLineEdit* AddBox(const QString& name, int widthTwips, int maxLength);
};
