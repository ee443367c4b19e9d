#pragma once

#include <QIODevice>
#include <QStringList>

// cfm import --format=json [--yes] FILE.json
// Writes the files FILE.json describes into directory through the savers
// of the screens' Update; a question they ask is answered Yes by --yes and
// refused without it. arguments are those after "import"; in is read for
// the file "-". Returns the exit code (cli/exitcodes.h).
int RunImport(const QStringList& arguments, const QString& directory, QIODevice& in, QIODevice& out,
              QIODevice& err);

// cfm import --format=pad [--yes] FILE.xml...
// Takes PAD files in: NAME.qmb and NAME.xml for each, and author.qmb from
// the company when the folder has none. Every value cut or not mapped is
// said on err. Returns the exit code.
int RunPadImport(const QStringList& files, bool yes, const QString& directory, QIODevice& err);
