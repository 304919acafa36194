#include "shared/automation/servers.h"

#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "shared/support/machine_settings.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Servers";

bool IsProgram(const QFileInfo& file)
{
    return file.isAbsolute() && file.isFile() && file.isExecutable();
}

} // namespace

QString FindServerProgram(const QString& className)
{
    static const QHash<QString, QString> siblings{
        {"Album", "album"}, {"Picture", "retouch"}, {"Library", "shelf"}, {"SlideShow", "slide"}};

    if (const QFileInfo sibling(InstalledFile(siblings.value(className))); IsProgram(sibling))
        return sibling.filePath();
    const QString registered = MachineSettings().GetString(kSection, className);
    return IsProgram(QFileInfo(registered)) ? registered : QString();
}

bool RegisterServer(const QString& className)
{
    return MachineSettings().WriteString(kSection, className, QCoreApplication::applicationFilePath());
}

QString StartServer(const QString& className)
{
    return automation::CreateObject(className, FindServerProgram(className));
}

} // namespace tessaly
