#pragma once
// Other programs the player starts, each by an argument vector: nothing the package holds reaches a shell.

#include <optional>
#include <string>
#include <vector>

namespace tessaly::player {

/// Opens an address or file with the desktop's program for it; false when that can't be started.
bool OpenWithDesktop(const std::string& target);

/// The printers the print system knows, the default one first; empty when there is none or no print system.
std::vector<std::string> Printers();

/// Starts `lp` for `printer` reading from the returned descriptor; none when it can't be started.
struct PrintSpooler {
    int input = -1;
    int pid = -1;
};
std::optional<PrintSpooler> StartSpooler(const std::string& printer, int copies, const std::string& title);
/// Waits for the spooler; true when it took the job.
bool FinishSpooler(const PrintSpooler& spooler);

} // namespace tessaly::player
