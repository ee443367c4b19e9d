#pragma once

struct FormValues;
struct Session;

// Takes every control of the program screen into the program record and
// settles ProgramState from the name in the drop-down. Never talks to the
// user: a value that cannot be used becomes its default, texts are brought
// to their widths, and each multi-line box is cut into its section's lines
// (its needed count says how many lines the whole text would take).
void ProgramScreenToRecord(const FormValues& screen, Session& session);
