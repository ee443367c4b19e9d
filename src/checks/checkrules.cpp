#include "checks/checkrules.h"

#include <QHash>

#include <cstdlib>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity I = Severity::Info;

} // namespace

const QList<CheckRule>& CheckRules()
{
    static const QList<CheckRule> rules = {
        {S("program-name-missing"), E,
         S("The program has no name. The name is also the name of its file, NAME.qmb; "
           "type it into the Program box (at most eight characters).")},
        {S("program-name-differs"), W,
         S("The PROGRAM line names another program than the file's name. The publisher "
           "files the description under the file's name, and cfm writes the next Update to "
           "the file named by the Program box; make the two agree.")},
        {S("program-author-differs"), E,
         S("The author number of the program (PLINK) is not the number in the author file "
           "(LINK). The publisher ties each program to its author by this number; get the "
           "program in cfm and update it, which takes the author file's number.")},
        {S("short-description-missing"), E,
         S("The short description (SHORTDESC, 20 characters) is what catalogues list beside "
           "the program's name. Fill it in on the General tab.")},
        {S("medium-description-missing"), W,
         S("The medium description (MEDDESC, 40 characters) is shown where the short one is "
           "too terse. Fill it in on the General tab.")},
        {S("version-missing"), W,
         S("The program's version (VERSION) tells readers and vendors which release the "
           "description is about. Fill it in on the General tab.")},
        {S("fiddiz-missing"), E,
         S("The File_id.Diz text is the description that travels inside the program's "
           "archive and that most listings show. Write up to 10 lines of up to 45 "
           "characters on the File_id.Diz tab.")},
        {S("fiddiz-line-too-long"), E,
         S("A File_id.Diz line holds at most 45 characters; longer lines are cut or "
           "refused by the tools that read the file. Use the Format button on the "
           "File_id.Diz tab, or shorten the line.")},
        {S("section-line-too-long"), E,
         S("A line of the long description, keywords, registration, installation, vendor "
           "instructions or permissions holds at most 70 characters. Use the Format button "
           "of its tab, or shorten the line.")},
        {S("fiddiz-too-many-lines"), E,
         S("The File_id.Diz text takes more than its 10 lines once it is cut at 45 "
           "characters, and only the first 10 can be saved. Shorten the text.")},
        {S("section-too-many-lines"), E,
         S("The text takes more than the section's 150 lines once it is cut at 70 "
           "characters, and only the first 150 can be saved. Shorten the text.")},
        {S("fiddiz-first-line"), I,
         S("The first File_id.Diz line is often shown alone, as a one-line description, so "
           "it should name the program and say what it is.")},
        {S("class-missing"), E,
         S("No catalogue class is chosen, so the program cannot be filed in the catalogue. "
           "Choose up to four classes on the General tab.")},
        {S("class-repeated"), W,
         S("The same class is chosen twice; the second choice adds nothing. Choose another "
           "class or (None).")},
        {S("revision-date-missing"), W,
         S("A Maintain, Update or Delete revision tells the publisher when it was made. "
           "Type the revision date (month/day/year) above the tabs.")},
        {S("release-dates-order"), W,
         S("The current release is dated before the original release. Check both dates "
           "(month/day/year, month first) on the General tab.")},
        {S("date-in-future"), I,
         S("A release date lies after today. That is right only for a planned release; "
           "otherwise check the date (month/day/year, month first).")},
        {S("zip-missing"), E,
         S("No distribution file is named: the first row of the Zips/Screen tab gives the "
           "name of the archive the publisher distributes.")},
        {S("zip-name-extension"), W,
         S("File names are given without their extension: the publisher adds it. Type "
           "GAME, not GAME.ZIP.")},
        {S("zip-name-invalid"), W,
         S("A distribution or screens file name must be a DOS 8.3 name: at most eight "
           "letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~, without blanks.")},
        {S("zip-size-missing"), W,
         S("A named file has no size. Type its size in K beside its name on the "
           "Zips/Screen tab.")},
        {S("size-without-file"), W,
         S("A size is given for a row without a file name. Type the file's name, or clear "
           "the size.")},
        {S("environment-missing"), W,
         S("No environment is ticked and no environment text is given, so readers cannot "
           "tell what the program runs on. Tick DOS, Win, Win95, OS2 or Other, or describe "
           "it in Environment (Text).")},
        {S("hard-disk-inconsistent"), W,
         S("The hard disk requirement and its size disagree: tick Hard Disk Req. and give "
           "the size in Mb, or clear both.")},
        {S("keywords-missing"), W,
         S("Keywords are what catalogue searches look at. Add a few on the Keywords tab.")},
        {S("author-number-missing"), I,
         S("The author number (LINK) is the number the publisher gives you; a new author "
           "has none yet, and the files carry 0 until then. Once it has come, type it into "
           "Author Number.")},
        {S("author-name-missing"), E,
         S("The author has neither a first nor a last name. Type at least one of them.")},
        {S("email-invalid"), W,
         S("The Internet EMail box does not hold an address of the form name@host.domain, "
           "without blanks.")},
        {S("url-invalid"), W,
         S("The Web Page URL is not a web address: it begins with http:// or https:// and "
           "names a host, such as https://example.com/.")},
        {S("country-type-invalid"), W,
         S("The country type is U for the USA, C for Canada or O for any other country, "
           "in capitals.")},
        {S("state-invalid"), W,
         S("For the USA and Canada the state or province is its two-letter code, such as "
           "NY or ON.")},
        {S("file-line-ignored"), W,
         S("A line of the file could not be used and was skipped when the file was read: "
           "a misspelt or unknown name, a section line with a bad number, or misplaced "
           "characters. Get the file in cfm and update it to write it afresh, or correct "
           "the line.")},
        {S("spelling"), I,
         S("A word of the free text is not in the dictionary. Correct it, or, when it is "
           "right (a name, a term), right-click it in cfm and choose Add to Dictionary, "
           "so that it is accepted from then on. Reported only with --spelling.")},
        {S("unreadable"), E,
         S("The file could not be read, for the reason given. Check that it exists, is a "
           "regular file and may be read.")},
    };
    return rules;
}

const CheckRule* FindCheckRule(const QString& tag)
{
    static const QHash<QString, const CheckRule*> byTag = [] {
        QHash<QString, const CheckRule*> map;
        for (const CheckRule& rule : CheckRules())
            map.insert(rule.tag, &rule);
        return map;
    }();
    return byTag.value(tag, nullptr);
}

CheckIssue MakeIssue(const QString& tag, const QString& field, const QString& message, int line)
{
    const CheckRule* rule = FindCheckRule(tag);
    if (!rule)
        std::abort(); // a rule that reports a tag outside the set is a programming error
    return CheckIssue{rule->tag, rule->severity, line, field, message, rule->explanation, {}, {}};
}
