#include "shared/support/recent_libraries.h"

#include "shared/support/profile.h"

#include <QFileInfo>

namespace tessaly {
namespace {

constexpr char kProgramWord[] = "Library";
constexpr char kSection[] = "Recent File List";
constexpr int kMaxEntries = 1000;

QString EntryName(int index)
{
    return "File" + QString::number(index + 1);
}

} // namespace

QStringList GetRecentLibraryList()
{
    const SettingsFile profile = ProfileOf(kProgramWord);
    const QStringList names = profile.ValueNames(kSection);
    QStringList paths;
    for (int index = 0; index < kMaxEntries; ++index) {
        if (names.contains(EntryName(index)))
            paths << profile.GetString(kSection, EntryName(index));
    }
    paths.removeAll(QString());
    return paths;
}

void AddRecentLibrary(const QString& path)
{
    const QString latest = QFileInfo(path).absoluteFilePath();
    QStringList paths = GetRecentLibraryList();
    if (paths.value(0) == latest)
        return;
    paths.removeAll(latest);
    paths.prepend(latest);

    const SettingsFile profile = ProfileOf(kProgramWord);
    profile.RemoveSection(kSection);
    for (int index = 0; index < paths.size() && index < kMaxEntries; ++index)
        profile.WriteString(kSection, EntryName(index), paths[index]);
}

} // namespace tessaly
