#pragma once
// Other programs the player starts, each by an argument vector: nothing the package holds reaches a shell.

#include <optional>
#include <string>
#include <vector>

namespace tessaly::player {

/// Starts the desktop's program for an address or file; none when it can't be started.
std::optional<int> StartDesktopOpener(const std::string& target);

enum class ChildState { Running, Succeeded, Failed };
/// Whether a program that was started has ended, and how; an ended one is reaped.
ChildState PollChild(int pid);
/// Reaps the program whenever it ends, whatever it answers.
void ReapLater(int pid);
/// Ends a program that was started in a process group of its own, with all it started, and reaps it.
void StopChild(int pid);

/// The printers the print system knows, the default one first; empty when there is none, no print system, or
/// one that doesn't answer within a few seconds.
std::vector<std::string> Printers();

/// Starts `lp` for `printer` reading the whole job from `job`, a descriptor at the job's start, in a process
/// group of its own; the spooler's process, none when it can't be started. PollChild tells when it has taken
/// the job, StopChild gives up on it.
std::optional<int> StartSpooler(const std::string& printer, int copies, const std::string& title, int job);

} // namespace tessaly::player
