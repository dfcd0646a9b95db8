#pragma once
// Runs a check in a forked child whose address space may grow by a fixed amount only and which is
// killed after a time limit, so a test of an input that once took gigabytes or never returned
// fails instead of taking the machine down with it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace velmo::test {

// The highest resident size the process has reached so far, in KiB.
inline long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What became of the child: "passed", "failed", or how it ended.
template <class Check>
std::string runBounded(Check check, std::size_t extraBytes = std::size_t{256} << 20, unsigned seconds = 60) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        // The limit counts from what the process maps already (a sanitizer maps a lot).
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
        const rlimit bounded{limit, limit};
        if (pages == 0 || setrlimit(RLIMIT_AS, &bounded) != 0) _exit(3);
        alarm(seconds);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "lost the child";
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
            case 0: return "passed";
            case 1: return "failed";
            default: return "could not limit the child";
        }
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "did not finish in time";
    return "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// runBounded of a call that only has to end: "passed" when it returns within the time.
template <class Call>
std::string runToEnd(Call call, unsigned seconds = 1, std::size_t extraBytes = std::size_t{64} << 20) {
    return runBounded(
        [&] {
            call();
            return true;
        },
        extraBytes, seconds);
}

}  // namespace velmo::test
