#pragma once
// Writes every full picture of a package into a folder as numbered files. Nothing there is ever replaced:
// the names get a prefix no file of the folder starts with, every file is created exclusively, and a file
// that could not be written whole is removed again.

#include "player/package/package_reader.h"

#include <functional>
#include <string>

namespace tessaly::player {

enum class SavedFormat { Jpeg, Bitmap };

/// Whether a file can be made in `folder`: one is made there and removed again.
bool FolderIsWritable(const std::string& folder);

/// `prefix`, with as many zeros appended as it takes for no name in `folder` to start with it (any case).
std::string FreePrefix(const std::string& folder, std::string prefix);

/// `prefix` + `number` with zeros in front to as many digits as `count` has + the format's ending.
std::string SavedName(const std::string& prefix, int number, int count, SavedFormat format);

enum class SaveStop { Finished, NoSpace, WriteFailed, ReadFailed };

struct SaveReport {
    SaveStop stop = SaveStop::Finished;
    int saved = 0;
    std::string first; // the first and last names written
    std::string last;
};

/// The bytes of one picture's file: the JPEG as stored, or decoded into a 24-bit BMP.
std::optional<std::vector<std::byte>> SavedBytes(const PackageReader& package, int index, SavedFormat format);

/// Saves all pictures; `progress` runs before each one.
SaveReport SavePictures(const PackageReader& package, const std::string& folder, const std::string& prefix,
                        SavedFormat format, const std::function<void(int)>& progress = {});

} // namespace tessaly::player
