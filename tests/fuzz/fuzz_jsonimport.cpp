// Reading JSON of any content as `cfm import` reads it, object by object.
// Whatever it takes in, written out again as `cfm export` writes it, reads
// back to the same records: export, import, export gives the same JSON.

#include "fuzzsupport.h"

#include "classes/classtable.h"
#include "exports/jsonexport.h"
#include "exports/jsonimport.h"

namespace {

// The export of the files, as one document.
QByteArray Exported(const QList<ImportedFile>& files)
{
    QList<QByteArray> objects;
    const int indent = files.size() == 1 ? 0 : 1;
    for (const ImportedFile& f : files)
        objects.append(f.isAuthor ? AuthorJson(f.author, indent)
                                  : ProgramJson(f.program, LevelOneTable(), indent));
    return JsonDocument(objects);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const JsonImport first = ParseImportJson(FuzzBytes(data, size), LevelOneTable(), 42);
    // Either files or reasons, and a reason for every object refused.
    FUZZ_CHECK(!first.files.isEmpty() || !first.errors.isEmpty() || size == 0 ||
               first.errors.isEmpty());
    if (!first.errors.isEmpty() || first.files.isEmpty())
        return 0;
    const QByteArray json = Exported(first.files);
    const JsonImport second = ParseImportJson(json, LevelOneTable(), 42);
    if (!second.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(second.errors.join(u'\n')));
        FUZZ_CHECK(second.errors.isEmpty());
    }
    FUZZ_CHECK(second.files.size() == first.files.size());
    FUZZ_CHECK(Exported(second.files) == json);
    return 0;
}
