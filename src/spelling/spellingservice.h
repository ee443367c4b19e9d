#pragma once

#include "spelling/dictionaries.h"
#include "spelling/personalwords.h"
#include "spelling/speller.h"
#include "spelling/verdictcache.h"
#include "spelling/wordsplitter.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class Messenger;

// How many threads look words up by default: one for each processor, within
// bounds. Each holds a dictionary of its own in memory (several megabytes).
int DefaultLookupThreads();

// Where the spelling service finds its files; the defaults are the
// system's dictionaries, the user's word list and the user's settings.
struct SpellingPlaces
{
    QString dictionaryFolder = SystemDictionaryFolder();
    QString wordsPath = PersonalWords::DefaultPath();
    // At least one.
    int lookupThreads = DefaultLookupThreads();
};

// Spelling for the whole program: the chosen dictionary, the user's own
// words, the words ignored in this run, and a verdict cache so that the
// boxes can ask about every word on every keystroke. With no dictionary
// installed, or none chosen, spelling is off and every word is good.
// Words are looked up off the screen's thread. Once the dictionary is open,
// each further lookup thread opens a copy of its own in the background, and
// the words of a long request are then shared out among the threads.
class SpellingService : public QObject
{
    Q_OBJECT
public:
    enum class Verdict { Good, Misspelt, Unknown };

    explicit SpellingService(SpellingPlaces places = {}, QObject* parent = nullptr);
    ~SpellingService() override;

    // Lists the dictionaries, reads the user's words and opens the
    // dictionary chosen last time (the default if none was).
    void Start();
    // The same, but the dictionary, which takes a while to read, is opened
    // only by OpenInBackground, and the user's words are read once the event
    // loop runs (Changed tells when), so that the first window shows at once.
    void StartSoon();
    // Opens the dictionary StartSoon found on the lookup thread; Changed
    // tells when it is open. A choice made in the meantime wins.
    void OpenInBackground();

    bool IsOn() const { return speller_ != nullptr; }
    const QList<Dictionary>& Dictionaries() const { return dictionaries_; }
    // The dictionary in use; empty when spelling is off.
    QString Current() const { return current_; }
    // Uses the named dictionary and remembers the choice for the next run;
    // an empty name turns spelling off (and is remembered too). False when
    // the dictionary cannot be opened; spelling is then off.
    bool Choose(const QString& name);
    // Why spelling is off, or why the word list cannot be read; empty when
    // all is well.
    QString Problem() const { return problem_; }
    // Why the word list cannot be read; empty when it could, or when there
    // is none.
    QString WordsProblem() const { return wordsProblem_; }

    // The cached verdict, without asking the dictionary: cheap enough for
    // the keystroke path. Unknown until Check has seen the word.
    Verdict Cached(const QString& word) const;
    // Asks the dictionary (once per word) and caches the verdict.
    bool IsMisspelt(const QString& word);
    // Hands a word without a cached verdict to the lookup thread, so that
    // no box waits for the dictionary; VerdictsArrived tells when verdicts
    // have come and are cached.
    void Request(const QString& word);
    // The misspelt words of each line of a text, line by line (a line ends
    // at a '\n'), each in its line's own positions.
    struct LineMarks
    {
        QList<WordSpan> spans; // every line's, one line after the other
        QList<qsizetype> ends; // where each line's end in spans
        qsizetype Lines() const { return ends.size(); }
        QList<WordSpan> Line(qsizetype line) const
        {
            const qsizetype from = line > 0 ? ends[line - 1] : 0;
            return QList<WordSpan>(spans.cbegin() + from, spans.cbegin() + ends[line]);
        }
        friend bool operator==(const LineMarks&, const LineMarks&) = default;
    };
    // Told when a text looked at ahead is done: the marks of its lines, or
    // null when the verdicts found no longer count (another dictionary, or
    // words added, since).
    using AheadDone = std::function<void(const LineMarks* marks)>;
    // Has the lookup threads find the verdicts of the words of a text ahead
    // of their being asked for (a box filled out of sight), so that they
    // are cached when the box looks at its lines; `done` is called on this
    // thread once they are, with the marks of the text's lines. False, and
    // `done` is never called, when there is nothing to look for (no text,
    // or spelling is off).
    bool LookAhead(const QString& text, AheadDone done);
    // Whether words handed over for a verdict are still waiting for one.
    bool HasPendingLookups() const { return !requested_.isEmpty() || lookingAhead_ > 0; }
    // Whether a dictionary is still being opened in the background: the one
    // OpenInBackground opens, or the lookup threads' own copies.
    bool IsOpening() const { return openingInBackground_ || openingCopies_ > 0; }
    // How many threads look words up now: one for each copy of the
    // dictionary open, up to the number asked for.
    int LookupThreads() const { return int(spellers_->size()); }
    // Up to kMaxSuggestions suggestions, best first.
    QStringList Suggestions(const QString& word) const;
    static constexpr int kMaxSuggestions = 8;

