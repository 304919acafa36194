#pragma once

#include <QString>

#include <optional>

namespace tessaly {

enum class PageMove { Previous, Next, First, Last };

/// Which pictures of an album a view shows, by their indexes.
struct Paging {
    int count = 0;    ///< of the album's pictures
    int pageSize = 1; ///< rows times columns
    int first = 0;    ///< a multiple of the page size

    /// One past the last picture shown.
    int End() const { return std::min(first + pageSize, count); }
    bool Shows(int index) const { return index >= first && index < End(); }

    /// The first picture of the page that holds `index`; an index outside the album counts as its nearer end.
    int PageStart(int index) const;
    /// The first picture after the move; nothing when the move is impossible.
    std::optional<int> FirstAfter(PageMove move) const;

    QString StatusText() const;
};

} // namespace tessaly
