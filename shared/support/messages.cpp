#include "shared/support/messages.h"

#include "platform/base/answering_call.h"
#include "platform/base/errors.h"
#include "platform/base/nested_dispatch.h"
#include "platform/imaging/status.h"
#include "resources/strings/general.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <type_traits>
#include <utility>

namespace tessaly {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

constexpr std::size_t kMaxPending = 8;
constexpr qsizetype kMaxInserts = 5;
constexpr auto kHeldBackRetry = 20ms;
/// The room of a text from outside, alone or as an insert: a path, which the system holds to PATH_MAX bytes
/// with its end, is shown whole, also inside a failure's text.
constexpr qsizetype kMaxBroughtText = PATH_MAX;

thread_local MessageRecords t_pending;
thread_local std::unique_ptr<QTimer> t_showTimer;
thread_local bool t_boxAlone = false;

bool IsLeftOutCount(const CMessageRecord& record)
{
    return record.leftOut > 0;
}

/// At most `length` characters of the text, never half of one.
QString CutAtCharacter(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

/// A text from outside, as AddMessageInsert shows it.
QString BroughtText(const QString& text)
{
    QString lines = CutAtCharacter(text, kMaxBroughtText);
    lines.replace(u"\r\n"_s, u"\n"_s);
    QStringList shown = lines.split('\n');
    for (QString& line : shown)
        line = ShownPath(line);
    return CutAtCharacter(shown.join('\n'), kMaxBroughtText);
}

QString InsertText(const MessageInsert& insert)
{
    return std::visit(
        [](const auto& value) -> QString {
            using Kind = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Kind, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<Kind, QChar>)
                return QString(value);
            else if constexpr (std::is_same_v<Kind, QString>)
                return BroughtText(value); // the one gate for texts from outside
            else if constexpr (std::is_same_v<Kind, double>)
                return QString::asprintf("%f", value);
            else if constexpr (std::is_same_v<Kind, StringId>)
                return LoadString(value);
            else
                return QString::number(value);
        },
        insert);
}

void ScheduleShowing()
{
    if (t_showTimer && !t_pending.empty())
        t_showTimer->start(0ms);
}

void ShowUnlessHeldBack()
{
    if (NestedDispatch::IsActive()) {
        if (!t_pending.empty())
            t_showTimer->start(kHeldBackRetry);
        return;
    }
    const QScopedValueRollback alone(t_boxAlone, !QApplication::activeModalWidget() &&
                                                     !QApplication::activePopupWidget());
    ShowPendingMessage();
}

/// A lock met while another program waits for an answer refuses its call as busy, which tells that program
/// all there is to say; a box would only hold up the calls that come next.
bool RefusesCall(const std::exception& exception)
{
    const auto* error = dynamic_cast<const DatabaseError*>(&exception);
    if (!error || !error->IsLocked() || !AnsweringCall::IsActive())
        return false;
    AnsweringCall::RefuseAsBusy();
    return true;
}

/// The texts of failures that carry a code alone.
StringId TextOfResult(Result code)
{
    static constexpr std::pair<Result, StringId> texts[] = {
        {E_SERVER_UNAVAILABLE, ids::OtherProgramNotRunning},
        {E_NO_SESSION_BUS, ids::NoSessionBus},
        {E_CLASS_NOT_REGISTERED, ids::ProgramNotInstalled},
        {E_SERVER_START_FAILED, ids::ProgramNotStarted},
        {E_BAD_ARGUMENT_COUNT, ids::WrongArgumentCount},
        {E_TYPE_MISMATCH, ids::ArgumentTypeMismatch},
        {E_OUTOFMEMORY, ids::OutOfMemory},
        {E_ALBUM_BUSY, ids::OtherProgramStaysBusy},
        {E_SERVER_NOT_ANSWERING, ids::OtherProgramNotAnswering},
        {MakeResult(DatabaseError::kResultBase + DatabaseError::kReadOnlyFolderCode),
         ids::DatabaseFolderReadOnlyChange},
    };
    const auto* text = std::ranges::find(texts, code, &std::pair<Result, StringId>::first);
    return text == std::end(texts) ? StringId::None : text->second;
}

Result FailureOrUnexpected(Result code)
{
    return Failed(code) ? code : E_UNEXPECTED;
}

void ReportCode(Result code)
{
    if (const StringId id = TextOfResult(code); id != StringId::None)
        ReportMessage(id);
    else
        ReportMessageString(ids::ErrorCode, QString::number(static_cast<quint32>(code), 16));
}

Result QueueExceptionText(const std::exception& exception)
{
    if (dynamic_cast<const UserAbort*>(&exception))
        return E_UNEXPECTED;
    if (dynamic_cast<const std::bad_alloc*>(&exception)) {
        ReportMessage(ids::OutOfMemory);
        return E_OUTOFMEMORY;
    }
    if (dynamic_cast<const imaging::Failure*>(&exception)) {
        ReportMessage(ids::PictureNotProcessed);
        return E_UNEXPECTED;
    }
    if (const auto* error = dynamic_cast<const DatabaseError*>(&exception)) {
        ReportCode(error->Code());
        if (!error->Text().isEmpty())
            ReportMessageString(ids::DatabaseError, BroughtText(error->Text()));
        return error->Code();
    }
    if (const auto* failure = dynamic_cast<const FileError*>(&exception)) {
        // Each in the room of an insert, so that a long path is shown whole.
        CMessageRecord record = NewMessage(StringId::None, u"%1\n%2"_s, Severity::Warning);
        AddMessageInsert(record, ShownPath(failure->Path()));
        AddMessageInsert(record, failure->Reason());
        PostMessageRecord(std::move(record));
        return FailureOrUnexpected(failure->Code());
    }
    const auto* error = dynamic_cast<const Error*>(&exception);
    const Result result = error ? FailureOrUnexpected(error->Code()) : E_UNEXPECTED;
    if (const QString text = QString::fromUtf8(exception.what()); !text.isEmpty())
        ReportMessageText(BroughtText(text));
    else
        ReportCode(result);
    return result;
}

} // namespace

