#pragma once

#include <QWidget>

class QPushButton;

// The menu, cfm1: two heading labels and the buttons Author Maintenance,
// Program Maintenance and Exit. Closing it through its frame is Exit.
class MenuWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

    QPushButton* authorButton() const { return author_; }
    QPushButton* programButton() const { return program_; }
    QPushButton* exitButton() const { return exit_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* author_ = nullptr;
    QPushButton* program_ = nullptr;
    QPushButton* exit_ = nullptr;
};
