#include "idleshow/app/slide_source.h"

#include "idleshow/app/database_source.h"
#include "idleshow/app/folder_source.h"
#include "shared/cache/picture_source.h"

namespace tessaly {

std::optional<SaverSlide> SlideSource::MakeSlide(const PictureSource& picture, const SaverCaption& caption,
                                                 const SaverStage& stage) const
{
    SaverSlide slide{.caption = {m_settings.showName ? caption.name : QString(),
                                 m_settings.showNotes ? caption.notes : QString()}};
    const QSize box = stage.PictureArea(slide.caption) * stage.devicePixelRatio;
    const QImage image = DecodeSource(picture, {.maxSize = box}).picture.ToImage();
    if (image.isNull())
        return std::nullopt;
    slide.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    slide.image.setDevicePixelRatio(stage.devicePixelRatio);
    return slide;
}

std::unique_ptr<SlideSource> MakeSlideSource(const SaverSettings& settings)
{
    if (settings.fromDatabase)
        return std::make_unique<DatabaseSource>(settings);
    return std::make_unique<FolderSource>(settings);
}

} // namespace tessaly
