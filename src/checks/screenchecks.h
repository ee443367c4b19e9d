#pragma once

#include "checks/checkissue.h"

#include <QList>
#include <QString>

struct FormValues;
struct Session;

// The rules on what a screen holds now: the values an Update would write,
// taken from the screen the way Update takes them, without touching the
// session. The issues carry no file line.
QList<CheckIssue> CheckProgramScreen(const FormValues& screen, const Session& session);
QList<CheckIssue> CheckAuthorScreen(const FormValues& screen, const Session& session);

// Where a field of an issue is typed: the objectName of its control, and for
// a section line (FIDDIZ4) the line of the box, counted from 1 (0 otherwise).
// An empty control for a field no control shows.
struct ScreenPlace
{
    QString control;
    int boxLine = 0;
};
ScreenPlace ProgramFieldPlace(const QString& field);
ScreenPlace AuthorFieldPlace(const QString& field);
