#include "plugins/framework/host_calls.h"

#include "shared/support/messages.h"

namespace tessaly {

Answer<std::vector<PIAlbumItemPtr>> ListItems(IPlugInAlbum& album, PictureScope scope)
{
    const auto items =
        Reported(album, scope == PictureScope::All ? album.EnumItems() : album.EnumSelectedItems());
    if (!items)
        return items.result;
    IEnumAlbumItems& enumerator = *items.value;
    const auto count = Reported(enumerator, enumerator.GetCount());
    if (!count || count.value == 0)
        return count.result;
    return Reported(enumerator, enumerator.Next(count.value));
}

std::optional<int> CountSelectedItems(IPlugInAlbum& album)
{
    const auto items = album.EnumSelectedItems();
    if (!items)
        return std::nullopt;
    const auto count = items.value->GetCount();
    return count ? std::optional(count.value) : std::nullopt;
}

std::optional<std::vector<PIField>> AskFields(IPlugInAlbum& album, const std::vector<PIField>& fields,
                                              int capacity)
{
    auto chosen = album.ChooseFields(fields, capacity);
    if (chosen.result == E_ABORT)
        return std::nullopt;
    if (Failed(Reported(album, chosen.result))) {
        ShowPendingMessage();
        return std::nullopt;
    }
    return std::move(chosen.value);
}

} // namespace tessaly
