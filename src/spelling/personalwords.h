#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The words the user added to the dictionary, kept in a plain text file,
// one word a line, UTF-8. The program's only file outside the folder it
// works in, where every desktop program keeps such data:
// ~/.local/share/cfm/words.txt ($XDG_DATA_HOME/cfm/words.txt).
class PersonalWords
{
public:
    explicit PersonalWords(QString path = DefaultPath());

    static QString DefaultPath();
    QString Path() const { return path_; }

    // The largest word list read: some 400,000 words, far more than anyone
    // adds by hand.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // Reads the file, in time linear in its size; it is opened the way data
    // files are, so that a named pipe or a device in its place cannot hang
    // the program, and a file over kMaxBytes is refused unread. A missing
    // file is an empty list. False, with the reason, when the file is there
    // but cannot be read; the list then refuses to be saved, so that the
    // words in it are never overwritten.
    bool Load(QString* error);
    const QStringList& Words() const { return words_; }
    bool Contains(const QString& word) const { return known_.contains(word); }

    // Adds the word and writes the whole file anew (a failed write leaves
    // the old file as it was). The word stays in the list even when the
    // write fails; false, with the reason, then.
    bool Add(const QString& word, QString* error);

private:
    QString path_;
    QStringList words_;   // in the order of the file
    QSet<QString> known_; // the same words, to look them up

    QString unreadable_; // why the file could not be read, if it could not
    bool loaded_ = false;
};
