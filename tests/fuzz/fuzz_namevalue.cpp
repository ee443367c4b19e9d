// The line reader: any bytes, decoded from the code page, cut into lines and
// each line split into name and value.

#include "fuzzsupport.h"

#include "namevalue/codepage.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    // Every byte is one character and comes back as itself.
    const QString text = DecodeCp1252(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(FitsCp1252(text));
    FUZZ_CHECK(EncodeCp1252(text) == bytes);

    // The lines hold every character but the line ends, and writing them with
    // CR LF gives the same lines again.
    const QStringList lines = SplitLines(text);
    const qsizetype lineEnds = text.count(u'\r') + text.count(u'\n');
    FUZZ_CHECK(lines.size() <= lineEnds + 1);
    qsizetype characters = 0;
    QString rewritten;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        characters += line.size();
        rewritten += line + QStringLiteral("\r\n");
    }
    FUZZ_CHECK(characters == text.size() - lineEnds);
    FUZZ_CHECK(SplitLines(rewritten) == lines);

    QString name;
    QString value;
    for (const QString& line : lines) {
        const int dropped = ReadNameValue(line, name, value);
        // Each dropped character is counted, and nothing is made up.
        FUZZ_CHECK(!name.contains(u'"'));
        FUZZ_CHECK(dropped >= 0);
        FUZZ_CHECK(name.size() + value.size() + dropped <= line.size());
        if (!line.contains(u'"')) {
            FUZZ_CHECK(name.isEmpty() && value.isEmpty());
            FUZZ_CHECK(dropped == line.size());
        }
        FUZZ_CHECK(line.contains(name) && line.contains(value));

        // What was read, written as a line, is one line that reads back
        // exactly, without a message.
        const QString written = NameValueLine(name, value);
        const QStringList writtenLines = SplitLines(written);
        FUZZ_CHECK(writtenLines.size() == 1);
        QString nameAgain;
        QString valueAgain;
        FUZZ_CHECK(ReadNameValue(writtenLines.first(), nameAgain, valueAgain) == 0);
        FUZZ_CHECK(nameAgain == name);
        FUZZ_CHECK(valueAgain == value);
    }
    return 0;
}
