#include "shared/transfer/confirmed_move.h"

#include <QMimeData>
#include <QUuid>

namespace tessaly {
namespace {

constexpr char kTicketType[] = "application/x-tessaly-move-ticket";

/// Most drags end in no move, and nothing says so. The oldest offers are forgotten.
constexpr std::size_t kMaxOffers = 16;

} // namespace

std::optional<MoveTicket> MoveTicket::From(const QMimeData& data)
{
    const QStringList lines = QString::fromUtf8(data.data(kTicketType)).split('\n');
    return lines.size() == 2 ? std::optional(MoveTicket{lines[0], lines[1]}) : std::nullopt;
}

void MoveTicket::Confirm(const QStringList& picIds) const
{
    if (!picIds.isEmpty())
        automation::MoveSourceProxy(busName).PostConfirmMove(token, picIds);
}

void MoveSource::Offer(const QStringList& picIds, QMimeData& data)
{
    if (m_offers.size() == kMaxOffers)
        m_offers.erase(m_offers.begin());
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    m_offers.push_back({token, {picIds.begin(), picIds.end()}});

    // Without a bus, only this program can honour the ticket.
    const QString busName = Register() ? BusName() : QString();
    data.setData(kTicketType, (busName + '\n' + token).toUtf8());
}

bool MoveSource::HasIssued(const MoveTicket& ticket) const
{
    return std::ranges::find(m_offers, ticket.token, &PendingOffer::token) != m_offers.end();
}

void MoveSource::ConfirmMove(const QString& token, const QStringList& pictureIds)
{
    const auto offer = std::ranges::find(m_offers, token, &PendingOffer::token);
    if (offer == m_offers.end())
        return;
    QStringList confirmed;
    for (const QString& picId : pictureIds) {
        if (offer->picIds.remove(picId))
            confirmed << picId;
    }
    if (!confirmed.isEmpty())
        m_moved(confirmed);
}

} // namespace tessaly
