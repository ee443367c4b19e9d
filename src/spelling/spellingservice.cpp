#include "spelling/spellingservice.h"

#include "core/messenger.h"
#include "spelling/wordsplitter.h"

#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace {
// More lookup threads than this would hold more copies of the dictionary
// than the few milliseconds they save are worth.
constexpr int kMostLookupThreads = 8;
// A request shorter than this goes to one thread: sharing it out would cost
// more than it saves.
constexpr qsizetype kLeastPartChars = 2048;
constexpr qsizetype kLeastPartWords = 256;
} // namespace

int DefaultLookupThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, kMostLookupThreads);
}

// The threads that open dictionaries and look words up, so that the
// screen's thread never waits for Hunspell. A job is run by any of the
// first `limit` threads (as many as there are dictionaries to look in), or
// by the one thread it is given to; what they find is posted back to the
// service's thread.
class SpellingService::Lookups
{
public:
    using Job = std::function<void(int thread)>;

    explicit Lookups(int threads) : threads_(size_t(std::max(threads, 1))) {}
    ~Lookups()
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (Thread& thread : threads_) {
            if (thread.thread.joinable())
                thread.thread.join();
        }
    }
    int Threads() const { return int(threads_.size()); }
    // A job that is not `ahead` (a word a box waits for) goes before the
    // looks ahead still waiting.
    void Post(Job job, bool ahead = false)
    {
        std::vector<Job> jobs;
        jobs.push_back(std::move(job));
        Post(std::move(jobs), ahead);
    }
    // Several at once, so that the threads are woken once for them all.
    void Post(std::vector<Job> jobs, bool ahead)
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            for (Job& job : jobs)
                (ahead ? ahead_ : jobs_).push_back(std::move(job));
            for (int i = 0; i < limit_; ++i)
                Start(i);
        }
        wake_.notify_all();
    }
    // A job for that thread alone, whatever the limit.
    void PostTo(int thread, Job job)
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            threads_[size_t(thread)].own.push_back(std::move(job));
            Start(thread);
        }
        wake_.notify_all();
    }
    // How many threads take the jobs posted for any.
    void SetLimit(int limit)
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            limit_ = std::clamp(limit, 1, Threads());
            if (!jobs_.empty() || !ahead_.empty()) {
                for (int i = 0; i < limit_; ++i)
                    Start(i);
            }
        }
        wake_.notify_all();
    }
    bool Stopping()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return stopping_;
    }
    // The verdicts a thread has found for the dictionary of a generation,
    // so that a word both looked for ahead and then asked for goes to the
    // dictionary once. Only that thread's jobs touch it. Kept within the
    // same bound as the service's own verdicts.
    QHash<QString, bool>& Found(int thread, int generation)
    {
        Thread& own = threads_[size_t(thread)];
        if (generation != own.foundGeneration || own.found.size() >= kMaxCachedVerdicts) {
            own.found.clear();
            own.foundGeneration = generation;
        }
        return own.found;
    }

private:
    struct Thread
    {
        std::thread thread;
        std::deque<Job> own;
        QHash<QString, bool> found;
        int foundGeneration = -1;
    };

    // Started with its first job, so that a run that never needs a thread
    // never starts it. Called with the lock held.
    void Start(int i)
    {
        Thread& thread = threads_[size_t(i)];
        if (!thread.thread.joinable())
            thread.thread = std::thread([this, i] { Run(i); });
    }
    void Run(int i)
    {
        Thread& self = threads_[size_t(i)];
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> hold(lock_);
                wake_.wait(hold, [&] {
                    return stopping_ || !self.own.empty() ||
                           (i < limit_ && (!jobs_.empty() || !ahead_.empty()));
                });
                if (stopping_)
                    return;
                std::deque<Job>& from =
                    !self.own.empty() ? self.own : (jobs_.empty() ? ahead_ : jobs_);
                job = std::move(from.front());
                from.pop_front();
            }
            job(i);
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Job> ahead_;
    int limit_ = 1;
    bool stopping_ = false;
    std::vector<Thread> threads_;
};

