#include "benchdata.h"
#include "textfmt/paragraphs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Joining and wrapping on a full box (5,000 characters) and on ever larger
// texts. The counter per_char is the time per character of the input (in
// seconds; the console shows it as ns), to show that it stays flat as the
// text grows.

namespace {

constexpr int kWidth = 70;

void PerChar(benchmark::State& state, qsizetype chars)
{
    state.SetBytesProcessed(state.iterations() * chars);
    state.counters["per_char"] = benchmark::Counter(static_cast<double>(chars),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_JoinParagraphs(benchmark::State& state)
{
    const QString typed = TypedText(state.range(0));
    for (auto _ : state) {
        QString joined = JoinParagraphs(typed);
        benchmark::DoNotOptimize(joined);
    }
    PerChar(state, typed.size());
}

// WrapLines on the joined text, as a Format press hands it over, into an
// array that holds every line, so that the whole text is stored.
void BM_WrapLines(benchmark::State& state)
{
    const QString joined = JoinParagraphs(TypedText(state.range(0)));
    QStringList lines(1);
    qint16 count = 0;
    const int needed = WrapLines(joined, lines, count, kWidth);
    lines.resize(needed);
    for (auto _ : state) {
        WrapLines(joined, lines, count, kWidth);
        benchmark::DoNotOptimize(lines);
    }
    if (count != needed) {
        state.SkipWithError("the array did not take every line");
        return;
    }
    state.counters["lines"] = needed;
    PerChar(state, joined.size());
}

// What one press of a Format button does to a full box.
void BM_FormatBox(benchmark::State& state)
{
    const QString typed = TypedText(5000);
    for (auto _ : state) {
        QString shown = FormatBoxText(typed, kWidth);
        benchmark::DoNotOptimize(shown);
    }
    PerChar(state, typed.size());
}

} // namespace

BENCHMARK(BM_JoinParagraphs)
    ->Arg(5000)
    ->Arg(10 << 10)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapLines)
    ->Arg(5000)
    ->Arg(10 << 10)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatBox)->Unit(benchmark::kMicrosecond);

namespace {
// What Update does to each box: WrapLines on the text as typed, into the
// section's 150 lines.
void BM_WrapTypedBox(benchmark::State& state)
{
    const QString typed = TypedText(5000);
    QStringList lines(150);
    qint16 count = 0;
    for (auto _ : state) {
        WrapLines(typed, lines, count, kWidth);
        benchmark::DoNotOptimize(lines);
    }
    PerChar(state, typed.size());
}
} // namespace

BENCHMARK(BM_WrapTypedBox)->Unit(benchmark::kMicrosecond);

namespace {
// The four sizes of text, in typed characters.
constexpr qsizetype kSizes[] = {5000, 10 << 10, 100 << 10, 1 << 20};

// One size's share of a turn-about benchmark: run does one call on a text of
// chars characters, calls of them make one turn.
struct Turn
{
    qsizetype size = 0;
    qsizetype chars = 0;
    std::function<void()> run;
    int calls = 1;
    double seconds = 0;
};

// Times the sizes turn about: each iteration gives every size one turn of
// about a million characters (one call at 1 MB, 209 at 5,000, after one
// call untimed), starting with a different size each time, so that a busy
// spell of this shared machine falls on all sizes alike. Timed as
// benchmarks of their own, each size's median came from spells of its own,
// and the ratio of two medians swung between 1.4 and 2.7 with the same
// binary. Reports each size's time per char over all its turns
// (per_char_SIZE, seconds) and spread, the largest of them over the
// smallest.
void TimeTurnAbout(benchmark::State& state, std::vector<Turn>& turns)
{
    for (Turn& turn : turns)
        turn.calls = static_cast<int>(std::max<qsizetype>(1, kSizes[3] / turn.size));
    std::size_t first = 0;
    for (auto _ : state) {
        double total = 0;
        for (std::size_t k = 0; k < turns.size(); ++k) {
            Turn& turn = turns[(first + k) % turns.size()];
            // Untimed, so that the timed calls find the text and its lines
            // where a call before them left them, as in a benchmark of their
            // own, not where the other sizes' turns pushed them out.
            turn.run();
            const auto start = std::chrono::steady_clock::now();
            for (int n = 0; n < turn.calls; ++n)
                turn.run();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            turn.seconds += took.count();
            total += took.count();
        }
        first = (first + 1) % turns.size();
        state.SetIterationTime(total);
    }
    double lowest = 0;
    double highest = 0;
    for (const Turn& turn : turns) {
        const double perChar = turn.seconds / (static_cast<double>(state.iterations()) *
                                               turn.calls * static_cast<double>(turn.chars));
        state.counters["per_char_" + std::to_string(turn.size)] = perChar;
        lowest = lowest == 0 ? perChar : std::min(lowest, perChar);
        highest = std::max(highest, perChar);
    }
    state.counters["spread"] = highest / lowest;
}

// BM_JoinParagraphs at the four sizes, turn about.
void BM_JoinTurnAbout(benchmark::State& state)
{
    std::vector<QString> texts;
    std::vector<Turn> turns;
    for (qsizetype size : kSizes)
        texts.push_back(TypedText(size));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const QString& typed = texts[k];
        turns.push_back({kSizes[k], typed.size(), [&typed] {
                             QString joined = JoinParagraphs(typed);
                             benchmark::DoNotOptimize(joined);
                         }});
    }
    TimeTurnAbout(state, turns);
}

// BM_WrapLines at the four sizes, turn about, each into an array of its own
// that holds every line.
struct WrapCase
{
    QString joined;
    QStringList lines;
    qint16 count = 0;
};

void BM_WrapTurnAbout(benchmark::State& state)
{
    std::vector<WrapCase> cases(std::size(kSizes));
    std::vector<Turn> turns;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        WrapCase& c = cases[k];
        c.joined = JoinParagraphs(TypedText(kSizes[k]));
        c.lines = QStringList(1);
        c.lines.resize(WrapLines(c.joined, c.lines, c.count, kWidth));
        WrapLines(c.joined, c.lines, c.count, kWidth); // the lines' strings, as after a first press
        turns.push_back({kSizes[k], c.joined.size(), [&c] {
                             WrapLines(c.joined, c.lines, c.count, kWidth);
                             benchmark::DoNotOptimize(c.lines);
                         }});
    }
    TimeTurnAbout(state, turns);
    for (const WrapCase& c : cases) {
        if (c.count != c.lines.size()) {
            state.SkipWithError("an array did not take every line");
            return;
        }
    }
}
} // namespace

BENCHMARK(BM_JoinTurnAbout)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapTurnAbout)->UseManualTime()->Unit(benchmark::kMicrosecond);
