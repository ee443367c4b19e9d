/*
 * Keeps one table with a row of facts for each problem and looks problems up in it. The table is
 * built once, on the first call that needs it, and its rows stand in the order of the enumeration,
 * because the lookup by problem uses the enumerator's value as the index. The lookup by tag goes
 * through a hash made from the same table. A message is made from a row's pattern and the
 * arguments of one finding. Small functions give the words for targets and severities, and turn a
 * target's name back into the target.
 */
#include "model/problems.h"

#include "model/fields.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity I = Severity::Info;
using P = Problem;
using PF = ProgramField;
// The target lists the rows share. The first list of a row says whom the problem matters for; the
// second, often empty, says whose export it stops, and there only kDiz and kPad are used. They are
// filled when the program starts, before main, so the table must not be asked for from another
// file's static initialiser.
const QList<Target> kPublisher = {Target::Publisher};
const QList<Target> kPublisherDiz = {Target::Publisher, Target::Diz};
const QList<Target> kPublisherPad = {Target::Publisher, Target::Pad};
const QList<Target> kPublisherDizPad = {Target::Publisher, Target::Diz, Target::Pad};
const QList<Target> kDiz = {Target::Diz};
const QList<Target> kPad = {Target::Pad};

// Takes the width from the field's own entry, so the limits in the explanations change with the
// field table and need no edit here.
int Width(PF field)
{
    return Facts(field).width;
}

// A small number as the explanations spell it.
QString NumberWord(int n)
{
    static const QStringList words = {u"no"_s,    u"one"_s,  u"two"_s, u"three"_s,
                                      u"four"_s,  u"five"_s, u"six"_s, u"seven"_s,
                                      u"eight"_s, u"nine"_s, u"ten"_s};
    // 8 gives "eight" and 10 gives "ten"; 11 and above, and negative numbers, are outside the list
    // and come out in digits, so 40 gives "40".
    return n >= 0 && n < words.size() ? words[n] : QString::number(n);
}

// The number of lines a section field holds. Build asks it for FIDDIZ and for LONG, and takes
// LONG's width and capacity as those of the other long sections as well.
int Capacity(PF field)
{
    return Facts(field).capacity;
}