SpellingService::SpellingService(SpellingPlaces places, QObject* parent)
    : QObject(parent), places_(std::move(places)), words_(places_.wordsPath),
      lookups_(std::make_unique<Lookups>(places_.lookupThreads))
{}

// The thread is stopped and joined first, so that nothing it finds is
// posted to a service that is going.
SpellingService::~SpellingService()
{
    lookups_.reset();
}

void SpellingService::Start()
{
    const QString name = Prepare();
    LoadWords();
    if (!name.isEmpty())
        Open(name);
    Q_EMIT Changed();
}

void SpellingService::StartSoon()
{
    soonName_ = Prepare();
    // The user's words are read once the first window is up, unless the
    // dictionary wants them before.
    QTimer::singleShot(0, this, [this] {
        if (!wordsLoaded_) {
            LoadWords();
            Q_EMIT Changed();
        }
    });
}

void SpellingService::LoadWords()
{
    wordsLoaded_ = true;
    QString problem;
    words_.Load(&problem);
    wordsProblem_ = problem;
    if (!problem.isEmpty())
        problem_ = problem_.isEmpty() ? problem : problem_ + u'\n' + problem;
    ++wordsRevision_;
    KeepGoodWords();
    // A dictionary in use before the list was read takes its words now.
    if (speller_) {
        for (const QString& word : words_.Words())
            AcceptEverywhere(word);
        Forget();
    }
}

void SpellingService::OpenInBackground()
{
    if (!wordsLoaded_)
        LoadWords();
    const QString name = std::exchange(soonName_, QString());
    if (name.isEmpty())
        return;
    const auto found = std::find_if(dictionaries_.begin(), dictionaries_.end(),
                                    [&](const Dictionary& d) { return d.name == name; });
    if (found == dictionaries_.end())
        return;
    const QString affPath = found->affPath;
    const QString dicPath = found->dicPath;
    const QStringList words(words_.Words().begin(), words_.Words().end());
    const int generation = generation_;
    Lookups* lookups = lookups_.get();
    openingInBackground_ = true;
    lookups_->Post([this, lookups, name, affPath, dicPath, words, generation](int) {
        QString error;
        std::shared_ptr<Speller> speller = Speller::Open(affPath, dicPath, &error);
        if (speller) {
            for (const QString& word : words)
                speller->Accept(word);
        }
        if (lookups->Stopping())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, name, speller, error, generation] {
                openingInBackground_ = false;
                // A choice made in the meantime wins. A word list that could
                // not be read is said beside the dictionary, as Start says it;
                // it does not keep the dictionary closed.
                if (generation != generation_ || chosen_ || !current_.isEmpty())
                    return;
                if (speller) {
                    Use(name, speller);
                } else {
                    problem_ = QStringLiteral("Spelling is off: %1.").arg(error);
                    if (!wordsProblem_.isEmpty())
                        problem_ += u'\n' + wordsProblem_;
                }
                Q_EMIT Changed();
            },
            Qt::QueuedConnection);
    });
}

QString SpellingService::Prepare()
{
    dictionaries_ = InstalledDictionaries(places_.dictionaryFolder);
    const QVariant remembered = QSettings().value(QString::fromLatin1(kDictionaryKey));
    QString name = remembered.isValid() ? remembered.toString() : QString();
    const bool installed = std::any_of(dictionaries_.begin(), dictionaries_.end(),
                                       [&](const Dictionary& d) { return d.name == name; });
    // A choice of "off" stays off; a remembered dictionary that is no
    // longer installed gives way to the default.
    if (!remembered.isValid() || (!name.isEmpty() && !installed))
        name = DefaultDictionary(dictionaries_, QLocale::system().name());
    if (dictionaries_.isEmpty()) {
        problem_ = QStringLiteral("Spelling is off: no dictionary is installed in %1.")
                       .arg(places_.dictionaryFolder);
        name.clear();
    }
    return name;
}

