#include "programlist/programlisting.h"

#include "model/authorrecord.h"
#include "namevalue/filelookup.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Files read by one task before its rows are handed over: small enough that
// the first rows show at once, large enough that handing over costs little.
constexpr int kBatch = 32;

// How long the folder must be quiet after a change before it is compared:
// a save is several steps, each of which the watcher reports.
constexpr int kSettleMs = 150;

constexpr int kMaxReaders = 3;

// How often the rows read are shown while a folder is read: each showing
// lays out and paints the table again, which for hundreds of batches would
// take the screen's thread longer than the reading itself.
constexpr int kShowEveryMs = 100;

// The most program files whose changes in place are watched one by one.
constexpr int kWatchedFilesAtMost = 2000;

} // namespace

struct ProgramListing::Job
{
    std::atomic<bool> cancelled{false};
    bool whole = false; // the reading of Open
    int total = 0;
    int done = 0; // rows in the model
    int read = 0; // rows handed back by the readers, shown or not
    QList<ProgramRow> unshown;
    // What is left to hand to the readers, a batch at a time.
    QStringList names;
    qsizetype next = 0;
    std::shared_ptr<const ListContext> context;
    PadFiles pads;
};

ProgramListing::ProgramListing(QObject* parent) : QObject(parent)
{
    // Reading is work for the processor, one reader for each. The screen's
    // thread only takes finished batches in and waits in between, so it
    // needs no processor of its own: with two, both read. More than a few
    // readers gain little and each keeps memory of its own.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMaxReaders));
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &ProgramListing::Rescan);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    show_.setSingleShot(true);
    show_.setInterval(kShowEveryMs);
    connect(&show_, &QTimer::timeout, this, [this] {
        if (reading_)
            Show(reading_);
    });
}

ProgramListing::~ProgramListing()
{
    for (const std::shared_ptr<Job>& job : jobs_)
        job->cancelled = true;
    pool_.waitForDone();
}

void ProgramListing::ReadContext()
{
    const QString author = FindEntryNoCase(folder_, kAuthorFileName);
    authorState_ = author.isEmpty() ? FileState{} : StateOf(QDir(folder_).filePath(author));
    context_ = std::make_shared<const ListContext>(ReadListContext(folder_));
}

void ProgramListing::Open(const QString& folder)
{
    // Whatever is still being read belongs to the folder before.
    reading_.reset();
    show_.stop();
    for (const std::shared_ptr<Job>& job : jobs_)
        job->cancelled = true;
    jobs_.clear();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    folder_ = folder;
    model_.Clear();
    ReadContext();
    const QStringList names = ProgramFilesIn(folder_);
    // Every name gets a row unless the reading is cancelled, which notes
    // those left unread.
    rowless_.clear();
    model_.Reserve(names.size());
    watcher_.addPath(folder_);
    reading_ = Start(names, true);
    Q_EMIT Progress(0, int(names.size()));
    if (names.isEmpty()) {
        reading_.reset();
        Q_EMIT Finished(false);
    }
}

void ProgramListing::Cancel()
{
    if (!reading_)
        return;
    reading_->cancelled = true;
    show_.stop();
    // What was read is kept, shown or not; the rest is left unread.
    model_.Put(reading_->unshown);
    for (const QString& name : std::as_const(reading_->names)) {
        if (model_.IndexOf(name) < 0)
            rowless_.insert(name);
    }
    jobs_.removeOne(reading_);
    reading_.reset();
    Watch(ProgramFilesIn(folder_));
    Q_EMIT Finished(true);
}

std::shared_ptr<ProgramListing::Job> ProgramListing::Start(const QStringList& fileNames, bool whole)
{
    auto job = std::make_shared<Job>();
    job->whole = whole;
    job->total = int(fileNames.size());
    job->names = fileNames;
    job->context = context_;
    job->pads = PadFilesIn(folder_);
    jobs_.append(job);
    // A few batches ahead of what has been taken in, so that the readers
    // never wait and rows read but not yet shown stay few.
    for (int i = 0; i < 2 * pool_.maxThreadCount(); ++i)
        Launch(job);
    return job;
}

void ProgramListing::Launch(const std::shared_ptr<Job>& job)
{
    if (job->cancelled || job->next >= job->names.size())
        return;
    const QStringList names = job->names.mid(job->next, kBatch);
    job->next += kBatch;
    pool_.start([this, job, names, folder = folder_] {
        // The paths are made here too, off the screen's thread.
        const QDir dir(folder);
        QList<ProgramRow> rows;
        rows.reserve(names.size());
        for (const QString& name : names) {
            if (job->cancelled)
                return;
            const QString path = dir.filePath(name);
            rows.append(ReadProgramRow(path, *job->context, PadFileOf(path, job->pads)));
            // The same name, held once for the listing and the row.
            rows.last().fileName = name;
        }
        QMetaObject::invokeMethod(
            this, [this, job, rows] { Deliver(job, rows); }, Qt::QueuedConnection);
    });
}

