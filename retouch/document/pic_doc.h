#pragma once

#include "resources/string_table.h"
#include "retouch/document/controller_dispatch.h"
#include "retouch/document/image_info.h"

#include <QObject>

#include <memory>

namespace tessaly {

class LibraryDatabase;

/// Changes the picture that it is given, and answers whether it did. It runs on a worker thread.
using PictureOperation = std::function<bool(CPicture& picture, const imaging::Progress& progress)>;

/// The depth at which an edited picture is described and saved.
enum class SaveDepth { AsBefore, OfResult };

/// The one picture of the editor, with one level of undo. Failures queue their messages.
class CPicDoc : public QObject {
    Q_OBJECT

public:
    CPicDoc();
    ~CPicDoc() override;

    /// Decoded, or empty.
    const CPicture& Picture() const { return m_current.picture; }
    bool HasPicture() const { return !Picture().IsEmpty(); }
    const CImageInfo& Info() const { return m_current.info; }
    const PictureOrigin& Origin() const { return m_origin; }
    /// The library of a picture from the database, as it was opened; empty for any other picture.
    QString DatabasePath() const;
    bool IsModified() const { return m_modified; }

    // Editing

    /// Runs the operation on a copy, while the window stays painted and shows the progress, and makes the
    /// result one undo step. When it fails or throws, nothing changes.
    bool Edit(StringId name, const PictureOperation& operation, SaveDepth depth = SaveDepth::AsBefore);
    /// The same undo step for a result that is there already.
    void Commit(const QString& name, CPicture edited, SaveDepth depth = SaveDepth::AsBefore);

    bool CanUndo() const { return !m_undo.contents.picture.IsEmpty(); }
    /// Undo and Redo in turn.
    void Undo();
    QString UndoMenuText() const;

    // Loading. A failure leaves the document empty.

    enum class ViewZoom { Reset, Keep };

    void ResetContents();
    bool OpenFile(const QString& path, ViewZoom zoom = ViewZoom::Reset);
    bool OpenDatabase(const QString& path);
    /// With `saveAsOnly` the picture is never stored back.
    bool LoadFromDatabase(const QString& picId, bool saveAsOnly);
    /// Whether loading the picture from the open database would first ask the user where its file is.
    bool NeedsAskingForFile(const QString& picId) const;
    /// A picture that is stored nowhere yet.
    void StartUntitled(CPicture picture);
    bool CanRevert() const;
    bool Revert();

    // Saving. A failure changes neither the document nor what was stored.

    /// Whether Save has a place to write to. The user may be asked for a missing disk.
    bool CanSaveInPlace() const;
    bool Save();
    /// The picture then belongs to that file, and no longer to an album.
    bool SaveAs(const QString& path, const SaveOptions& options, const DepthConversion& conversion);

    /// The album that hands the picture over, and is told of each save to its library.
    void SetController(const QString& busName) { m_controller.SetBusName(busName); }

signals:
    /// Another picture, or none, to be shown at its own size.
    void PictureReplaced();
    /// The pixels, and perhaps the size.
    void PictureChanged();
    /// The name, the origin or the modified flag.
    void StateChanged();
    /// Comes only once work has lasted a while, and with kProgressEnded at its end.
    void Progressed(int percent);
    /// The picture of an album has been committed. A thumbnail that wasn't rewritten has the checksum 0.
    void SavedToDatabase(const QString& picId, quint32 pictureCrc, quint32 thumbnailCrc);

private:
    struct UndoStep {
        DescribedPicture contents;
        QString name;
        bool modified = false;
        bool undone = false;
    };

    bool RunLongWork(const std::function<bool(const imaging::Progress&)>& work);

    std::optional<DescribedPicture> ReadFile(PictureOrigin& origin);
    std::optional<DescribedPicture> ReadFromDatabase(PictureOrigin& origin);
    bool Reload(ViewZoom zoom);
    bool Adopt(std::optional<DescribedPicture> contents, const PictureOrigin& origin, ViewZoom zoom);
    void SetModified(bool modified);

    std::optional<CPicture> SaveToFile(const QString& path, const CImageInfo& info);
    std::optional<CPicture> SaveToOwnFile();
    std::optional<CPicture> EncodeForDatabase();
    bool SaveToDatabase();

    DescribedPicture m_current;
    PictureOrigin m_origin;
    UndoStep m_undo;
    bool m_modified = false;
    bool m_saveAsOnly = false;
    CControllerDispatch m_controller;
    std::unique_ptr<LibraryDatabase> m_database;
};

} // namespace tessaly
