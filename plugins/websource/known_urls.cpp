#include "plugins/websource/known_urls.h"

#include "plugins/framework/host_calls.h"
#include "plugins/inet/session.h"

namespace tessaly {
namespace {

/// The newest date wins, and any date wins over none.
void Remember(QHash<QString, std::optional<QDateTime>>& urls, const QString& key,
              std::optional<QDateTime> date)
{
    const auto found = urls.find(key);
    if (found == urls.end())
        urls.insert(key, date);
    else if (date && (!*found || **found < *date))
        *found = date;
}

} // namespace

Result KnownUrls::Load(IPlugInAlbum& album, bool checkUpdates)
{
    const auto items = ListItems(album);
    if (!items)
        return items.result;
    for (const PIAlbumItemPtr& item : items.value) {
        const auto type = item->GetSourceType();
        if (!type || type.value != PISourceType::Web)
            continue;
        const auto source = item->GetSourcePath();
        if (!source)
            continue;
        std::optional<QDateTime> date;
        if (checkUpdates) {
            if (const auto modified = item->GetDate(); modified && modified.value.isValid())
                date = modified.value;
        }
        Remember(m_urls, Key(source.value), date);
    }
    return S_OK;
}

QString KnownUrls::Key(const QString& url)
{
    // Cut before lower-casing: that is what the album stored, and lower case may be longer.
    return inet::WithoutPassword(url).left(kMaxSourceLength).toLower();
}

bool KnownUrls::Contains(const QString& url) const
{
    return m_urls.contains(Key(url));
}

std::optional<QDateTime> KnownUrls::DateOf(const QString& url) const
{
    return m_urls.value(Key(url));
}

void KnownUrls::MarkVisited(const QString& url)
{
    m_urls.insert(Key(url), std::nullopt);
}

} // namespace tessaly
