#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace tessaly {

/// A file as its disk knows it: the device and the inode, which every mount of the disk and every link share.
/// What other processes hold is compared with it without a call into the file systems that hold their files,
/// any of which may hang (a network share, or a mount served by a program that has stopped).
struct OpenFileIdentity {
    dev_t device = 0;
    quint64 inode = 0;
};

/// Nothing when the file doesn't exist.
std::optional<OpenFileIdentity> IdentifyFile(const QString& path);

/// Whether a process other than this one has the file open, as far as this user may see: the descriptors of
/// other users' processes can't be read.
bool IsOpenInOtherProcess(const OpenFileIdentity& file);

} // namespace tessaly
