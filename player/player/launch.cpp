#include "player/player/launch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tessaly::player {
namespace {

using Clock = std::chrono::steady_clock;

// How long the print system may take to list its printers before it counts as absent.
constexpr auto kQueryPatience = std::chrono::seconds(3);
constexpr auto kExitPollStep = std::chrono::milliseconds(10);

enum class Group { Shared, OwnGroup };

// A program in a process group of its own can be stopped with everything it started. Every program starts
// with the usual signals, such as the end that a pipe whose reader has gone brings, which this one ignores.
std::optional<pid_t> Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions,
                           Group group = Group::Shared)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t usual;
    sigemptyset(&usual);
    sigaddset(&usual, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (group == Group::OwnGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        return std::nullopt;
    return pid;
}

bool Succeeded(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// All that `fd` gives up to its end; none when the deadline comes first or it can't be read.
std::optional<std::string> ReadToEnd(int fd, Clock::time_point deadline)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        const int polled = left > 0 ? ::poll(&ready, 1, static_cast<int>(left)) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0 ? std::optional(text) : std::nullopt;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Whether the program ends, and succeeds, before the deadline; one still running then is stopped.
bool SucceedsBefore(pid_t pid, Clock::time_point deadline)
{
    for (;;) {
        switch (PollChild(pid)) {
        case ChildState::Succeeded:
            return true;
        case ChildState::Failed:
            return false;
        case ChildState::Running:
            break;
        }
        if (Clock::now() >= deadline) {
            StopChild(pid);
            return false;
        }
        std::this_thread::sleep_for(kExitPollStep);
    }
}

// The output of a short query, read whole; none when it fails or doesn't answer before the deadline, and then
// it is stopped with all it started.
std::optional<std::string> Output(const std::vector<std::string>& arguments, Clock::time_point deadline)
{
    int pipeEnds[2];
    if (Clock::now() >= deadline || ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto pid = Spawn(arguments, &actions, Group::OwnGroup);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    auto text = pid ? ReadToEnd(pipeEnds[0], deadline) : std::nullopt;
    ::close(pipeEnds[0]);
    if (pid && !text)
        StopChild(*pid);
    if (!text || !SucceedsBefore(*pid, deadline))
        return std::nullopt;
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

std::optional<int> StartDesktopOpener(const std::string& target)
{
    return Spawn({"xdg-open", target}, nullptr);
}

ChildState PollChild(int pid)
{
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == 0 || (ended < 0 && errno == EINTR))
        return ChildState::Running;
    return ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildState::Succeeded
                                                                         : ChildState::Failed;
}

void ReapLater(int pid)
{
    std::thread([pid] { Succeeded(pid); }).detach();
}

void StopChild(int pid)
{
    if (::kill(-pid, SIGKILL) != 0)
        ::kill(pid, SIGKILL);
    Succeeded(pid);
}

std::vector<std::string> Printers()
{
    const Clock::time_point deadline = Clock::now() + kQueryPatience;
    std::vector<std::string> printers;
    if (const auto names = Output({"lpstat", "-a"}, deadline)) {
        for (const std::string& line : Lines(*names)) {
            const std::string name = line.substr(0, line.find(' '));
            if (!name.empty())
                printers.push_back(name);
        }
    }
    // "system default destination: NAME"
    if (const auto standard = Output({"lpstat", "-d"}, deadline)) {
        const std::size_t colon = standard->find(": ");
        if (colon != std::string::npos) {
            std::string name = standard->substr(colon + 2);
            name.erase(std::min(name.find('\n'), name.size()));
            const auto found = std::ranges::find(printers, name);
            if (found != printers.end())
                std::rotate(printers.begin(), found, found + 1);
        }
    }
    return printers;
}

std::optional<int> StartSpooler(const std::string& printer, int copies, const std::string& title, int job)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job, STDIN_FILENO);
    const auto pid = Spawn({"lp", "-d", printer, "-n", std::to_string(copies), "-t", title, "-s", "--"},
                           &actions, Group::OwnGroup);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace tessaly::player
