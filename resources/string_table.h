#pragma once

#include <cstdint>
#include <span>

namespace tessaly {

/// The number of a text. The names are generated from resources/strings/*.txt into the namespace `ids`.
enum class StringId : std::uint32_t { None = 0 };

struct StringEntry {
    StringId id;
    const char* text; ///< UTF-8
};

/// Entries in ascending order of their ids.
using StringTable = std::span<const StringEntry>;

/// Defined by the generated source of each module that carries texts.
StringTable ModuleStringTable();

} // namespace tessaly
