#include "exports/exportsource.h"

#include "author/authorfile.h"
#include "core/formvalues.h"
#include "core/messenger.h"
#include "core/session.h"
#include "namevalue/datafile.h"
#include "namevalue/namevalueline.h"
#include "namevalue/numbers.h"
#include "namevalue/trim.h"
#include "namevalue/valueforms.h"
#include "programfile/programload.h"

#include <QFileInfo>

namespace {

// Keeps what the readers say instead of showing it.
class CollectingMessenger : public Messenger
{
public:
    explicit CollectingMessenger(QStringList& messages) : messages_(messages) {}
    void Show(const QString& text) override { messages_.append(text); }
    bool AskYesNo(const QString& text, Default) override
    {
        messages_.append(text);
        return false;
    }

private:
    QStringList& messages_;
};

// The lines that loading for the screen sets aside: the file's author
// number and its latest revision.
void ApplyRevisionLines(const QStringList& lines, ProgramRecord& record)
{
    QStringList ignored;
    CollectingMessenger quiet(ignored); // the line reader already spoke
    QString name;
    QString value;
    for (const QString& line : lines) {
        ReadNameValue(line, name, value, quiet);
        const QString key = FieldKey(name);
        const QString trimmed = TrimBlanks(value);
        if (key == QStringLiteral("PLINK"))
            record.PLINK = ToInt32(value).value_or(0);
        else if (key == QStringLiteral("MAINTTYPE"))
            record.MAINTTYPE = FixedWidth(trimmed, 1);
        else if (key == QStringLiteral("MAINTDATE"))
            record.MAINTDATE = LoadDate(value).date;
        else if (key == QStringLiteral("MAINTCOMMENT"))
            record.MAINTCOMMENT = FixedWidth(trimmed, 20);
    }
}

void ReadAuthor(const QString& path, ExportSource& source)
{
    // Read once for the system's reason should it fail; the loader reads
    // the author file of the folder by its name.
    const ReadResult file = ReadDataFile(path);
    if (!file.ok) {
        source.error = file.error;
        return;
    }
    Session scratch;
    scratch.directory = QFileInfo(path).absolutePath();
    FormValues screen;
    CollectingMessenger messenger(source.messages);
    LoadAuthor(scratch, screen, messenger);
    source.ok = scratch.AuthorState == 2;
    if (!source.ok)
        source.error = source.messages.isEmpty() ? QStringLiteral("the file does not exist")
                                                 : source.messages.takeLast();
    source.author = scratch.Author;
}

void ReadProgram(const QString& path, const ClassTable& classes, ExportSource& source)
{
    const ReadResult file = ReadDataFile(path);
    if (!file.ok) {
        source.error = file.error;
        return;
    }
    source.ok = true;
    ProgramRecord& record = source.program;
    record.Reset(1, 0);
    FormValues screen;
    CollectingMessenger messenger(source.messages);
    ApplyProgramLines(file.lines, record, screen, classes, messenger);
    for (const ProgramClassField& f : ProgramClassFields())
        record.*f.field = static_cast<qint16>(screen.Index(f.control));
    ApplyRevisionLines(file.lines, record);
}

} // namespace

bool IsAuthorFileName(const QString& path)
{
    return QFileInfo(path).fileName().compare(kAuthorFileName, Qt::CaseInsensitive) == 0;
}

ExportSource ReadForExport(const QString& path, const ClassTable& classes)
{
    ExportSource source;
    source.isAuthor = IsAuthorFileName(path);
    if (source.isAuthor)
        ReadAuthor(path, source);
    else
        ReadProgram(path, classes, source);
    return source;
}
