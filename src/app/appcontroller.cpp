#include "app/appcontroller.h"

#include "app/menuwindow.h"
#include "author/authorfile.h"
#include "author/authortransfer.h"
#include "author/authorwindow.h"
#include "core/messenger.h"
#include "core/session.h"
#include "programfile/programload.h"
#include "programfile/programsave.h"
#include "programscreen/programreset.h"
#include "programscreen/programtransfer.h"
#include "programscreen/programwindow.h"
#include "widgets/formbinding.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

AppController::AppController(Session& session, Messenger& messenger,
                             std::function<void()> endProgram)
    : session_(session), messenger_(messenger), endProgram_(std::move(endProgram)),
      chooseFolder_([](QWidget* parent, const QString& current) {
          return QFileDialog::getExistingDirectory(parent, QStringLiteral("Change Folder"),
                                                   current);
      })
{}

AppController::~AppController()
{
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
    // The next screen takes the place of the one it replaces, centred on it,
    // and kept on the screen where that one stood.
    // Its layout settled first, as showing it would, so that its size is final.
    to->ensurePolished();
    if (QLayout* layout = to->layout())
        layout->activate();
    // Window frames are taken to be alike: one that was never shown has
    // none yet to measure.
    const QRect outer = from->frameGeometry();
    const QRect inner = from->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QRect place(QPoint(0, 0), to->size().grownBy(frame));
    place.moveCenter(outer.center());
    if (QScreen* screen = from->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height())));
    }
    to->move(place.topLeft());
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
    LoadAuthorIntoScreen();

    menu_ = new MenuWindow;
    Connect(menu_, "cmdAuthMaint", &AppController::AuthorMaintenance);
    Connect(menu_, "cmdProgMaint", &AppController::ProgramMaintenance);
    Connect(menu_, "CmdExit", &AppController::Exit);
    Connect(menu_, "cmdChangeFolder", &AppController::ChangeFolder);
    menu_->ShowFolder(session_.directory);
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

void AppController::ChangeFolder()
{
    const QString chosen = chooseFolder_(menu_, session_.directory);
    if (chosen.isEmpty())
        return;
    // A new start in the chosen folder: its author file read, the author
    // and the program begun afresh; only the class table is kept.
    Session fresh;
    fresh.directory = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    fresh.ClassLevel = session_.ClassLevel;
    fresh.ClassCount = session_.ClassCount;
    fresh.Classes = std::move(session_.Classes);
    session_ = std::move(fresh);
    session_.AuthorState = 0;
    LoadAuthorIntoScreen();
    menu_->ShowFolder(session_.directory);
    if (rememberFolder_)
        rememberFolder_(session_.directory);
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
