#include "idleshow/app/folder_source.h"

#include "shared/cache/picture_source.h"
#include "shared/support/messages.h"

#include <QRandomGenerator>
#include <QStandardPaths>

namespace tessaly {
namespace {

constexpr int kRandomTries = 5;

} // namespace

FolderSource::FolderSource(const SaverSettings& settings)
    : SlideSource(settings), m_folder(settings.directory)
{
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

    // The name of a folder may itself hold a question mark.
    const QFileInfo pattern(m_folder);
    QString name = pattern.fileName();
    if (pattern.isDir() || !(name.contains('*') || name.contains('?')))
        return;
    m_folder = pattern.path();
    if (name != "*.*")
        m_wildcard = name.replace("[", "[[]");
}

std::optional<SaverSlide> FolderSource::Next(const SaverStage& stage, const std::stop_token& stop)
{
    const MessageCapture silence;
    return Settings().random ? NextAtRandom(stage) : NextInOrder(stage, stop);
}

std::optional<SaverSlide> FolderSource::NextInOrder(const SaverStage& stage, const std::stop_token& stop)
{
    const auto takeFirstReadable = [&] {
        std::optional<SaverSlide> slide;
        while (!slide && !m_filesToCome.isEmpty() && !stop.stop_requested())
            slide = Load(m_filesToCome.takeFirst(), stage);
        return slide;
    };
    if (auto slide = takeFirstReadable())
        return slide;
    m_filesToCome = ListFiles();
    return takeFirstReadable();
}

std::optional<SaverSlide> FolderSource::NextAtRandom(const SaverStage& stage) const
{
    QStringList files = ListFiles();
    for (int tries = 0; tries < kRandomTries && !files.isEmpty(); ++tries) {
        if (auto slide = Load(files.takeAt(QRandomGenerator::global()->bounded(files.size())), stage))
            return slide;
    }
    return std::nullopt;
}

QStringList FolderSource::ListFiles() const
{
    return QDir(m_folder).entryList({m_wildcard}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

std::optional<SaverSlide> FolderSource::Load(const QString& fileName, const SaverStage& stage) const
{
    const QFileInfo file(QDir(m_folder), fileName);
    return MakeSlide({.link = LinkedFile{file.absoluteFilePath()}}, {file.completeBaseName()}, stage);
}

} // namespace tessaly
