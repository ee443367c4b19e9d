#pragma once

#include "exports/exportresult.h"

class ClassTable;
struct AuthorRecord;
struct ProgramRecord;

// A PAD 3.11 file (UTF-8 XML, root XML_DIZ_INFO) for one program: the author
// supplies Company_Info, the program the rest. Every value written is checked
// against its element's rule: an element PAD requires but cfm holds no value
// for is written empty with the warning pad-element-empty; an https:// URL
// where PAD 3.11 asks for http:// is written as it is with the warning
// pad-https-url; any other value that breaks its rule is an error naming the
// element and the limit. A deleted program, or text XML cannot hold, is
// refused.
ExportResult ExportPad(const AuthorRecord& author, const ProgramRecord& program,
                       const ClassTable& classes);
