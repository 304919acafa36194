// The disc index parser on any bytes: no crash, no hang, and what it reads keeps its limits.

#include "player/discbrowse/disc/disc_index.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tessaly::discbrowse;
    DiscIndex index;
    if (!ReadDiscIndex(std::string_view(reinterpret_cast<const char*>(data), size), index))
        return 0;
    for (const DiscPicture& picture : index.pictures) {
        if (picture.file.empty() || picture.fields.size() > kMostFields)
            std::abort();
    }
    return 0;
}
