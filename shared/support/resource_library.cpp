#include "shared/support/resource_library.h"

#include "platform/base/folders.h"
#include "platform/modules/shared_library.h"
#include "shared/support/machine_settings.h"
#include "shared/support/message_box.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int kMaxInserts = 5;
constexpr char kLibraryName[] = "libuitexts.so";
constexpr char kLoadFailure[] =
    "Failed to load application resources.\nPlease re-install the Tessaly software.";

modules::SharedLibrary g_library;
StringTable g_strings;
StringTable g_moduleStrings;
std::optional<std::uint16_t> g_language;

bool LoadFrom(const QString& path)
{
    modules::SharedLibrary library(path);
    const auto getStringTable = library.Find<void(StringTable*)>("GetStringTable");
    if (!getStringTable)
        return false;
    getStringTable(&g_strings);
    g_library = std::move(library);
    return true;
}

const char* FindText(StringTable strings, StringId id)
{
    const auto entry = std::ranges::lower_bound(strings, id, {}, &StringEntry::id);
    return entry != strings.end() && entry->id == id ? entry->text : nullptr;
}

} // namespace

bool LoadResourceLibrary(StringId appName)
{
    if (g_library.IsLoaded())
        return true;
    if (!LoadFrom(FindInstalledFile(kLibraryName)) && !LoadFrom(InstalledFile(kLibraryName)) &&
        !LoadFrom(kLibraryName)) {
        ShowMessageBox(kLoadFailure, Severity::Error);
        return false;
    }
    if (const QString name = LoadString(appName); !name.isEmpty())
        QCoreApplication::setApplicationName(name);
    return true;
}

bool FreeResourceLibrary()
{
    g_strings = {};
    return std::exchange(g_library, {}).IsLoaded();
}

std::optional<std::uint16_t> GetResourceLanguage()
{
    if (!g_language) {
        const auto getLang = g_library.Find<int(std::uint16_t*)>("GetLang");
        if (std::uint16_t language = 0; getLang && getLang(&language))
            g_language = language;
    }
    return g_language;
}

void SetModuleStrings(StringTable strings)
{
    g_moduleStrings = strings;
}

QString LoadString(StringId id)
{
    const char* own = FindText(g_moduleStrings, id);
    return QString::fromUtf8(own ? own : FindText(g_strings, id));
}

QString FormatText(const QString& pattern, const QStringList& inserts)
{
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int number = pattern[i] == '%' && i + 1 < pattern.size() ? pattern[i + 1].unicode() - '0' : 0;
        if (number >= 1 && number <= kMaxInserts) {
            text += inserts.value(number - 1);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

QString FormatString(StringId id, const QStringList& inserts)
{
    return FormatText(LoadString(id), inserts);
}

} // namespace tessaly
