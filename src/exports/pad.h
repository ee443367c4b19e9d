#pragma once

#include "exports/exportresult.h"
#include "exports/padxml.h"

#include <QList>
#include <QString>

#include <optional>

class ClassTable;
struct AuthorRecord;
struct ProgramRecord;

// A PAD 3.11 file (UTF-8 XML, root XML_DIZ_INFO) for one program. The
// author supplies Company_Info, the program file what cfm derives from it,
// and the program's own PAD file (details, NAME.xml beside NAME.qmb) the
// facts the program file has no field for; whatever else that file holds is
// written back as it was. Every element is checked against its rule, and
// each fault is named by the box and screen (or PAD Details field) it comes
// from, with what PAD needs in words: an empty element PAD requires is the
// error pad-element-empty, any other broken value pad-value-invalid. A
// description longer than its element is cut at a sentence or word end with
// the warning pad-text-cut; an https:// URL where PAD asks for http:// is
// written as it is with the warning pad-https-url. A deleted program, or
// text XML cannot hold, is refused.
// What ExportPad hands back: the file and its problems, or the problems
// alone, for a verdict on many programs that writes none of them.
enum class PadOutput { File, ProblemsOnly };
ExportResult ExportPad(const AuthorRecord& author, const ProgramRecord& program,
                       const ClassTable& classes, const PadDocument& details = PadDocument(),
                       PadOutput output = PadOutput::File);

// What every PAD file of one author holds alike (the company, the fixed
// elements, and nothing where no file gives a value), each value checked
// once: the PAD files of a whole folder then check only what their own
// program and details give.
class PadAuthorPart
{
public:
    explicit PadAuthorPart(const AuthorRecord& author);

    // What the check of a value says: the problem and its words.
    struct Finding
    {
        Problem problem;
        QString message;
    };
    struct Value
    {
        QString value;
        QString source; // the box it comes from when not the element's usual one
    };

private:
    friend ExportResult ExportPad(const PadAuthorPart&, const ProgramRecord&, const ClassTable&,
                                  const PadDocument&, PadOutput);
    QList<Value> values_;                    // by element, as PadElements() has them
    QList<std::optional<Finding>> findings_; // by element, for the values above
};

// The same as ExportPad above, with the author's part made beforehand.
ExportResult ExportPad(const PadAuthorPart& author, const ProgramRecord& program,
                       const ClassTable& classes, const PadDocument& details = PadDocument(),
                       PadOutput output = PadOutput::File);
