#pragma once

// Which picture files the desktop opens in the editor. Nothing here needs a window or the resource library,
// so that the uninstaller can use it too.

#include "platform/desktop/file_types.h"

#include <vector>

namespace tessaly {

/// The desktop chooses a program by type, so the extensions of one type change together.
struct PictureType {
    QStringList extensions; ///< upper case
    QString mimeType;
};

/// In the order of their extensions.
const std::vector<PictureType>& PictureTypes();

/// Null for an extension that no type has.
const PictureType* FindPictureType(const QString& extension);

/// Whether the editor of this installation opens the type.
bool IsAssociated(const PictureType& type);

/// The desktop is told of the changes when this ends. Members throw Error.
class AssociationChanges {
public:
    /// What opened the type until now is remembered.
    void Associate(const PictureType& type, const QString& programName, const QByteArray& iconSvg);

    /// Puts that back, unless another program has taken the type over since, and removes all that is ours.
    void Undo(const PictureType& type);

private:
    desktop::Registration m_registration;
};

} // namespace tessaly
