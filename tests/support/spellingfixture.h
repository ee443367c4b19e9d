#pragma once

#include "core/programsettings.h"
#include "spelling/spellingservice.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Spelling tests work in a folder of their own: a dictionary folder with
// the installed en_US dictionary and, when asked, a small one in
// ISO-8859-1 written here; the user's data (XDG_DATA_HOME, where the
// personal word list lives) and settings (XDG_CONFIG_HOME), so that no test
// reads or changes the real ones. Construct it before anything reads them.
class SpellingFixture
{
public:
    // The installed dictionary every test uses.
    static QString SystemAff() { return SystemDictionaryFolder() + QStringLiteral("/en_US.aff"); }
    static QString SystemDic() { return SystemDictionaryFolder() + QStringLiteral("/en_US.dic"); }

    SpellingFixture()
    {
        SetProgramNames();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("share"))));
        QDir().mkpath(Dictionaries());
        QDir().mkpath(Empty());
    }

    QString Dictionaries() const { return dir.filePath(QStringLiteral("dictionaries")); }
    QString Empty() const { return dir.filePath(QStringLiteral("no-dictionaries")); }
    // Where the word list is with XDG_DATA_HOME as set here.
    QString WordsPath() const { return dir.filePath(QStringLiteral("share/cfm/words.txt")); }

    // The installed en_US dictionary, linked into the dictionary folder.
    bool AddEnglish() const
    {
        return QFile::link(SystemAff(), Dictionaries() + QStringLiteral("/en_US.aff")) &&
               QFile::link(SystemDic(), Dictionaries() + QStringLiteral("/en_US.dic"));
    }

    // A dictionary named latin1 in ISO-8859-1 that knows a few words with
    // accented letters.
    bool AddLatin1() const
    {
        const QByteArray aff = "SET ISO8859-1\n"
                               "TRY esianrtolcdugmfphbyvkw\xe9\xe8\xef\xfc\n";
        const QByteArray dic = "4\n"
                               "caf\xe9\n"
                               "na\xefve\n"
                               "M\xfcller\n"
                               "cr\xe8me\n";
        return WriteRaw(Dictionaries() + QStringLiteral("/latin1.aff"), aff) &&
               WriteRaw(Dictionaries() + QStringLiteral("/latin1.dic"), dic);
    }

    SpellingPlaces Places() const { return {Dictionaries(), WordsPath()}; }
    SpellingPlaces NoDictionaries() const { return {Empty(), WordsPath()}; }

    QTemporaryDir dir;
};
