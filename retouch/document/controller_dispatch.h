#pragma once

#include "interfaces/album.h"
#include "shared/automation/notifications.h"

namespace tessaly {

/// The album that handed the picture over, which the editor tells of what it does with it. Nobody until an
/// album names itself as the controller.
class CControllerDispatch {
public:
    void SetBusName(const QString& busName) { m_album = automation::AlbumProxy(busName); }
    const QString& BusName() const { return m_album.BusName(); }

    /// Sent without waiting, as the album may be in the middle of a command of its own.
    void Notify(AlbumNotification code, const QString& text1, const QString& text2, int value1,
                int value2) const
    {
        m_album.PostNotify(static_cast<short>(code), text1, text2, value1, value2);
    }

private:
    automation::AlbumProxy m_album;
};

} // namespace tessaly
