#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The verdicts of the dictionary in use, asked for by the screen's thread
// and filled by the threads that look words up as they find them, so that
// the screen's thread never has to take in the thousands of verdicts a load
// brings. Every call takes the lock for as long as it works on the table.
// The words that are never misspelt (ignored, or the user's own) are kept
// here too, so that a verdict found by a thread for such a word is kept as
// good. Verdicts found for the dictionary of an earlier generation are
// dropped.
class VerdictCache
{
public:
    // Whether the word is misspelt; nothing while its verdict is unknown.
    std::optional<bool> Find(const QString& word) const;
    bool Contains(const QString& word) const { return Find(word).has_value(); }
    qsizetype Size() const;

    // Keeps a verdict found on the service's thread, in place of any other.
    void Put(const QString& word, bool misspelt);
    // Keeps the verdicts a lookup thread found for the dictionary of that
    // generation, unless it is no longer the current one. A word that has a
    // verdict already keeps it (it was found since, or ignored).
    using Found = std::vector<std::pair<QString, bool>>;
    void PutFound(int generation, const Found& found);

    // Forgets every verdict; from now on only those of this generation
    // are kept.
    void Reset(int generation);
    // A word that is never misspelt from now on: kept as good.
    void AddGood(const QString& word);
    // The words that are never misspelt, in place of those before.
    void SetGood(QSet<QString> words);

    // The most verdicts kept at once. A table full of distinct words is
    // started afresh, so that its memory stays the same whatever is checked.
    static constexpr qsizetype kMaxVerdicts = 1 << 16;

private:
    // Makes room for one more word that is not in the table. What it took
    // out is returned, to be freed once the lock is let go.
    QHash<QString, bool> MakeRoom(const QString& word);

    mutable std::mutex lock_;
    QHash<QString, bool> verdicts_;
    QSet<QString> good_;
    int generation_ = 0;
};
