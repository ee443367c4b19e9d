#include "benchdata.h"
#include "textfmt/paragraphs.h"

#include <benchmark/benchmark.h>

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
