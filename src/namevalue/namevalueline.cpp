#include "namevalue/namevalueline.h"

#include "namevalue/messenger.h"

void ReadNameValue(const QString& line, QString& name, QString& value, Messenger& messenger)
{
    name.clear();
    value.clear();
    const qsizetype length = line.size();
    int quotes = 0; // quotes met so far that count as delimiters
    for (qsizetype j = 0; j < length; ++j) {
        const QChar c = line.at(j);
        if (c == u'"') {
            // After the value's opening quote, only a quote that is the last
            // character of the line closes the value.
            if (quotes == 3 && j < length - 1)
                value.append(c);
            else
                ++quotes;
            continue;
        }
        switch (quotes) {
        case 0:
            messenger.Show(kInvalidCharacterMessage);
            break;
        case 1:
            name.append(c);
            break;
        case 2:
            if (c != u',')
                messenger.Show(kInvalidCharacterMessage);
            break;
        case 3:
            value.append(c);
            break;
        default:
            break; // only reachable after a closing quote, which ends the line
        }
    }
}

QString NameValueLine(const QString& name, const QString& value)
{
    QString line;
    line.reserve(name.size() + value.size() + 7);
    line += u'"';
    line += name;
    line += u"\",\"";
    line += value;
    line += u"\"\r\n";
    return line;
}