    // Accepts the word from now on and in later runs. A word list that
    // cannot be written is reported through messenger; the word is
    // accepted for this run all the same.
    void AddWord(const QString& word, Messenger& messenger);
    // Accepts the word for the rest of this run only.
    void Ignore(const QString& word);

    const PersonalWords& Words() const { return words_; }

    // The most verdicts kept at once. Far more than the free text of any
    // program holds, so the screens always find theirs; a check of a file
    // full of distinct words starts the cache afresh each time it is full,
    // so that its memory stays the same whatever the file holds.
    static constexpr qsizetype kMaxCachedVerdicts = VerdictCache::kMaxVerdicts;
    qsizetype CachedVerdicts() const { return verdicts_.Size(); }

Q_SIGNALS:
    // Spelling was turned on or off, the dictionary changed, or a word was
    // added or ignored: every verdict may be different.
    void Changed();
    // Verdicts asked for with Request have come; Cached now gives them.
    void VerdictsArrived();

private:
    class Lookups;
    // Lists the dictionaries and gives the one to open.
    QString Prepare();
    // Reads the user's words.
    void LoadWords();
    bool Open(const QString& name);
    // Puts the opened dictionary in use, and has the other lookup threads
    // open their copies of it.
    void Use(const QString& name, std::shared_ptr<Speller> speller);
    // Spelling off: no dictionary in use.
    void Close();
    void OpenCopies(const QString& name);
    void OpenCopy(const Dictionary& dictionary, int serial);
    // Gives the dictionaries in use the user's word.
    void AcceptEverywhere(const QString& word);
    // Every verdict asked for or cached before now no longer counts.
    void Forget();
    // Hands the words requested since the last hand-over to the thread.
    void SendRequests();
    // What the thread is given: words asked for, or a text to look ahead in.
    enum class Sent { Requested, Ahead };
    struct Shared;
    void Look(std::variant<QStringList, QString> what, Sent sent, AheadDone done);
    // The job of a thread that looks up the words of a part of what Look
    // was given.
    std::function<void(int)> LookAt(std::variant<QStringList, QStringView> part,
                                    std::shared_ptr<Shared> shared, int index);
    // The words asked for whose verdicts a thread has cached, as it sends
    // them back: one after the other in one string, each with its length,
    // so that what the thread made is freed whole.
    struct SentWords
    {
        QString words;
        QList<int> lengths;
    };
    // Takes the words a thread has cached the verdicts of off those asked for.
    void Arrived(int generation, const SentWords& words);
    // Ends a part: the last one ends what was looked at.
    void PartDone(Shared& shared, int index, LineMarks lines);
    // The words that are never misspelt, for the verdicts the threads find.
    void KeepGoodWords();

    SpellingPlaces places_;
    QList<Dictionary> dictionaries_;
    std::shared_ptr<Speller> speller_; // the one asked on this thread
    // The dictionaries the lookup threads use, speller_ first, then the
    // copies opened so far; each thread keeps to one of them.
    using Spellers = std::vector<std::shared_ptr<Speller>>;
    std::shared_ptr<const Spellers> spellers_ = std::make_shared<const Spellers>();
    int serial_ = 0;        // changes whenever another dictionary is used
    int wordsRevision_ = 0; // changes whenever the user's words do
    int openingCopies_ = 0; // runs of copies of the dictionary being opened
    bool openingInBackground_ = false;
    QString soonName_; // the dictionary StartSoon left to open
    // Verdicts that come back from before the last Forget are dropped.
    int generation_ = 0;
    QSet<QString> requested_; // handed over, no verdict yet
    QStringList toSend_;      // requested, not yet handed over
    int lookingAhead_ = 0;    // texts handed over to look ahead in
    QString current_;
    QString problem_;
    QString wordsProblem_; // why the word list cannot be read
    bool wordsLoaded_ = false;
    bool chosen_ = false; // the user chose in this run
    PersonalWords words_;
    QSet<QString> ignored_;
    // The verdicts of the current dictionary, cached by this thread and by
    // the lookup threads.
    VerdictCache verdicts_;
    // Last, so that the thread stops before anything it may touch goes.
    std::unique_ptr<Lookups> lookups_;
};

// What the user is told, once, about a word list that cannot be read.
QString WordListProblemMessage(const QString& problem);

// The settings key that remembers the chosen dictionary.
inline constexpr char kDictionaryKey[] = "spelling/dictionary";