// Writes the rows out by position: problem, tag, severity, pattern, explanation, targets, blocks.
// The two texts are treated differently. The explanation is finished here, its %1, %2 replaced by
// names, labels, tabs and limits from the field tables. The pattern keeps its markers, which
// ProblemMessage fills in for each finding, so they must match the order in which the callers pass
// their arguments. A pattern that is just %1 leaves the whole message to the caller.
QList<ProblemFacts> Build()
{
    const QString diz = NameOf(PF::FIDDIZ);
    // In the explanations, each single arg call replaces the lowest marker still left, wherever it
    // occurs, so the calls must follow the numbers: for SHORTDESC the name goes to %1, the width
    // to %2 and the tab to %3. A marker may stand twice, as %1 does in the text for too many
    // File_id.Diz lines. The form with two arguments replaces both in one pass. A % that no digit
    // follows, as in the list of characters for DOS names, is no marker and stays.
    QList<ProblemFacts> all = {
        {P::ProgramNameMissing,
         u"program-name-missing"_s,
         E,
         u"%1 is empty: no program name"_s,
         u"The program has no name. The name is also the name of its file, NAME.qmb; type it "
         "into the %1 box (at most %2 characters)."_s.arg(Facts(PF::PROGRAM).label,
                                                          NumberWord(Width(PF::PROGRAM))),
         kPublisherPad,
         {}},
        {P::ProgramNameDiffers,
         u"program-name-differs"_s,
         W,
         u"%1 is %2 but the file is %3"_s,
         u"The %1 line names another program than the file's name. The publisher files the "
         "description under the file's name, and cfm writes the next Update to the file named "
         "by the Program box; make the two agree."_s.arg(NameOf(PF::PROGRAM)),
         kPublisher,
         {}},
        {P::ProgramAuthorDiffers,
         u"program-author-differs"_s,
         E,
         u"%1 is %2, the author file's %3 is %4"_s,
         u"The author number of the program (%1) is not the number in the author file (%2). "
         "The publisher ties each program to its author by this number; get the program in "
         "cfm and update it, which takes the author file's number."_s.arg(
             NameOf(PF::PLINK), NameOf(AuthorField::LINK)),
         kPublisherPad,
         {}},
        {P::ShortDescriptionMissing,
         u"short-description-missing"_s,
         E,
         u"%1 is empty: %2"_s,
         u"The short description (%1, %2 characters) is what catalogues list beside the "
         "program's name. Fill it in on the %3 tab."_s.arg(NameOf(PF::SHORTDESC))
             .arg(Width(PF::SHORTDESC))
             .arg(Facts(PF::SHORTDESC).tab),
         kPublisherPad,
         {}},
        {P::MediumDescriptionMissing,
         u"medium-description-missing"_s,
         W,
         u"%1 is empty: %2"_s,
         u"The medium description (%1, %2 characters) is shown where the short one is too "
         "terse. Fill it in on the %3 tab."_s.arg(NameOf(PF::MEDDESC))
             .arg(Width(PF::MEDDESC))
             .arg(Facts(PF::MEDDESC).tab),
         kPublisher,
         {}},
        {P::VersionMissing,
         u"version-missing"_s,
         W,
         u"%1 is empty: %2"_s,
         u"The program's version (%1) tells readers and vendors which release the description "
         "is about. Fill it in on the %2 tab."_s.arg(NameOf(PF::VERSION), Facts(PF::VERSION).tab),
         kPublisher,
         {}},
        {P::FiddizMissing, u"fiddiz-missing"_s, E, u"%1 is empty: no File_id.Diz text"_s,
         u"The File_id.Diz text is the description that travels inside the program's archive "
         "and that most listings show. Write up to %1 lines of up to %2 characters on the %3 "
         "tab."_s.arg(Capacity(PF::FIDDIZ))
             .arg(Width(PF::FIDDIZ))
             .arg(Facts(PF::FIDDIZ).tab),
         kPublisherDizPad, kDiz},
        {P::FiddizLineTooLong,
         u"fiddiz-line-too-long"_s,
         E,
         u"%1 is %2 characters, %3 fit"_s,
         u"A File_id.Diz line holds at most %1 characters; longer lines are cut or refused by "
         "the tools that read the file. Use the Format button on the %2 tab, or shorten the "
         "line."_s.arg(Width(PF::FIDDIZ))
             .arg(Facts(PF::FIDDIZ).tab),
         kPublisherDiz,
         {}},
        {P::SectionLineTooLong,
         u"section-line-too-long"_s,
         E,
         u"%1 is %2 characters, %3 fit"_s,
         u"A line of the long description, keywords, registration, installation, vendor "
         "instructions or permissions holds at most %1 characters. Use the Format button of its "
         "tab, or shorten the line."_s.arg(Width(PF::LONG)),
         kPublisher,
         {}},
        {P::FiddizTooManyLines,
         u"fiddiz-too-many-lines"_s,
         E,
         u"%1 needs %2 lines, %3 fit"_s,
         u"The File_id.Diz text takes more than its %1 lines once it is cut at %2 characters, "
         "and only the first %1 can be saved. Shorten the text."_s.arg(Capacity(PF::FIDDIZ))
             .arg(Width(PF::FIDDIZ)),
         kPublisherDiz,
         {}},
        {P::SectionTooManyLines,
         u"section-too-many-lines"_s,
         E,
         u"%1 needs %2 lines, %3 fit"_s,
         u"The text takes more than the section's %1 lines once it is cut at %2 characters, and "
         "only the first %1 can be saved. Shorten the text."_s.arg(Capacity(PF::LONG))
             .arg(Width(PF::LONG)),
         kPublisher,
         {}},
        {P::FiddizFirstLine,
         u"fiddiz-first-line"_s,
         I,
         u"%1 does not name the program %2"_s,
         u"The first File_id.Diz line is often shown alone, as a one-line description, so it "
         "should name the program and say what it is."_s,
         kPublisher,
         {}},
        {P::ClassMissing,
         u"class-missing"_s,
         E,
         u"No class chosen: %1 to %2 are all (None)"_s,
         u"No catalogue class is chosen, so the program cannot be filed in the catalogue. "
         "Choose up to four classes on the %1 tab."_s.arg(Facts(PF::CLASS1).tab),
         kPublisherPad,
         {}},
        {P::ClassRepeated,
         u"class-repeated"_s,
         W,
         u"%1 repeats %2, \"%3\""_s,
         u"The same class is chosen twice; the second choice adds nothing. Choose another "
         "class or (None)."_s,
         kPublisher,
         {}},
        {P::RevisionDateMissing,
         u"revision-date-missing"_s,
         W,
         u"%1 is empty for a revision of type %2 (%3)"_s,
         u"A Maintain, Update or Delete revision tells the publisher when it was made. Type "
         "the revision date (month/day/year) above the tabs."_s,
         kPublisher,
         {}},
        {P::ReleaseDatesOrder,
         u"release-dates-order"_s,
         W,
         u"%1 %2 is before %3 %4"_s,
         u"The current release is dated before the original release. Check both dates "
         "(month/day/year, month first) on the %1 tab."_s.arg(Facts(PF::CURDATE).tab),
         kPublisher,
         {}},
        {P::DateInFuture,
         u"date-in-future"_s,
         I,
         u"%1 %2 is after today, %3"_s,
         u"A release date lies after today. That is right only for a planned release; "
         "otherwise check the date (month/day/year, month first)."_s,
         kPublisher,
         {}},
        {P::ZipMissing,
         u"zip-missing"_s,
         E,
         u"%1 is empty: no distribution file named"_s,
         u"No distribution file is named: the first row of the %1 tab gives the name of the "
         "archive the publisher distributes."_s.arg(Facts(PF::ZIP1).tab),
         kPublisherPad,
         {}},
        {P::ZipNameExtension,
         u"zip-name-extension"_s,
         W,
         u"%1 is \"%2\": a name with a dot, give it without its extension"_s,
         u"File names are given without their extension: the publisher adds it. Type GAME, "
         "not GAME.ZIP."_s,
         kPublisher,
         {}},
        {P::ZipNameInvalid,
         u"zip-name-invalid"_s,
         W,
         u"%1 is \"%2\": a DOS file name cannot hold %3"_s,
         u"A distribution or screens file name must be a DOS 8.3 name: at most %1 letters, "
         "digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~, without blanks."_s.arg(
             NumberWord(Width(PF::ZIP1))),
         kPublisher,
         {}},
        {P::ZipSizeMissing,
         u"zip-size-missing"_s,
         W,
         u"%1 is %2 but %3 is 0"_s,
         u"A named file has no size. Type its size in K beside its name on the %1 tab."_s.arg(
             Facts(PF::SIZE1).tab),
         kPublisher,
         {}},
        {P::SizeWithoutFile,
         u"size-without-file"_s,
         W,
         u"%1 is %2 but %3 is empty"_s,
         u"A size is given for a row without a file name. Type the file's name, or clear the "
         "size."_s,
         kPublisher,
         {}},
        {P::EnvironmentMissing,
         u"environment-missing"_s,
         W,
         u"No environment: no box ticked and %1 is empty"_s,
         u"No environment is ticked and no environment text is given, so readers cannot tell "
         "what the program runs on. Tick DOS, Win, Win95, OS2 or Other, or describe it in %1."_s
             .arg(Facts(PF::TEXTENV).label),
         kPublisher,
         {}},
        {P::HardDiskInconsistent,
         u"hard-disk-inconsistent"_s,
         W,
         u"%1 is %2 but %3 is %4"_s,
         u"The hard disk requirement and its size disagree: tick %1 and give the size in Mb, "
         "or clear both."_s.arg(Facts(PF::HDREQ).label),
         kPublisher,
         {}},
        {P::KeywordsMissing,
         u"keywords-missing"_s,
         W,
         u"%1 is empty: no keywords"_s,
         u"Keywords are what catalogue searches look at. Add a few on the %1 tab."_s.arg(
             Facts(PF::KEYW).tab),
         kPublisher,
         {}},
        {P::AuthorNumberMissing,
         u"author-number-missing"_s,
         I,
         u"%1 is 0: no author number yet; the publisher gives one"_s,
         u"The author number (%1) is the number the publisher gives you; a new author has none "
         "yet, and the files carry 0 until then. Once it has come, type it into %2."_s.arg(
             NameOf(AuthorField::LINK), Facts(AuthorField::LINK).label),
         kPublisher,
         {}},
        {P::AuthorNameMissing,
         u"author-name-missing"_s,
         E,
         u"%1 and %2 are both empty"_s,
         u"The author has neither a first nor a last name. Type at least one of them."_s,
         kPublisherPad,
         {}},
        {P::EmailInvalid,
         u"email-invalid"_s,
         W,
         u"%1 \"%2\" is not an address"_s,
         u"The %1 box does not hold an address of the form name@host.domain, without blanks."_s.arg(
             Facts(AuthorField::EMAIL).label),
         kPublisher,
         {}},
        {P::UrlInvalid,
         u"url-invalid"_s,
         W,
         u"%1 \"%2\" is not an http or https address"_s,
         u"The %1 is not a web address: it begins with http:// or https:// and names a host, "
         "such as https://example.com/."_s.arg(Facts(AuthorField::URL).label),
         kPublisher,
         {}},
        {P::CountryTypeInvalid,
         u"country-type-invalid"_s,
         W,
         u"%1 is %2, not U, C or O"_s,
         u"The country type is U for the USA, C for Canada or O for any other country, in "
         "capitals."_s,
         kPublisher,
         {}},
        {P::StateInvalid,
         u"state-invalid"_s,
         W,
         u"%1 is \"%2\", not two letters, for %3 %4"_s,
         u"For the USA and Canada the state or province is its two-letter code, such as NY or "
         "ON."_s,
         kPublisher,
         {}},
        {P::FileLineIgnored,
         u"file-line-ignored"_s,
         W,
         u"%1"_s,
         u"A line of the file could not be used and was skipped when the file was read: a "
         "misspelt or unknown name, a section line with a bad number, or misplaced characters. "
         "Get the file in cfm and update it to write it afresh, or correct the line."_s,
         kPublisher,
         {}},
        {P::Spelling,
         u"spelling"_s,
         I,
         u"\"%1\" is not in the dictionary; %2"_s,
         u"A word of the free text is not in the dictionary. Correct it, or, when it is right "
         "(a name, a term), right-click it in cfm and choose Add to Dictionary, so that it is "
         "accepted from then on. Reported only with --spelling."_s,
         kPublisher,
         {}},
        {P::Unreadable,
         u"unreadable"_s,
         E,
         u"cannot read %1: %2"_s,
         u"The file could not be read, for the reason given. Check that it exists, is a "
         "regular file and may be read."_s,
         kPublisherDizPad,
         {}},
        {P::DizCharacter, u"diz-character"_s, E, u"%1 holds %2, which %3 cannot hold"_s,
         u"A FILE_ID.DIZ is written in code page 437, the character set of DOS, which has no "
         "byte for this character. Replace it on the %1 tab, such as an en dash by a "
         "hyphen, or let cfm put its nearest ASCII form in its place: cfm export "
         "--format=diz --transliterate, or Yes when Save FILE_ID.DIZ... offers it."_s.arg(
             Facts(PF::FIDDIZ).tab),
         kDiz, kDiz},
        {P::DizTransliterated,
         u"diz-transliterated"_s,
         W,
         u"%1: %2 replaced by \"%3\""_s,
         u"A character the FILE_ID.DIZ's character set cannot hold was written as its nearest "
         "form, as asked."_s,
         kDiz,
         {}},
        {P::PadDeleted, u"pad-deleted"_s, E, u"%1"_s,
         u"A PAD file describes a program on offer; a program whose revision deletes it has "
         "none."_s,
         kPad, kPad},
        {P::PadDetailsUnreadable, u"pad-details-unreadable"_s, E, u"%1"_s,
         u"The program's PAD details file beside its description could not be read, for the "
         "reason given."_s,
         kPad, kPad},
        {P::PadNameFromFile,
         u"pad-name-from-file"_s,
         W,
         u"%1"_s,
         u"The PAD file names the program after its file, since the description names none."_s,
         kPad,
         {}},
        {P::PadDetailsChosen,
         u"pad-details-chosen"_s,
         W,
         u"%1"_s,
         u"PAD Details names a category or operating systems of its own; they are written "
         "instead of what Class 1 or the environments on the program screen give. Clear them "
         "in PAD Details to let the program screen decide."_s,
         kPad,
         {}},
        {P::PadTextCut,
         u"pad-text-cut"_s,
         W,
         u"%1"_s,
         u"A text is longer than its PAD element holds and was cut at the last sentence or word "
         "end that fits."_s,
         kPad,
         {}},
        {P::PadCharacter, u"pad-character"_s, E, u"%1"_s,
         u"A PAD file cannot hold this character; replace it."_s, kPad, kPad},
        {P::PadHttpsUrl,
         u"pad-https-url"_s,
         W,
         u"%1"_s,
         u"PAD 3.11 takes http:// addresses only; the https:// address is written as it is."_s,
         kPad,
         {}},
        {P::PadElementEmpty,
         u"pad-element-empty"_s,
         E,
         u"%1"_s,
         u"A PAD element that the PAD rules require holds nothing; give cfm its value."_s,
         kPad,
         {}},
        {P::PadValueInvalid,
         u"pad-value-invalid"_s,
         E,
         u"%1"_s,
         u"A value does not have the form its PAD element takes."_s,
         kPad,
         {}},
    };
    return all;
}

} // namespace

