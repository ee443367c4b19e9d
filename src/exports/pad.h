#pragma once

#include "exports/exportresult.h"
#include "exports/padxml.h"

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
