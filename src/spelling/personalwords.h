#pragma once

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

    // Reads the file. A missing file is an empty list. False, with the
    // reason, when the file is there but cannot be read; the list then
    // refuses to be saved, so that the words in it are never overwritten.
    bool Load(QString* error);
    const QStringList& Words() const { return words_; }

    // Adds the word and writes the whole file anew (a failed write leaves
    // the old file as it was). The word stays in the list even when the
    // write fails; false, with the reason, then.
    bool Add(const QString& word, QString* error);

private:
    QString path_;
    QStringList words_;
    QString unreadable_; // why the file could not be read, if it could not
};
