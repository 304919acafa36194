#include "shared/support/resource_library.h"

#include "platform/base/folders.h"

#include <QGuiApplication>
#include <QLibrary>

#include <algorithm>

namespace tessaly {
namespace {

constexpr int kMaxInserts = 5;

StringTable g_strings;

} // namespace

bool LoadResourceLibrary(StringId appName)
{
    const auto getStringTable = reinterpret_cast<void (*)(StringTable*)>(
        QLibrary::resolve(InstalledFile("libuitexts.so"), "GetStringTable"));
    if (!getStringTable)
        return false;
    getStringTable(&g_strings);
    QGuiApplication::setApplicationName(LoadString(appName));
    return true;
}

QString LoadString(StringId id)
{
    const auto entry = std::ranges::lower_bound(g_strings, id, {}, &StringEntry::id);
    return entry != g_strings.end() && entry->id == id ? QString::fromUtf8(entry->text) : QString();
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
