#pragma once

// The rows of one blob in KV_BLOB. These functions throw; CKVPicSet gives them transactions and messages.

#include "shared/database/kv_pic_set.h"

namespace tessaly::segments {

struct Blob {
    PicStorage storage = PicStorage::Empty;
    QByteArray bytes;
};

/// The value of BLOB_FORMAT.
QString FormatColumn(PicStorage storage);

std::optional<BlobFacts> ReadFacts(sql::Database& database, const QString& picId, BlobKind kind);

/// Empty when the blob is missing or says that it is empty. Segments that don't add up to the whole queue
/// "Image data is invalid" and throw UserAbort, before anything is allocated for them.
Blob Read(sql::Database& database, const QString& picId, BlobKind kind);

/// The blob as a picture, empty when it is.
CPicture ToPicture(Blob blob);

/// Replaces the blob, editing its rows in place. Needs a transaction.
void Write(sql::Database& database, const QString& picId, BlobKind kind, const Blob& blob);

} // namespace tessaly::segments
