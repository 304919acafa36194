#pragma once

// The viewers' message boxes. Each stands over the window that was active when it opened and waits for its
// answer.

#include <string>

namespace tessaly::viewer {

enum class MessageKind { Warning, Information, Question };

/// A question is answered Yes or No (Return or Escape); the others have OK. True for Yes and OK.
bool ShowMessage(MessageKind kind, const std::string& title, const std::string& text);

/// The program's caption as the title and a warning sign.
void Warn(const std::string& text);
void Warn(int textId);
/// The program's caption as the title and an information sign.
void Inform(const std::string& text);

/// Call it first: a warning printed on an error channel whose reader has gone then fails, where it would end
/// the program. Whatever starts another program gives it the signal's default back.
void IgnoreBrokenPipes();

/// For faults the program cannot go on after: the warning, then an exit with a failure status.
[[noreturn]] void WarnAndExit(int textId);
[[noreturn]] void WarnAndExit(const std::string& text);

} // namespace tessaly::viewer
