#include "benchdata.h"
#include "forms/formvalues.h"
#include "forms/programload.h"
#include "forms/programtransfer.h"
#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "programfile/programsave.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

// Loading and saving the largest program description file, without widgets:
// the record and the screen's texts. The peers are a plain read and a plain
// write of the same bytes.

namespace {

const QString kProgram = QStringLiteral("BIGPROG");

// A directory of its own holding the largest file, made once per run.
struct Workplace
{
    QTemporaryDir dir;
    QByteArray bytes = LargestProgramFile(kProgram);
    QString path = dir.filePath(kProgram + QStringLiteral(".qmb"));

    Workplace()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            path.clear();
    }
};

const Workplace& Place()
{
    static const Workplace place;
    return place;
}

struct Loaded
{
    Session session;
    FormValues screen;
    BenchMessenger messenger;

    Loaded()
    {
        session.directory = Place().dir.path();
        session.Author.LINK = 42;
        session.Classes.BuildClasses(1, messenger);
    }
    void Load() { LoadProgram(kProgram, session, screen, messenger); }
    // Empty when the load gave what the file holds.
    const char* Problem() const
    {
        if (session.ProgramState != 2)
            return "the file was not read";
        if (messenger.shown != 0)
            return "the file drew a message";
        if (session.Program.FIDDIZ.count != 10 || session.Program.PERM.count != 150)
            return "the sections were not all read";
        return nullptr;
    }
};

qsizetype LineEnds(const QByteArray& bytes)
{
    return bytes.count("\r\n");
}

void BM_LoadProgram(benchmark::State& state)
{
    if (Place().path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    Loaded loaded;
    for (auto _ : state) {
        loaded.Load();
        benchmark::DoNotOptimize(loaded.session.Program);
    }
    if (const char* problem = loaded.Problem())
        state.SkipWithError(problem);
    state.SetBytesProcessed(state.iterations() * Place().bytes.size());
}

// The file's lines only: read, decode and split.
void BM_ReadDataFile(benchmark::State& state)
{
    for (auto _ : state) {
        ReadResult result = ReadDataFile(Place().path);
        benchmark::DoNotOptimize(result);
        if (!result.ok || result.Lines().size() != kLargestProgramLines) {
            state.SkipWithError("the file did not read back");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * Place().bytes.size());
}

// The loading peer: the file's bytes read into memory, nothing more.
void BM_PeerReadBytes(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Place().path);
    QByteArray buffer(Place().bytes.size() + 1, '\0');
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "rb");
        if (!file) {
            state.SkipWithError("cannot open the file");
            break;
        }
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
        if (got != static_cast<std::size_t>(Place().bytes.size())) {
            state.SkipWithError("short read");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * Place().bytes.size());
}

