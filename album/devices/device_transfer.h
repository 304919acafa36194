#pragma once

#include "album/document/album_doc.h"
#include "shared/dialogs/load/pic_load_options.h"
#include "shared/support/progress_dialog.h"

namespace tessaly {

/// The "Load Pictures" dialog with this album as the target. False after Cancel, and for a read-only album.
bool AskLoadOptions(const CAlbumDoc& doc, CPicLoadOptions& options, QWidget* parent);

/// When a transfer says how many pictures came.
enum class CountReport {
    Always,       ///< also after a failure or a stop
    AfterSuccess, ///< a failure's message or a stop then ends it
};

/// What loading from a scanner and from a camera share. A failure queues its message.
class DeviceTransfer {
public:
    /// Runs `work` with the album busy and under a progress dialog.
    static Result Run(CAlbumDoc& doc, const CPicLoadOptions& options, StringId status, CountReport report,
                      const std::function<Result(DeviceTransfer&)>& work);

    CDlgProgress& Progress() { return m_progress; }

    /// Makes the album's folder, if the pictures are kept as files.
    Result PrepareFolder();

    /// Adds the bytes of a picture file at the end, as they are, and shows the picture; the first picture
    /// added is selected alone. Without a name it is called after its file or its number. A kept file takes
    /// `extension`, or the format's when that is empty. A failure leaves no file behind.
    bool Add(const CPicture& picture, CPicInfo info, const QString& extension = {});

private:
    DeviceTransfer(CAlbumDoc& doc, CPicLoadOptions options, StringId status);

    CAlbumDoc& m_doc;
    CPicLoadOptions m_options;
    CDlgProgress m_progress;
    QString m_folder;
    int m_nextFileNumber = 1;
    int m_added = 0;
    QString m_firstId;
};

} // namespace tessaly
