// cfm_startwait: times programs from their start until their first window is
// painted, by watching the X server itself (no shell, no polling processes).
//
//   cfm_startwait --runs N --json OUT  NAME=TITLE=PROGRAM[,ARG...] ...
//
// Each round starts every program once, in an order that is rotated and
// reversed from one round to the next, so that no program always runs first
// or last. A run forks the program in an empty directory of its own, with an
// empty home of its own (HOME and the XDG folders), so no settings file or
// word list of the machine's user changes what it does. Every top-level
// window the program creates is watched with the X Damage extension from its
// creation on; the clock stops at the first drawing into a mapped window whose
// WM_NAME is TITLE (the window's map is noted too). The program is then ended
// at once and its peak resident set size, up to that first paint, taken from
// wait4(). OUT receives, for each NAME, every time in seconds (to the first
// paint and to the map) and the median peak RSS in KiB; the medians and the
// spread are printed.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Program
{
    std::string name;
    std::string title;
    std::vector<std::string> argv;
    std::vector<double> seconds;    // to the first paint
    std::vector<double> mapSeconds; // to the map
    std::vector<long> peakKiB;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "cfm_startwait: %s\n", what.c_str());
    std::exit(1);
}

Program ParseProgram(const std::string& argument)
{
    const auto first = argument.find('=');
    const auto second = first == std::string::npos ? first : argument.find('=', first + 1);
    if (second == std::string::npos)
        Fail("expected NAME=TITLE=PROGRAM[,ARG...], got " + argument);
    Program program{
        argument.substr(0, first), argument.substr(first + 1, second - first - 1), {}, {}, {}, {}};
    std::string rest = argument.substr(second + 1);
    for (std::size_t start = 0;;) {
        const auto comma = rest.find(',', start);
        program.argv.push_back(rest.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return program;
}

std::string WindowName(xcb_connection_t* x, xcb_window_t window)
{
    const auto cookie =
        xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
    if (!reply)
        return {};
    const std::string name(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

// Forks the program in a fresh empty directory, which is also its home and
// holds its XDG folders, with its output thrown away.
pid_t Start(const Program& program, const std::string& directory)
{
    const std::string home = directory + "/home";
    const std::string config = home + "/.config";
    const std::string data = home + "/.local/share";
    const std::string cache = home + "/.cache";
    const pid_t pid = fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0)
            _exit(126);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (const auto& arg : program.argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// What one run saw: when the titled window was mapped and first painted.
struct Seen
{
    bool mapped = false;
    bool painted = false;
    Clock::time_point mapAt;
    Clock::time_point paintAt;
};

// Waits until a window titled `title` is mapped and then drawn into; false
// if the program ended first or nothing came within ten seconds. Every
// top-level window gets a damage object as it is created, before the
// program can draw into it; its first report is the first paint.
bool WaitForPaint(xcb_connection_t* x, const std::string& title, pid_t pid, Seen& seen)
{
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    const uint8_t damageEvent = xcb_get_extension_data(x, &xcb_damage_id)->first_event;
    std::map<xcb_window_t, xcb_damage_damage_t> damages;
    std::set<xcb_window_t> mapped;
    auto titled = [&](xcb_window_t window) { return WindowName(x, window) == title; };
    bool done = false;
    while (!done && Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(x);
                xcb_damage_create(x, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                damages[created->window] = damage;
                xcb_flush(x);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                mapped.insert(window);
                if (!seen.mapped && titled(window)) {
                    seen.mapped = true;
                    seen.mapAt = Clock::now();
                }
            } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const auto at = Clock::now();
                if (mapped.count(notify->drawable) && titled(notify->drawable)) {
                    seen.painted = true;
                    seen.paintAt = at;
                    done = true;
                } else {
                    // Drawing into a window not yet shown (or another one):
                    // cleared, so that its next drawing is reported again.
                    xcb_damage_subtract(x, notify->damage, XCB_NONE, XCB_NONE);
                    xcb_flush(x);
                }
            }
            std::free(event);
            if (done)
                break;
        }
        if (xcb_connection_has_error(x))
            Fail("lost the X server");
        if (done)
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        poll(&fd, 1, 5);
    }
    for (const auto& [window, damage] : damages)
        xcb_damage_destroy(x, damage);
    xcb_flush(x);
    return done;
}

long EndAndMeasure(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void RemoveTree(const char* directory)
{
    const auto remove = [](const char* path, const struct stat*, int, FTW*) {
        return std::remove(path);
    };
    if (nftw(directory, remove, 16, FTW_DEPTH | FTW_PHYS) != 0)
        Fail(std::string("cannot remove ") + directory);
}

void RunOnce(xcb_connection_t* x, Program& program)
{
    char directory[] = "/tmp/cfm-startwait-XXXXXX";
    if (!mkdtemp(directory))
        Fail("cannot make a directory");
    const std::string home = std::string(directory) + "/home";
    if (mkdir(home.c_str(), 0700) != 0)
        Fail("cannot make " + home);
    Seen seen;
    const auto start = Clock::now();
    const pid_t pid = Start(program, directory);
    const bool painted = WaitForPaint(x, program.title, pid, seen);
    const long peak = EndAndMeasure(pid);
    // What the program may have written into its home goes with it.
    RemoveTree(directory);
    if (!painted)
        Fail(program.name + ": no window \"" + program.title + "\" was painted");
    program.seconds.push_back(std::chrono::duration<double>(seen.paintAt - start).count());
    program.mapSeconds.push_back(std::chrono::duration<double>(seen.mapAt - start).count());
    program.peakKiB.push_back(peak);
}

void WriteJson(const std::string& path, const std::vector<Program>& programs)
{
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        Fail("cannot write " + path);
    std::fprintf(out, "{");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const Program& program = programs[p];
        std::vector<double> rss(program.peakKiB.begin(), program.peakKiB.end());
        std::fprintf(out,
                     "%s\n\"%s\": {\"median\": %.6f, \"min\": %.6f, \"max\": %.6f, "
                     "\"map_median\": %.6f, \"rss_kib\": %.0f, \"seconds\": [",
                     p ? "," : "", program.name.c_str(), Median(program.seconds),
                     *std::min_element(program.seconds.begin(), program.seconds.end()),
                     *std::max_element(program.seconds.begin(), program.seconds.end()),
                     Median(program.mapSeconds), Median(rss));
        for (std::size_t i = 0; i < program.seconds.size(); ++i)
            std::fprintf(out, "%s%.6f", i ? ", " : "", program.seconds[i]);
        std::fprintf(out, "]}");
    }
    std::fprintf(out, "\n}\n");
    std::fclose(out);
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 30;
    std::string json;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--json" && i + 1 < argc)
            json = argv[++i];
        else
            programs.push_back(ParseProgram(arg));
    }
    if (programs.empty() || runs < 1)
        Fail("usage: cfm_startwait --runs N --json OUT NAME=TITLE=PROGRAM[,ARG...] ...");

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        Fail("cannot reach the X server (DISPLAY)");
    // Every top-level window's MapNotify reaches a client that listens for
    // the structure of the root's children.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present)
        Fail("the X server has no Damage extension");
    std::free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    xcb_flush(x);

    // One warm-up round fills the file cache for every program.
    std::vector<Program> warm = programs;
    for (auto& program : warm)
        RunOnce(x, program);

    std::vector<std::size_t> order(programs.size());
    for (int round = 0; round < runs; ++round) {
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = (i + round) % order.size();
        if (round % 2)
            std::reverse(order.begin(), order.end());
        for (std::size_t index : order)
            RunOnce(x, programs[index]);
    }
    xcb_disconnect(x);

    for (const auto& program : programs) {
        std::vector<double> rss(program.peakKiB.begin(), program.peakKiB.end());
        std::printf("%-8s first paint: median %.1f ms (min %.1f, max %.1f); mapped at %.1f ms; "
                    "peak RSS %.1f MiB\n",
                    program.name.c_str(), Median(program.seconds) * 1e3,
                    *std::min_element(program.seconds.begin(), program.seconds.end()) * 1e3,
                    *std::max_element(program.seconds.begin(), program.seconds.end()) * 1e3,
                    Median(program.mapSeconds) * 1e3, Median(rss) / 1024);
    }
    if (!json.empty())
        WriteJson(json, programs);
    return 0;
}
