#pragma once

#include <QObject>

#include <functional>

class AuthorWindow;
class CheckWindow;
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

    MenuWindow* Menu() const { return menu_; }
    AuthorWindow* Author() const { return author_; }
    ProgramWindow* Program() const { return program_; }
    // The check report of each screen; nullptr until its Check button was pressed.
    CheckWindow* AuthorCheck() const { return authorCheck_; }
    CheckWindow* ProgramCheck() const { return programCheck_; }

private:
    void Connect(QWidget* window, const char* button, void (AppController::*handler)());
    void Swap(QWidget* from, QWidget* to);
    void LoadAuthorIntoScreen();
    void LoadProgramIntoScreen(const QString& name);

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
    void ShowAuthorCheck();
    void ShowProgramCheck();

    Session& session_;
    Messenger& messenger_;
    std::function<void()> endProgram_;
    MenuWindow* menu_ = nullptr;
    AuthorWindow* author_ = nullptr;
    ProgramWindow* program_ = nullptr;
    CheckWindow* authorCheck_ = nullptr;
    CheckWindow* programCheck_ = nullptr;
};
