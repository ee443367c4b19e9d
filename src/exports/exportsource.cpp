/*
 * Reads author and program files into the records an export takes, either alone or together with
 * their check. Each function reads its file once, parses the text, then puts the record and the
 * reader's messages into an ExportSource. A file that cannot be read ends the work early, with ok
 * still false and the reason in error.
 */
#include "exports/exportsource.h"

#include "author/authorread.h"
#include "checks/filechecks.h"
#include "checks/issuecap.h"
#include "namevalue/datafile.h"
#include "programfile/programread.h"

namespace {

// A larger kShownPerTag would ask the notes for more messages than they keep.
static_assert(LineNotes::kKept >= kShownPerTag, "an export names the messages of the first notes");

// What the reading said about the file's lines, as many messages as a
// report shows of one kind, and the count of the rest.
void KeepMessages(const LineNotes& notes, ExportSource& source)
{
    source.messages = notes.FirstMessages(kShownPerTag, source.messagesNotShown);
}

} // namespace

ExportSource ReadForExport(const QString& path, const ClassTable& classes)
{
    ExportSource source;
    source.isAuthor = IsAuthorFileName(path);
    // An export never compares the file's stamp, so the bytes are not hashed.
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok) {
        source.error = file.error;
        return source;
    }
    source.ok = true;
    if (source.isAuthor) {
        AuthorRead read = ReadAuthorText(file.text);
        // Moving the record out leaves read.notes whole, so the messages can still be taken
        // afterwards.
        source.author = AuthorAsLoaded(std::move(read.record));
        KeepMessages(read.notes, source);
    } else {
        // ExportSource has no place for the lines its fields stand on, so they are not asked for.
        ProgramRead read = ReadProgramText(file.text, classes, FieldLines::NotKept);
        source.program = ProgramAsWritten(std::move(read.record));
        KeepMessages(read.notes, source);
    }
    return source;
}

CheckedSource CheckForExport(const QString& path, std::optional<qint32> authorLink,
                             const QDate& today, const ClassTable& classes)
{
    CheckedSource both;
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok) {
        both.check = Unreadable(path, file.error);
        both.source.error = file.error;
        return both;
    }
    const ProgramRead read = ReadProgramText(file.text, classes);
    // Check and source come from the same read, so both speak of the same state of the file.
    both.check = CheckProgramRead(path, read, authorLink, today);
    both.source.ok = true;
    both.source.program = ProgramAsWritten(read.record);
    KeepMessages(read.notes, both.source);
    return both;
}

CheckedAuthor CheckAuthorForExport(const QString& path, const QDate& today)
{
    CheckedAuthor both;
    both.source.isAuthor = true;
    const ReadResult file = ReadDataFile(path, StampHash::Without);
    if (!file.ok) {
        // link stays empty and source.ok false, so a caller must test ok before it uses the
        // record.
        both.check = Unreadable(path, file.error);
        both.source.error = file.error;
        return both;
    }
    const AuthorRead read = ReadAuthorText(file.text);
    both.check = CheckAuthorRead(path, read, today);
    both.link = AuthorLinkIn(read);
    both.source.ok = true;
    both.source.author = AuthorAsLoaded(read.record);
    KeepMessages(read.notes, both.source);
    return both;
}
