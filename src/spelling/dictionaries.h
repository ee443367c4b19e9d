#pragma once

#include <QList>
#include <QString>

// A Hunspell dictionary: the .dic file and the .aff file beside it.
struct Dictionary
{
    QString name; // the file name without .dic: en_US, de_DE_frami
    QString dicPath;
    QString affPath;
};

// Where Debian's hunspell-* packages put their dictionaries.
QString SystemDictionaryFolder();

// The dictionaries in folder (every NAME.dic with a NAME.aff), by name.
QList<Dictionary> InstalledDictionaries(const QString& folder);

// What the menu shows for a dictionary: the language and country its name
// stands for, then the name ("English (United States) - en_US"); the name
// alone when it names no language Qt knows.
QString DictionaryTitle(const QString& name);

// The dictionary to use when the user has chosen none: the one for the
// system's language if there is one, else en_US, else the first; empty
// when the list is empty.
QString DefaultDictionary(const QList<Dictionary>& dictionaries, const QString& systemLocale);
