// cfm_screenbench: what a person feels through the real screens, each beside
// the floor that a Qt program showing the same thing cannot beat, measured in
// the same run. Runs offscreen with real key events; every measured step
// ends with the window painted, and the paints are counted.
//
//   BM_Key/<box>          one key (typed, then taken back) in a box of the
//                         program or author screen, with the largest file
//                         whose boxes still take a key loaded; every key is
//                         checked to have changed the text and been painted.
//                         Peer, measured in the same benchmark, turn about
//                         with the box: a plain QPlainTextEdit or QLineEdit
//                         of the same size holding the same text; the
//                         counters `peer` and `ratio`.
//   BM_GetProgram         Get Program of a file not loaded before, the size
//                         of the largest, with words not seen before, timed
//                         until the spelling work it leaves for later is done;
//                         the longest stall of the event loop after the press
//                         is counted. Peer: LoadProgram of such a file and
//                         the seven section texts put into seven plain
//                         QPlainTextEdits.
//   BM_ProgramMaint/N     "Program Maintenance" pressed for the first time in
//                         a folder of N program files, once the program has
//                         done the work it does in the background while the
//                         menu is up (at most 300 ms); BM_GetInFolder/N, Get
//                         Program there; peer BM_PeerList/N: reading the
//                         folder and filling a QComboBox with the names.

#include "benchdata.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "session/session.h"

#include "app/appcontroller.h"
#include "spelling/spellingservice.h"
#include "widgets/limitedtextedit.h"
#include "widgets/linespellmarker.h"
#include "widgets/spellhighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("ADDRBOOK");

// Counts the paint events that reach any widget, and those that reach the
// box being typed into (or a widget inside it, as its viewport).
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (target &&
                (watched == target || target->isAncestorOf(qobject_cast<QWidget*>(watched))))
                ++targetPaints;
        }
        return false;
    }
    long paints = 0;
    QWidget* target = nullptr;
    long targetPaints = 0;
};

PaintCounter& Paints()
{
    static PaintCounter* counter = [] {
        auto* c = new PaintCounter;
        qApp->installEventFilter(c);
        return c;
    }();
    return *counter;
}

// Runs the event loop until nothing is left to do: posted events, layout
// requests and the window's repaint.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray AuthorFile()
{
    return QByteArrayLiteral("\"LINK\",\"   42\"\r\n\"FIRSTNAME\",\"Ada            \"\r\n");
}

// The window of that name among the given ones. Several programs may be
// running side by side in one benchmark process (the loaded program and a
// fresh one in a large folder), each with its own cfm1 and cfm3, so a window
// is always looked for among the windows of one program.
QWidget* Window(const QList<QPointer<QWidget>>& windows, const QString& name)
{
    for (QWidget* widget : windows) {
        if (widget && widget->objectName() == name)
            return widget;
    }
    qFatal("no window %s", qPrintable(name));
}

template <typename W> W* Child(QWidget* window, const QString& name)
{
    auto* child = window->findChild<W*>(name);
    if (!child)
        qFatal("no %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return child;
}

// A whole running program in a folder of its own, as after start-up.
struct Running
{
    explicit Running(const QString& directory)
    {
        session.directory = directory;
        const QWidgetList before = QApplication::topLevelWidgets();
        controller = std::make_unique<AppController>(session, messenger, [] {});
        if (!controller->Main())
            qFatal("start-up failed");
        // The screens behind the menu, which start-up builds once the menu
        // has been painted.
        controller->Author();
        controller->Program();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget))
                windows.append(widget);
        }
        Settle();
    }
    QWidget* Window(const QString& name) const { return ::Window(windows, name); }
    void Press(const QString& window, const QString& button)
    {
        Child<QPushButton>(Window(window), button)->click();
        Settle();
    }
    void GetProgram(const QString& name)
    {
        Child<QComboBox>(Window(QStringLiteral("cfm3")), QStringLiteral("cfm3Prog"))
            ->setEditText(name);
        Press(QStringLiteral("cfm3"), QStringLiteral("cmdGetProgram"));
    }

    Session session;
    // This program's own top-level windows.
    QList<QPointer<QWidget>> windows;
    BenchMessenger messenger;
    std::unique_ptr<AppController> controller;
};

