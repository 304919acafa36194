#include "bench/kit/kit.h"
#include "platform/base/folders.h"

#include <QDir>

namespace tessaly::bench {

QStringList Photographs(int count, Megapixels size)
{
    const QString megapixels = QString::number(static_cast<int>(size));
    const QDir folder(QDir::cleanPath(InstalledFile("../photographs/" + megapixels)));
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths += folder.filePath(QString("photo%1.jpg").arg(i, 4, 10, QChar('0')));

    // Another process makes them, which keeps the work out of this one's peak memory.
    if (!std::ranges::all_of(paths, [](const QString& path) { return QFile::exists(path); }))
        TimeCommand("/usr/bin/python3",
                    QStringList{testkit::SourcePath("bench/kit/make_photographs.py"), megapixels} + paths, 1);
    return paths;
}

} // namespace tessaly::bench
