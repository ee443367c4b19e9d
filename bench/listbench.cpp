// `cfm_listbench`: the Programs window over a folder against `cfm check` of
// the same folder, each in a process of its own, rounds interleaved.
//
//   cfm_listbench --window DIR
//       opens the Programs window on DIR (offscreen) and prints the seconds
//       from the opening to its first rows and to its last, one a line.
//   cfm_listbench --runs N --json OUT CFM DIR
//       runs `CFM check DIR` and `cfm_listbench --window DIR` N times each
//       and writes the medians: check time, window first rows and complete,
//       and each one's peak resident memory.
#include "core/messenger.h"
#include "programlist/programlisting.h"
#include "programlistwindow/programlistwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Unheard : public Messenger
{
public:
    void Show(const QString&) override {}
    bool AskYesNo(const QString&, Default) override { return false; }
};

int Window(int argc, char** argv, const QString& folder)
{
    QApplication app(argc, argv);
    Unheard messenger;
    ProgramListWindow window(messenger);
    window.show();
    QElapsedTimer clock;
    double first = -1;
    double complete = -1;
    QObject::connect(window.Listing()->Model(), &QAbstractItemModel::rowsInserted, &window, [&] {
        if (first < 0)
            first = clock.nsecsElapsed() / 1e9;
    });
    QObject::connect(window.Listing(), &ProgramListing::Finished, &window, [&](bool) {
        complete = clock.nsecsElapsed() / 1e9;
        app.quit();
    });
    clock.start();
    window.Open(folder);
    if (complete < 0)
        app.exec();
    std::printf("%.6f\n%.6f\n", first, complete);
    return window.Listing()->Model()->rowCount() > 0 ? 0 : 1;
}

struct Child
{
    double seconds = 0;
    long rssKib = 0;
    std::string out;
};

// Runs the program with the arguments, its standard output kept; the
// platform variable set for the window only.
Child Run(const std::vector<std::string>& args, bool offscreen)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        if (offscreen)
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        else
            unsetenv("QT_QPA_PLATFORM");
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The check's report is not what is measured; it goes nowhere.
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Child child;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        child.out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    child.rssKib = usage.ru_maxrss;
    return child;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--window") == 0)
        return Window(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc != 7 || std::strcmp(argv[1], "--runs") != 0 || std::strcmp(argv[3], "--json") != 0) {
        std::fprintf(stderr, "usage: cfm_listbench --runs N --json OUT CFM DIR\n"
                             "       cfm_listbench --window DIR\n");
        return 1;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    const std::string self = "/proc/self/exe";
    char path[4096];
    const ssize_t length = readlink(self.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return 1;
    path[length] = 0;
    std::vector<double> check, first, complete, checkRss, windowRss;
    for (int i = 0; i < runs; ++i) {
        const Child c = Run({argv[5], "check", argv[6]}, false);
        check.push_back(c.seconds);
        checkRss.push_back(double(c.rssKib));
        const Child w = Run({path, "--window", argv[6]}, true);
        double f = -1, done = -1;
        std::sscanf(w.out.c_str(), "%lf %lf", &f, &done);
        first.push_back(f);
        complete.push_back(done);
        windowRss.push_back(double(w.rssKib));
    }
    const QJsonObject result{
        {QStringLiteral("check"), QJsonObject{{QStringLiteral("median"), Median(check)},
                                              {QStringLiteral("rss_kib"), Median(checkRss)}}},
        {QStringLiteral("window"), QJsonObject{{QStringLiteral("first"), Median(first)},
                                               {QStringLiteral("complete"), Median(complete)},
                                               {QStringLiteral("rss_kib"), Median(windowRss)}}},
    };
    QFile out(QString::fromLocal8Bit(argv[4]));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(result).toJson()) < 0)
        return 1;
    return 0;
}
