#include "spelling/speller.h"

#include "namevalue/datafile.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

#include <algorithm>

namespace {
constexpr QChar kTypographicApostrophe(0x2019);

// The characters of words that every dictionary encoding is expected to
// write as ASCII does; checked for each dictionary when it is opened.
constexpr char kAsciiWordCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'";

bool AsciiWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'\'';
}

// The name under which Qt's converters know the encoding a dictionary
// names. Dictionaries write ISO8859-1 or microsoft-cp1251, which Qt knows
// as ISO-8859-1 and windows-1251.
QByteArray ConverterName(const QString& encoding)
{
    QString name = encoding.trimmed();
    if (name.startsWith(QStringLiteral("microsoft-"), Qt::CaseInsensitive))
        name = QStringLiteral("windows-") + name.mid(10).remove(QStringLiteral("cp"));
    if (name.startsWith(QStringLiteral("ISO8859"), Qt::CaseInsensitive))
        name.insert(3, u'-');
    if (name.compare(QStringLiteral("TIS620-2533"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("TIS-620");
    return name.toLatin1();
}

// Hunspell keeps a table that every dictionary in UTF-8 shares, counted and
// freed without a lock as dictionaries come and go: so they are opened and
// closed one at a time, whichever thread does it.
std::mutex& LifetimeLock()
{
    static std::mutex lock;
    return lock;
}

// The largest dictionary file handed to Hunspell: several times the largest
// dictionaries there are.
constexpr qint64 kMaxDictionaryBytes = 256 * 1024 * 1024;

// Hunspell opens the files itself and would wait on a named pipe for ever,
// so each is looked at first, the way data files are opened.
bool Readable(const QString& path, QString* error)
{
    QString reason;
    if (IsRegularFileWithin(path, kMaxDictionaryBytes, &reason))
        return true;
    *error = QStringLiteral("%1 cannot be read: %2").arg(path, reason);
    return false;
}
} // namespace

QString StraightApostrophes(QString word)
{
    return word.replace(kTypographicApostrophe, u'\'');
}

std::unique_ptr<Speller> Speller::Open(const QString& affPath, const QString& dicPath,
                                       QString* error)
{
    QString problem;
    if (!Readable(affPath, &problem) || !Readable(dicPath, &problem)) {
        if (error)
            *error = problem;
        return nullptr;
    }
    std::unique_ptr<Speller> speller(new Speller);
    {
        const std::lock_guard<std::mutex> hold(LifetimeLock());
        speller->hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                                        QFile::encodeName(dicPath).constData());
    }
    speller->encoding_ = QString::fromStdString(speller->hunspell_->get_dict_encoding());
    const QByteArray name = ConverterName(speller->encoding_);
    speller->encoder_ = QStringEncoder(name.constData(), QStringConverter::Flag::Stateless);
    speller->decoder_ = QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!speller->encoder_.isValid() || !speller->decoder_.isValid()) {
        if (error)
            *error = QStringLiteral("%1 is written in %2, an encoding this program cannot read")
                         .arg(QFileInfo(dicPath).fileName(), speller->encoding_);
        return nullptr;
    }
    std::string bytes;
    speller->asciiAsIs_ = speller->Encode(QString::fromLatin1(kAsciiWordCharacters), &bytes) &&
                          bytes == kAsciiWordCharacters;
    return speller;
}

Speller::~Speller()
{
    const std::lock_guard<std::mutex> hold(LifetimeLock());
    hunspell_.reset();
}

bool Speller::Encode(const QString& word, std::string* bytes) const
{
    // Most words are plain ASCII letters; they are the same bytes in the
    // dictionary's encoding, without the converter's round trip.
    if (asciiAsIs_ && std::all_of(word.begin(), word.end(), AsciiWordCharacter)) {
        bytes->resize(size_t(word.size()));
        std::transform(word.begin(), word.end(), bytes->begin(),
                       [](QChar c) { return char(c.unicode()); });
        return true;
    }
    encoder_.resetState();
    const QByteArray encoded = encoder_.encode(word);
    if (encoder_.hasError())
        return false;
    // A character the encoding lacks comes out as '?' without an error from
    // some converters; a round trip shows it.
    if (Decode(encoded.toStdString()) != word)
        return false;
    *bytes = encoded.toStdString();
    return true;
}

QString Speller::Decode(const std::string& bytes) const
{
    decoder_.resetState();
    return decoder_.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool Speller::Check(const QString& word) const
{
    const std::lock_guard<std::mutex> hold(lock_);
    std::string bytes;
    return Encode(StraightApostrophes(word), &bytes) && hunspell_->spell(bytes);
}

QStringList Speller::Suggest(const QString& word, int max) const
{
    const std::lock_guard<std::mutex> hold(lock_);
    std::string bytes;
    if (!Encode(StraightApostrophes(word), &bytes))
        return {};
    const bool typographic = word.contains(kTypographicApostrophe);
    QStringList suggestions;
    for (const std::string& s : hunspell_->suggest(bytes)) {
        if (suggestions.size() >= max)
            break;
        QString suggestion = Decode(s);
        if (typographic)
            suggestion.replace(u'\'', kTypographicApostrophe);
        if (!suggestions.contains(suggestion))
            suggestions.append(suggestion);
    }
    return suggestions;
}

bool Speller::Accept(const QString& word)
{
    const std::lock_guard<std::mutex> hold(lock_);
    std::string bytes;
    if (!Encode(StraightApostrophes(word), &bytes))
        return false;
    hunspell_->add(bytes);
    return true;
}
