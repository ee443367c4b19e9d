#include "spelling/spellingservice.h"

#include "core/messenger.h"

#include <QLocale>
#include <QSettings>
#include <QTimer>

#include <algorithm>

SpellingService::SpellingService(SpellingPlaces places, QObject* parent)
    : QObject(parent), places_(std::move(places)), words_(places_.wordsPath)
{}

SpellingService::~SpellingService() = default;

void SpellingService::Start()
{
    const QString name = Prepare();
    if (!name.isEmpty())
        Open(name);
    Q_EMIT Changed();
}

void SpellingService::StartSoon()
{
    const QString name = Prepare();
    if (name.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, name] {
        // A choice made in the meantime wins.
        if (current_.isEmpty() && problem_.isEmpty() && !chosen_)
            Open(name);
        Q_EMIT Changed();
    });
}

QString SpellingService::Prepare()
{
    dictionaries_ = InstalledDictionaries(places_.dictionaryFolder);
    QString wordsProblem;
    words_.Load(&wordsProblem);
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
    wordsProblem_ = wordsProblem;
    if (!wordsProblem.isEmpty())
        problem_ = problem_.isEmpty() ? wordsProblem : problem_ + u'\n' + wordsProblem;
    return name;
}

bool SpellingService::Open(const QString& name)
{
    speller_.reset();
    current_.clear();
    misspelt_.clear();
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
    speller_ = Speller::Open(found->affPath, found->dicPath, &error);
    if (!speller_) {
        problem_ = QStringLiteral("Spelling is off: %1.").arg(error);
        if (!wordsProblem_.isEmpty())
            problem_ += u'\n' + wordsProblem_;
        return false;
    }
    current_ = name;
    for (const QString& word : words_.Words())
        speller_->Accept(word);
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
        misspelt_.clear();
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
        !ignored_.contains(word) && !words_.Words().contains(word) && !speller_->Check(word);
    misspelt_.insert(word, misspelt);
    return misspelt;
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
    misspelt_.clear();
    Q_EMIT Changed();
}

void SpellingService::Ignore(const QString& word)
{
    ignored_.insert(word);
    misspelt_.insert(word, false);
    Q_EMIT Changed();
}
