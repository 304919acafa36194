#pragma once
// Packages for the tests: written by the writer, or taken apart and altered byte by byte.

#include "player/package/package_reader.h"
#include "player/package/package_writer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace tessaly::player::test {

std::span<const std::byte> Bytes(const char* text);

/// The little-endian 32-bit integer, as the format stores it.
QByteArray Le(std::int32_t value);
std::int32_t IntAt(const QByteArray& file, qsizetype offset);
void SetIntAt(QByteArray& file, qsizetype offset, std::int32_t value);

/// Writes `records` behind a player of `player` bytes into `path`; fails the test on an error.
void WritePackage(const QString& path, const char* player, PackageTail tail,
                  const std::vector<PictureRecord>& records);

/// Opens `path` as the player opens its own program file.
std::variant<PackageReader, PackageFault> OpenPackage(const QString& path);
std::variant<PackageReader, PackageFault> OpenBytes(const QByteArray& file);

/// Where the parts of a well-formed package stand, found by walking the layout.
struct Landmarks {
    qsizetype header = 0;
    qsizetype midiLength = 0;
    qsizetype linkLength = 0;
    qsizetype directory = 0;
    qsizetype Entry(int record, int field) const { return directory + 28 * record + 4 * field; }
    qsizetype Header(int field) const { return header + 4 * field; }
};
Landmarks Locate(const QByteArray& file);

} // namespace tessaly::player::test
