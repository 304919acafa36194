#pragma once

#include "idleshow/app/slide_source.h"

#include <QStringList>

namespace tessaly {

/// The files of one folder that match a wildcard, by name or at random. Each is captioned with its name.
class FolderSource : public SlideSource {
public:
    explicit FolderSource(const SaverSettings& settings);

    std::optional<SaverSlide> Next(const SaverStage& stage, const std::stop_token& stop) override;

private:
    std::optional<SaverSlide> NextInOrder(const SaverStage& stage, const std::stop_token& stop);
    std::optional<SaverSlide> NextAtRandom(const SaverStage& stage) const;
    QStringList ListFiles() const;
    std::optional<SaverSlide> Load(const QString& fileName, const SaverStage& stage) const;

    QString m_folder;
    QString m_wildcard = "*";
    QStringList m_filesToCome;
};

} // namespace tessaly
