#pragma once

#include "idleshow/app/saver_settings.h"
#include "idleshow/app/slide.h"

#include <memory>
#include <stop_token>

namespace tessaly {

struct PictureSource;

/// The endless run of pictures that the settings ask for. It is meant for the thread pool, one call at a
/// time, and holds nothing open between calls.
class SlideSource {
public:
    virtual ~SlideSource() = default;

    /// Skips what can't be read, asking and reporting nothing. Nothing when no picture is to be had.
    virtual std::optional<SaverSlide> Next(const SaverStage& stage, const std::stop_token& stop = {}) = 0;

protected:
    explicit SlideSource(SaverSettings settings) : m_settings(std::move(settings)) {}

    const SaverSettings& Settings() const { return m_settings; }

    /// Shrinks the picture to the room that is left by the wanted parts of its caption.
    std::optional<SaverSlide> MakeSlide(const PictureSource& picture, const SaverCaption& caption,
                                        const SaverStage& stage) const;

private:
    SaverSettings m_settings;
};

std::unique_ptr<SlideSource> MakeSlideSource(const SaverSettings& settings);

} // namespace tessaly
