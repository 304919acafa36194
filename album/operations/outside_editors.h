#pragma once

#include "album/operations/edit_picture.h"
#include "album/operations/edit_session.h"
#include "shared/automation/deferred_calls.h"

#include <map>

namespace tessaly {

/// The pictures that are open in other programs, each of whose saves is stored back. An edit ends with its
/// program, with the album or with this object, which must not outlive the document. The copy of a stored
/// picture is then deleted, unless it holds changes that could not be stored.
class OutsideEditors : public QObject {
public:
    explicit OutsideEditors(CAlbumDoc& doc, QObject* parent = nullptr);
    ~OutsideEditors() override;

    /// NoAssociation also when the file's type leads to our own editor. Failed has queued its message.
    enum class Outcome { Opened, NoAssociation, Failed };
    Outcome OpenWithOtherApp(const QString& picId);

private:
    struct Edit {
        CEditSession session;
        bool isCopy = false;
        bool unstored = false; ///< the file holds a save that the album refused
        QByteArray original;   ///< the stored data that the copy stands for
        QByteArray digest;     ///< of the copy, when it was last written or stored

        /// The copy holds something that the album doesn't.
        bool IsAhead() const;
    };

    bool Begin(const CPicEditRecord& record);
    bool Resume(const CPicEditRecord& record);
    void Poll();
    void Store(const QString& picId);
    /// False when the copy had to be kept.
    bool End(const QString& picId);
    void EndAll();

    CAlbumDoc& m_doc;
    std::map<QString, Edit> m_edits; ///< by picture id
    QTimer m_timer;
    DeferredCalls m_deferred{[this] { return m_doc.IsBusy(); }};
};

} // namespace tessaly