void SpellingService::KeepGoodWords()
{
    QSet<QString> good = ignored_;
    for (const QString& word : words_.Words())
        good.insert(word);
    verdicts_.SetGood(std::move(good));
}

void SpellingService::Forget()
{
    ++generation_;
    verdicts_.Reset(generation_);
    requested_.clear();
    toSend_.clear();
}

void SpellingService::Use(const QString& name, std::shared_ptr<Speller> speller)
{
    Close();
    speller_ = std::move(speller);
    spellers_ = std::make_shared<const Spellers>(Spellers{speller_});
    current_ = name;
    OpenCopies(name);
}

void SpellingService::Close()
{
    ++serial_;
    speller_.reset();
    spellers_ = std::make_shared<const Spellers>();
    lookups_->SetLimit(1);
    current_.clear();
    Forget();
    problem_ = wordsProblem_;
}

void SpellingService::OpenCopies(const QString& name)
{
    const auto found = std::find_if(dictionaries_.begin(), dictionaries_.end(),
                                    [&](const Dictionary& d) { return d.name == name; });
    if (found == dictionaries_.end() || lookups_->Threads() < 2)
        return;
    ++openingCopies_;
    OpenCopy(*found, serial_);
}

void SpellingService::OpenCopy(const Dictionary& dictionary, int serial)
{
    const QStringList words(words_.Words().begin(), words_.Words().end());
    const int revision = wordsRevision_;
    Lookups* lookups = lookups_.get();
    // Opened by the thread that is to use it, one after the other (Hunspell
    // opens one at a time anyway), so that a program that ends soon after
    // it starts waits for one at most; until then the threads that have one
    // do the lookups.
    const int thread = int(spellers_->size());
    lookups_->PostTo(thread, [this, lookups, dictionary, words, serial, revision](int) {
        std::shared_ptr<Speller> speller =
            Speller::Open(dictionary.affPath, dictionary.dicPath, nullptr);
        if (speller) {
            for (const QString& word : words)
                speller->Accept(word);
        }
        if (lookups->Stopping())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, speller, dictionary, serial, revision] {
                // A copy of a dictionary no longer in use is dropped; one
                // that missed words added since takes them now.
                if (!speller || serial != serial_) {
                    --openingCopies_;
                    return;
                }
                if (revision != wordsRevision_) {
                    for (const QString& word : words_.Words())
                        speller->Accept(word);
                }
                Spellers spellers = *spellers_;
                spellers.push_back(speller);
                spellers_ = std::make_shared<const Spellers>(std::move(spellers));
                lookups_->SetLimit(int(spellers_->size()));
                if (int(spellers_->size()) < lookups_->Threads())
                    OpenCopy(dictionary, serial);
                else
                    --openingCopies_;
            },
            Qt::QueuedConnection);
    });
}

void SpellingService::AcceptEverywhere(const QString& word)
{
    for (const std::shared_ptr<Speller>& speller : *spellers_)
        speller->Accept(word);
}

bool SpellingService::Open(const QString& name)
{
    Close();
    const auto found = std::find_if(dictionaries_.begin(), dictionaries_.end(),
                                    [&](const Dictionary& d) { return d.name == name; });
    if (found == dictionaries_.end()) {
        problem_ = QStringLiteral("Spelling is off: the dictionary %1 is not installed.").arg(name);
        if (!wordsProblem_.isEmpty())
            problem_ += u'\n' + wordsProblem_;
        return false;
    }
    QString error;
    std::shared_ptr<Speller> speller = Speller::Open(found->affPath, found->dicPath, &error);
    if (!speller) {
        problem_ = QStringLiteral("Spelling is off: %1.").arg(error);
        if (!wordsProblem_.isEmpty())
            problem_ += u'\n' + wordsProblem_;
        return false;
    }
    for (const QString& word : words_.Words())
        speller->Accept(word);
    Use(name, std::move(speller));
    return true;
}

