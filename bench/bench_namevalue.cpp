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
    BenchMessenger messenger;
    QString name;
    QString value;
    for (auto _ : state) {
        for (const QString& line : lines) {
            ReadNameValue(line, name, value, messenger);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(value);
        }
    }
    if (messenger.shown != 0)
        state.SkipWithError("a well-formed line drew a message");
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ReadNameValue)->Unit(benchmark::kMicrosecond);
