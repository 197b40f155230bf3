// Starts the configurator and the bare window in turn and prints the median time from the start
// of each process to its first exposed window, and their ratio.
// Usage: bench_start_ratio <configurator probe> <bare window probe> [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long Now_Ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Milliseconds from the start of `program` to the time stamp it prints; negative on failure.
double Start_Ms(const std::string& program)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const long long t0 = Now_Ns();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buf[64];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long t1 = std::atoll(text.c_str());
    if (t1 <= t0) return -1;
    return double(t1 - t0) / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <configurator probe> <bare window probe> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    std::vector<double> conf, bare;
    // One warm-up run each, so both find their libraries in the page cache.
    Start_Ms(argv[1]);
    Start_Ms(argv[2]);
    for (int i = 0; i < runs; ++i) {
        const double c = Start_Ms(argv[1]);
        const double b = Start_Ms(argv[2]);
        if (c < 0 || b < 0) {
            std::fprintf(stderr, "a probe did not report its window\n");
            return 1;
        }
        conf.push_back(c);
        bare.push_back(b);
    }
    const double c = Median(conf), b = Median(bare);
    std::printf("configurator to mapped window: %.1f ms (median of %d)\n", c, runs);
    std::printf("bare window of the same size:  %.1f ms (median of %d)\n", b, runs);
    std::printf("ratio: %.2f\n", c / b);
    return 0;
}
