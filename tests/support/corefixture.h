#pragma once

#include "forms/formvalues.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include <QDir>
#include <QTemporaryDir>

// What a test of the display-free code starts from: a session whose files
// live in a fresh temporary directory, with the class table of level 1
// built, an empty screen and a messenger that records everything.
struct CoreFixture
{
    CoreFixture()
    {
        session.directory = dir.path();
        session.Classes.BuildClasses(1, messenger);
    }

    QString Path(const QString& name) const { return QDir(session.directory).filePath(name); }

    QTemporaryDir dir;
    Session session;
    FormValues screen;
    RecordingMessenger messenger;
};
