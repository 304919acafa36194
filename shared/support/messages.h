#pragma once

// Code deep in a command queues a message and returns a failure; everything queued is shown in one box when
// control is back in the event loop. Each module has its own queue, and so has each worker thread.

#include "platform/base/result.h"
#include "resources/string_table.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

namespace tessaly {

enum class Severity { None = 0, Information = 1, Warning = 2, Error = 3 };

struct CMessageRecord {
    StringId id = StringId::None;
    QString text; ///< used when there is no id
    Severity severity = Severity::Warning;
    QStringList inserts; ///< for "%1" to "%5"
    /// Stands for this many older messages that the box had no room for; it is not shown itself.
    qint64 leftOut = 0;
};

/// One insert as its kind gives it: none (empty), a character, whole numbers, a double ("%f"), a text, or a
/// string of the resource library.
using MessageInsert =
    std::variant<std::monostate, QChar, int, unsigned int, qint64, quint64, double, QString, StringId>;

using MessageRecords = std::vector<CMessageRecord>;

/// From now on queued messages show by themselves. Programs call it; plug-ins show theirs explicitly.
void InitMessages();
void TermMessages();

/// A message with no inserts yet; `text` is used when there is no id.
CMessageRecord NewMessage(StringId id, const QString& text, Severity severity);
/// A sixth and later insert is dropped. A text insert may come from outside (another program's, a server's,
/// the system's reason for a failure), so it is cut after PATH_MAX characters, keeps its line breaks ("\r\n"
/// as one) and shows every other control, line or direction character as an escape. A path goes through
/// ShownPath first, which escapes its line breaks too, and passes here unchanged.
void AddMessageInsert(CMessageRecord& record, const MessageInsert& insert);

/// The one rule for a full box: it holds the eight newest messages, so that a run's result outlasts what went
/// wrong on the way, and a record at its end counts the older ones that made room. A count that comes in
/// (carried from a capture) joins that one.
void KeepInBox(MessageRecords& box, CMessageRecord record);

/// Queues the record by the rule above.
void PostMessageRecord(CMessageRecord record);
void ReportMessage(StringId id, Severity severity = Severity::Warning);
/// A text of this program's own, shown as it stands.
void ReportMessageText(const QString& text, Severity severity = Severity::Warning);
/// A text that the system or another program gives, alone in its message, as an insert is shown.
void ReportOutsideText(const QString& text, Severity severity = Severity::Warning);
void ReportMessageNumber(StringId id, qint64 number, Severity severity = Severity::Warning);
void ReportMessageString(StringId id, const QString& insert, Severity severity = Severity::Warning);
/// A message with several inserts, added as AddMessageInsert adds them.
void ReportMessageInserts(StringId id, Severity severity, std::initializer_list<MessageInsert> inserts);

/// Queues what the exception has to say and, above it, the fallback message. Answers its result code.
Result ReportException(const std::exception& exception, StringId fallbackId = StringId::None,
                       const QString& fallbackText = {});

/// Shows everything pending in one box, newest first; false when nothing was pending.
bool ShowPendingMessage();
/// Whether the box of queued messages is open that the event loop showed by itself while no command, dialog
/// or menu was open: it holds no part of any document.
bool IsReportBoxAlone();
void ClearPendingMessages();

struct ComposedMessage {
    QString text;
    Severity severity = Severity::None;
    StringId firstId = StringId::None;
};

/// Empties the queue into the text that its box would show.
std::optional<ComposedMessage> TakeComposedMessage();

/// Sets this thread's pending messages aside while it lives. What is reported meanwhile is dropped unless
/// taken: that silences an expected failure, and carries a worker's messages to the main thread.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    Q_DISABLE_COPY_MOVE(MessageCapture)

    /// Oldest first, ready for PostMessageRecords; the last may be the record that counts what the box left
    /// out, so the first is always a message.
    MessageRecords Take();

private:
    MessageRecords m_setAside;
};

void PostMessageRecords(MessageRecords records);

} // namespace tessaly