bool SpellingService::Choose(const QString& name)
{
    chosen_ = true;
    QSettings().setValue(QString::fromLatin1(kDictionaryKey), name);
    bool opened = true;
    if (name.isEmpty()) {
        Close();
    } else {
        opened = Open(name);
    }
    Q_EMIT Changed();
    return opened;
}

SpellingService::Verdict SpellingService::Cached(const QString& word) const
{
    if (!speller_)
        return Verdict::Good;
    const std::optional<bool> misspelt = verdicts_.Find(word);
    if (!misspelt)
        return Verdict::Unknown;
    return *misspelt ? Verdict::Misspelt : Verdict::Good;
}

bool SpellingService::IsMisspelt(const QString& word)
{
    if (!speller_)
        return false;
    if (const std::optional<bool> cached = verdicts_.Find(word))
        return *cached;
    // A word of the user's that the dictionary's encoding cannot hold was
    // never given to the dictionary, so it is looked up here.
    const bool misspelt =
        !ignored_.contains(word) && !words_.Contains(word) && !speller_->Check(word);
    verdicts_.Put(word, misspelt);
    requested_.remove(word);
    return misspelt;
}

void SpellingService::Request(const QString& word)
{
    if (!speller_ || requested_.contains(word) || verdicts_.Contains(word))
        return;
    // The user's own and ignored words need no dictionary.
    if (ignored_.contains(word) || words_.Contains(word)) {
        verdicts_.Put(word, false);
        return;
    }
    requested_.insert(word);
    // The words asked for in one turn of the event loop go over together;
    // a long run of them goes over in parts as it comes, so that the
    // threads start on it at once.
    if (toSend_.isEmpty())
        QTimer::singleShot(0, this, &SpellingService::SendRequests);
    toSend_.append(word);
    if (toSend_.size() >= kLeastPartWords)
        SendRequests();
}

void SpellingService::SendRequests()
{
    if (toSend_.isEmpty() || !speller_)
        return;
    Look(std::exchange(toSend_, QStringList()), Sent::Requested, {});
}

bool SpellingService::LookAhead(const QString& text, AheadDone done)
{
    if (!speller_ || text.isEmpty())
        return false;
    ++lookingAhead_;
    Look(text, Sent::Ahead, std::move(done));
    return true;
}

// A look shared out among the threads, as this thread keeps track of it.
struct SpellingService::Shared
{
    Sent sent = Sent::Requested;
    int generation = 0;
    int left = 0; // parts not done yet
    QString text; // looked at ahead
    // For a text looked at ahead: the marks of each part's lines. A part
    // but the last ends at a line's end, after which its last line is empty.
    std::vector<LineMarks> parts;
    AheadDone done;
};

void SpellingService::Look(std::variant<QStringList, QString> what, Sent sent, AheadDone done)
{
    auto shared = std::make_shared<Shared>();
    shared->sent = sent;
    shared->generation = generation_;
    shared->done = std::move(done);
    // Shared out among the threads that have a dictionary, in parts large
    // enough to be worth a thread of their own.
    const qsizetype threads = LookupThreads();
    if (const auto* words = std::get_if<QStringList>(&what)) {
        const qsizetype parts = std::clamp<qsizetype>(words->size() / kLeastPartWords, 1, threads);
        shared->left = int(parts);
        std::vector<std::function<void(int)>> jobs;
        for (qsizetype i = 0; i < parts; ++i) {
            const qsizetype from = words->size() * i / parts;
            const qsizetype to = words->size() * (i + 1) / parts;
            jobs.push_back(LookAt(words->mid(from, to - from), shared, int(i)));
        }
        lookups_->Post(std::move(jobs), false);
        return;
    }
    shared->text = std::get<QString>(what);
    const QString& text = shared->text;
    const qsizetype parts = std::clamp<qsizetype>(text.size() / kLeastPartChars, 1, threads);
    // Cut after a line's end, so that no word is cut and each part holds
    // the words the whole text holds there.
    QList<qsizetype> cuts{0};
    for (qsizetype i = 1; i < parts; ++i) {
        const qsizetype end = text.indexOf(u'\n', std::max(cuts.last(), text.size() * i / parts));
        if (end < 0 || end + 1 >= text.size())
            break;
        cuts.append(end + 1);
    }
    cuts.append(text.size());
    shared->left = int(cuts.size() - 1);
    shared->parts.resize(size_t(shared->left));
    std::vector<std::function<void(int)>> jobs;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
        jobs.push_back(
            LookAt(QStringView(text).sliced(cuts[i], cuts[i + 1] - cuts[i]), shared, int(i)));
    lookups_->Post(std::move(jobs), sent == Sent::Ahead);
}

