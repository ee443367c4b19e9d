#include "benchdata.h"
#include "spelling/spellingservice.h"
#include "widgets/limitedtextedit.h"
#include "widgets/spellhighlighter.h"
#include "widgets/spellmenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <memory>

// A keystroke in a full box with spelling on, against the same keystroke
// with spelling off (the floor). The box holds 5,000 characters of typed
// text whose words are made up, so nearly every word is misspelt and
// underlined: the most the highlighter has to draw. Each iteration types a
// letter in the middle of a word and takes it back with Backspace, two
// keystrokes, and lets the window paint; the verdict cache is warm, as it
// is while a user types. The check that follows a pause in typing is timed
// on its own.

namespace {

constexpr qsizetype kBoxChars = 5000;

SilentMessenger& Quiet()
{
    static SilentMessenger messenger;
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

struct Box
{
    std::unique_ptr<LimitedTextEdit> edit = std::make_unique<LimitedTextEdit>();
    SpellHighlighter* highlighter = nullptr;

    Box(bool spelling, const QString& text, bool painted = true)
    {
        edit->resize(700, 500);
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
        // Into the middle of a word in the middle of the box.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(int(text.size() / 2));
        cursor.movePosition(QTextCursor::StartOfWord);
        cursor.movePosition(QTextCursor::NextCharacter);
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
// not shown, so nothing is painted).
void BM_Keystroke(benchmark::State& state)
{
    const bool spelling = state.range(0) == 1;
    QString text = TypedText(kBoxChars);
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
    // Two keystrokes an iteration; the figure is per keystroke.
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["per_key"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Keystroke)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"spelling", "paragraph", "painted"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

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
