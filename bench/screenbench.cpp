// cfm_screenbench: what a person feels through the real screens, each beside
// the floor that a Qt program showing the same thing cannot beat, measured in
// the same run. Runs offscreen with real key events; every measured step
// ends with the window painted, and the paints are counted.
//
//   BM_Key/<box>          one key (typed, then taken back) in a box of the
//                         program or author screen, with the largest file
//                         loaded; peer BM_PeerKey/<box>: a plain
//                         QPlainTextEdit or QLineEdit of the same size
//                         holding the same text.
//   BM_GetProgram         Get Program of the largest file on the program
//                         screen; peer: LoadProgram and the seven section
//                         texts put into seven plain QPlainTextEdits.
//   BM_ProgramMaint/N     "Program Maintenance" pressed for the first time in
//                         a folder of N program files; BM_GetInFolder/N, Get
//                         Program there; peer BM_PeerList/N: reading the
//                         folder and filling a QComboBox with the names.

#include "benchdata.h"
#include "forms/formvalues.h"
#include "programfile/programload.h"
#include "session/session.h"

#include "app/appcontroller.h"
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

#include <map>
#include <memory>

namespace {

const QString kProgram = QStringLiteral("ADDRBOOK");

// Counts the paint events that reach any widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    long paints = 0;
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
    SilentMessenger messenger;
    std::unique_ptr<AppController> controller;
};

// The folder with the author file and the largest program file, and the
// program running in it with that file on the program screen.
struct Loaded
{
    Loaded()
    {
        WriteFile(dir.filePath(QStringLiteral("author.qmb")), AuthorFile());
        WriteFile(dir.filePath(kProgram + QStringLiteral(".qmb")), LargestProgramFile(kProgram));
        running = std::make_unique<Running>(dir.path());
        running->Press(QStringLiteral("cfm1"), QStringLiteral("cmdProgMaint"));
        running->GetProgram(kProgram);
    }
    QTemporaryDir dir;
    std::unique_ptr<Running> running;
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
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->document()->documentLayout()->documentSize(); // every line laid out
    Settle();
}

// The last character taken back and typed again, each settled and painted:
// two keys. The box ends each round holding what it held, so a key never
// moves the text past a limit that a person typing inside it would not.
// An empty box gets a character typed and taken back instead.
void TypeAndTakeBack(benchmark::State& state, QWidget* box)
{
    QString text;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        text = edit->toPlainText();
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        text = line->text();
    const QChar last = text.isEmpty() ? QChar() : text.back();
    const bool retype = last.isLetterOrNumber() && last.unicode() < 128;
    const char key = retype ? char(last.unicode()) : 'x';
    auto round = [&] {
        if (retype) {
            QTest::keyClick(box, Qt::Key_Backspace);
            Settle();
            QTest::keyClick(box, key);
            Settle();
        } else {
            QTest::keyClick(box, key);
            Settle();
            QTest::keyClick(box, Qt::Key_Backspace);
            Settle();
        }
    };
    // One round untimed, so that the keys timed are the same from the first.
    Quiesce(box);
    round();
    Quiesce(box);
    const long paintsBefore = Paints().paints;
    for (auto _ : state)
        round();
    state.counters["paints_per_key"] =
        double(Paints().paints - paintsBefore) / double(2 * state.iterations());
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_Key(benchmark::State& state, QString window, QString name)
{
    QWidget* box = Child<QWidget>(Program().running->Window(window), name);
    Program().running->Window(window)->show();
    Bring(box);
    TypeAndTakeBack(state, box);
    Program().running->Window(window)->hide();
}

// The floor for a box: a plain editor of the same kind, size and text in a
// window of its own.
void BM_PeerKey(benchmark::State& state, QString window, QString name)
{
    QWidget* box = Child<QWidget>(Program().running->Window(window), name);
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* peer = nullptr;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        auto* plain = new QPlainTextEdit(&frame);
        plain->setPlainText(edit->toPlainText());
        plain->setFont(edit->font());
        peer = plain;
    } else {
        auto* line = new QLineEdit(&frame);
        line->setText(qobject_cast<QLineEdit*>(box)->text());
        peer = line;
    }
    peer->setFixedSize(box->size());
    layout->addWidget(peer);
    frame.show();
    Bring(peer);
    TypeAndTakeBack(state, peer);
}

void BM_GetProgram(benchmark::State& state)
{
    Loaded& loaded = Program();
    loaded.running->Window(QStringLiteral("cfm3"))->show();
    Settle();
    const long paintsBefore = Paints().paints;
    for (auto _ : state)
        loaded.running->GetProgram(kProgram);
    state.counters["paints"] = double(Paints().paints - paintsBefore) / double(state.iterations());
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
        FormValues screen;
        LoadProgram(kProgram, session, screen, loaded.running->messenger);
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

void BM_ProgramMaint(benchmark::State& state)
{
    const QTemporaryDir& dir = Folder(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto running = std::make_unique<Running>(dir.path());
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
            // The drop-down's own line edit is measured as the drop-down.
            if (!qobject_cast<QComboBox*>(line->parentWidget()) && !line->objectName().isEmpty())
                boxes.append(line);
        }
        for (auto* edit : Program().running->Window(window)->findChildren<QPlainTextEdit*>())
            boxes.append(edit);
        for (QWidget* box : boxes) {
            const std::string name = box->objectName().toStdString();
            benchmark::RegisterBenchmark(("BM_Key/" + name).c_str(), BM_Key, window,
                                         box->objectName())
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_PeerKey/" + name).c_str(), BM_PeerKey, window,
                                         box->objectName())
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

} // namespace

BENCHMARK(BM_GetProgram)->Unit(benchmark::kMillisecond);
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
