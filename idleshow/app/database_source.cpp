#include "idleshow/app/database_source.h"

#include "platform/base/errors.h"
#include "shared/cache/picture_source.h"
#include "shared/database/pic_info_set.h"
#include "shared/drives/locate.h"
#include "shared/support/messages.h"

#include <QRandomGenerator>

#include <utility>

namespace tessaly {

DatabaseSource::DatabaseSource(const SaverSettings& settings)
    : SlideSource(settings), m_path(settings.FindDatabase())
{
}

std::optional<SaverSlide> DatabaseSource::Next(const SaverStage& stage, const std::stop_token& stop)
{
    if (!m_path)
        return std::nullopt;
    const MessageCapture silence;
    try {
        LibraryDatabase database(*m_path, sql::Access::ReadOnly);
        const CSaverPicSet set(database, Settings().albumId);
        const Loader load = [&](const QString& picId) { return Load(database, picId, stage); };
        return Settings().random ? NextAtRandom(set, load, stop) : NextInOrder(set, load, stop);
    } catch (const Error& error) {
        // Not in a box: behind a locked screen nobody could close it.
        if (!std::exchange(m_failureLogged, true))
            qWarning("%s: %s", qUtf8Printable(*m_path), error.what());
        return std::nullopt;
    }
}

std::optional<SaverSlide> DatabaseSource::NextInOrder(const CSaverPicSet& set, const Loader& load,
                                                      const std::stop_token& stop)
{
    for (int endsReached = 0; endsReached < 2;) {
        const auto stretch = set.ReadStretch(m_position);
        for (const CSaverPicSet::Row& row : stretch) {
            if (stop.stop_requested())
                return std::nullopt;
            m_position = row.position.Next();
            if (auto slide = load(row.picId))
                return slide;
        }
        if (stretch.size() < CSaverPicSet::kStretch) {
            m_position = {};
            ++endsReached;
        }
    }
    return std::nullopt;
}

std::optional<SaverSlide> DatabaseSource::NextAtRandom(const CSaverPicSet& set, const Loader& load,
                                                       const std::stop_token& stop)
{
    auto stretch = set.ReadStretch(m_position);
    if (stretch.empty())
        stretch = set.ReadStretch({});
    if (stretch.empty())
        return std::nullopt;

    const CSaverPicSet::Row& chosen = stretch[QRandomGenerator::global()->bounded(int(stretch.size()))];
    m_position =
        stretch.size() < CSaverPicSet::kStretch ? CSaverPicSet::Position() : stretch.back().position.Next();
    if (auto slide = load(chosen.picId))
        return slide;
    m_position = chosen.position.Next();
    return NextInOrder(set, load, stop);
}

std::optional<SaverSlide> DatabaseSource::Load(LibraryDatabase& database, const QString& picId,
                                               const SaverStage& stage) const
{
    PictureSource picture = ReadSource(database, picId, {});
    if (picture.link) {
        const LocatedFile located = LocatePictureFile(*picture.link, AskUser::No);
        if (!located)
            return std::nullopt;
        picture.link = located.file;
    }
    const CPicInfo info = CPicInfoSet(database).GetPicInfo(picId).value_or(CPicInfo());
    return MakeSlide(picture, {info.name, info.description}, stage);
}

} // namespace tessaly