// Builds and checks the table on the first call and hands out the same one from then on. The
// language runs the initialiser once even when threads call together, and nothing changes the list
// later, so references into it, such as those Facts returns, hold until the program ends.
const QList<ProblemFacts>& AllProblems()
{
    static const QList<ProblemFacts> all = [] {
        QList<ProblemFacts> list = Build();
        // The list is written in the order of the enumeration; a row out of
        // place is a fault of the program.
        for (int i = 0; i < list.size(); ++i) {
            // Row i must hold the problem whose value is i: ProgramNameMissing is 0 and comes
            // first, VersionMissing is 5 and comes sixth. Facts relies on this, and a wrong row
            // would give a problem another one's severity and text, so the run ends here instead.
            // The loop goes over the rows, not the enumerators, so a new enumerator needs its row
            // at the matching place, also at the very end.
            if (static_cast<int>(list[i].problem) != i)
                qFatal("The problem facts are out of order at %d", i);
        }
        return list;
    }();
    return all;
}

// Uses the problem's value as the index, with no search and no test of range; the order
// AllProblems has checked makes it the right row. The reference points into the shared table, so
// callers need no copy.
const ProblemFacts& Facts(Problem problem)
{
    return AllProblems()[static_cast<int>(problem)];
}

// Goes from a tag to its problem. The match is exact, capitals included: "fiddiz-missing" gives
// FiddizMissing, while "Fiddiz-Missing", an unknown tag or an empty one gives nullopt.
std::optional<Problem> FindProblem(QStringView tag)
{
    static const QHash<QString, Problem> byTag = [] {
        // A second insert under the same tag would replace the first, and the earlier problem
        // could no longer be found, so the tags in the table must all differ.
        QHash<QString, Problem> map;
        for (const ProblemFacts& f : AllProblems())
            map.insert(f.tag, f.problem);
        return map;
    }();
    const auto it = byTag.constFind(tag.toString());
    if (it == byTag.cend())
        return std::nullopt;
    return *it;
}