std::function<void(int)> SpellingService::LookAt(std::variant<QStringList, QStringView> part,
                                                 std::shared_ptr<Shared> shared, int index)
{
    const std::shared_ptr<const Spellers> spellers = spellers_;
    const int generation = generation_;
    const Sent sent = shared->sent;
    Lookups* lookups = lookups_.get();
    // The shared record goes with the job only to come back: the thread
    // touches nothing in it. The text a part looks at is held by it.
    return [this, lookups, part = std::move(part), spellers, generation, sent,
            shared = std::move(shared), index](int thread) {
        // Each thread keeps to one dictionary, so that none waits for
        // another while there are enough of them.
        const Speller& speller = *(*spellers)[size_t(thread) % spellers->size()];
        QHash<QString, bool>& found = lookups->Found(thread, generation);
        // Cached in batches, each under the cache's lock once, small enough
        // that the screen's thread never waits long for it. The words asked
        // for go back with each batch, so that the boxes waiting for them
        // are marked soon; a text looked at ahead sends back only the marks
        // of its lines, at its end.
        constexpr size_t kBatch = 128;
        VerdictCache::Found batch;
        batch.reserve(kBatch);
        SentWords asked;
        LineMarks lines;
        auto send = [&](bool last) {
            if (lookups->Stopping())
                return false;
            verdicts_.PutFound(generation, batch);
            batch.clear();
            if (sent == Sent::Requested && !asked.lengths.isEmpty()) {
                QMetaObject::invokeMethod(
                    this, [this, generation, asked] { Arrived(generation, asked); },
                    Qt::QueuedConnection);
                asked = SentWords();
            }
            if (last && sent == Sent::Ahead) {
                QMetaObject::invokeMethod(
                    this,
                    [this, shared, index, lines = std::move(lines)]() mutable {
                        PartDone(*shared, index, std::move(lines));
                    },
                    Qt::QueuedConnection);
            }
            return true;
        };
        // Whether the word is misspelt; false when the thread is to stop.
        auto look = [&](const QString& word, bool* misspelt) {
            auto it = found.constFind(word);
            if (it == found.constEnd()) {
                it = found.insert(word, !speller.Check(word));
            } else if (sent == Sent::Ahead) {
                // A word looked for ahead that this thread has answered
                // before has been cached already.
                *misspelt = it.value();
                return true;
            }
            *misspelt = it.value();
            // A word asked for goes to the cache even when this thread has
            // answered it before: the cache may have been started afresh.
            batch.emplace_back(word, it.value());
            if (sent == Sent::Requested) {
                asked.words += word;
                asked.lengths.append(int(word.size()));
            }
            return batch.size() < kBatch || send(false);
        };
        bool misspelt = false;
        if (const auto* words = std::get_if<QStringList>(&part)) {
            for (const QString& word : *words) {
                if (!look(word, &misspelt))
                    return;
            }
        } else {
            // The misspelt words of each line, in the line's positions.
            const QStringView text = std::get<QStringView>(part);
            qsizetype lineStart = 0;
            qsizetype lineEnd = text.indexOf(u'\n');
            auto nextLine = [&] {
                lines.ends.append(lines.spans.size());
                lineStart = lineEnd + 1;
                lineEnd = text.indexOf(u'\n', lineStart);
            };
            for (const WordSpan& span : CheckedWords(text)) {
                while (lineEnd >= 0 && span.start > lineEnd)
                    nextLine();
                if (!look(text.sliced(span.start, span.length).toString(), &misspelt))
                    return;
                if (misspelt)
                    lines.spans.append({span.start - lineStart, span.length});
            }
            while (lineEnd >= 0)
                nextLine();
            lines.ends.append(lines.spans.size());
        }
        send(true);
    };
}

