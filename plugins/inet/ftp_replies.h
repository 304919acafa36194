#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly::inet {

/// The FTP server's last complete reply, gathered from the lines that libcurl hands to the header callback,
/// for the message of a refusal.
class FtpReplies {
public:
    void Add(QByteArray line);
    QString Last() const { return QString::fromUtf8(m_last); }

    /// For CURLOPT_HEADERFUNCTION with this object as CURLOPT_HEADERDATA.
    static size_t Collect(char* data, size_t size, size_t count, void* self);

private:
    QByteArray m_pending;
    QByteArray m_last;
};

} // namespace tessaly::inet
