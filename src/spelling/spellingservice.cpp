#include "spelling/spellingservice.h"

#include "core/messenger.h"
#include "spelling/wordsplitter.h"

#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>

// The thread that opens dictionaries and looks words up, so that the
// screen's thread never waits for Hunspell. It runs its jobs one after the
// other; what they find is posted back to the service's thread.
class SpellingService::Lookups
{
public:
    ~Lookups()
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }
    // A job that is not `ahead` (a word a box waits for) goes before the
    // looks ahead still waiting.
    void Post(std::function<void()> job, bool ahead = false)
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            (ahead ? ahead_ : jobs_).push_back(std::move(job));
        }
        // Started with the first job, so that a run that never needs the
        // thread never starts it.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }
    bool Stopping()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return stopping_;
    }
    // The verdicts this thread has found for the dictionary of a
    // generation, so that a word both looked for ahead and then asked for
    // goes to the dictionary once. Only the thread's jobs touch it.
    // Kept within the same bound as the service's own verdicts.
    QHash<QString, bool>& Found(int generation)
    {
        if (generation != foundGeneration_ || found_.size() >= kMaxCachedVerdicts) {
            found_.clear();
            foundGeneration_ = generation;
        }
        return found_;
    }

private:
    void Run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(lock_);
                wake_.wait(hold, [this] { return stopping_ || !jobs_.empty() || !ahead_.empty(); });
                if (stopping_)
                    return;
                std::deque<std::function<void()>>& from = jobs_.empty() ? ahead_ : jobs_;
                job = std::move(from.front());
                from.pop_front();
            }
            job();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::deque<std::function<void()>> ahead_;
    bool stopping_ = false;
    std::thread thread_;
    QHash<QString, bool> found_;
    int foundGeneration_ = -1;
};

