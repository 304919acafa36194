#include "shared/support/art.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <utility>

namespace tessaly {
namespace {

constexpr char kFallbackTheme[] = "breeze";

QString ResourcePath(const QString& name)
{
    return ":/art/" + name + ".svg";
}

} // namespace

void SetUpIconTheme()
{
    static bool done = false;
    if (std::exchange(done, true))
        return;
    QStringList folders = QIcon::themeSearchPaths();
    folders += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                         QStandardPaths::LocateDirectory);
    folders.removeDuplicates();
    QIcon::setThemeSearchPaths(folders);
    QIcon::setFallbackThemeName(kFallbackTheme);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName(kFallbackTheme);
}

QIcon Icon(const QString& name)
{
    if (const QString own = ResourcePath("icons/" + name); QFile::exists(own))
        return QIcon(own);
    SetUpIconTheme();
    return QIcon::fromTheme(name);
}

QImage ArtImage(const QString& name, QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(ResourcePath(name));
    if (!renderer.isValid())
        return {};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QImage image((size.isValid() ? size : renderer.defaultSize()) * devicePixelRatio,
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QPixmap ArtPixmap(const QString& name, QSize size, qreal devicePixelRatio)
{
    const QString key =
        QString("art:%1x%2@%3:").arg(size.width()).arg(size.height()).arg(devicePixelRatio) + name;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(ArtImage(name, size, devicePixelRatio));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

} // namespace tessaly
