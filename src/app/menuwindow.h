#pragma once

#include <QWidget>

// The menu, cfm1: two heading labels and the buttons Author Maintenance,
// Program Maintenance and Exit. Closing it through its frame is Exit.
class MenuWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
