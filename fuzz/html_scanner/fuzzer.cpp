// The crawler's look at the tags of a page, on any bytes. What it finds is never empty, and holds only
// printable ASCII: the other bytes are percent-encoded.

#include "plugins/sitetrawl/html_scanner.h"

#include <cstdlib>

namespace tessaly {
namespace {

bool IsAddress(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

void TryPage(QByteArrayView bytes)
{
    const ScannedPage page = ScanHTMLTags(bytes);
    if (!IsAddress(page.base))
        std::abort();
    for (const QStringList* list : {&page.pictures, &page.links}) {
        for (const QString& found : *list) {
            if (found.isEmpty() || !IsAddress(found))
                std::abort();
        }
    }
}

} // namespace
} // namespace tessaly

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::TryPage(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
