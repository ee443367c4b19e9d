/*
 * Times the reading of name/value lines alone: the file's text is decoded and split before the
 * loop, so neither step counts towards the figure.
 */
#include "benchdata.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"

#include <benchmark/benchmark.h>

// ReadNameValue over every line of the largest program description file.
static void BM_ReadNameValue(benchmark::State& state)
{
    const QStringList lines =
        SplitLines(DecodeCp1252(LargestProgramFile(QStringLiteral("BIGPROG"))));
    if (lines.size() != kLargestProgramLines) {
        state.SkipWithError("the file does not have the expected number of lines");
        return;
    }
    QString name;
    QString value;
    // Summed over all iterations and tested once after the loop, which keeps the test out of the
    // timed code.
    qint64 dropped = 0;
    for (auto _ : state) {
        for (const QString& line : lines) {
            dropped += ReadNameValue(line, name, value);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(value);
        }
    }
    if (dropped != 0)
        state.SkipWithError("a well-formed line had a character dropped");
    // An item is one line: 10 iterations over 200 lines would count as 2,000.
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ReadNameValue)->Unit(benchmark::kMicrosecond);
