/*
 * Builds program description files, an author file and typed-looking text in memory from a seeded
 * pseudo-random word source, and can write a folder of them to disk. Each call that needs words
 * makes its own source, so its result depends on its arguments alone and not on earlier calls.
 * Within a call the draws form one sequence: adding, dropping or reordering a draw changes all the
 * words after it.
 */
#include "benchdata.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdint>

namespace {

// A small fixed generator, so that every run measures the same text.
class Words
{
public:
    explicit Words(std::uint64_t seed = 0) : state_(0x2545F4914F6CDD1DULL + seed) {}
    QString Next()
    {
        const int length = 1 + static_cast<int>(Draw() % 10);
        QString word;
        word.reserve(length);
        for (int i = 0; i < length; ++i)
            word += QChar(u'a' + static_cast<char16_t>(Draw() % 26));
        return word;
    }
    std::uint32_t Draw()
    {
        // Unsigned arithmetic wraps at 64 bits, which this recurrence relies on. The low bits of
        // such a state repeat after short cycles, so the shift drops them and keeps the upper 31.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }

private:
    std::uint64_t state_;
};

// Words separated by single blanks, between min and max characters long.
QString WordLine(Words& words, int min, int max)
{
    // Needs max >= min, or the divisor can reach zero. For 40 and 75 the remainder is 0 to 35, so
    // the target is 40 to 75.
    const int target = min + static_cast<int>(words.Draw() % (max - min + 1));
    QString line;
    while (line.size() < target) {
        if (!line.isEmpty())
            line += u' ';
        line += words.Next();
    }
    // The last word may overshoot the target by up to ten characters, so the cut is at max and can
    // fall just after a blank. With max 70, a 69-character line gains a blank and a word, is cut
    // to end in that blank, and is chopped back to 69.
    line.truncate(max);
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// Quotes inside a value are not escaped, so callers pass text without them.
void AddLine(QByteArray& out, const QString& name, const QString& value)
{
    out += '"';
    out += name.toLatin1();
    out += "\",\"";
    out += value.toLatin1();
    out += "\"\r\n";
}

} // namespace

QString TypedText(qsizetype chars)
{
    Words words;
    QString text;
    // The last pass starts at chars - 1 at most and adds up to 2 + 75 + 2 characters, so 80 spare
    // ones avoid a reallocation.
    text.reserve(chars + 80);
    int linesLeft = 0;
    while (text.size() < chars) {
        if (linesLeft == 0) {
            if (!text.isEmpty())
                text += QStringLiteral("\r\n");
            linesLeft = 3 + static_cast<int>(words.Draw() % 10);
        }
        text += WordLine(words, 40, 75);
        text += QStringLiteral("\r\n");
        --linesLeft;
    }
    // The cut may split a word or a CR LF pair.
    text.truncate(chars);
    return text;
}

QByteArray LargestProgramFile(const QString& program)
{
    // 44 single lines + 10 + 6 * 150 = 954, which kLargestProgramLines must match.
    return ProgramFileWithLines(program, 10, 150);
}

QByteArray ProgramFileWithLines(const QString& program, int fiddizLines, int sectionLines,
                                quint64 seed)
{
    Words words(seed);
    QByteArray out;
    AddLine(out, QStringLiteral("PLINK"), QStringLiteral("42"));
    AddLine(out, QStringLiteral("CLASSLEVEL"), QStringLiteral("1"));
    // Pads a short name with blanks and cuts a longer one to 8 characters.
    AddLine(out, QStringLiteral("PROGRAM"), program.leftJustified(8, u' ', true));
    AddLine(out, QStringLiteral("MAINTTYPE"), QStringLiteral("U"));
    AddLine(out, QStringLiteral("MAINTDATE"), QStringLiteral("3/14/1997"));
    AddLine(out, QStringLiteral("MAINTCOMMENT"), QStringLiteral("New screens added   "));
    AddLine(out, QStringLiteral("SHORTDESC"), QStringLiteral("Address book        "));
    AddLine(out, QStringLiteral("MEDDESC"),
            QStringLiteral("Address book with phone list and dates "));
    AddLine(out, QStringLiteral("VERSION"), QStringLiteral("2.10      "));
    AddLine(out, QStringLiteral("ORIGDATE"), QStringLiteral("1/5/1996"));
    AddLine(out, QStringLiteral("CURDATE"), QStringLiteral("2/28/1997"));
    for (int i = 1; i <= 6; ++i)
        AddLine(out, QStringLiteral("ZIP%1").arg(i), QStringLiteral("ADDRB%1  ").arg(i));
    for (int i = 1; i <= 6; ++i)
        AddLine(out, QStringLiteral("VEND%1").arg(i), QStringLiteral("VENDOR%1 ").arg(i));
    AddLine(out, QStringLiteral("SCREEN"), QStringLiteral("ADDRSCR "));
    for (int i = 1; i <= 6; ++i)
        AddLine(out, QStringLiteral("SIZE%1").arg(i), QStringLiteral("%1.5").arg(100 * i));
    AddLine(out, QStringLiteral("SSIZE"), QStringLiteral("42.0"));
    AddLine(out, QStringLiteral("TEXTENV"), QStringLiteral("DOS 3.3+       "));
    for (const char* env : {"ENVDOS", "ENVWIN", "ENVWIN95", "ENVOS2", "ENVOTHER"})
        AddLine(out, QString::fromLatin1(env), QStringLiteral("T"));
    const char* const codes[] = {" 200", " 400", "1000", "   0"};
    for (int i = 1; i <= 4; ++i)
        AddLine(out, QStringLiteral("CLASS%1").arg(i), QString::fromLatin1(codes[i - 1]));
    AddLine(out, QStringLiteral("MEMSIZE"), QStringLiteral("512"));
    AddLine(out, QStringLiteral("HDREQ"), QStringLiteral("T"));
    AddLine(out, QStringLiteral("HDSIZE"), QStringLiteral("1200"));

    // These lines draw first, so another fiddizLines also changes the words of every section
    // below.
    for (int i = 1; i <= fiddizLines; ++i)
        AddLine(out, QStringLiteral("FIDDIZ%1").arg(i), WordLine(words, 38, 45));
    for (const char* section : {"LONG", "KEYW", "REG", "INST", "VINST", "PERM"}) {
        for (int i = 1; i <= sectionLines; ++i)
            AddLine(out, QString::fromLatin1(section) + QString::number(i),
                    WordLine(words, 62, 70));
    }
    return out;
}

bool WriteCheckFolder(const QString& directory, int count)
{
    auto write = [&directory](const QString& name, const QByteArray& bytes) {
        QFile file(directory + u'/' + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QByteArray author;
    AddLine(author, QStringLiteral("LINK"), QStringLiteral("   42"));
    AddLine(author, QStringLiteral("FIRSTNAME"), QStringLiteral("Ann").leftJustified(20));
    AddLine(author, QStringLiteral("COUNTRYCODE"), QStringLiteral("O"));
    // The folder must exist before the author file can be opened in it.
    if (!QDir().mkpath(directory) || !write(QStringLiteral("author.qmb"), author))
        return false;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("P%1").arg(i, 7, 10, QChar(u'0'));
        // With the default seed, the files differ only in their PROGRAM line. The first failure
        // ends the run and leaves the earlier files in place.
        if (!write(name + QStringLiteral(".qmb"), ProgramFileWithLines(name, 8, 10)))
            return false;
    }
    return true;
}
