#include "programfile/programname.h"

#include "namevalue/filelookup.h"

#include <QRegularExpression>

bool IsSafeProgramName(const QString& name)
{
    if (name.isEmpty())
        return false;
    static const QRegularExpression onlyDots(QStringLiteral("^\\.+$"));
    if (onlyDots.match(name).hasMatch())
        return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        if (QStringView(u"<>:\"/\\|?*").contains(c))
            return false;
    }
    // A device name stays a device whatever extension follows it (NUL.txt
    // and NUL.tar.gz are both NUL), and blanks before the dot do not count.
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|CLOCK\\$|COM[0-9\u00b9\u00b2\u00b3]|"
                       "LPT[0-9\u00b9\u00b2\u00b3]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return !device.match(name).hasMatch();
}

bool IsAuthorProgramName(const QString& name)
{
    return name.compare(QStringLiteral("AUTHOR"), Qt::CaseInsensitive) == 0;
}

QString FindProgramFile(const QString& directory, const QString& name)
{
    if (!IsSafeProgramName(name) || IsAuthorProgramName(name))
        return QString();
    return FindEntryNoCase(directory, name + kProgramExtension);
}
