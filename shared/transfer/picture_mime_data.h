#pragma once

#include "shared/transfer/clip_block.h"

#include <QImage>
#include <QMimeData>

namespace tessaly {

/// Pictures of a library as they are copied or dragged: their block and their database for the suite; for
/// other programs the current picture's pixels and the files of all. Those two are made when first asked for,
/// through a connection of their own, so the data outlives the album that it came from.
class PictureMimeData : public QMimeData {
public:
    PictureMimeData(const CPicClipBlock& block, const QString& databasePath);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    CPicClipBlock m_block;
    QString m_databasePath;
    mutable std::optional<QImage> m_image;
    mutable std::optional<QVariantList> m_urls;
};

/// The database that holds the pictures of the data's block; empty when the data doesn't say.
QString SourceDatabaseOf(const QMimeData& data);

/// For pictures that have been deleted for good. A clipboard with no picture left is emptied.
void RemovePicFromClipboard(const QString& databasePath, const QStringList& picIds);

} // namespace tessaly
