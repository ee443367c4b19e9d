#include "app/appcontroller.h"

#include "app/menuwindow.h"
#include "author/authorfile.h"
#include "authorscreen/authorwindow.h"
#include "checks/screenchecks.h"
#include "checkscreen/checkwindow.h"
#include "core/messenger.h"
#include "exports/paddetails.h"
#include "exports/padfile.h"
#include "exports/padimportplan.h"
#include "exports/screenexport.h"
#include "exports/windowexport.h"
#include "forms/authortransfer.h"
#include "forms/programreset.h"
#include "forms/programtransfer.h"
#include "namevalue/trim.h"
#include "padscreen/paddetailswindow.h"
#include "programfile/programload.h"
#include "programfile/programname.h"
#include "programfile/programsave.h"
#include "programscreen/programwindow.h"
#include "session/session.h"
#include "spelling/spellingservice.h"
#include "widgets/contextmenukey.h"
#include "widgets/focusstyle.h"
#include "widgets/formbinding.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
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
      }),
      chooseSaveFile_([](QWidget* parent, const QString& title, const QString& proposed,
                         const QStringList& filters, QString& selected) {
          // Qt's dialog asks before it lets the user pick a file that exists.
          return QFileDialog::getSaveFileName(parent, title, proposed,
                                              filters.join(QStringLiteral(";;")), &selected);
      }),
      chooseOpenFiles_([](QWidget* parent, const QString& title, const QString& folder) {
          return QFileDialog::getOpenFileNames(parent, title, folder,
                                               QStringLiteral("PAD files (*.xml *.XML)"));
      }),
      spelling_(new SpellingService({}, this))
{}

AppController::~AppController() = default;

void AppController::Connect(QPushButton* button, void (AppController::*handler)())
{
    // A button that does nothing would lose what the user meant; no build
    // runs on without it.
    if (!button || !connect(button, &QPushButton::clicked, this, handler))
        qFatal("A screen button could not be connected");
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

    // The author file is read first, so that what is wrong with it is said
    // before the menu shows; the screen that holds it is built later.
    FormValues author;
    LoadAuthor(session_, author, messenger_);

    // The dictionary is read once the menu shows.
    spelling_->StartSoon();
    UseFocusStyle();
    OpenContextMenusOnShiftF10();
    menu_ = std::make_unique<MenuWindow>();
    menu_->ShowDictionaries(*spelling_);
    Connect(menu_->authorButton(), &AppController::AuthorMaintenance);
    Connect(menu_->programButton(), &AppController::ProgramMaintenance);
    Connect(menu_->exitButton(), &AppController::Exit);
    Connect(menu_->changeFolderButton(), &AppController::ChangeFolder);
    menu_->ShowFolder(session_.directory);
    // The first focus is on the step a user takes next: the program screen
    // once there is an author file, the author screen before.
    (session_.AuthorState == 2 ? menu_->programButton() : menu_->authorButton())->setFocus();
    // The menu is on screen from here; the two screens behind it are built
    // while it maps, not before.
    menu_->show();

    author_ = std::make_unique<AuthorWindow>();
    Connect(author_->updateButton(), &AppController::AuthorUpdate);
    Connect(author_->discardButton(), &AppController::AuthorDiscard);
    Connect(author_->discardExitButton(), &AppController::AuthorDiscardExit);
    connect(author_.get(), &AuthorWindow::CloseBoxPressed, this, &AppController::AuthorCloseBox);
    Connect(author_->checkButton(), &AppController::ShowAuthorCheck);
    ShowAuthorOnScreen(author);

    qint16 count = 0;
    if (!session_.Classes.BuildClasses(session_.ClassLevel, count, messenger_)) {
        endProgram_();
        return false;
    }
    program_ = std::make_unique<ProgramWindow>();
    Connect(program_->getProgramButton(), &AppController::GetProgram);
    Connect(program_->discardButton(), &AppController::ProgramDiscard);
    Connect(program_->discardExitButton(), &AppController::ProgramDiscardExit);
    Connect(program_->updateButton(), &AppController::ProgramUpdate);
    connect(program_.get(), &ProgramWindow::CloseBoxPressed, this, &AppController::ProgramCloseBox);
    Connect(program_->checkButton(), &AppController::ShowProgramCheck);
    Connect(program_->exportButton(), &AppController::ExportProgramScreen);
    Connect(program_->saveDizButton(), &AppController::SaveFileIdDiz);
    Connect(program_->padDetailsButton(), &AppController::ShowPadDetails);
    Connect(program_->importPadButton(), &AppController::ImportPad);
    program_->FillClassLists(session_.Classes.Entries().mid(0, count));
    program_->AttachSpelling(*spelling_, messenger_);
    return true;
}