SpellingService::SpellingService(SpellingPlaces places, QObject* parent)
    : QObject(parent), places_(std::move(places)), words_(places_.wordsPath),
      lookups_(std::make_unique<Lookups>())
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
    // A dictionary in use before the list was read takes its words now.
    if (speller_) {
        for (const QString& word : words_.Words())
            speller_->Accept(word);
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
    lookups_->Post([this, lookups, name, affPath, dicPath, words, generation] {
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

void SpellingService::Forget()
{
    ++generation_;
    misspelt_.clear();
    requested_.clear();
    toSend_.clear();
}

void SpellingService::Use(const QString& name, std::shared_ptr<Speller> speller)
{
    Forget();
    speller_ = std::move(speller);
    current_ = name;
    problem_ = wordsProblem_;
}

bool SpellingService::Open(const QString& name)
{
    speller_.reset();
    current_.clear();
    Forget();
    problem_ = wordsProblem_;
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
        speller_.reset();
        current_.clear();
        Forget();
        problem_ = wordsProblem_;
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
    const auto it = misspelt_.constFind(word);
    if (it == misspelt_.constEnd())
        return Verdict::Unknown;
    return it.value() ? Verdict::Misspelt : Verdict::Good;
}

bool SpellingService::IsMisspelt(const QString& word)
{
    if (!speller_)
        return false;
    const auto it = misspelt_.constFind(word);
    if (it != misspelt_.constEnd())
        return it.value();
    // A word of the user's that the dictionary's encoding cannot hold was
    // never given to the dictionary, so it is looked up here.
    const bool misspelt =
        !ignored_.contains(word) && !words_.Contains(word) && !speller_->Check(word);
    Keep(word, misspelt);
    requested_.remove(word);
    return misspelt;
}

void SpellingService::Keep(const QString& word, bool misspelt)
{
    // Dropping every verdict loses nothing but time: the ignored and added
    // words are kept apart, and any word is asked again when needed.
    if (misspelt_.size() >= kMaxCachedVerdicts && !misspelt_.contains(word))
        misspelt_.clear();
    misspelt_.insert(word, misspelt);
}

void SpellingService::Request(const QString& word)
{
    if (!speller_ || misspelt_.contains(word) || requested_.contains(word))
        return;
    // The user's own and ignored words need no dictionary.
    if (ignored_.contains(word) || words_.Contains(word)) {
        Keep(word, false);
        return;
    }
    requested_.insert(word);
    // The words asked for in one turn of the event loop go over together.
    if (toSend_.isEmpty())
        QTimer::singleShot(0, this, &SpellingService::SendRequests);
    toSend_.append(word);
}

void SpellingService::SendRequests()
{
    if (toSend_.isEmpty() || !speller_)
        return;
    Look(std::exchange(toSend_, QStringList()), Sent::Requested, {});
}

bool SpellingService::LookAhead(const QString& text, std::function<void()> done)
{
    if (!speller_ || text.isEmpty())
        return false;
    ++lookingAhead_;
    Look(text, Sent::Ahead, std::move(done));
    return true;
}

void SpellingService::Look(std::variant<QStringList, QString> what, Sent sent,
                           std::function<void()> done)
{
    const std::shared_ptr<Speller> speller = speller_;
    const int generation = generation_;
    Lookups* lookups = lookups_.get();
    lookups_->Post(
        [this, lookups, what = std::move(what), speller, generation, sent, done = std::move(done)] {
            QHash<QString, bool>& found = lookups->Found(generation);
            // Sent back in small batches, so that the first marks come soon and
            // applying one batch never holds the screen up for long.
            constexpr qsizetype kBatch = 256;
            QList<std::pair<QString, bool>> verdicts;
            verdicts.reserve(kBatch);
            auto send = [&](bool last) {
                if (lookups->Stopping())
                    return false;
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, verdicts, sent, last, done] {
                        Arrived(generation, verdicts, sent == Sent::Ahead && last);
                        if (last && done)
                            done();
                    },
                    Qt::QueuedConnection);
                verdicts.clear();
                return true;
            };
            auto look = [&](const QString& word) {
                auto it = found.constFind(word);
                if (it == found.constEnd())
                    it = found.insert(word, !speller->Check(word));
                // A word looked for ahead that this thread has answered before
                // has been sent back already.
                else if (sent == Sent::Ahead)
                    return true;
                verdicts.append({word, it.value()});
                return verdicts.size() < kBatch || send(false);
            };
            if (const auto* words = std::get_if<QStringList>(&what)) {
                for (const QString& word : *words) {
                    if (!look(word))
                        return;
                }
            } else {
                const QString& text = std::get<QString>(what);
                for (const WordSpan& span : CheckedWords(text)) {
                    if (!look(text.sliced(span.start, span.length)))
                        return;
                }
            }
            if (!verdicts.isEmpty() || sent == Sent::Ahead)
                send(true);
        },
        sent == Sent::Ahead);
}

void SpellingService::Arrived(int generation, const QList<std::pair<QString, bool>>& verdicts,
                              bool aheadDone)
{
    if (aheadDone)
        --lookingAhead_;
    if (generation != generation_)
        return;
    for (const auto& [word, misspelt] : verdicts) {
        // A word asked of the dictionary directly in the meantime, or
        // ignored, has its verdict already.
        if (!requested_.remove(word) && misspelt_.contains(word))
            continue;
        Keep(word, misspelt && !ignored_.contains(word) && !words_.Contains(word));
    }
    Q_EMIT VerdictsArrived();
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
    if (speller_)
        speller_->Accept(word);
    // Accepting a word accepts its capitalised forms too, so every verdict
    // is asked anew.
    Forget();
    Q_EMIT Changed();
}

void SpellingService::Ignore(const QString& word)
{
    ignored_.insert(word);
    Keep(word, false);
    requested_.remove(word);
    Q_EMIT Changed();
}

QString WordListProblemMessage(const QString& problem)
{
    return problem + QStringLiteral(". Spelling goes on without the words added to the "
                                    "dictionary, and the list is left as it is.");
}
