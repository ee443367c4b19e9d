#include "app/appcontroller.h"

#include "app/helpwindow.h"
#include "app/menuwindow.h"
#include "author/authorfile.h"
#include "authorscreen/authorwindow.h"
#include "checks/screenchecks.h"
#include "checkscreen/checkwindow.h"
#include "core/messenger.h"
#include "exports/exportchecks.h"
#include "exports/paddetails.h"
#include "exports/padfile.h"
#include "exports/padimportplan.h"
#include "exports/screenexport.h"
#include "exports/windowexport.h"
#include "forms/authorload.h"
#include "forms/authortransfer.h"
#include "forms/programload.h"
#include "forms/programreset.h"
#include "forms/programtransfer.h"
#include "model/programcontrols.h"
#include "namevalue/trim.h"
#include "padscreen/paddetailswindow.h"
#include "programfile/programname.h"
#include "programfile/programsave.h"
#include "programlistwindow/programlistwindow.h"
#include "programscreen/programwindow.h"
#include "session/session.h"
#include "spelling/dictionaries.h"
#include "spelling/spellingservice.h"
#include "widgets/focusstyle.h"
#include "widgets/formbinding.h"
#include "widgets/keyboardaids.h"
#include "widgets/placement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

AppController::AppController(Session& session, Messenger& messenger,
                             std::function<void()> endProgram)
    : session_(session), messenger_(messenger), endProgram_(std::move(endProgram)),
      chooseFolder_([](QWidget* parent, const QString& current) {
          return QFileDialog::getExistingDirectory(parent, QStringLiteral("Change Folder"),
                                                   current);
      }),
      chooseSaveFile_([](QWidget* parent, const QString& title, const QStringList& proposed,
                         const QStringList& filters, QString& selected) {
          // Qt's dialog asks before it lets the user pick a file that exists.
          QFileDialog dialog(parent, title);
          dialog.setAcceptMode(QFileDialog::AcceptSave);
          dialog.setNameFilters(filters);
          dialog.selectNameFilter(selected);
          const qsizetype first = std::max<qsizetype>(0, filters.indexOf(selected));
          dialog.setDirectory(QFileInfo(proposed.value(first)).absolutePath());
          dialog.selectFile(QFileInfo(proposed.value(first)).fileName());
          // Each format proposes its own name: NAME.xml, not FILE_ID.xml.
          QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                           [&dialog, &proposed, &filters](const QString& filter) {
                               const qsizetype i = filters.indexOf(filter);
                               if (i >= 0)
                                   dialog.selectFile(QFileInfo(proposed.value(i)).fileName());
                           });
          if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
              return QString();
          selected = dialog.selectedNameFilter();
          return dialog.selectedFiles().constFirst();
      }),
      chooseOpenFiles_([](QWidget* parent, const QString& title, const QString& folder) {
          return QFileDialog::getOpenFileNames(parent, title, folder,
                                               QStringLiteral("PAD files (*.xml *.XML)"));
      }),
      spelling_(new SpellingService({}, this))
{}

AppController::~AppController()
{
    if (afterFirstPaint_)
        afterFirstPaint_();
}

void AppController::Connect(QPushButton* button, void (AppController::*handler)(),
                            AfterwardsFocus focus)
{
    // A button that does nothing would lose what the user meant; no build
    // runs on without it.
    if (!button)
        qFatal("A screen button could not be connected");
    const bool connected =
        focus == AfterwardsFocus::OnScreen
            ? bool(connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); }))
            : bool(connect(button, &QPushButton::clicked, this, handler));
    if (!connected)
        qFatal("A screen button could not be connected");
}

void AppController::Run(void (AppController::*handler)())
{
    const QPointer<QWidget> before = QApplication::focusWidget();
    (this->*handler)();
    FocusShownScreen(before);
}

