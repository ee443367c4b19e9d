#pragma once

#include <functional>
#include <thread>

// What the setup does by default: reads fontconfig's configuration and font
// cache, in the library Qt has loaded.
void ReadFontConfiguration();

// Reads the system's font configuration on a thread of its own while the
// application connects to the display. Qt reads it the first time a font is
// used, before anything can be drawn, and it is the largest single piece of
// a start; nothing else waits for it until the first window is laid out.
// Where Qt draws its text without fontconfig, nothing is done.
class FontSetup
{
public:
    FontSetup();
    // Runs read in place of reading the configuration: more work beside it,
    // or none (for tests).
    explicit FontSetup(std::function<void()> read);
    // Waits for the reading, so that no thread outlives the setup.
    ~FontSetup();
    FontSetup(const FontSetup&) = delete;
    FontSetup& operator=(const FontSetup&) = delete;

    // Returns once the configuration has been read; called before the first
    // font is asked for, so that Qt finds it ready instead of reading it a
    // second time alongside.
    void Wait();

private:
    std::thread reader_;
};