void ProgramListing::Deliver(const std::shared_ptr<Job>& job, const QList<ProgramRow>& rows)
{
    if (job->cancelled)
        return;
    Launch(job);
    job->unshown += model_.Keep(rows);
    job->read += int(rows.size());
    // The first rows show at once, and the last; those in between a few
    // times a second.
    if (!job->whole || job->done == 0 || job->read >= job->total)
        Show(job);
    else if (!show_.isActive())
        show_.start();
}

void ProgramListing::Show(const std::shared_ptr<Job>& job)
{
    if (job->whole)
        show_.stop();
    const QList<ProgramRow> rows = std::exchange(job->unshown, {});
    model_.Put(rows);
    job->done += int(rows.size());
    const bool complete = job->done >= job->total;
    if (complete)
        jobs_.removeOne(job);
    if (!job->whole) {
        Q_EMIT Updated();
        return;
    }
    Q_EMIT Progress(job->done, job->total);
    if (complete) {
        reading_.reset();
        Q_EMIT Finished(false);
        // What changed while the folder was being read; the watches too.
        Rescan();
    }
}

void ProgramListing::Watch(const QStringList& fileNames)
{
    const QStringList files = watcher_.files();
    const QSet<QString> watched(files.cbegin(), files.cend());
    const QDir dir(folder_);
    const PadFiles pads = PadFilesIn(folder_);
    QStringList paths;
    // Each file the watcher takes costs it a search of all it watches, so
    // a large folder is watched as a folder alone: a file replaced, added or
    // removed still shows at once, one changed in place at the next Rescan
    // (the window asks for one whenever it is activated).
    const bool eachFile = fileNames.size() <= kWatchedFilesAtMost;
    for (const QString& name : eachFile ? fileNames : QStringList()) {
        const QString path = dir.filePath(name);
        // A program's PAD file is watched with it: its details are in the
        // PAD column.
        for (const QString& watch : {path, PadFileOf(path, pads)}) {
            if (!watch.isEmpty() && !watched.contains(watch))
                paths.append(watch);
        }
    }
    const QString author = FindEntryNoCase(folder_, kAuthorFileName);
    if (!author.isEmpty() && !watched.contains(dir.filePath(author)))
        paths.append(dir.filePath(author));
    // A file the system will not watch (too many watches) is seen in the
    // same way, through the folder's own watch.
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

void ProgramListing::Reread(const QStringList& fileNames)
{
    if (folder_.isEmpty() || fileNames.isEmpty())
        return;
    Start(fileNames, false);
}

void ProgramListing::Rescan()
{
    // The reading of Open sees every file; it compares once it has ended.
    if (folder_.isEmpty() || reading_)
        return;
    const QDir dir(folder_);
    const QString author = FindEntryNoCase(folder_, kAuthorFileName);
    const FileState authorNow = author.isEmpty() ? FileState{} : StateOf(dir.filePath(author));
    const QStringList names = ProgramFilesIn(folder_);
    const PadFiles pads = PadFilesIn(folder_);
    // The author's number and company are in every row's checks.
    const bool authorChanged = authorNow != authorState_;
    if (authorChanged)
        ReadContext();
    QStringList changed;
    QSet<QString> rowless;
    // Which rows the folder still has a file for.
    QList<bool> present(model_.rowCount(), false);
    for (const QString& name : names) {
        const int at = model_.IndexOf(name);
        if (at < 0) {
            if (!rowless_.contains(name))
                changed.append(name);
            rowless.insert(name);
            continue;
        }
        present[at] = true;
        const ProgramRow* row = &model_.Rows().at(at);
        const QString path = dir.filePath(name);
        const QString pad = PadFileOf(path, pads);
        if (authorChanged || row->state != StateOf(path) ||
            row->padStamp != (pad.isEmpty() ? 0 : Fingerprint(StateOf(pad))))
            changed.append(name);
    }
    rowless_ = rowless;
    QStringList gone;
    for (qsizetype at = 0; at < present.size(); ++at) {
        if (!present.at(at))
            gone.append(model_.Rows().at(at).fileName);
    }
    if (!gone.isEmpty()) {
        model_.Remove(gone);
        Q_EMIT Updated();
    }
    Reread(changed);
    Watch(names);
}
