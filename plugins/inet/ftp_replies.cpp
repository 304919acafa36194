#include "plugins/inet/ftp_replies.h"

namespace tessaly::inet {
namespace {

constexpr qsizetype kCodeLength = 3;

bool HasCode(const QByteArray& line)
{
    return line.size() > kCodeLength &&
           std::all_of(line.begin(), line.begin() + kCodeLength, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void FtpReplies::Add(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // "550-first line", more lines, "550 last line" is one reply.
    if (HasCode(line) && line[kCodeLength] == ' ') {
        m_last = m_pending + line;
        m_pending.clear();
    } else {
        m_pending += line + '\n';
    }
}

size_t FtpReplies::Collect(char* data, size_t size, size_t count, void* self)
{
    static_cast<FtpReplies*>(self)->Add(QByteArray(data, static_cast<qsizetype>(size * count)));
    return size * count;
}

} // namespace tessaly::inet
