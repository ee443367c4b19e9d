#pragma once

#include <QString>

// The nearest plain-ASCII form of a text, by ICU's transliterators: its
// Latin-ASCII rules (“ ” to ", – to -, … to ..., © to (C)), then Unicode's
// compatibility forms for what those rules leave (™ to TM). Characters
// neither knows are left as they are; the caller tells whether the result
// fits.
QString NearestAsciiForm(const QString& text);
