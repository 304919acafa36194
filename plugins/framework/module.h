#pragma once

// The framework supplies a plug-in library's three exports, and builds them on its description.

#include "platform/modules/class_factory.h"
#include "resources/string_table.h"
#include "shared/plugin_api/plugins.h"

namespace tessaly {

struct PlugInClass {
    QUuid classId;
    QString progId;
    PlugInCategory category;
    StringId menuText;
    /// The command is disabled in an empty album.
    bool needsPictures = false;
    modules::ClassFactory::Maker make;
};

struct PlugInModule {
    /// Names the profile: "File Export".
    QString programWord;
    std::vector<PlugInClass> classes;
    /// Registration removes the album's help entries of files of this name, whatever their folder and
    /// extension: an earlier version's help that the library no longer has.
    QString retiredAlbumHelp;
};

/// Each plug-in library defines this.
PlugInModule DescribeModule();

/// Sets up the library's texts, profile and help. It happens before the first object is made.
bool StartModule();

} // namespace tessaly