// The folder with the author file and the largest program file whose boxes
// still take what is typed, and the program running in it with that file on
// the program screen.
struct Loaded
{
    Loaded()
    {
        WriteFile(dir.filePath(QStringLiteral("author.qmb")), AuthorFile());
        WriteFile(dir.filePath(kProgram + QStringLiteral(".qmb")),
                  ProgramFileWithLines(kProgram, 10, kTypableSectionLines));
        running = std::make_unique<Running>(dir.path());
        running->Press(QStringLiteral("cfm1"), QStringLiteral("cmdProgMaint"));
        Get(kProgram);
    }
    // Gets the program onto the program screen.
    void Get(const QString& name)
    {
        running->GetProgram(name);
        shown = name;
    }
    QTemporaryDir dir;
    std::unique_ptr<Running> running;
    QString shown; // the program on the program screen
};

Loaded& Program()
{
    static Loaded* loaded = new Loaded;
    return *loaded;
}

// Shows the tab that holds the box, and gives the box the focus with the
// cursor at its end.
void Bring(QWidget* box)
{
    for (QWidget* parent = box->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(box))
                    tabs->setCurrentIndex(i);
            }
        }
    }
    box->window()->activateWindow();
    box->setFocus();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->moveCursor(QTextCursor::End);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->end(false);
    Settle();
}

// The spelling of a window's boxes, found once, so that asking whether work
// is left costs next to nothing beside the work.
struct WindowSpelling
{
    WindowSpelling(QWidget* window, const SpellingService& service)
        : highlighters(window->findChildren<SpellHighlighter*>()),
          markers(window->findChildren<LineSpellMarker*>()), spelling(service)
    {}
    // Whether a box still has spelling work left for later: a check waiting
    // for its pause, or words the dictionary has not answered; or whether
    // the dictionaries are still being opened, which would leave a round
    // timed before then with less to do, or with no dictionary at all.
    bool Left() const
    {
        return spelling.HasPendingLookups() || spelling.IsOpening() ||
               std::any_of(highlighters.begin(), highlighters.end(),
                           [](const SpellHighlighter* h) { return h->HasPendingCheck(); }) ||
               std::any_of(markers.begin(), markers.end(),
                           [](const LineSpellMarker* m) { return m->HasPendingCheck(); });
    }
    QList<SpellHighlighter*> highlighters;
    QList<LineSpellMarker*> markers;
    const SpellingService& spelling;
};

// Runs the event loop until the spelling work is done; the longest time one
// turn of the loop took, in milliseconds: what the user would feel as a
// stall.
double RunUntilSpellingDone(const WindowSpelling& spelling)
{
    double longest = 0;
    QElapsedTimer turn;
    QElapsedTimer waited;
    waited.start();
    while (spelling.Left()) {
        if (waited.elapsed() > 10000)
            qFatal("the spelling work did not end");
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
    }
    return longest;
}

// Lets a box finish what a load or a window change left it to do before its
// keys are timed: the spelling check that waits for a pause in typing, the
// layout of lines not yet laid out, the repaint. A benchmark may follow one
// that loaded the file afresh; its first keys would pay for that load. The
// same for a box of the program and its plain peer.
void Quiesce(QWidget* box)
{
    QElapsedTimer waited;
    waited.start();
    // Longer than the spelling check's pause, which the load restarts.
    while (waited.elapsed() < SpellHighlighter::kPauseMs + 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The verdicts of the words that pause asked for, and any still coming
    // from the load, for every box of the program: their marking would
    // otherwise fall into the keys timed, of a box or of its peer alike.
    const SpellingService& service = Program().running->controller->Spelling();
    for (const QString& window : {QStringLiteral("cfm2"), QStringLiteral("cfm3")})
        RunUntilSpellingDone(WindowSpelling(Program().running->Window(window), service));
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->document()->documentLayout()->documentSize(); // every line laid out
    Settle();
}

// The length of a box's text, cheap enough to ask after every key.
qsizetype Length(QWidget* box)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        return edit->document()->characterCount();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text().size();
    return -1;
}

