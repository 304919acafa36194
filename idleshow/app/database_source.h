#pragma once

#include "idleshow/app/saver_pic_set.h"
#include "idleshow/app/slide_source.h"

namespace tessaly {

/// The pictures of a library, which is opened anew for each of them and never written.
class DatabaseSource : public SlideSource {
public:
    explicit DatabaseSource(const SaverSettings& settings);

    std::optional<SaverSlide> Next(const SaverStage& stage, const std::stop_token& stop) override;

private:
    using Loader = std::function<std::optional<SaverSlide>(const QString& picId)>;

    std::optional<SaverSlide> NextInOrder(const CSaverPicSet& set, const Loader& load,
                                          const std::stop_token& stop);
    std::optional<SaverSlide> NextAtRandom(const CSaverPicSet& set, const Loader& load,
                                           const std::stop_token& stop);
    std::optional<SaverSlide> Load(LibraryDatabase& database, const QString& picId,
                                   const SaverStage& stage) const;

    std::optional<QString> m_path;
    CSaverPicSet::Position m_position;
    bool m_failureLogged = false;
};

} // namespace tessaly
