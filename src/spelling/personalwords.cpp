/*
 * Keeps the user's words in memory twice, as an ordered list and as a set for lookups, and mirrors
 * them to a text file. Load rebuilds both from the file; Add puts a word in both, then writes the
 * whole list out, loading first if nobody has. The reason for a failed read stays in unreadable_
 * and blocks saving until a later Load clears it.
 */
#include "spelling/personalwords.h"

#include "namevalue/datafile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString WriteFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

PersonalWords::PersonalWords(QString path) : path_(std::move(path)) {}

QString PersonalWords::DefaultPath()
{
    // The generic data location is ~/.local/share (or $XDG_DATA_HOME)
    // whatever the application or organisation is called.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/cfm/words.txt");
}

bool PersonalWords::Load(QString* error)
{
    // Set before the read, so a failed read counts as loaded too: Add then reports the kept reason
    // instead of reading again.
    loaded_ = true;
    words_.clear();
    known_.clear();
    unreadable_.clear();
    const BoundedRead file = ReadRegularFile(path_, kMaxBytes);
    if (file.absent)
        return true;
    if (!file.ok) {
        unreadable_ = QStringLiteral("%1 cannot be read: %2")
                          .arg(QDir::toNativeSeparators(path_), file.error);
        if (error)
            *error = unreadable_;
        return false;
    }
    const QString text = QString::fromUtf8(file.bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Trimming also removes the \r of CRLF line ends: "foo\r\n\nfoo\n" yields the single word
        // foo.
        const QStringView word = line.trimmed();
        if (word.isEmpty())
            continue;
        QString kept = word.toString();
        if (!known_.contains(kept)) {
            known_.insert(kept);
            words_.append(std::move(kept));
        }
    }
    return true;
}

bool PersonalWords::Add(const QString& word, QString* error)
{
    // The file is written whole: what it holds must be known first.
    if (!loaded_)
        Load(nullptr);
    // A known word is not appended twice, yet the file is still written below, so adding it again
    // retries a failed save.
    if (!known_.contains(word)) {
        known_.insert(word);
        words_.append(word);
    }
    QString problem;
    if (!unreadable_.isEmpty()) {
        problem = unreadable_;
    } else if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        problem = WriteFailure(path_, QStringLiteral("its folder cannot be made"));
    } else {
        QSaveFile file(path_);
        QByteArray bytes;
        for (const QString& w : std::as_const(words_))
            bytes += w.toUtf8() + '\n';
        // Only commit() replaces the old file; when open or write fails it is never reached.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            problem = WriteFailure(path_, file.errorString());
    }
    if (problem.isEmpty())
        return true;
    if (error)
        *error = problem;
    return false;
}
