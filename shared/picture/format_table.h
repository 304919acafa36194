#pragma once

// The picture file formats as users know them: names, extensions and the depths they can be saved at.

#include "platform/imaging/format.h"
#include "resources/string_table.h"

#include <QStringList>

#include <array>
#include <vector>

namespace tessaly {

inline constexpr std::array kPicDepths{1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32};

struct PicFormatEntry {
    imaging::Format format;
    StringId description;
    StringId extension;    ///< upper case, without the dot
    QList<int> saveDepths; ///< ascending; none for a format that is only opened
};

/// Holds formats that the toolkit has no coder for, too. Its order never changes.
const std::vector<PicFormatEntry>& PicFormatTable();
/// A copy of the table in the order of the descriptions.
std::vector<PicFormatEntry> SortFormatTable();

/// Rows of PicFormatTable; -1 when there is none.
int FormatRowOfCode(imaging::Format format);
int FormatRowOfDescription(const QString& description);

QString GetFormatDescription(imaging::Format format);
/// Empty for a format that is not in the table; files are named with GetFileNameExtension.
QString GetFormatExtension(imaging::Format format);
/// Also knows GIF, LZW TIFF and the variants that the table leaves out.
QString GetFileNameExtension(imaging::Format format);
/// The extension of a file that the system makes for other programs, which know a camera's photo, an Exif
/// JPEG, only as a JPEG file.
QString GetSharedFileExtension(imaging::Format format);

enum class ExistingExtension { Keep, Replace };
[[nodiscard]] QString SetDefaultExtension(const QString& path, imaging::Format format,
                                          ExistingExtension existing = ExistingExtension::Keep);

/// Depth 0 asks for any depth.
bool CanSaveFormatDepth(imaging::Format format, int bitsPerPixel = 0);
/// Positions in kPicDepths; -1 when there is none.
int DepthToIndex(int bitsPerPixel);
int IndexToDepth(int index);

/// The table's code for a variant of one of its formats.
imaging::Format NormalizeFormatCode(imaging::Format format);
/// Takes a compression factor when it is saved.
bool IsQualityFormat(imaging::Format format);
/// Loses detail each time it is saved.
bool IsLossyFormat(imaging::Format format);
/// Holds several resolutions, so that a picture is never kept as the file's bytes.
bool IsDirectLoadFormat(imaging::Format format);

// What the file dialogs offer: only formats that have a coder.

/// In the order of the descriptions.
std::vector<PicFormatEntry> SavableFormats();
/// Each once, in upper case. GIF files load, but are not listed.
QStringList ReadableExtensions();
/// For QFileDialog: all image files, then all files.
QStringList OpenNameFilters();
/// For QFileDialog: one for each of SavableFormats.
QStringList SaveNameFilters();

} // namespace tessaly
