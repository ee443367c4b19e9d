#include "benchdata.h"
#include "textfmt/paragraphs.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

// Besides the benchmarks, one helper for the comparisons run outside this
// binary: `cfm_bench --write-wrap-text PATH CHARS` writes the text that the
// WrapLines benchmark of that size cuts (typed text of CHARS characters,
// joined into paragraphs) to PATH, one byte a character, and exits.
// `cfm_bench --write-check-folder DIR COUNT` fills DIR with an author file
// and COUNT program files for timing `cfm check` (WriteCheckFolder).
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write-check-folder") == 0) {
        if (!WriteCheckFolder(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt())) {
            std::fprintf(stderr, "cannot write the files in %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--write-wrap-text") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        const QByteArray bytes =
            JoinParagraphs(TypedText(QByteArray(argv[3]).toLongLong())).toLatin1();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