namespace {
// Lays out a hidden screen as showing it in the menu's place would: fitted
// to the menu's screen as Swap fits it, its layouts activated and every
// control given its place and size, so that the show has nothing left to
// place. Drawing one pixel of a hidden window is how Qt lays it out whole,
// as if it were shown; the pixel is thrown away.
void LayOutAhead(QWidget* screen, const QWidget* menu)
{
    screen->ensurePolished();
    if (QLayout* layout = screen->layout())
        layout->activate();
    FitOnScreen(screen, menu->screen(), FrameOf(menu));
    QPixmap pixel(1, 1);
    screen->render(&pixel, QPoint(), QRegion(0, 0, 1, 1));
}

// A control the keyboard can be in now, inside window.
bool CanTakeFocus(const QWidget* widget, const QWidget* window)
{
    return widget && widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus);
}
} // namespace

void AppController::FocusShownScreen(QWidget* before)
{
    QWidget* window = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(menu_.get()), static_cast<QWidget*>(author_.get()),
                       static_cast<QWidget*>(program_.get())}) {
        if (w && w->isVisible())
            window = w;
    }
    if (!window)
        return;
    // The control the user was in, where it is still there; else the one
    // the screen had last; else its first.
    QWidget* target = before;
    if (!CanTakeFocus(target, window))
        target = window->focusWidget();
    if (!CanTakeFocus(target, window)) {
        target = nullptr;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (CanTakeFocus(w, window)) {
                target = w;
                break;
            }
        }
    }
    window->raise();
    window->activateWindow();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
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
    // none yet to measure. A screen larger than the available area is made
    // smaller, and its form scrolls.
    const QMargins frame = FrameOf(from);
    QScreen* screen = from->screen();
    FitOnScreen(to, screen, frame);
    QRect place(QPoint(0, 0), to->size().grownBy(frame));
    // The menu comes back where it stood; it is not moved about by the
    // sizes of the screens it was swapped with.
    if (to == menu_.get() && menuPlace_)
        place.moveTopLeft(*menuPlace_);
    else
        place.moveCenter(from->frameGeometry().center());
    if (from == menu_.get())
        menuPlace_ = from->frameGeometry().topLeft();
    if (screen)
        place = Inside(place, screen->availableGeometry());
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
    LoadAuthor(session_, startAuthor_, messenger_);

    // The dictionaries are listed for the menu's choice; the chosen one is
    // read after the screens are built.
    // A word list that cannot be read is said once, when it has been tried;
    // spelling goes on without it.
    connect(spelling_, &SpellingService::Changed, this, [this] {
        if (wordsProblemSaid_ || spelling_->WordsProblem().isEmpty())
            return;
        wordsProblemSaid_ = true;
        messenger_.Show(WordListProblemMessage(spelling_->WordsProblem()));
    });
    spelling_->StartSoon();
    UseFocusStyle();
    InstallKeyboardAids();
    menu_ = std::make_unique<MenuWindow>();
    menu_->ShowDictionaries(*spelling_);
    Connect(menu_->AuthorButton(), &AppController::AuthorMaintenance);
    Connect(menu_->ProgramButton(), &AppController::ProgramMaintenance);
    Connect(menu_->ExitButton(), &AppController::Exit);
    Connect(menu_->ChangeFolderButton(), &AppController::ChangeFolder);
    Connect(menu_->AllProgramsButton(), &AppController::ShowProgramList);
    Connect(menu_->HelpButton(), &AppController::ShowHelp);
    Connect(menu_->AboutButton(), &AppController::ShowAbout);
    menu_->ShowFolder(session_.directory);
    // The first focus is on the step a user takes next: the program screen
    // once there is an author file, the author screen before.
    (session_.AuthorState == 2 ? menu_->ProgramButton() : menu_->AuthorButton())->setFocus();

    if (!session_.Classes.BuildClasses(session_.ClassLevel, classCount_, messenger_)) {
        endProgram_();
        return false;
    }
    // No larger than the screen can hold; the window manager places it.
    FitOnScreen(menu_.get(), menu_->screen(), QMargins());
    menu_->show();
    // The menu is drawn first; the two screens behind it are built once it
    // has been painted, so that nothing holds up its first paint. Its window
    // is watched, not the menu widget: the scroll area covering it is
    // painted, the menu itself never is.
    if (QWindow* window = menu_->windowHandle())
        window->installEventFilter(this);
    return true;
}

