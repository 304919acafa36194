#pragma once

// Moving pictures to another window without a moment in which they exist nowhere.
//
// To the window system every drag of pictures is a copy: a file manager that was offered a move would carry
// off the linked files. What makes it a move is a ticket in the data. A window of the suite copies the
// pictures, commits, and then names to the ticket's issuer those that it now holds; only they are removed.
// That may be long after the drag has ended, and a confirmation that never comes leaves a copy.

#include "interfaces/move_source.h"

#include <QSet>

class QMimeData;

namespace tessaly {

struct MoveTicket {
    QString busName;
    QString token;

    static std::optional<MoveTicket> From(const QMimeData& data);

    /// Only after the copies have been committed. Doesn't wait.
    void Confirm(const QStringList& picIds) const;
};

/// The side that the pictures leave. One of them in a program can be reached by others.
class MoveSource : public automation::MoveSourceServer {
public:
    /// Gets offered pictures of which a copy is safe, each once, whenever events are dispatched.
    using Moved = std::function<void(const QStringList& picIds)>;

    explicit MoveSource(Moved moved) : m_moved(std::move(moved)) {}

    /// Adds a ticket for these pictures to the data of a drag.
    void Offer(const QStringList& picIds, QMimeData& data);
    bool HasIssued(const MoveTicket& ticket) const;
    /// Confirmations that are still to come will be ignored.
    void WithdrawOffers() { m_offers.clear(); }

    void ConfirmMove(const QString& token, const QStringList& pictureIds) override;

private:
    struct PendingOffer {
        QString token;
        QSet<QString> picIds;
    };

    Moved m_moved;
    std::vector<PendingOffer> m_offers;
};

} // namespace tessaly