// What Update does before the file is written: the screen taken into the
// record, and the file's bytes built from the record.
void BM_SaveBytes(benchmark::State& state)
{
    Loaded loaded;
    loaded.Load();
    if (const char* problem = loaded.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    QByteArray bytes;
    for (auto _ : state) {
        ProgramScreenToRecord(loaded.screen, loaded.session);
        bytes = EncodeCp1252(ProgramFileText(loaded.session.Program, loaded.session.Classes));
        benchmark::DoNotOptimize(bytes);
    }
    if (LineEnds(bytes) != kLargestProgramLines)
        state.SkipWithError("the saved text does not have every line");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The whole save, the file replaced on disk. QSaveFile waits for the disk's
// own flush before it renames, so this is bound by the disk. It writes into
// a directory of its own, so that the file the other benchmarks read stays
// as it was made.
void BM_SaveProgram(benchmark::State& state)
{
    Loaded loaded;
    loaded.Load();
    if (const char* problem = loaded.Problem()) {
        state.SkipWithError(problem);
        return;
    }
    ProgramScreenToRecord(loaded.screen, loaded.session);
    const QTemporaryDir target;
    loaded.session.directory = target.path();
    for (auto _ : state) {
        if (!SaveProgram(loaded.session, loaded.messenger)) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
    if (loaded.messenger.shown != 0 || loaded.messenger.asked != 0)
        state.SkipWithError("saving the file read asked or told something");
    state.SetBytesProcessed(state.iterations() * Place().bytes.size());
}

// The saving peer: the same bytes written to a file of their own, without
// waiting for the disk.
void BM_PeerWriteBytes(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Place().dir.filePath(QStringLiteral("peer.out")));
    const QByteArray& bytes = Place().bytes;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "wb");
        if (!file) {
            state.SkipWithError("cannot create the file");
            break;
        }
        const std::size_t put = std::fwrite(bytes.constData(), 1, bytes.size(), file);
        std::fclose(file);
        if (put != static_cast<std::size_t>(bytes.size())) {
            state.SkipWithError("short write");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The peer of the bytes for saving: the same name/value lines, already
// split into names and values, put together with their quotes and line ends
// into one buffer in memory. Nothing a writer of these files could skip.
void BM_PeerBuildBytes(benchmark::State& state)
{
    QList<std::pair<QString, QString>> lines;
    for (const QByteArray& line : Place().bytes.split('\n')) {
        const qsizetype comma = line.indexOf("\",\"");
        if (comma > 0)
            lines.append({QString::fromLatin1(line.mid(1, comma - 1)),
                          QString::fromLatin1(line.mid(comma + 3, line.size() - comma - 5))});
    }
    QByteArray bytes;
    for (auto _ : state) {
        QString text;
        text.reserve(Place().bytes.size());
        for (const auto& [name, value] : lines) {
            text += u'"';
            text += name;
            text += QLatin1StringView("\",\"");
            text += value;
            text += QLatin1StringView("\"\r\n");
        }
        bytes = text.toLatin1();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes != Place().bytes)
        state.SkipWithError("the built bytes differ from the file");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_LoadProgram)->Unit(benchmark::kMicrosecond);
// Memory for a file at the read limit: the largest program file repeated to
// 16 MiB, loaded as Get Program loads it. The peak resident memory that the
// load adds, per byte of the file; the peer is the same file's bytes read
// into memory and nothing more. Linux resets the peak on writing 5 to
// /proc/self/clear_refs.
namespace {

qint64 StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

struct LimitFile
{
    QTemporaryDir dir;
    qint64 size = 0;
    LimitFile()
    {
        const QByteArray one = LargestProgramFile(kProgram);
        QByteArray bytes;
        bytes.reserve(kMaxDataFileBytes);
        while (bytes.size() + one.size() <= kMaxDataFileBytes)
            bytes += one;
        bytes += one.left(kMaxDataFileBytes - bytes.size());
        QFile file(dir.filePath(kProgram + QStringLiteral(".qmb")));
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            size = bytes.size();
    }
};

template <typename Work> void MeasurePeak(benchmark::State& state, Work&& work)
{
    static const LimitFile file;
    if (file.size != kMaxDataFileBytes) {
        state.SkipWithError("cannot write the file");
        return;
    }
    double perByte = 0;
    for (auto _ : state) {
        if (!ResetPeak()) {
            state.SkipWithError("the peak memory cannot be reset here");
            return;
        }
        const qint64 before = StatusKilobytes("VmRSS:");
        work(file.dir.path());
        const qint64 peak = StatusKilobytes("VmHWM:");
        perByte = double(peak - before) * 1024 / double(file.size);
    }
    state.counters["peak_per_byte"] = perByte;
}

} // namespace

void BM_LoadAtLimitMemory(benchmark::State& state)
{
    MeasurePeak(state, [](const QString& directory) {
        Session session;
        session.directory = directory;
        FormValues screen;
        BenchMessenger messenger;
        session.Classes.BuildClasses(1, messenger);
        LoadProgram(kProgram, session, screen, messenger);
        benchmark::DoNotOptimize(session.Program.LONG.count);
    });
}

void BM_PeerReadAtLimitMemory(benchmark::State& state)
{
    MeasurePeak(state, [](const QString& directory) {
        QFile file(QDir(directory).filePath(kProgram + QStringLiteral(".qmb")));
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        benchmark::DoNotOptimize(bytes.data());
    });
}

BENCHMARK(BM_LoadAtLimitMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeerReadAtLimitMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerReadBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerWriteBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerBuildBytes)->Unit(benchmark::kMicrosecond);
