#pragma once

#include "exports/exportresult.h"

struct LineSection;

// The FILE_ID.DIZ that archives carry: the File_id.Diz lines as they are
// saved, each followed by CR LF, in code page 437 (what DOS archivers and
// boards show) or plain ASCII. Nothing after the last line: no end-of-file
// character.
enum class DizEncoding { Cp437, Ascii };

inline constexpr int kDizMaxLines = 10;
inline constexpr int kDizLineWidth = 45;

// Refuses empty text and characters the encoding cannot hold (naming the
// character and its line); a line longer than 45 characters, or more than
// 10 lines, is an error. Blanks at the ends of lines are dropped. With
// transliterate, a character the encoding cannot hold is replaced by its
// nearest ASCII form where ICU knows one, with the warning
// diz-transliterated; only what has no such form is refused.
// ProblemsOnly gives the problems alone, for a verdict on many programs
// that writes none of them.
enum class DizOutput { File, ProblemsOnly };
ExportResult ExportDiz(const LineSection& fiddiz, DizEncoding encoding, bool transliterate = false,
                       DizOutput output = DizOutput::File);

// "cp437" or "ascii"; no value for anything else.
bool ParseDizEncoding(const QString& name, DizEncoding& encoding);
