#include "resources/string_table.h"

#include <QtGlobal>

namespace {
constexpr std::uint16_t kUsEnglish = 0x0409;
}

/// Stores the language of these resources and answers 1; 0 for a null pointer.
extern "C" Q_DECL_EXPORT int GetLang(std::uint16_t* language)
{
    if (!language)
        return 0;
    *language = kUsEnglish;
    return 1;
}

extern "C" Q_DECL_EXPORT void GetStringTable(tessaly::StringTable* table)
{
    *table = tessaly::ModuleStringTable();
}