void AppController::LoadAuthorIntoScreen()
{
    FormValues screen;
    LoadAuthor(session_, screen, messenger_);
    ShowAuthorOnScreen(screen);
}

void AppController::ShowAuthorOnScreen(const FormValues& screen)
{
    PushForm(author_.get(), screen);
    authorShown_ = PullForm(author_.get());
}

void AppController::LoadProgramIntoScreen(const QString& name)
{
    FormValues screen;
    LoadProgram(name, session_, screen, messenger_);
    PushForm(program_.get(), screen);
    programShown_ = PullForm(program_.get());
}

void AppController::ChangeFolder()
{
    const QString chosen = chooseFolder_(menu_.get(), session_.directory);
    if (chosen.isEmpty())
        return;
    // A new start in the chosen folder: its author file read, the author
    // and the program begun afresh; only the class table is kept.
    Session fresh;
    fresh.directory = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    fresh.ClassLevel = session_.ClassLevel;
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
    Swap(menu_.get(), author_.get());
}

void AppController::ProgramMaintenance()
{
    if (session_.AuthorState != 2) {
        messenger_.Show(QStringLiteral("Cannot - must create author file first"));
        return;
    }
    FormValues screen;
    ResetProgramScreen(session_, screen);
    PushForm(program_.get(), screen);
    programShown_ = PullForm(program_.get());
    Swap(menu_.get(), program_.get());
}

void AppController::Exit()
{
    endProgram_();
}

void AppController::AuthorUpdate()
{
    // Only a save that wrote the file returns to the menu. A refused
    // number, a refused character or a failed write leaves the screen up
    // with everything typed, and the record as the file holds it.
    const AuthorRecord before = session_.Author;
    const FormValues screen = PullForm(author_.get());
    if (AuthorScreenToRecord(screen, session_.Author, messenger_) &&
        SaveAuthor(session_, messenger_)) {
        authorShown_ = screen;
        Swap(author_.get(), menu_.get());
        return;
    }
    session_.Author = before;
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
    Swap(author_.get(), menu_.get());
}

void AppController::GetProgram()
{
    // The name is taken before the load, which rebuilds the drop-down.
    const QString name = program_->programName();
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
    Swap(program_.get(), menu_.get());
}

void AppController::ProgramUpdate()
{
    // When nothing was written the screen stays up with what was typed;
    // returning to the menu would let the next visit erase it.
    const FormValues screen = PullForm(program_.get());
    ProgramScreenToRecord(screen, session_);
    if (SaveProgram(session_, messenger_)) {
        programShown_ = screen;
        Swap(program_.get(), menu_.get());
    }
}

bool AppController::MayDiscard(QWidget* window, const FormValues& shown)
{
    return PullForm(window) == shown ||
           messenger_.AskYesNo(kDiscardChangesQuestion, Messenger::Default::No);
}

// The close box does what the screen's Discard-and-exit button does, after
// asking when that would throw away the user's changes.
void AppController::AuthorCloseBox()
{
    if (MayDiscard(author_.get(), authorShown_))
        AuthorDiscardExit();
}

void AppController::ProgramCloseBox()
{
    if (MayDiscard(program_.get(), programShown_))
        ProgramDiscardExit();
}

// The reports check what the screen holds, as its Update would take it; they
// never hold the screen or its Update up.
void AppController::ShowAuthorCheck()
{
    if (!authorCheck_)
        authorCheck_ = std::make_unique<CheckWindow>(
            author_.get(),
            [this](const FormValues& screen) { return ::CheckAuthorScreen(screen, session_); },
            &AuthorFieldPlace);
    authorCheck_->ShowReport();
}

void AppController::ShowProgramCheck()
{
    if (!programCheck_)
        programCheck_ = std::make_unique<CheckWindow>(
            program_.get(),
            [this](const FormValues& screen) { return ::CheckProgramScreen(screen, session_); },
            &ProgramFieldPlace);
    programCheck_->ShowReport();
}

