#include "spelling/dictionaries.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QString SystemDictionaryFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

QList<Dictionary> InstalledDictionaries(const QString& folder)
{
    QList<Dictionary> found;
    const QDir dir(folder);
    // The suffix is compared here rather than given as a name filter: a
    // filter is a regular expression to compile, and this list is read
    // before the menu is first drawn.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& dic : files) {
        if (!dic.fileName().endsWith(QStringLiteral(".dic"), Qt::CaseInsensitive))
            continue;
        const QString aff = dir.filePath(dic.completeBaseName() + QStringLiteral(".aff"));
        if (QFileInfo(aff).isFile())
            found.append({dic.completeBaseName(), dic.filePath(), aff});
    }
    return found;
}

QString DictionaryTitle(const QString& name)
{
    const QLocale locale(name);
    // An unknown name gives the C locale, which names no language.
    if (locale.language() == QLocale::C)
        return name;
    if (!name.contains(u'_'))
        return QStringLiteral("%1 - %2").arg(QLocale::languageToString(locale.language()), name);
    return QStringLiteral("%1 (%2) - %3")
        .arg(QLocale::languageToString(locale.language()),
             QLocale::territoryToString(locale.territory()), name);
}

QString DefaultDictionary(const QList<Dictionary>& dictionaries, const QString& systemLocale)
{
    for (const QString& wanted : {systemLocale, QStringLiteral("en_US")}) {
        for (const Dictionary& d : dictionaries) {
            if (d.name == wanted)
                return d.name;
        }
    }
    return dictionaries.isEmpty() ? QString() : dictionaries.first().name;
}
