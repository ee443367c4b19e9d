// cfm_startwait: times programs from their start until their first window is
// mapped, by watching the X server itself (no shell, no polling processes).
//
//   cfm_startwait --runs N --json OUT  NAME=TITLE=PROGRAM[,ARG...] ...
//
// Each round starts every program once, in an order that is rotated and
// reversed from one round to the next, so that no program always runs first
// or last. A run forks the program in an empty directory of its own, waits for
// the MapNotify of a top-level window whose WM_NAME is TITLE, stops the clock,
// ends the program and takes its peak resident set size from wait4().
// OUT receives, for each NAME, every time in seconds and every peak RSS in
// KiB; the medians and the spread are printed.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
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
    std::vector<double> seconds;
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
        argument.substr(0, first), argument.substr(first + 1, second - first - 1), {}, {}, {}};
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

// Forks the program in a fresh empty directory, with its output thrown away.
pid_t Start(const Program& program, const std::string& directory)
{
    const pid_t pid = fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0)
            _exit(126);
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

// Waits until a window titled `title` is mapped; false if the program ended
// first or nothing came within ten seconds.
bool WaitForMap(xcb_connection_t* x, const std::string& title, pid_t pid)
{
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && WindowName(x, window) == title)
                return true;
        }
        if (xcb_connection_has_error(x))
            Fail("lost the X server");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        poll(&fd, 1, 5);
    }
    return false;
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

void RunOnce(xcb_connection_t* x, Program& program)
{
    char directory[] = "/tmp/cfm-startwait-XXXXXX";
    if (!mkdtemp(directory))
        Fail("cannot make a directory");
    const auto start = Clock::now();
    const pid_t pid = Start(program, directory);
    const bool mapped = WaitForMap(x, program.title, pid);
    const auto end = Clock::now();
    const long peak = EndAndMeasure(pid);
    rmdir(directory);
    if (!mapped)
        Fail(program.name + ": no window \"" + program.title + "\" was mapped");
    program.seconds.push_back(std::chrono::duration<double>(end - start).count());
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
                     "\"rss_kib\": %.0f, \"seconds\": [",
                     p ? "," : "", program.name.c_str(), Median(program.seconds),
                     *std::min_element(program.seconds.begin(), program.seconds.end()),
                     *std::max_element(program.seconds.begin(), program.seconds.end()),
                     Median(rss));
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
        std::printf("%-8s median %.1f ms (min %.1f, max %.1f), peak RSS %.1f MiB\n",
                    program.name.c_str(), Median(program.seconds) * 1e3,
                    *std::min_element(program.seconds.begin(), program.seconds.end()) * 1e3,
                    *std::max_element(program.seconds.begin(), program.seconds.end()) * 1e3,
                    Median(rss) / 1024);
    }
    if (!json.empty())
        WriteJson(json, programs);
    return 0;
}
