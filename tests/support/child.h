// Running part of a test in a child process, for what must not touch the test process: a limit,
// an ending in the middle of something, or an ordinary user's rights where the tests run as root.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

constexpr uid_t nobody = 65534;

// The sanitizer's shadow memory fits under no address-space limit: tests that set one are left
// out under it. GCC and clang say that it is there in two ways.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_UNDER_ASAN
#endif

// Runs body in a child process and gives its exit status (-1 when it did not exit). With
// unprivileged set, a child running as root becomes the user nobody first, in the given further
// groups only, so that permission checks apply to it.
inline int inChild(const std::function<int()>& body, bool unprivileged = false,
                   const std::vector<gid_t>& groups = {})
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(nobody) != 0 ||
             ::setuid(nobody) != 0))
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
