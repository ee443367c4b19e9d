#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <memory>
#include <mutex>

class Hunspell;

// One Hunspell dictionary. Hunspell works on bytes in the dictionary's own
// encoding (its SET line, often not UTF-8); every word crosses that border
// here, through Qt's converters, in both directions. The typographic
// apostrophe is checked as the straight one, which is how dictionaries
// spell it, and suggestions for a word typed with it come back with it.
// Hunspell keeps state between calls, so the calls are taken one at a time:
// one speller may be asked from the screen's thread and from a thread that
// looks words up.
class Speller
{
public:
    // Opens the pair of files; on failure returns nullptr and says why in
    // error (a file that cannot be read, an encoding Qt does not know).
    static std::unique_ptr<Speller> Open(const QString& affPath, const QString& dicPath,
                                         QString* error);
    ~Speller();

    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // True when the dictionary knows the word. A word the dictionary's
    // encoding cannot hold is not in it.
    bool Check(const QString& word) const;
    // Up to max suggestions, best first.
    QStringList Suggest(const QString& word, int max) const;
    // Accepts the word (and its capitalised forms) for the life of this
    // object; false when the dictionary's encoding cannot hold it.
    bool Accept(const QString& word);

    // The encoding named by the dictionary, as Hunspell reports it.
    QString Encoding() const { return encoding_; }

private:
    Speller() = default;
    // The word in the dictionary's encoding; false when it cannot be held.
    bool Encode(const QString& word, std::string* bytes) const;
    QString Decode(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    QString encoding_;
    // Made once: opening a converter by name is costly. Stateless, and
    // reset before each word, so that one word's error never sticks to the
    // next.
    mutable QStringEncoder encoder_;
    mutable QStringDecoder decoder_;
    // The encoding writes letters and the apostrophe of ASCII as ASCII
    // does, so a word of those alone needs no converter.
    bool asciiAsIs_ = false;
    mutable std::mutex lock_;
};

// The straight apostrophe in place of the typographic one.
QString StraightApostrophes(QString word);
