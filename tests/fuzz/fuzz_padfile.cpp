// PAD files from anywhere: any bytes read as a PAD file, written back, and
// taken in as a program description.

#include "fuzzsupport.h"

#include "classes/classtable.h"
#include "exports/padimport.h"
#include "exports/padxml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PadDocument document;
    QString error;
    if (!PadDocument::Parse(bytes, document, error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    // What is written reads back as the same file.
    const QByteArray written = document.ToXml();
    PadDocument again;
    FUZZ_CHECK(PadDocument::Parse(written, again, error));
    FUZZ_CHECK(again.ToXml() == written);

    static const ClassTable classes = [] {
        ClassTable table;
        FuzzMessenger quiet;
        table.BuildClasses(1, quiet);
        return table;
    }();
    const PadImport taken = ParsePadImport(bytes, QStringLiteral("fuzz.xml"), classes, 0);
    FUZZ_CHECK(taken.ok == taken.error.isEmpty());
    if (taken.ok) {
        // Every value fits its field, every section its lines.
        FUZZ_CHECK(taken.program.SHORTDESC.size() == 20);
        FUZZ_CHECK(taken.program.MEDDESC.size() == 40);
        FUZZ_CHECK(taken.program.VERSION.size() == 10);
        FUZZ_CHECK(taken.program.FIDDIZ.count <= taken.program.FIDDIZ.Capacity());
        FUZZ_CHECK(taken.program.LONG.count <= taken.program.LONG.Capacity());
        FUZZ_CHECK(taken.author.STATE.size() == 2);
    }
    return 0;
}
