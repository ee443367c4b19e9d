#include "app/fontsetup.h"

#include <dlfcn.h>

#include <utility>

namespace {
// fontconfig's FcInit: loads the configuration and the font cache once for
// the whole process; later calls, Qt's among them, find it loaded.
using FcInitFunction = int (*)();
} // namespace

void ReadFontConfiguration()
{
    // Only a library the process has loaded already (Qt's own, through its
    // platform support): nothing new is loaded and no build depends on it.
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return;
    if (auto init = reinterpret_cast<FcInitFunction>(dlsym(library, "FcInit")))
        init();
    dlclose(library);
}

FontSetup::FontSetup() : FontSetup(ReadFontConfiguration) {}

FontSetup::FontSetup(std::function<void()> read) : reader_(std::move(read)) {}

FontSetup::~FontSetup()
{
    Wait();
}

void FontSetup::Wait()
{
    if (reader_.joinable())
        reader_.join();
}