bool AppController::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = menu_ ? menu_->windowHandle() : nullptr;
    if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        // The window paints itself as this event is handled; this comes
        // after that paint has reached the screen: the drawing waits in the
        // connection to the display until it is sent, which building the
        // screens would hold up.
        QTimer::singleShot(0, this, [this] {
            QGuiApplication::sync();
            if (auto work = std::exchange(afterFirstPaint_, nullptr))
                work();
            BuildScreens();
            // Now that its frame can be measured, the menu is kept wholly on
            // the screen.
            KeepOnScreen(menu_.get());
        });
    }
    return QObject::eventFilter(watched, event);
}

AuthorWindow* AppController::Author()
{
    BuildScreens();
    return author_.get();
}

ProgramWindow* AppController::Program()
{
    BuildScreens();
    return program_.get();
}

void AppController::BuildScreens()
{
    if (author_ || !menu_)
        return;
    author_ = std::make_unique<AuthorWindow>();
    Connect(author_->UpdateButton(), &AppController::AuthorUpdate);
    Connect(author_->DiscardButton(), &AppController::AuthorDiscard);
    Connect(author_->DiscardExitButton(), &AppController::AuthorDiscardExit);
    connect(author_.get(), &AuthorWindow::CloseBoxPressed, this,
            [this] { Run(&AppController::AuthorCloseBox); });
    // The report takes the focus in its own window.
    Connect(author_->CheckButton(), &AppController::ShowAuthorCheck, AfterwardsFocus::Leave);
    ShowAuthorOnScreen(startAuthor_);
    startAuthor_ = FormValues();

    program_ = std::make_unique<ProgramWindow>();
    Connect(program_->GetProgramButton(), &AppController::GetProgram);
    Connect(program_->DiscardButton(), &AppController::ProgramDiscard);
    Connect(program_->DiscardExitButton(), &AppController::ProgramDiscardExit);
    Connect(program_->UpdateButton(), &AppController::ProgramUpdate);
    connect(program_.get(), &ProgramWindow::CloseBoxPressed, this,
            [this] { Run(&AppController::ProgramCloseBox); });
    Connect(program_->CheckButton(), &AppController::ShowProgramCheck, AfterwardsFocus::Leave);
    Connect(program_->ExportButton(), &AppController::ExportProgramScreen);
    Connect(program_->SaveDizButton(), &AppController::SaveFileIdDiz);
    Connect(program_->PadDetailsButton(), &AppController::ShowPadDetails);
    Connect(program_->ImportPadButton(), &AppController::ImportPad);
    program_->FillClassLists(session_.Classes.Entries().mid(0, classCount_));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), program_.get()),
            &QShortcut::activated, this, &AppController::ShowProgramList);
    program_->AttachSpelling(*spelling_, messenger_);
    programShown_ = PullForm(program_.get());
    // Polished and laid out now, while the menu waits for the user, so that
    // the first press that shows a screen only fills and draws it: fitted
    // to the menu's screen as Swap would fit it, and every box placed.
    for (QWidget* screen :
         {static_cast<QWidget*>(author_.get()), static_cast<QWidget*>(program_.get())}) {
        LayOutAhead(screen, menu_.get());
    }
    // The dictionary takes a while to read; it is read off this thread, and
    // the boxes are marked when it is open.
    spelling_->OpenInBackground();
    // So is a large folder; its programs are listed while the user is at
    // the menu, and Program Maintenance finds the list made.
    session_.programNames.ListAhead(session_.directory, ::ProgramList);
}

void AppController::LoadAuthorIntoScreen()
{
    FormValues screen;
    LoadAuthor(session_, screen, messenger_);
    ShowAuthorOnScreen(screen);
}

