#include "spelling/verdictcache.h"

std::optional<bool> VerdictCache::Find(const QString& word) const
{
    const std::lock_guard<std::mutex> hold(lock_);
    const auto it = verdicts_.constFind(word);
    if (it == verdicts_.constEnd())
        return std::nullopt;
    return it.value();
}

qsizetype VerdictCache::Size() const
{
    const std::lock_guard<std::mutex> hold(lock_);
    return verdicts_.size();
}

QHash<QString, bool> VerdictCache::MakeRoom(const QString& word)
{
    // Dropping every verdict loses nothing but time: any word is asked
    // again when needed.
    QHash<QString, bool> dropped;
    if (verdicts_.size() >= kMaxVerdicts && !verdicts_.contains(word))
        dropped.swap(verdicts_);
    // Room for as many as are ever kept, made once (a few hundred
    // kilobytes), so that a load's thousands of new words never have the
    // table grow and hash every word again on the way.
    if (verdicts_.isEmpty())
        verdicts_.reserve(kMaxVerdicts);
    return dropped;
}

void VerdictCache::Put(const QString& word, bool misspelt)
{
    QHash<QString, bool> dropped;
    const std::lock_guard<std::mutex> hold(lock_);
    dropped = MakeRoom(word);
    verdicts_.insert(word, misspelt);
}

void VerdictCache::PutFound(int generation, const Found& found)
{
    // What a full table held is freed after the lock is let go (declared
    // before the guard, so destroyed after it), so that the screen's thread
    // does not wait for it.
    QHash<QString, bool> dropped;
    const std::lock_guard<std::mutex> hold(lock_);
    if (generation != generation_)
        return;
    for (const auto& [word, misspelt] : found) {
        QHash<QString, bool> more = MakeRoom(word);
        if (!more.isEmpty())
            dropped = std::move(more);
        // One look into the table: a word it did not hold has grown it.
        const qsizetype before = verdicts_.size();
        bool& kept = verdicts_[word];
        if (verdicts_.size() != before)
            kept = misspelt && (good_.isEmpty() || !good_.contains(word));
    }
}

void VerdictCache::Reset(int generation)
{
    QHash<QString, bool> dropped;
    const std::lock_guard<std::mutex> hold(lock_);
    generation_ = generation;
    dropped.swap(verdicts_);
}

void VerdictCache::AddGood(const QString& word)
{
    const std::lock_guard<std::mutex> hold(lock_);
    good_.insert(word);
}

void VerdictCache::SetGood(QSet<QString> words)
{
    const std::lock_guard<std::mutex> hold(lock_);
    good_ = std::move(words);
}