// Both export what the screen holds now, as Update would write it; the
// screen and the record stay as they are.
void AppController::ExportProgramScreen()
{
    ExportThroughDialog(QStringLiteral("Export"), ExportDialogFilters());
}

void AppController::SaveFileIdDiz()
{
    ExportThroughDialog(QStringLiteral("Save FILE_ID.DIZ"), DizDialogFilters());
}

void AppController::ExportThroughDialog(const QString& title, const QList<ExportFilter>& filters)
{
    const FormValues screen = PullForm(program_.get());
    QStringList names;
    for (const ExportFilter& f : filters)
        names.append(f.filter);
    QString selected = names.first();
    const QString proposed = ProposedExportPath(filters.first(), screen, session_);
    const QString path = chooseSaveFile_(program_.get(), title, proposed, names, selected);
    if (path.isEmpty())
        return;
    ExportScreenToFile(FilterNamed(filters, selected), screen, session_, path, messenger_);
}

// The program's own PAD file, NAME.xml, for the program named on the
// screen; the window checks it against what the screens hold as it is
// edited.
void AppController::ShowPadDetails()
{
    const QString name = TrimBlanks(program_->programName());
    if (name.isEmpty() || !IsSafeProgramName(name) || IsAuthorProgramName(name)) {
        messenger_.Show(QStringLiteral("cannot open PAD Details - type or get the program "
                                       "first: its PAD file is named after it"));
        return;
    }
    PadDetailsFile file;
    file.fileName = PadFileName(session_.directory, name);
    file.path = session_.PathOf(file.fileName);
    const PadFileRead read = ReadPadFile(file.path);
    if (!read.ok) {
        messenger_.Show(ReadFailureMessage(file.fileName, read.error));
        return;
    }
    file.document = read.document;
    file.stamp = read.stamp;
    if (padDetails_ && padDetails_->isVisible() && !padDetails_->close())
        return; // its changes are kept
    auto validate = [this](const PadDocument& details) {
        return ExportScreen(ExportFormat::Pad, PullForm(program_.get()), session_, {}, &details);
    };
    padDetails_ = std::make_unique<PadDetailsWindow>(file, validate, messenger_, program_.get());
    padDetails_->show();
    padDetails_->raise();
    padDetails_->activateWindow();
}

// PAD files taken in as cfm import --format=pad --yes would, each question
// asked in a message box.
void AppController::ImportPad()
{
    const QStringList files =
        chooseOpenFiles_(program_.get(), QStringLiteral("Import PAD"), session_.directory);
    if (files.isEmpty())
        return;
    QList<PadImportSource> sources;
    for (const QString& path : files) {
        QFile file(path);
        PadImportSource source;
        source.fileName = QFileInfo(path).fileName();
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDataFileBytes) {
            messenger_.Show(ReadFailureMessage(
                source.fileName, file.isOpen() ? QStringLiteral("the file is larger than 16 MB")
                                               : file.errorString()));
            return;
        }
        source.bytes = file.readAll();
        sources.append(source);
    }
    // A copy, so that the program on the screen and its record stay as they are.
    Session planning = session_;
    PadImportPlan plan;
    if (!PlanPadImport(sources, planning, messenger_, plan))
        return;
    const SaveAllResult saved = SaveDataFiles(plan.saves);
    if (!saved.ok) {
        messenger_.Show(SaveFailureMessage(plan.saves.at(saved.failed).fileName, saved.error) +
                        (saved.notRestored.isEmpty()
                             ? QStringLiteral("; nothing written")
                             : QStringLiteral("; not put back: ") +
                                   saved.notRestored.join(QStringLiteral(", "))));
        return;
    }
    QStringList written;
    for (const PlannedSave& s : plan.saves)
        written.append(s.fileName);
    QString text =
        QStringLiteral("%1 written; Get Program %2 to see it.")
            .arg(written.join(QStringLiteral(", ")), plan.programs.join(QStringLiteral(", ")));
    if (!plan.notes.isEmpty())
        text += QStringLiteral("\n") + plan.notes.join(QStringLiteral("\n"));
    messenger_.Show(text);
}
