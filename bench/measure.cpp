// zuzar_bench_measure REPEAT DIR COMMAND [ARG...]: runs COMMAND in DIR REPEAT times and prints
// "WALL CPU PEAK_KB STATUS": the shortest wall time, the shortest processor time (user and
// system), the largest resident set of any run, and the exit status of the last run. Its
// output goes to /dev/null. On a machine shared with other work the processor time is the
// steadier of the two.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s REPEAT DIR COMMAND [ARG...]\n", argv[0]);
        return 2;
    }
    int repeat = std::atoi(argv[1]);
    double best = 1e30, best_cpu = 1e30;
    long peak = 0;
    int status = 0;
    for (int i = 0; i < repeat; ++i) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(argv[2]) != 0) _exit(127);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        int st = 0;
        rusage usage{};
        wait4(pid, &st, 0, &usage);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
        double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        if (cpu < best_cpu) best_cpu = cpu;
        if (usage.ru_maxrss > peak) peak = usage.ru_maxrss;
        status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    std::printf("%.6f %.6f %ld %d\n", best, best_cpu, peak, status);
    return 0;
}
