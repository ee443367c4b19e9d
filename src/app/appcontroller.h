#pragma once

#include <QObject>

#include <functional>

class AuthorWindow;
class MenuWindow;
class Messenger;
class ProgramWindow;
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

    // Start-up: class level 1, the author file loaded, the menu shown, the
    // class table built and copied into the four class lists. False when the
    // class table could not be built and the run must end.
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

    MenuWindow* Menu() const { return menu_; }
    AuthorWindow* Author() const { return author_; }
    ProgramWindow* Program() const { return program_; }

private:
    void Connect(QWidget* window, const char* button, void (AppController::*handler)());
    void Swap(QWidget* from, QWidget* to);
    void LoadAuthorIntoScreen();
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

    Session& session_;
    Messenger& messenger_;
    std::function<void()> endProgram_;
    FolderChooser chooseFolder_;
    std::function<void(const QString&)> rememberFolder_;
    MenuWindow* menu_ = nullptr;
    AuthorWindow* author_ = nullptr;
    ProgramWindow* program_ = nullptr;
};