// Types in one box: the last character taken back and typed again, each
// settled and painted, is one round of two keys. The box ends each round
// holding what it held, so a key never moves the text past a limit that a
// person typing inside it would not. An empty box gets a character typed and
// taken back instead. A key the box refuses, or one that leaves the box
// unpainted, is not a key typed: it sets `refused`, and the benchmark stops
// with an error instead of timing it.
class Typist
{
public:
    explicit Typist(QWidget* box) : box_(box)
    {
        QString text;
        if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
            text = edit->toPlainText();
        else if (auto* line = qobject_cast<QLineEdit*>(box))
            text = line->text();
        const QChar last = text.isEmpty() ? QChar() : text.back();
        retype_ = last.isLetterOrNumber() && last.unicode() < 128;
        key_ = retype_ ? char(last.unicode()) : 'x';
    }
    // Whether the box is so full that it would refuse the key.
    bool Full() const
    {
        auto* limited = qobject_cast<LimitedTextEdit*>(box_);
        return limited && limited->MaxTyped() > 0 &&
               limited->CountedLength() >= limited->MaxTyped();
    }
    QWidget* Box() const { return box_; }
    void Round()
    {
        Paints().target = box_;
        if (retype_) {
            Press(Qt::Key_Backspace, -1);
            Press(key_, 1);
        } else {
            Press(key_, 1);
            Press(Qt::Key_Backspace, -1);
        }
    }
    bool refused = false;

private:
    // One key, settled; it must change the length by `change` and paint the box.
    void Press(int code, qsizetype change)
    {
        PaintCounter& paints = Paints();
        const qsizetype before = Length(box_);
        const long painted = paints.targetPaints;
        if (code == Qt::Key_Backspace)
            QTest::keyClick(box_, Qt::Key_Backspace);
        else
            QTest::keyClick(box_, char(code));
        Settle();
        if (Length(box_) != before + change || paints.targetPaints == painted)
            refused = true;
    }

    QWidget* box_;
    bool retype_ = false;
    char key_ = 'x';
};

// A plain editor of the same kind, size, text, font and placeholder as a
// box, in a window of its own: the floor for a key in that box. It keeps the
// application's style, as the box does, so both sides look alike.
struct Peer
{
    explicit Peer(QWidget* box)
    {
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
            auto* plain = new QPlainTextEdit(&frame);
            plain->setPlainText(edit->toPlainText());
            plain->setFont(edit->font());
            editor = plain;
        } else {
            const auto* shown = qobject_cast<QLineEdit*>(box);
            auto* line = new QLineEdit(&frame);
            line->setText(shown->text());
            line->setPlaceholderText(shown->placeholderText());
            line->setFont(shown->font());
            editor = line;
        }
        editor->setFixedSize(box->size());
        layout->addWidget(editor);
    }
    QWidget frame;
    QWidget* editor = nullptr;
};

// Shows the box of that name with the file the keys are typed into, and
// gives it the focus.
QWidget* ShownBox(const QString& window, const QString& name)
{
    // The Get Program benchmarks leave other files on the screen.
    if (Program().shown != kProgram)
        Program().Get(kProgram);
    QWidget* box = Child<QWidget>(Program().running->Window(window), name);
    // A box on a tab not yet shown has not been given its place, and would
    // leave its peer far smaller than the user sees it.
    Program().running->Window(window)->show();
    Bring(box);
    return box;
}

// Rounds typed in one side in a row before the other side's turn: a short
// burst of typing, as a person types, yet well inside the typing pause, so
// that neither side's keys are timed with the spelling check that waits for
// that pause.
constexpr int kRoundsInTurn = 4;

