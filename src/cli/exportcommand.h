#pragma once

#include <QIODevice>
#include <QStringList>

// cfm export --format=diz|json|pad [-o OUT] [--encoding=cp437|ascii] [--force] FILE...
// arguments are those after "export". The result goes to out (or OUT),
// warnings and errors to err; returns the exit code (cli/exitcodes.h).
int RunExport(const QStringList& arguments, QIODevice& out, QIODevice& err);
