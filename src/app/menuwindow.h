#pragma once

#include <QWidget>

class ElidedLabel;
class QComboBox;
class QLabel;
class SpellingService;
class QPushButton;

// The menu, cfm1: two heading labels, the folder in use with the button
// Change Folder, the buttons Author Maintenance,
// Program Maintenance, All Programs and Exit, and under them the choice of dictionary for
// spelling, then Help and About cfm. Closing it through its frame is Exit.
class MenuWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

    QPushButton* AuthorButton() const { return author_; }
    QPushButton* ProgramButton() const { return program_; }
    QPushButton* AllProgramsButton() const { return allPrograms_; }
    QPushButton* ExitButton() const { return exit_; }
    QPushButton* ChangeFolderButton() const { return changeFolder_; }
    QPushButton* HelpButton() const { return help_; }
    QPushButton* AboutButton() const { return about_; }

    // Shows the folder on the folder line: home as "~", the middle left
    // out when it is too long, the whole path as the line's tooltip.
    void ShowFolder(const QString& folder);

    // Lists the installed dictionaries and "Off" in the choice; choosing
    // one uses it from now on and in later runs. With none installed the
    // choice is off and disabled, and its tooltip says why.
    void ShowDictionaries(SpellingService& spelling);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* author_ = nullptr;
    QPushButton* program_ = nullptr;
    QPushButton* allPrograms_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* changeFolder_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* about_ = nullptr;
    ElidedLabel* folder_ = nullptr;

    void ShowSpellingState(const SpellingService& spelling);

    QLabel* dictionaryLabel_ = nullptr;
    QComboBox* dictionary_ = nullptr;
};
