#pragma once

#include "shared/dialogs/fields/field_choosers.h"

#include <QVariantMap>

namespace tessaly {

/// The options dialog offers whole seconds up to this.
inline constexpr int kLongestDelay = 1000 * 1000;

/// The settings of a slide show.
struct CSlideProps {
    int delay = 5000; ///< milliseconds for each picture, 0 to kLongestDelay
    bool autoRepeat = false;
    bool autoShow = true;
    bool playSounds = false;
    bool playMidi = false;
    QString pathMidi;
    DataFieldIds dataFields{DataFieldId::Name, DataFieldId::Description}; ///< the captions; at most nine

    static CSlideProps LoadProfile();
    void SaveProfile() const;

    /// The form in which they cross the bus.
    QVariantMap ToMap() const;
    /// A value that is missing or of the wrong type changes nothing, but unreadable DataFields mean none. A
    /// value out of range (a delay, a path with control characters, an id that is no data field) is refused:
    /// then nothing changes and the answer is false.
    bool TakeFrom(const QVariantMap& map);

    bool operator==(const CSlideProps&) const = default;
};

} // namespace tessaly
