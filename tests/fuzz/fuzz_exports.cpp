// Each export over a program record read from a file of any content, with
// the author record read from the same bytes: no crash, and whatever an
// export would write without --force keeps its format's limits: FILE_ID.DIZ
// at most 10 lines of at most 45 characters in its code page, JSON that
// reads back, PAD that is well-formed XML.

#include "fuzzsupport.h"

#include "classes/classtable.h"
#include "exports/exportformat.h"
#include "exports/exportsource.h"

#include <QJsonDocument>
#include <QXmlStreamReader>

namespace {

void CheckDiz(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    FUZZ_CHECK(bytes.isEmpty() || bytes.endsWith("\r\n"));
    FUZZ_CHECK(lines.size() - 1 <= 10);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].endsWith('\r'));
        FUZZ_CHECK(lines[i].size() - 1 <= 45);
    }
}

void CheckWellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    FUZZ_CHECK(!reader.hasError());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    FuzzWriteFile(QStringLiteral("FUZZ.qmb"), bytes);
    FuzzWriteFile(QStringLiteral("author.qmb"), bytes);
    const QDir dir(FuzzDirectory());
    const ExportSource program =
        ReadForExport(dir.filePath(QStringLiteral("FUZZ.qmb")), LevelOneTable());
    const ExportSource author =
        ReadForExport(dir.filePath(QStringLiteral("author.qmb")), LevelOneTable());
    FUZZ_CHECK(program.ok && author.ok && author.isAuthor && !program.isAuthor);
    FUZZ_CHECK(program.messages.size() <= 20 && author.messages.size() <= 20);

    for (const DizEncoding encoding : {DizEncoding::Cp437, DizEncoding::Ascii}) {
        for (const bool transliterate : {false, true}) {
            const ExportResult diz =
                ExportProgram(ExportFormat::Diz, author.author, program.program, LevelOneTable(),
                              {encoding, transliterate});
            if (diz.Writable(false))
                CheckDiz(diz.bytes);
        }
    }
    const ExportResult json =
        ExportProgram(ExportFormat::Json, author.author, program.program, LevelOneTable());
    FUZZ_CHECK(json.Writable(false));
    FUZZ_CHECK(QJsonDocument::fromJson(json.bytes).isObject());
    const ExportResult pad =
        ExportProgram(ExportFormat::Pad, author.author, program.program, LevelOneTable());
    if (!pad.Has(ExportProblem::Severity::Refusal) && !pad.bytes.isEmpty())
        CheckWellFormed(pad.bytes);
    return 0;
}
