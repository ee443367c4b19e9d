/*
 * Plans the files an import will write, without writing them here. Each source is parsed and its
 * record put into the session as the current program, so that PlanAuthorSave and PlanProgramSave,
 * which are handed the session, can plan from it. The plan grows as the loop runs: a false return
 * can leave it partly filled and the session holding an imported record, so a plan is for use only
 * after true.
 */
#include "exports/padimportplan.h"

#include "author/authorfile.h"
#include "core/messenger.h"
#include "exports/paddetails.h"
#include "exports/padimport.h"
#include "namevalue/filelookup.h"
#include "namevalue/trim.h"
#include "programfile/programsave.h"
#include "session/session.h"

#include <QFileInfo>

namespace {

// An author file that holds no name yet is filled; one with a name is the
// author's own and stays.
bool AuthorIsBlank(const Session& session)
{
    // Without an author file in the folder the author counts as blank, whatever session.Author
    // still holds.
    if (FindEntryNoCase(session.directory, kAuthorFileName).isEmpty())
        return true;
    const AuthorRecord& a = session.Author;
    return TrimBlanks(a.FIRSTNAME).isEmpty() && TrimBlanks(a.LASTNAME).isEmpty() &&
           TrimBlanks(a.COMPANY).isEmpty();
}

// NAME.xml: the PAD file as given, asked first when it would replace
// another one.
bool PlanPadFile(const PadImportSource& source, const QString& name, const Session& session,
                 Messenger& messenger, PadImportPlan& plan)
{
    PlannedSave save;
    save.fileName = PadFileName(session.directory, name);
    save.path = session.PathOf(save.fileName);
    save.bytes = source.bytes;
    const BytesResult existing = ReadDataBytes(save.path);
    if (existing.ok && existing.bytes == source.bytes)
        return true; // it is the file being taken in
    // A file that is there but could not be read is neither ok nor absent, so it is asked about as
    // well.
    if (!existing.absent &&
        !messenger.AskYesNo(QStringLiteral("%1 exists. Replace it? ").arg(save.fileName),
                            Messenger::Default::No))
        return false;
    plan.saves.append(save);
    return true;
}

} // namespace

bool ReadPadImportSource(const QString& path, PadImportSource& source, QString& error)
{
    BoundedRead read = ReadRegularFile(path, kMaxPadImportBytes);
    source.fileName = QFileInfo(path).fileName();
    // Filled on failure too, so the return value alone tells whether the bytes may be used.
    source.bytes = std::move(read.bytes);
    error = read.error;
    return read.ok;
}

bool PlanPadImport(const QList<PadImportSource>& sources, Session& session, Messenger& messenger,
                   PadImportPlan& plan)
{
    bool authorPlanned = false;
    // Settled once before the loop, because the first source fills session.Author and a later test
    // could then answer otherwise.
    const bool authorBlank = AuthorIsBlank(session);
    for (const PadImportSource& source : sources) {
        const PadImport taken = ParsePadImport(source.bytes, source.fileName, session.Classes,
                                               authorBlank ? 0 : session.Author.LINK);
        if (!taken.ok) {
            messenger.Show(
                QStringLiteral("cannot import %1 - %2").arg(source.fileName, taken.error));
            return false;
        }
        // Foo and FOO count as the same program here.
        if (plan.programs.contains(taken.name, Qt::CaseInsensitive)) {
            messenger.Show(QStringLiteral("cannot import %1 - another file of this import is "
                                          "the program %2 too")
                               .arg(source.fileName, taken.name));
            return false;
        }
        plan.programs.append(taken.name);
        for (const QString& note : taken.notes)
            plan.notes.append(source.fileName + QStringLiteral(": ") + note);

        if (authorBlank && !authorPlanned) {
            session.Author = taken.author;
            PlannedSave save;
            if (!PlanAuthorSave(session, messenger, save))
                return false;
            plan.saves.append(save);
            authorPlanned = true;
        }
        session.Program = taken.program;
        session.ProgramState = 1; // a name typed, no file read for it
        // Cleared for each source, so that nothing read for an earlier program counts as this
        // one's file.
        session.programFileRead.clear();
        PlannedSave save;
        if (!PlanProgramSave(session, messenger, save))
            return false;
        plan.saves.append(save);
        if (!PlanPadFile(source, taken.name, session, messenger, plan))
            return false;
    }
    if (!authorBlank)
        plan.notes.append(QStringLiteral("%1 is kept as it is; the company of the PAD files is "
                                         "not taken")
                              .arg(session.authorFileName));
    return true;
}
