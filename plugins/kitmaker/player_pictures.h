#pragma once

// Turns one album picture into what a player's record stores: its picture and thumbnail as upright JPEGs
// in the chosen sizes and compression, and its sound. Any thread may do this for a picture of its own.

#include "plugins/kitmaker/kit_settings.h"
#include "shared/support/messages.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace tessaly {

/// One picture on its way into the package.
struct PlayerPicture {
    PIPicturePtr source;
    QString soundPath; // empty when there is none to store
    std::string name;
    std::vector<std::string> fieldTexts;

    QByteArray picture;
    QByteArray thumbnail;
    QByteArray sound;
    bool failed = false;
    /// What the host had to say about a failure.
    MessageRecords messages;
};

/// Fills in the picture, the thumbnail and the sound, and gives up the source. A picture that fails is
/// marked, with its messages.
PlayerPicture PreparePlayerPicture(PlayerPicture job, const KitSettings& settings);

} // namespace tessaly
