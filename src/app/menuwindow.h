#pragma once

#include <QWidget>

class ElidedLabel;
class QLayout;

// The menu, cfm1: two heading labels, the folder in use with the button
// Change Folder, and the buttons Author Maintenance, Program Maintenance and
// Exit. Closing it through its frame is Exit.
class MenuWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

    // Shows the folder on the folder line: home as "~", the middle left
    // out when it is too long, the whole path as the line's tooltip.
    void ShowFolder(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* BuildFolderRow();

    ElidedLabel* folder_ = nullptr;
};