void SpellingService::Arrived(int generation, const SentWords& words)
{
    if (generation != generation_)
        return;
    // A word looked for ahead that a box asked for too stays asked for
    // until the verdict it asked for comes.
    qsizetype at = 0;
    for (const int length : words.lengths) {
        requested_.remove(QString::fromRawData(words.words.constData() + at, length));
        at += length;
    }
    Q_EMIT VerdictsArrived();
}

void SpellingService::PartDone(Shared& shared, int index, LineMarks lines)
{
    if (shared.sent != Sent::Ahead)
        return;
    shared.parts[size_t(index)] = std::move(lines);
    if (--shared.left > 0)
        return;
    --lookingAhead_;
    Q_EMIT VerdictsArrived();
    const AheadDone done = std::move(shared.done);
    // Verdicts of a dictionary or of words since changed no longer count.
    if (shared.generation != generation_) {
        if (done)
            done(nullptr);
        return;
    }
    // The words ignored or added since the dictionary was asked, or that
    // the dictionary cannot hold, are no longer marked.
    const bool sift = !ignored_.isEmpty() || !words_.Words().isEmpty();
    LineMarks marks;
    qsizetype lineStart = 0;
    for (size_t i = 0; i < shared.parts.size(); ++i) {
        const LineMarks& part = shared.parts[i];
        // A part but the last ends at a line's end, after which it holds
        // an empty line: the next part's first.
        const qsizetype lines = part.Lines() - (i + 1 < shared.parts.size() ? 1 : 0);
        qsizetype from = 0;
        for (qsizetype line = 0; line < lines; ++line) {
            for (qsizetype k = from; k < part.ends[line]; ++k) {
                const WordSpan& span = part.spans[k];
                if (sift) {
                    const QString word = QString::fromRawData(
                        shared.text.constData() + lineStart + span.start, span.length);
                    if (ignored_.contains(word) || words_.Contains(word))
                        continue;
                }
                marks.spans.append(span);
            }
            marks.ends.append(marks.spans.size());
            from = part.ends[line];
            if (sift)
                lineStart = shared.text.indexOf(u'\n', lineStart) + 1;
        }
    }
    if (done)
        done(&marks);
}

QStringList SpellingService::Suggestions(const QString& word) const
{
    return speller_ ? speller_->Suggest(word, kMaxSuggestions) : QStringList();
}

void SpellingService::AddWord(const QString& word, Messenger& messenger)
{
    QString error;
    if (!words_.Add(word, &error))
        messenger.Show(QStringLiteral("\"%1\" is accepted until cfm ends, but not kept: %2.")
                           .arg(word, error));
    ++wordsRevision_;
    verdicts_.AddGood(word);
    AcceptEverywhere(word);
    // Accepting a word accepts its capitalised forms too, so every verdict
    // is asked anew.
    Forget();
    Q_EMIT Changed();
}

void SpellingService::Ignore(const QString& word)
{
    ignored_.insert(word);
    verdicts_.AddGood(word);
    verdicts_.Put(word, false);
    requested_.remove(word);
    Q_EMIT Changed();
}

QString WordListProblemMessage(const QString& problem)
{
    return problem + QStringLiteral(". Spelling goes on without the words added to the "
                                    "dictionary, and the list is left as it is.");
}
