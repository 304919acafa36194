#include "album/views/paging.h"

#include "resources/strings/album_views.h"
#include "shared/support/resource_library.h"

#include <algorithm>

namespace tessaly {
namespace {

int WantedIndex(const Paging& paging, PageMove move)
{
    switch (move) {
    case PageMove::Previous:
        return paging.first - paging.pageSize;
    case PageMove::Next:
        return paging.first + paging.pageSize;
    case PageMove::First:
        return 0;
    case PageMove::Last:
        break;
    }
    return paging.count - 1;
}

} // namespace

int Paging::PageStart(int index) const
{
    return std::clamp(index, 0, std::max(count - 1, 0)) / pageSize * pageSize;
}

std::optional<int> Paging::FirstAfter(PageMove move) const
{
    const int start = PageStart(WantedIndex(*this, move));
    return start == first ? std::nullopt : std::optional(start);
}

QString Paging::StatusText() const
{
    if (count == 0)
        return LoadString(ids::NoPicturesInAlbum);
    return LoadString(first + 1 == End() ? ids::PictureOfCount : ids::PicturesOfCount)
        .replace("%1", QString::number(first + 1))
        .replace("%2", QString::number(End()))
        .replace("%3", QString::number(count));
}

} // namespace tessaly