// Copies the pattern to out character by character and puts an argument in place of each marker.
// The arguments themselves are not scanned. For ProgramNameDiffers the pattern "%1 is %2 but the
// file is %3" with PROGRAM, GAME and TOOL gives "PROGRAM is GAME but the file is TOOL".
QString ProblemMessage(Problem problem, const QStringList& arguments)
{
    const QString& pattern = Facts(problem).pattern;
    QString out;
    out.reserve(pattern.size() + 32);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A marker is a % with one digit from 1 to 9 after it. The length is tested before the
        // next character is read, so a % at the very end is copied as plain text, as is one before
        // 0 or a letter. Only one digit is taken: %12 means the first argument followed by a 2.
        if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
            pattern[i + 1] <= u'9') {
            const int n = pattern[i + 1].unicode() - u'1';
            // A marker without an argument leaves nothing behind, and arguments beyond the markers
            // are ignored: "%1 is empty: %2" with only VERSION gives "VERSION is empty: ".
            out += n < arguments.size() ? arguments[n] : QString();
            // Steps onto the digit; the loop's own step then passes it, or it would be copied
            // after the argument.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

QString TargetName(Target target)
{
    // The switch has no default, so a compiler that warns of missing cases will point here when a
    // target is added. Pad leaves the switch for the return at the end, which gives the function a
    // result on every path.
    switch (target) {
    case Target::Publisher:
        return u"publisher"_s;
    case Target::Diz:
        return u"diz"_s;
    case Target::Pad:
        break;
    }
    return u"pad"_s;
}

// Compares the name with TargetName of each target in kAllTargets, so the two directions cannot
// drift apart; a new target is found only once it is in that list. Capitals count: "pad" gives
// Pad, "PAD" gives nullopt.
std::optional<Target> ParseTarget(QStringView name)
{
    for (Target t : kAllTargets) {
        if (name == TargetName(t))
            return t;
    }
    return std::nullopt;
}

// Text to show, not to read back: ParseTarget takes "diz" but not "File_id.Diz". The Pad case ends
// the function as in TargetName.
QString TargetCaption(Target target)
{
    switch (target) {
    case Target::Publisher:
        return u"Publisher"_s;
    case Target::Diz:
        return u"File_id.Diz"_s;
    case Target::Pad:
        break;
    }
    return u"PAD"_s;
}

// Info takes the return after the switch, so a severity added without a case here would come out
// as I.
QString SeverityLetter(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return u"E"_s;
    case Severity::Warning:
        return u"W"_s;
    case Severity::Info:
        break;
    }
    return u"I"_s;
}

// Built like SeverityLetter; a new severity needs its case in both functions, or it is named info
// here.
QString SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return u"error"_s;
    case Severity::Warning:
        return u"warning"_s;
    case Severity::Info:
        break;
    }
    return u"info"_s;
}