void KeepInBox(MessageRecords& box, CMessageRecord record)
{
    const auto countLeftOut = [&box](qint64 number, Severity severity) {
        if (box.empty() || !IsLeftOutCount(box.back()))
            box.push_back(CMessageRecord{.severity = Severity::None});
        box.back().leftOut += number;
        box.back().severity = std::max(box.back().severity, severity);
    };
    if (IsLeftOutCount(record))
        return countLeftOut(record.leftOut, record.severity);

    const bool counted = !box.empty() && IsLeftOutCount(box.back());
    box.insert(box.end() - (counted ? 1 : 0), std::move(record));
    if (box.size() - (counted ? 1 : 0) > kMaxPending) {
        const Severity oldest = box.front().severity;
        box.erase(box.begin());
        countLeftOut(1, oldest);
    }
}

void InitMessages()
{
    t_showTimer = std::make_unique<QTimer>();
    t_showTimer->setSingleShot(true);
    t_showTimer->callOnTimeout(ShowUnlessHeldBack);
    ScheduleShowing();
}

void TermMessages()
{
    t_showTimer.reset();
    t_pending.clear();
}

CMessageRecord NewMessage(StringId id, const QString& text, Severity severity)
{
    return {.id = id, .text = text, .severity = severity};
}

void AddMessageInsert(CMessageRecord& record, const MessageInsert& insert)
{
    if (record.inserts.size() < kMaxInserts)
        record.inserts << InsertText(insert);
}

void PostMessageRecord(CMessageRecord record)
{
    KeepInBox(t_pending, std::move(record));
    ScheduleShowing();
}

void PostMessageRecords(MessageRecords records)
{
    for (CMessageRecord& record : records)
        PostMessageRecord(std::move(record));
}

void ReportMessage(StringId id, Severity severity)
{
    PostMessageRecord(NewMessage(id, {}, severity));
}

void ReportMessageText(const QString& text, Severity severity)
{
    PostMessageRecord(NewMessage(StringId::None, text, severity));
}

void ReportOutsideText(const QString& text, Severity severity)
{
    CMessageRecord record = NewMessage(StringId::None, u"%1"_s, severity);
    AddMessageInsert(record, text);
    PostMessageRecord(std::move(record));
}

void ReportMessageNumber(StringId id, qint64 number, Severity severity)
{
    CMessageRecord record = NewMessage(id, {}, severity);
    AddMessageInsert(record, number);
    PostMessageRecord(std::move(record));
}

void ReportMessageString(StringId id, const QString& insert, Severity severity)
{
    CMessageRecord record = NewMessage(id, {}, severity);
    AddMessageInsert(record, insert);
    PostMessageRecord(std::move(record));
}

void ReportMessageInserts(StringId id, Severity severity, std::initializer_list<MessageInsert> inserts)
{
    CMessageRecord record = NewMessage(id, {}, severity);
    for (const MessageInsert& insert : inserts)
        AddMessageInsert(record, insert);
    PostMessageRecord(std::move(record));
}

Result ReportException(const std::exception& exception, StringId fallbackId, const QString& fallbackText)
{
    if (RefusesCall(exception))
        return E_ALBUM_BUSY;
    const Result result = QueueExceptionText(exception);
    if (fallbackId != StringId::None)
        ReportMessageString(fallbackId, fallbackText);
    return result;
}

std::optional<ComposedMessage> TakeComposedMessage()
{
    const MessageRecords records = std::exchange(t_pending, {});
    if (records.empty())
        return std::nullopt;

    ComposedMessage message;
    const auto append = [&message](const QString& text) {
        if (!message.text.isEmpty())
            message.text += message.text.endsWith('\n') ? "\n" : "\n\n";
        message.text += text;
    };
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        message.severity = std::max(message.severity, record->severity);
        if (IsLeftOutCount(*record))
            continue; // said last
        // A ready text without inserts may quote a file name such as "my%20cat.jpg".
        const QString pattern = record->id == StringId::None ? record->text : LoadString(record->id);
        const bool verbatim = record->id == StringId::None && record->inserts.isEmpty();
        append(verbatim ? pattern : FormatText(pattern, record->inserts));
        if (message.firstId == StringId::None)
            message.firstId = record->id;
    }
    if (IsLeftOutCount(records.back()))
        append(FormatString(ids::MoreMessagesLeftOut, {QString::number(records.back().leftOut)}));
    return message;
}

bool IsReportBoxAlone()
{
    // The box dispatches events as one stretch of its own; any further one was opened over it.
    return t_boxAlone && NestedDispatch::Depth() == 1;
}

bool ShowPendingMessage()
{
    const auto message = TakeComposedMessage();
    if (message)
        ShowMessageBox(message->text, message->severity);
    return message.has_value();
}

void ClearPendingMessages()
{
    t_pending.clear();
}

MessageCapture::MessageCapture() : m_setAside(std::exchange(t_pending, {})) {}

MessageCapture::~MessageCapture()
{
    t_pending = std::move(m_setAside);
    ScheduleShowing();
}

MessageRecords MessageCapture::Take()
{
    return std::exchange(t_pending, {});
}

} // namespace tessaly
