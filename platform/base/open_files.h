#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly {

/// A file as the system names the descriptors that lead to it: the mount and the inode, and the path. What
/// other processes hold is compared with it without a call into the file systems that hold their files, any
/// of which may hang (a network share, or a mount served by a program that has stopped).
struct OpenFileIdentity {
    int mountId = -1;
    quint64 inode = 0;
    QByteArray path;
};

/// Nothing when the file doesn't exist.
std::optional<OpenFileIdentity> IdentifyFile(const QString& path);

/// Whether a process other than this one has the file open, as far as this user may see: the descriptors of
/// other users' processes can't be read.
bool IsOpenInOtherProcess(const OpenFileIdentity& file);

} // namespace tessaly
