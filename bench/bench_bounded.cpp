// The user's word list, read as the spelling service reads it at start-up:
// 100,000 words, some of them twice. The goal is met in absolute time, a
// tenth of a second, since there is no peer that does the same.

#include "spelling/personalwords.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_WordListLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.txt"));
    QByteArray list;
    const int words = int(state.range(0));
    for (int i = 0; i < words; ++i)
        list += "word" + QByteArray::number(i % (words - words / 10), 36) + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
        state.SkipWithError("cannot write the word list");
        return;
    }
    file.close();
    for (auto _ : state) {
        PersonalWords loaded(path);
        QString error;
        if (!loaded.Load(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(loaded.Words().size());
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_WordListLoad)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
