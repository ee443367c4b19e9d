/*
 * Runs a text through one shared ICU transliterator, built on first use, and returns the result as
 * a new string.
 */
#include "exports/nearestform.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

const icu::Transliterator* Transliterator()
{
    static const std::unique_ptr<icu::Transliterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        // NFKC can itself yield characters outside ASCII, so Latin-ASCII runs once more after it.
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Latin-ASCII; NFKC; Latin-ASCII"), UTRANS_FORWARD,
            status));
        // The null is kept like a good instance: later calls do not try to build it again.
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return instance.get();
}

} // namespace

QString NearestAsciiForm(const QString& text)
{
    const icu::Transliterator* transliterator = Transliterator();
    if (!transliterator)
        return text; // ICU without its rule data: nothing is replaced
    icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()),
                               static_cast<int32_t>(text.size()));
    transliterator->transliterate(unicode);
    // The length is taken anew because it can change: © alone becomes the three characters (C).
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}
