#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tessaly {

class CAlbumDoc;

struct GoToTarget {
    enum class Kind { PageNumber, PictureNumber, PictureName };

    Kind kind = Kind::PageNumber;
    QString text;
};

/// The "Go To Picture" dialog. Nothing on Cancel.
std::optional<GoToTarget> DoGoToDialog(QWidget* parent);

/// The picture's index. A number outside the album gives its nearer end. A name may be part of the picture's,
/// in any case, and is looked for from the current picture on, round the album; nothing when none has it.
std::optional<int> FindGoToTarget(CAlbumDoc& doc, const GoToTarget& target, int pageSize);

} // namespace tessaly
