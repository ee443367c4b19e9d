#pragma once

#include <QByteArrayList>
#include <QString>

#include <functional>

// The libraries that QApplication loads for an X11 display: its platform
// plugin with the xcb libraries beneath it, the cursor library and the
// input method plugin. Loading them takes a few milliseconds of every
// start; loaded ahead on a thread while the application object reads the
// locale and looks through its plugins, Qt later finds them in memory.
//
// Only what Qt would load from the same files is named: nothing where the
// environment asks for another platform (offscreen, Wayland), another input
// method, or other plugin folders, so that no start loads a library it
// would not have loaded anyway.
// `variable` gives the value of an environment variable, empty where it is
// not set.
using EnvironmentVariable = std::function<QString(const char* name)>;
QByteArrayList DisplayLibraries(const EnvironmentVariable& variable, const QString& pluginFolder);

// Loads each library that exists and keeps it for the whole run, as Qt
// keeps its plugins; a missing one is passed over.
void LoadLibraries(const QByteArrayList& libraries);
