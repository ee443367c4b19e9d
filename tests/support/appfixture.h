#pragma once

#include "app/appcontroller.h"
#include "app/menucontrols.h"
#include "app/menuwindow.h"
#include "authorscreen/authorwindow.h"
#include "core/programsettings.h"
#include "model/authorcontrols.h"
#include "model/programcontrols.h"
#include "programscreen/programwindow.h"
#include "recordingmessenger.h"
#include "session/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A whole program started in a temporary directory, with every message
// recorded and every question answered from a queue.
struct AppFixture
{
    QTemporaryDir dir;
    Session session;
    RecordingMessenger messenger;
    int endCalls = 0;
    std::unique_ptr<AppController> controller;

    AppFixture()
    {
        SetProgramNames();
        session.directory = dir.path();
    }

    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray ReadFile(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool Start()
    {
        controller = std::make_unique<AppController>(session, messenger, [this] { ++endCalls; });
        return controller->Main();
    }

    // One of the three screens by its window name: MenuControls::Window, AuthorControls::Window or
    // ProgramControls::Window.
    QWidget* Screen(const QString& name) const
    {
        if (name == MenuControls::Window)
            return controller->Menu();
        if (name == AuthorControls::Window)
            return controller->Author();
        return controller->Program();
    }

    // The objectNames of the program's windows that are visible now.
    QStringList VisibleWindows() const
    {
        QStringList names;
        for (QWidget* w : {static_cast<QWidget*>(controller->Menu()),
                           static_cast<QWidget*>(controller->Author()),
                           static_cast<QWidget*>(controller->Program())}) {
            if (w && w->isVisible())
                names.append(w->objectName());
        }
        return names;
    }
};