// One key in a box of the program and the same key in its plain peer,
// measured in the same spell: each iteration gives the focus to one side and
// times a few rounds there, then the other, taking turns as to which goes
// first, so that a busy spell of the machine falls on both alike. Giving the
// focus, and what the box does on losing and gaining it, is not timed.
// The time reported is the box's per round (two keys); `peer` is the plain
// editor's per round, in microseconds, and `ratio` the box's time over the
// peer's within the repetition.
void BM_Key(benchmark::State& state, QString window, QString name)
{
    QWidget* box = ShownBox(window, name);
    Peer peer(box);
    Typist typists[] = {Typist(box), Typist(peer.editor)};
    if (typists[0].Full()) {
        state.SkipWithError("the box is full: it would refuse the key");
        Program().running->Window(window)->hide();
        return;
    }
    peer.frame.show();
    // One round untimed in each, so that the keys timed are the same from
    // the first; what the load or the window change left for later is done.
    for (Typist& typist : typists) {
        Bring(typist.Box());
        Quiesce(typist.Box());
        typist.Round();
        Quiesce(typist.Box());
    }
    const SpellingService& service = Program().running->controller->Spelling();
    qint64 spent[2] = {0, 0};
    long painted[2] = {0, 0};
    qint64 iteration = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        double boxSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (turn + int(iteration % 2)) % 2;
            Typist& typist = typists[side];
            Bring(typist.Box());
            // A verdict still coming from a lookup thread would otherwise be
            // marked during the other side's keys.
            while (service.HasPendingLookups())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const long paintsBefore = Paints().paints;
            timer.start();
            for (int i = 0; i < kRoundsInTurn; ++i)
                typist.Round();
            const qint64 ns = timer.nsecsElapsed();
            painted[side] += Paints().paints - paintsBefore;
            spent[side] += ns;
            if (side == 0)
                boxSeconds = double(ns) / 1e9 / kRoundsInTurn;
        }
        ++iteration;
        state.SetIterationTime(boxSeconds);
        if (typists[0].refused || typists[1].refused) {
            state.SkipWithError("a key was refused or left the box unpainted");
            break;
        }
    }
    Paints().target = nullptr;
    const double keys = double(2 * kRoundsInTurn * std::max<qint64>(1, iteration));
    state.counters["peer"] = double(spent[1]) / 1e3 / (keys / 2);
    state.counters["ratio"] = spent[1] > 0 ? double(spent[0]) / double(spent[1]) : 0;
    state.counters["paints_per_key"] = double(painted[0]) / keys;
    state.counters["peer_paints_per_key"] = double(painted[1]) / keys;
    state.SetItemsProcessed(2 * state.iterations());
    peer.frame.hide();
    Program().running->Window(window)->hide();
}

// A file the size of the largest, under a name not loaded before and with
// words of its own, for each round of the Get Program benchmarks.
QString FreshProgram(const QString& directory)
{
    static int round = 0;
    ++round;
    const QString name = QStringLiteral("NEW%1").arg(round, 5, 10, QLatin1Char('0'));
    WriteFile(QDir(directory).filePath(name + QStringLiteral(".qmb")),
              ProgramFileWithLines(name, 10, 150, quint64(round) * 7919));
    return name;
}

void BM_GetProgram(benchmark::State& state)
{
    Loaded& loaded = Program();
    QWidget* window = loaded.running->Window(QStringLiteral("cfm3"));
    const WindowSpelling spelling(window, loaded.running->controller->Spelling());
    window->show();
    Settle();
    RunUntilSpellingDone(spelling);
    const long paintsBefore = Paints().paints;
    double longestStall = 0;
    double shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = FreshProgram(loaded.dir.path());
        state.ResumeTiming();
        QElapsedTimer turn;
        turn.start();
        loaded.Get(name);
        const double pressMs = double(turn.nsecsElapsed()) / 1e6;
        shown += pressMs;
        longestStall = std::max(longestStall, RunUntilSpellingDone(spelling));
    }
    state.counters["paints"] = double(Paints().paints - paintsBefore) / double(state.iterations());
    state.counters["shown_ms"] = shown / double(state.iterations());
    state.counters["stall_ms"] = longestStall;
}

const char* const kSections[] = {"cfm3PFileidDiz",    "cfm3PLongDesc", "cfm3PKeywords",
                                 "cfm3PRegistration", "cfm3PInstall",  "cfm3PVInst",
                                 "cfm3PPermiss"};

void BM_PeerGetProgram(benchmark::State& state)
{
    Loaded& loaded = Program();
    QWidget* window = loaded.running->Window(QStringLiteral("cfm3"));
    QWidget frame;
    frame.resize(window->size());
    auto* layout = new QVBoxLayout(&frame);
    QList<QPlainTextEdit*> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.append(new QPlainTextEdit(&frame));
    for (auto* box : boxes)
        layout->addWidget(box);
    frame.show();
    Settle();
    Session session;
    session.directory = loaded.dir.path();
    session.Classes = loaded.running->session.Classes;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = FreshProgram(loaded.dir.path());
        state.ResumeTiming();
        FormValues screen;
        LoadProgram(name, session, screen, loaded.running->messenger);
        for (int i = 0; i < 7; ++i)
            boxes[i]->setPlainText(screen.text.value(QString::fromLatin1(kSections[i])));
        Settle();
    }
}

