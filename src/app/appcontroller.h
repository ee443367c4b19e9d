#pragma once

#include "forms/formvalues.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

inline const QString kDiscardChangesQuestion =
    QStringLiteral("Discard the changes made on this screen? ");

class AuthorWindow;
class AboutWindow;
class CheckWindow;
class HelpWindow;
class MenuWindow;
class Messenger;
class ProgramListWindow;
class ProgramWindow;
class QPushButton;
class SpellingService;
class QWidget;
struct Session;

// The program's frame: start-up, the three long-lived screens, and the
// buttons that move between them and call the file and screen procedures.
// Exactly one screen is visible after start-up: every button hides its own
// screen before it shows the next one.
class AppController : public QObject
{
    Q_OBJECT
public:
    // endProgram ends the run at once (the application's exit, or a test's
    // recorder).
    AppController(Session& session, Messenger& messenger, std::function<void()> endProgram);
    ~AppController() override;

    // Start-up: class level 1, the author file loaded, the menu shown and
    // the class table built. The author and program screens are built once
    // the menu has been painted, and the dictionary is opened after that,
    // on a thread of its own; a screen asked for sooner is built then. False
    // when the class table could not be built and the run must end.
    bool Main();

    // Asks the user for a folder, starting at current; empty when the user
    // cancelled. The standard folder chooser unless a test sets its own.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& current)>;
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    // Called with every folder the run moves to, so that the next start can
    // come back to it. Nothing unless set.
    void SetFolderMemory(std::function<void(const QString&)> remember)
    {
        rememberFolder_ = std::move(remember);
    }

    // Work that can wait until the menu has been painted (remembering the
    // folder of this start); done then, or when the controller goes if the
    // menu never was painted.
    void SetAfterFirstPaint(std::function<void()> work) { afterFirstPaint_ = std::move(work); }

    MenuWindow* Menu() const { return menu_.get(); }
    SpellingService& Spelling() const { return *spelling_; }
    // The two screens behind the menu, built if they are not yet.
    AuthorWindow* Author();
    ProgramWindow* Program();
    // The check report of each screen; nullptr until its Check button was pressed.
    CheckWindow* AuthorCheck() const { return authorCheck_.get(); }
    CheckWindow* ProgramCheck() const { return programCheck_.get(); }
    // The guide and About cfm; nullptr until the menu's button was pressed.
    HelpWindow* Help() const { return help_.get(); }
    AboutWindow* About() const { return about_.get(); }
    // The Programs window; nullptr until All Programs or Ctrl+L opened it.
    ProgramListWindow* ProgramList() const { return programList_.get(); }

    // Asks where to save an export: the window, the dialog's title, the path
    // proposed for each filter (the dialog shows the selected one's and
    // changes to another's with the filter), the filters and the one
    // selected (which the answer may change). An empty path when the user
    // cancels. The standard save dialog unless a test puts its own.
    using SaveFileChooser =
        std::function<QString(QWidget* parent, const QString& title, const QStringList& proposed,
                              const QStringList& filters, QString& selected)>;
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseSaveFile_ = std::move(chooser); }
    // Asks for PAD files to import, starting in the folder; none when the
    // user cancels. The standard open dialog unless a test puts its own.
    using OpenFilesChooser =
        std::function<QStringList(QWidget* parent, const QString& title, const QString& folder)>;
    void SetOpenFilesChooser(OpenFilesChooser chooser) { chooseOpenFiles_ = std::move(chooser); }
    // The PAD Details window; nullptr until its button was pressed.
    class PadDetailsWindow* PadDetails() const { return padDetails_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the author and program screens, unless they are built, and
    // then opens the dictionary.
    void BuildScreens();
    // After a button's handler the screen that is shown is the active
    // window and a control in it has the focus (Run), unless the button
    // shows a window of its own that takes it.
    enum class AfterwardsFocus { OnScreen, Leave };
    void Connect(QPushButton* button, void (AppController::*handler)(),
                 AfterwardsFocus focus = AfterwardsFocus::OnScreen);
    void Run(void (AppController::*handler)());
    // Activates the visible screen and puts the focus on before where that
    // is still a control of it, else on the screen's last or first control.
    void FocusShownScreen(QWidget* before);
    void Swap(QWidget* from, QWidget* to);
    void LoadAuthorIntoScreen();
    void ShowAuthorOnScreen(const FormValues& screen);
    void LoadProgramIntoScreen(const QString& name);

    void ChangeFolder();
    void AuthorMaintenance();
    void ProgramMaintenance();
    void Exit();
    void AuthorUpdate();
    void AuthorDiscard();
    void AuthorDiscardExit();
    void GetProgram();
    void ProgramDiscard();
    void ProgramDiscardExit();
    void ProgramUpdate();
    void AuthorCloseBox();
    void ProgramCloseBox();
    // True when the user answers Yes, or when nothing on the window differs
    // from what the program last put there.
    bool MayDiscard(QWidget* window, const FormValues& shown);
    // True when the program screen holds what the program did not put
    // there, apart from the name in the drop-down.
    bool ProgramHoldsChanges() const;
    void ShowAuthorCheck();
    void ShowProgramCheck();
    void ExportProgramScreen();
    void SaveFileIdDiz();
    void ShowPadDetails();
    void ImportPad();
    void ExportThroughDialog(const QString& title, const QList<struct ExportFilter>& filters);
    void ShowProgramList();
    void ShowHelp();
    void ShowAbout();
    // The screen in sight now: the menu, the author or the program screen.
    QWidget* ShownScreen() const;
    void OpenFromList(const QString& fileName);
    // Marks in the Programs window the file the program screen shows, or none.
    void MarkShownProgram();

    Session& session_;
    Messenger& messenger_;
    std::function<void()> endProgram_;
    FolderChooser chooseFolder_;
    std::function<void(const QString&)> rememberFolder_;
    std::function<void()> afterFirstPaint_;
    SaveFileChooser chooseSaveFile_;
    OpenFilesChooser chooseOpenFiles_;
    SpellingService* spelling_; // owned: a child of the controller
    bool wordsProblemSaid_ = false;
    // Declared in this order so that the reports go first, then the program
    // screen, and the menu last.
    std::unique_ptr<MenuWindow> menu_;
    std::unique_ptr<AuthorWindow> author_;
    std::unique_ptr<ProgramWindow> program_;
    // What start-up read from the author file, until the author screen is
    // built to show it; and the class entries the program screen lists.
    FormValues startAuthor_;
    qint16 classCount_ = 0;
    // What the program last put on each screen (a load, a reset, a Discard
    // or a save); any other difference is the user's change.
    FormValues authorShown_;
    FormValues programShown_;
    std::unique_ptr<CheckWindow> authorCheck_;
    std::unique_ptr<CheckWindow> programCheck_;
    std::unique_ptr<class PadDetailsWindow> padDetails_;
    std::unique_ptr<ProgramListWindow> programList_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<AboutWindow> about_;
    // Where the menu's frame stood when it last made way for a screen.
    std::optional<QPoint> menuPlace_;
    // Shown before: each comes back where it was left.
    bool programListPlaced_ = false;
    bool helpPlaced_ = false;
    bool aboutPlaced_ = false;
};
