#include "app/appcontroller.h"

#include "app/menuwindow.h"
#include "author/authorfile.h"
#include "author/authortransfer.h"
#include "author/authorwindow.h"
#include "checks/checkwindow.h"
#include "checks/screenchecks.h"
#include "core/messenger.h"
#include "core/session.h"
#include "programfile/programload.h"
#include "programfile/programsave.h"
#include "programscreen/programreset.h"
#include "programscreen/programtransfer.h"
#include "programscreen/programwindow.h"
#include "widgets/formbinding.h"

#include <QComboBox>
#include <QPushButton>

AppController::AppController(Session& session, Messenger& messenger,
                             std::function<void()> endProgram)
    : session_(session), messenger_(messenger), endProgram_(std::move(endProgram))
{}

AppController::~AppController()
{
    delete programCheck_;
    delete authorCheck_;
    delete program_;
    delete author_;
    delete menu_;
}

void AppController::Connect(QWidget* window, const char* button, void (AppController::*handler)())
{
    auto* b = window->findChild<QPushButton*>(QString::fromLatin1(button));
    Q_ASSERT(b);
    connect(b, &QPushButton::clicked, this, handler);
}

void AppController::Swap(QWidget* from, QWidget* to)
{
    from->hide();
    to->show();
    to->raise();
    to->activateWindow();
}

bool AppController::Main()
{
    session_.ClassLevel = 1;
    session_.AuthorState = 0;

    author_ = new AuthorWindow;
    Connect(author_, "cmdAuthUpdate", &AppController::AuthorUpdate);
    Connect(author_, "cmdDiscard", &AppController::AuthorDiscard);
    Connect(author_, "cmdDiscardExit", &AppController::AuthorDiscardExit);
    Connect(author_, "cmdCheck", &AppController::ShowAuthorCheck);
    LoadAuthorIntoScreen();

    menu_ = new MenuWindow;
    Connect(menu_, "cmdAuthMaint", &AppController::AuthorMaintenance);
    Connect(menu_, "cmdProgMaint", &AppController::ProgramMaintenance);
    Connect(menu_, "CmdExit", &AppController::Exit);
    menu_->show();

    qint16 count = 0;
    if (!session_.Classes.BuildClasses(session_.ClassLevel, count, messenger_)) {
        endProgram_();
        return false;
    }
    program_ = new ProgramWindow;
    Connect(program_, "cmdGetProgram", &AppController::GetProgram);
    Connect(program_, "cmdDiscard", &AppController::ProgramDiscard);
    Connect(program_, "cmdDiscardExit", &AppController::ProgramDiscardExit);
    Connect(program_, "cmdProgUpdate", &AppController::ProgramUpdate);
    Connect(program_, "cmdCheck", &AppController::ShowProgramCheck);
    program_->FillClassLists(session_.Classes.Entries().mid(0, count));
    session_.ClassCount = count;
    return true;
}

void AppController::LoadAuthorIntoScreen()
{
    FormValues screen;
    LoadAuthor(session_, screen, messenger_);
    PushForm(author_, screen);
}

void AppController::LoadProgramIntoScreen(const QString& name)
{
    FormValues screen;
    LoadProgram(name, session_, screen, messenger_);
    PushForm(program_, screen);
}

void AppController::AuthorMaintenance()
{
    Swap(menu_, author_);
}

void AppController::ProgramMaintenance()
{
    if (session_.AuthorState != 2) {
        messenger_.Show(QStringLiteral("Cannot - must create author file first"));
        return;
    }
    FormValues screen;
    ResetProgramScreen(session_, screen);
    PushForm(program_, screen);
    Swap(menu_, program_);
}

void AppController::Exit()
{
    endProgram_();
}

void AppController::AuthorUpdate()
{
    AuthorScreenToRecord(PullForm(author_), session_.Author, messenger_);
    SaveAuthor(session_, messenger_);
    Swap(author_, menu_);
}

void AppController::AuthorDiscard()
{
    LoadAuthorIntoScreen();
    author_->hide();
    author_->show();
}

void AppController::AuthorDiscardExit()
{
    LoadAuthorIntoScreen();
    Swap(author_, menu_);
}

void AppController::GetProgram()
{
    // The name is taken before the load, which rebuilds the drop-down.
    const QString name = program_->findChild<QComboBox*>(QStringLiteral("cfm3Prog"))->currentText();
    program_->hide();
    LoadProgramIntoScreen(name);
    program_->show();
}

void AppController::ProgramDiscard()
{
    program_->hide();
    LoadProgramIntoScreen(session_.Program.PROGRAM);
    program_->show();
}

void AppController::ProgramDiscardExit()
{
    Swap(program_, menu_);
}

void AppController::ProgramUpdate()
{
    ProgramScreenToRecord(PullForm(program_), session_);
    // When nothing was written the screen stays up with what was typed;
    // returning to the menu would let the next visit erase it.
    if (SaveProgram(session_, messenger_))
        Swap(program_, menu_);
}

// The reports check what the screen holds, as its Update would take it; they
// never hold the screen or its Update up.
void AppController::ShowAuthorCheck()
{
    if (!authorCheck_)
        authorCheck_ = new CheckWindow(
            author_,
            [this](const FormValues& screen) { return ::CheckAuthorScreen(screen, session_); },
            &AuthorFieldPlace);
    authorCheck_->ShowReport();
}

void AppController::ShowProgramCheck()
{
    if (!programCheck_)
        programCheck_ = new CheckWindow(
            program_,
            [this](const FormValues& screen) { return ::CheckProgramScreen(screen, session_); },
            &ProgramFieldPlace);
    programCheck_->ShowReport();
}