// Folders of n small program files (and the author file), made once each.
const QTemporaryDir& Folder(int n)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        WriteFile(dir->filePath(QStringLiteral("author.qmb")), AuthorFile());
        WriteFile(dir->filePath(kProgram + QStringLiteral(".qmb")), LargestProgramFile(kProgram));
        const QByteArray small = QByteArrayLiteral("\"PLINK\",\"   42\"\r\n");
        for (int i = 1; i < n; ++i)
            WriteFile(dir->filePath(QStringLiteral("P%1.qmb").arg(i, 7, 10, QLatin1Char('0'))),
                      small);
    }
    return *dir;
}

// Lets a fresh program finish what it does in the background once the menu
// has been painted (the dictionary, then its copies for the other lookup
// threads), as it does while a user looks at the menu before pressing a
// button. Bounded, for a machine where spelling stays off.
void WaitAtTheMenu(const Running& running)
{
    const SpellingService& spelling = running.controller->Spelling();
    QElapsedTimer waited;
    waited.start();
    // The dictionary and then its copies for the other lookup threads open in
    // the background once the menu is painted.
    const auto opening = [&spelling] {
        return spelling.IsOpening() || (!spelling.IsOn() && spelling.Problem().isEmpty());
    };
    while (opening() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Settle();
}

void BM_ProgramMaint(benchmark::State& state)
{
    const QTemporaryDir& dir = Folder(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto running = std::make_unique<Running>(dir.path());
        WaitAtTheMenu(*running);
        state.ResumeTiming();
        running->Press(QStringLiteral("cfm1"), QStringLiteral("cmdProgMaint"));
        state.PauseTiming();
        running.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["files"] = double(state.range(0));
}

void BM_GetInFolder(benchmark::State& state)
{
    const QTemporaryDir& dir = Folder(int(state.range(0)));
    Running running(dir.path());
    WaitAtTheMenu(running);
    running.Press(QStringLiteral("cfm1"), QStringLiteral("cmdProgMaint"));
    for (auto _ : state)
        running.GetProgram(kProgram);
    state.counters["files"] = double(state.range(0));
}

void BM_PeerList(benchmark::State& state)
{
    const QTemporaryDir& dir = Folder(int(state.range(0)));
    const QByteArray path = QFile::encodeName(dir.path());
    for (auto _ : state) {
        QComboBox box;
        box.setEditable(true);
        QStringList names;
        DIR* folder = opendir(path.constData());
        while (dirent* entry = readdir(folder)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name.endsWith(QLatin1String(".qmb"), Qt::CaseInsensitive))
                names.append(name.chopped(4).toUpper());
        }
        closedir(folder);
        box.addItems(names);
        box.show();
        Settle();
    }
    state.counters["files"] = double(state.range(0));
}

void RegisterKeys()
{
    for (const QString& window : {QStringLiteral("cfm2"), QStringLiteral("cfm3")}) {
        QList<QWidget*> boxes;
        for (auto* line : Program().running->Window(window)->findChildren<QLineEdit*>()) {
            // The drop-down's own line edit is measured as the drop-down; a
            // box that only shows a value takes no keys.
            if (!qobject_cast<QComboBox*>(line->parentWidget()) && !line->objectName().isEmpty() &&
                !line->isReadOnly() && line->isEnabled())
                boxes.append(line);
        }
        for (auto* edit : Program().running->Window(window)->findChildren<QPlainTextEdit*>())
            boxes.append(edit);
        for (QWidget* box : boxes) {
            const std::string name = box->objectName().toStdString();
            benchmark::RegisterBenchmark(("BM_Key/" + name).c_str(), BM_Key, window,
                                         box->objectName())
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

} // namespace

// The longest stall over the repetitions, beside their median.
BENCHMARK(BM_GetProgram)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });
BENCHMARK(BM_PeerGetProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramMaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetInFolder)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Paints();
    Program();
    RegisterKeys();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
