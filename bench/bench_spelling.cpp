#include "benchdata.h"
#include "spelling/spellingservice.h"
#include "spelling/wordsplitter.h"
#include "widgets/fonts.h"
#include "widgets/limitedtextedit.h"
#include "widgets/spellhighlighter.h"
#include "widgets/spellmenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStringList>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

// A keystroke in a full box with spelling on, against the same keystroke
// with spelling off (the floor). The box holds 5,000 characters of typed
// text, of one of two kinds: made-up words, so nearly every word is
// misspelt and underlined (the most the highlighter ever has to draw), or
// real English words with a misspelling now and then, as a description
// holds. Each iteration types a letter into a word and takes it back with
// Backspace, two keystrokes, and lets the window paint; the
// verdict cache is warm, as it is while a user types. The check that
// follows a pause in typing is timed on its own.

namespace {

constexpr qsizetype kBoxChars = 5000;

// Text of real words laid out as TypedText lays out its made-up ones: lines
// of 40 to 75 characters, paragraphs of 3 to 12 lines with an empty line
// between them, exactly chars characters. About one word in 25 is misspelt.
QString EnglishText(qsizetype chars)
{
    static const QStringList good =
        QStringLiteral("the program runs on any computer and shows a window where you can "
                       "write your own notes about each file before you send it to friends "
                       "it keeps every line short so that the text reads well on an old "
                       "screen with small letters and a plain font this version adds new "
                       "tools for sound and pictures fixes many problems found since the "
                       "last release and makes the whole thing faster when you open large "
                       "folders full of games music or letters from people who use it every "
                       "day please tell us what you think of it and which parts should "
                       "change next time we will read all mail that reaches our address")
            .split(u' ');
    static const QStringList bad =
        QStringLiteral("recieve teh wich seperate occured untill beleive definately "
                       "adress comming")
            .split(u' ');
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto draw = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(state >> 33);
    };
    const auto word = [&] {
        return draw() % 25 == 0 ? bad.at(draw() % bad.size()) : good.at(draw() % good.size());
    };
    QString text;
    int linesLeft = 0;
    while (text.size() < chars) {
        if (linesLeft == 0) {
            if (!text.isEmpty())
                text += QStringLiteral("\r\n");
            linesLeft = 3 + int(draw() % 10);
        }
        const qsizetype target = 40 + draw() % 36;
        QString line = word();
        line[0] = line[0].toUpper();
        while (line.size() < target)
            line += u' ' + word();
        text += line.left(75).trimmed() + QStringLiteral(".\r\n");
        --linesLeft;
    }
    text.truncate(chars);
    return text;
}

BenchMessenger& Quiet()
{
    static BenchMessenger messenger;
    return messenger;
}

SpellingService& Spelling()
{
    static SpellingService* service = [] {
        auto* s = new SpellingService;
        s->Start();
        s->Choose(QStringLiteral("en_US"));
        return s;
    }();
    return *service;
}

// Where the keystrokes go: after the first letter of a word in the middle
// of the box that has a misspelt word after it in its line, so that the
// underline moves with every keystroke (the costly case). The same place
// with spelling on and off.
int KeystrokePlace(const QTextDocument* document)
{
    const QTextBlock middle = document->findBlock(document->characterCount() / 2);
    for (QTextBlock block = middle; block.isValid(); block = block.next()) {
        const QString line = block.text();
        const QList<WordSpan> words = CheckedWords(line);
        for (qsizetype i = 1; i < words.size(); ++i) {
            const WordSpan w = words.at(i);
            if (words.first().length > 1 && Spelling().IsMisspelt(line.sliced(w.start, w.length)))
                return block.position() + int(words.first().start) + 1;
        }
    }
    return document->characterCount() / 2;
}

struct Box
{
    std::unique_ptr<LimitedTextEdit> edit = std::make_unique<LimitedTextEdit>();
    SpellHighlighter* highlighter = nullptr;

    Box(bool spelling, const QString& text, bool painted = true)
    {
        edit->resize(700, 500);
        // The font of the screens' section boxes, the boxes that hold text
        // like this.
        edit->setFont(FixedPitchFont());
        if (spelling)
            AttachSpelling(edit.get(), Spelling(), Quiet());
        edit->SetTextWhole(text);
        if (painted)
            edit->show();
        edit->activateWindow();
        edit->setFocus();
        highlighter = edit->findChild<SpellHighlighter*>();
        if (highlighter)
            highlighter->CheckNow();
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(KeystrokePlace(edit->document()));
        edit->setTextCursor(cursor);
        QCoreApplication::processEvents();
    }

    void Key(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit.get(), &press);
        QCoreApplication::sendEvent(edit.get(), &release);
    }
    void TypeAndTakeBack()
    {
        Key(Qt::Key_X, QStringLiteral("x"));
        QCoreApplication::processEvents();
        Key(Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
    }
};