void AppController::ShowAuthorOnScreen(const FormValues& screen)
{
    author_->SetKeptNumber(session_.Author.LINK);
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
    BuildScreens();
    // The move starts the author and the program afresh.
    const bool changes =
        PullForm(author_.get()) != authorShown_ || PullForm(program_.get()) != programShown_;
    if (changes && !messenger_.AskYesNo(kDiscardChangesQuestion, Messenger::Default::No))
        return;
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
    session_.programNames.ListAhead(session_.directory, ::ProgramList);
    if (programList_) {
        programList_->Open(session_.directory);
        MarkShownProgram();
    }
    if (rememberFolder_)
        rememberFolder_(session_.directory);
}

void AppController::AuthorMaintenance()
{
    BuildScreens();
    Swap(menu_.get(), author_.get());
}

void AppController::ProgramMaintenance()
{
    BuildScreens();
    if (session_.AuthorState != 2) {
        messenger_.Show(QStringLiteral("Cannot - must create author file first"));
        return;
    }
    FormValues screen;
    ResetProgramScreen(session_, screen);
    PushForm(program_.get(), screen);
    programShown_ = PullForm(program_.get());
    Swap(menu_.get(), program_.get());
    MarkShownProgram();
}

void AppController::Exit()
{
    endProgram_();
}

void AppController::AuthorUpdate()
{
    // Only a save that wrote the file returns to the menu. A number the
    // file cannot hold, a refused character or a failed write leaves the
    // screen up with everything typed, and the record as the file holds it.
    // A box without a number keeps the record's (0 for a new author).
    const AuthorRecord before = session_.Author;
    const FormValues screen = PullForm(author_.get());
    if (AuthorScreenToRecord(screen, session_.Author, messenger_, session_.authorFileName) &&
        SaveAuthor(session_, messenger_)) {
        authorShown_ = screen;
        author_->SetKeptNumber(session_.Author.LINK);
        Swap(author_.get(), menu_.get());
        return;
    }
    session_.Author = before;
}

void AppController::AuthorDiscard()
{
    // The screen stays up and is rewritten in place: hiding and showing it
    // again would take the keyboard focus away from it.
    LoadAuthorIntoScreen();
}

void AppController::AuthorDiscardExit()
{
    LoadAuthorIntoScreen();
    Swap(author_.get(), menu_.get());
}

void AppController::GetProgram()
{
    // The load replaces everything on the screen; changes typed there are
    // asked about first. The name asked for is no change.
    if (ProgramHoldsChanges() &&
        !messenger_.AskYesNo(kDiscardChangesQuestion, Messenger::Default::No))
        return;
    // The name is taken before the load, which rebuilds the drop-down. The
    // screen stays up and is rewritten in place.
    const QString name = program_->ProgramName();
    LoadProgramIntoScreen(name);
    MarkShownProgram();
}

void AppController::ProgramDiscard()
{
    LoadProgramIntoScreen(session_.Program.PROGRAM);
    MarkShownProgram();
}

void AppController::ProgramDiscardExit()
{
    // What is left on the hidden screen was given up; the next Program
    // Maintenance resets it.
    programShown_ = PullForm(program_.get());
    Swap(program_.get(), menu_.get());
    MarkShownProgram();
}

