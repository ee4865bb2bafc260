// Runs a piece of a test in a child process: to give up root's privileges (file permissions do
// not stop root) or to set limits such as the largest file size, without touching the test
// process itself.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace zuzar::testing {

// Exit status of a child that could not give up its privileges.
inline constexpr int child_not_unprivileged = 200;

struct ChildSetup {
    bool unprivileged = false;  // run as the user and group 65534 (nobody) when root
    long max_file_size = -1;    // RLIMIT_FSIZE in bytes; -1 leaves it
};

// Runs `body` in a child and returns its exit status (0..255), or -1 when it died by a signal.
inline int in_child(const std::function<int()>& body, ChildSetup setup = {}) {
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (setup.unprivileged && ::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(child_not_unprivileged);
        }
        if (setup.max_file_size >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(setup.max_file_size),
                         static_cast<rlim_t>(setup.max_file_size)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(child_not_unprivileged);
        }
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace zuzar::testing