// range(0): 1 with spelling, 0 without; range(1): 1 for one paragraph of
// 5,000 characters (one block, laid out whole on every keystroke), 0 for
// typed lines; range(2): 1 when the box is on screen and each keystroke
// is followed by the paint it causes, 0 for the keystroke alone (the box
// not shown, so nothing is painted). BM_Keystroke types into made-up words,
// BM_KeystrokeEnglish into real English ones.
void Keystroke(benchmark::State& state, bool english)
{
    const bool spelling = state.range(0) == 1;
    QString text = english ? EnglishText(kBoxChars) : TypedText(kBoxChars);
    if (state.range(1) == 1)
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (spelling && !Spelling().IsOn()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    Box box(spelling, text, state.range(2) == 1);
    for (auto _ : state)
        box.TypeAndTakeBack();
    if (box.edit->Text() != text)
        state.SkipWithError("the keystrokes changed the text");
    // How many words the box underlines, to tell the two texts apart.
    int marked = 0;
    for (QTextBlock block = box.edit->document()->begin(); block.isValid(); block = block.next())
        marked += box.highlighter ? int(box.highlighter->Marked(block).size()) : 0;
    state.counters["marked"] = marked;
    // Two keystrokes an iteration; the figure is per keystroke.
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["per_key"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_Keystroke(benchmark::State& state)
{
    Keystroke(state, false);
}
void BM_KeystrokeEnglish(benchmark::State& state)
{
    Keystroke(state, true);
}
BENCHMARK(BM_Keystroke)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"spelling", "paragraph", "painted"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_KeystrokeEnglish)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"spelling", "paragraph", "painted"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A keystroke in one 5,000-character paragraph, spelling on against off,
// the two boxes timed turn about in each iteration: some rounds in one,
// then as many in the other, the first box alternating. So the two sides
// fall in the same spells of the machine, where two benchmarks of their own
// would not; `ratio` is on over off within a repetition. The time reported
// is the box with spelling's; `on_us` and `off_us` are the two per key.
// range(0): 1 when the boxes are on screen and each keystroke is followed
// by the paint it causes, 0 for the keystroke alone.
void BM_ParagraphTurnAbout(benchmark::State& state)
{
    if (!Spelling().IsOn()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    constexpr int kRoundsInTurn = 4;
    const bool painted = state.range(0) == 1;
    QString text = TypedText(kBoxChars);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Box boxes[] = {Box(true, text, painted), Box(false, text, painted)};
    const auto bring = [&](Box& box) {
        box.edit->activateWindow();
        box.edit->setFocus();
        // A verdict still coming from a lookup thread would otherwise be
        // marked during the other box's keys.
        while (Spelling().HasPendingLookups())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    };
    // One round untimed in each, so that every timed key finds what the
    // first one left.
    for (Box& box : boxes) {
        bring(box);
        box.TypeAndTakeBack();
    }
    qint64 spent[2] = {0, 0};
    qint64 iteration = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        double onSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (turn + int(iteration % 2)) % 2;
            bring(boxes[side]);
            timer.start();
            for (int i = 0; i < kRoundsInTurn; ++i)
                boxes[side].TypeAndTakeBack();
            const qint64 ns = timer.nsecsElapsed();
            spent[side] += ns;
            if (side == 0)
                onSeconds = double(ns) / 1e9 / kRoundsInTurn;
        }
        ++iteration;
        state.SetIterationTime(onSeconds);
    }
    for (Box& box : boxes)
        if (box.edit->Text() != text)
            state.SkipWithError("the keystrokes changed the text");
    // Two keystrokes a round.
    const double keys = 2.0 * kRoundsInTurn * double(std::max<qint64>(1, iteration));
    state.counters["on_us"] = double(spent[0]) / 1e3 / keys;
    state.counters["off_us"] = double(spent[1]) / 1e3 / keys;
    state.counters["ratio"] = spent[1] > 0 ? double(spent[0]) / double(spent[1]) : 0;
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ParagraphTurnAbout)
    ->ArgName("painted")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// The check after a pause: a keystroke made a word the cache does not know
// (each iteration another one), then the pending check asks the dictionary
// and draws the block again.
void BM_CheckAfterPause(benchmark::State& state)
{
    Box box(true, TypedText(kBoxChars));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A letter pair not typed before makes a word the cache lacks.
        const QString letters = QString(QChar(u'a' + n % 26)) + QChar(u'a' + (n / 26) % 26);
        ++n;
        box.Key(Qt::Key_unknown, letters);
        state.ResumeTiming();
        box.highlighter->CheckNow();
        state.PauseTiming();
        box.Key(Qt::Key_Backspace, QString());
        box.Key(Qt::Key_Backspace, QString());
        box.highlighter->CheckNow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckAfterPause)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
