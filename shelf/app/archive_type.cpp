#include "shelf/app/archive_type.h"

#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "platform/desktop/file_types.h"
#include "resources/strings/general.h"
#include "resources/strings/library_app.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr char kExtension[] = "tsa";

QByteArray IconSvg(const QString& name)
{
    QFile file(":/art/icons/" + name + ".svg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void RegisterArchiveType()
{
    try {
        desktop::RegisterFileType({.mimeType = "application/x-tessaly-archive",
                                   .extension = kExtension,
                                   .description = LoadString(ids::ArchiveTypeName),
                                   .iconSvg = IconSvg("archive")},
                                  {.id = "org.velmora.Tessaly.Archive",
                                   .name = LoadString(ids::LibraryProgramName),
                                   .command = {InstalledFile("shelf"), "/dde"},
                                   .iconSvg = IconSvg("library")});
    } catch (const Error& error) {
        qWarning("%s", error.what());
    }
}

bool IsArchivePath(const QString& path)
{
    return QFileInfo(path).suffix().compare(kExtension, Qt::CaseInsensitive) == 0;
}

} // namespace tessaly