bool AppController::ProgramHoldsChanges() const
{
    FormValues now = PullForm(program_.get());
    FormValues shown = programShown_;
    now.text.remove(ProgramControls::Prog);
    shown.text.remove(ProgramControls::Prog);
    return now != shown;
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
        if (programList_)
            programList_->Reread({session_.programFileRead});
        MarkShownProgram();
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
    if (!programCheck_) {
        programCheck_ = std::make_unique<CheckWindow>(
            program_.get(),
            [this](const FormValues& screen) { return ::CheckProgramScreen(screen, session_); },
            &ProgramFieldPlace);
        // For a FILE_ID.DIZ or a PAD file the report is what the export of
        // the screen would refuse or warn about.
        programCheck_->SetTargets(kAllTargets, [this](const FormValues& screen, Target target) {
            if (target == Target::Publisher)
                return ::CheckProgramScreen(screen, session_);
            const ExportFormat format =
                target == Target::Diz ? ExportFormat::Diz : ExportFormat::Pad;
            return TargetIssues(ExportScreen(format, screen, session_, {}));
        });
    }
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
    QStringList proposed;
    for (const ExportFilter& f : filters)
        proposed.append(ProposedExportPath(f, screen, session_));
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
    const QString name = TrimBlanks(program_->ProgramName());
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
    // The new window stands where the user left the last one.
    std::optional<QPoint> kept;
    if (padDetails_)
        kept = padDetails_->pos();
    padDetails_ = std::make_unique<PadDetailsWindow>(file, validate, messenger_, program_.get());
    PlaceBeside(padDetails_.get(), program_.get(), kept);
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
        PadImportSource source;
        QString error;
        if (!ReadPadImportSource(path, source, error)) {
            messenger_.Show(ReadFailureMessage(source.fileName, error));
            return;
        }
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

void AppController::ShowProgramList()
{
    if (!programList_) {
        programList_ = std::make_unique<ProgramListWindow>(messenger_);
        connect(programList_.get(), &ProgramListWindow::OpenRequested, this,
                &AppController::OpenFromList);
        programList_->Open(session_.directory);
        MarkShownProgram();
    }
    // Beside the screen it is asked from the first time, where it was left
    // after that.
    PlaceBeside(programList_.get(), ShownScreen(),
                programListPlaced_ ? std::optional(programList_->pos()) : std::nullopt);
    programListPlaced_ = true;
    programList_->show();
    programList_->raise();
    programList_->activateWindow();
}

void AppController::OpenFromList(const QString& fileName)
{
    BuildScreens();
    if (session_.AuthorState != 2) {
        messenger_.Show(QStringLiteral("Cannot - must create author file first"));
        return;
    }
    // Changes on the program screen are asked about first, as Get Program
    // asks; the author screen keeps its contents while hidden, so leaving it
    // loses nothing.
    if (program_->isVisible() && ProgramHoldsChanges() &&
        !messenger_.AskYesNo(kDiscardChangesQuestion, Messenger::Default::No))
        return;
    LoadProgramIntoScreen(QFileInfo(fileName).completeBaseName());
    QWidget* shown = author_->isVisible() ? static_cast<QWidget*>(author_.get())
                                          : static_cast<QWidget*>(menu_.get());
    if (program_->isVisible()) {
        program_->raise();
        program_->activateWindow();
    } else {
        Swap(shown, program_.get());
    }
    MarkShownProgram();
}

void AppController::MarkShownProgram()
{
    if (!programList_)
        return;
    const bool shown = program_ && program_->isVisible() && session_.ProgramState == 2;
    programList_->SetCurrent(shown ? session_.programFileRead : QString());
}

QWidget* AppController::ShownScreen() const
{
    for (QWidget* shown :
         {static_cast<QWidget*>(author_.get()), static_cast<QWidget*>(program_.get())}) {
        if (shown && shown->isVisible())
            return shown;
    }
    return menu_.get();
}

// The guide and About stand beside the menu the first time, where the user
// left them after that.
void AppController::ShowHelp()
{
    if (!help_)
        help_ = std::make_unique<HelpWindow>();
    PlaceBeside(help_.get(), ShownScreen(),
                helpPlaced_ ? std::optional(help_->pos()) : std::nullopt);
    helpPlaced_ = true;
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void AppController::ShowAbout()
{
    auto showFacts = [this] {
        const QString dictionary =
            spelling_->IsOn() ? DictionaryTitle(spelling_->Current()) : QStringLiteral("Off");
        about_->ShowFacts(session_.directory, dictionary);
    };
    if (!about_) {
        about_ = std::make_unique<AboutWindow>();
        // The dictionary opens a moment after start-up, or another is chosen.
        connect(spelling_, &SpellingService::Changed, about_.get(), showFacts);
    }
    showFacts();
    PlaceBeside(about_.get(), ShownScreen(),
                aboutPlaced_ ? std::optional(about_->pos()) : std::nullopt);
    aboutPlaced_ = true;
    about_->show();
    about_->raise();
    about_->activateWindow();
}
