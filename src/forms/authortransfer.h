#pragma once

class Messenger;
struct AuthorRecord;
struct FormValues;

inline constexpr const char* kInvalidLinkMessage = "invalid link number - cannot";

// Takes the author screen into the author record. The author number must be
// numeric and fit the file's five characters; otherwise the message
// "invalid link number - cannot" is shown, LINK keeps its value, and every
// other field is still taken. Texts are padded or cut to their widths, never
// trimmed; a date box that holds no date gives no date. False when the
// number was refused.
bool AuthorScreenToRecord(const FormValues& screen, AuthorRecord& record, Messenger& messenger);
