#include "player/player/launch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tessaly::player {
namespace {

std::optional<pid_t> Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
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

// The output of a short-lived query, read whole.
std::optional<std::string> Output(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto pid = Spawn(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; pid && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (!pid || !Succeeded(*pid))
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

std::vector<std::string> Printers()
{
    std::vector<std::string> printers;
    if (const auto names = Output({"lpstat", "-a"})) {
        for (const std::string& line : Lines(*names)) {
            const std::string name = line.substr(0, line.find(' '));
            if (!name.empty())
                printers.push_back(name);
        }
    }
    // "system default destination: NAME"
    if (const auto standard = Output({"lpstat", "-d"})) {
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
    const auto pid =
        Spawn({"lp", "-d", printer, "-n", std::to_string(copies), "-t", title, "-s", "--"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool FinishSpooler(int spooler)
{
    return Succeeded(spooler);
}

} // namespace tessaly::player
