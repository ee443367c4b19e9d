#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Every problem the program can report about a description: the checks'
// rules, what reading a file notes about its lines, and what the exports
// find. Each has its tag (the name scripts test), its severity, the pattern
// of its one-line message, the paragraph that explains it and the targets it
// matters for. The checks, the exports, the command line and the Check
// window all take these facts from here, so an export refuses exactly what
// a check for its target reports as errors.

enum class Severity { Error, Warning, Info };

// What a description is checked for: the files the publisher takes in, a
// FILE_ID.DIZ or a PAD file.
enum class Target { Publisher, Diz, Pad };

enum class Problem {
    // The program rules.
    ProgramNameMissing,
    ProgramNameDiffers,
    ProgramAuthorDiffers,
    ShortDescriptionMissing,
    MediumDescriptionMissing,
    VersionMissing,
    FiddizMissing,
    FiddizLineTooLong,
    SectionLineTooLong,
    FiddizTooManyLines,
    SectionTooManyLines,
    FiddizFirstLine,
    ClassMissing,
    ClassRepeated,
    RevisionDateMissing,
    ReleaseDatesOrder,
    DateInFuture,
    ZipMissing,
    ZipNameExtension,
    ZipNameInvalid,
    ZipSizeMissing,
    SizeWithoutFile,
    EnvironmentMissing,
    HardDiskInconsistent,
    KeywordsMissing,
    // The author rules.
    AuthorNumberMissing,
    AuthorNameMissing,
    EmailInvalid,
    UrlInvalid,
    CountryTypeInvalid,
    StateInvalid,
    // Reading a file, and spelling.
    FileLineIgnored,
    Spelling,
    Unreadable,
    // FILE_ID.DIZ.
    DizCharacter,
    DizTransliterated,
    // PAD.
    PadDeleted,
    PadDetailsUnreadable,
    PadNameFromFile,
    PadDetailsChosen,
    PadTextCut,
    PadCharacter,
    PadHttpsUrl,
    PadElementEmpty,
    PadValueInvalid,
};

struct ProblemFacts
{
    Problem problem;
    QString tag; // such as fiddiz-line-too-long
    Severity severity;
    // The message with %1, %2, ... for what the finding fills in.
    QString pattern;
    QString explanation; // why it matters and how to fix it
    QList<Target> targets;
    // The targets whose export can make nothing while this problem stands,
    // so that --force does not write it either.
    QList<Target> blocks;

    bool MattersFor(Target target) const { return targets.contains(target); }
    bool Blocks(Target target) const { return blocks.contains(target); }
};

const ProblemFacts& Facts(Problem problem);
// In the order of the enumeration.
const QList<ProblemFacts>& AllProblems();
std::optional<Problem> FindProblem(QStringView tag);

// The pattern of the problem with %1, %2, ... replaced by the arguments in
// one pass, so an argument that holds a % sign stays as it is.
QString ProblemMessage(Problem problem, const QStringList& arguments);

// "publisher", "diz" or "pad", and back; nullopt for another name.
QString TargetName(Target target);
std::optional<Target> ParseTarget(QStringView name);
// What the Check window's For: choice shows: "Publisher", "File_id.Diz", "PAD".
QString TargetCaption(Target target);
inline const QList<Target> kAllTargets = {Target::Publisher, Target::Diz, Target::Pad};

// "E", "W" or "I".
QString SeverityLetter(Severity severity);
// "error", "warning" or "info".
QString SeverityName(Severity severity);
