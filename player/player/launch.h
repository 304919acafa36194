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

/// The printers the print system knows, the default one first; empty when there is none or no print system.
std::vector<std::string> Printers();

/// Starts `lp` for `printer` reading the whole job from `job`, a descriptor at the job's start; the spooler's
/// process, none when it can't be started.
std::optional<int> StartSpooler(const std::string& printer, int copies, const std::string& title, int job);
/// Waits for the spooler; true when it took the job.
bool FinishSpooler(int spooler);

} // namespace tessaly::player
