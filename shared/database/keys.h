#pragma once

// Row ids, and the order keys that let an item go between two others without renumbering the rest.
// Both are lower-case letters and compare as bytes.

#include <QString>

#include <optional>

namespace tessaly {

inline constexpr int kPictureIdLength = 5;
inline constexpr int kAlbumIdLength = 4;
inline constexpr int kShelfIdLength = 4;
inline constexpr int kMaxOrderKeyLength = 20;

inline const QString kDeletedPicturesAlbumId = QStringLiteral("000");

QString MakeRandomName(int length);

/// Nothing when no key fits: time to renumber. An empty key stands for "no neighbour on that side".
std::optional<QString> OrderKeyAfter(const QString& key, int maxLength = kMaxOrderKeyLength);
std::optional<QString> OrderKeyBefore(const QString& key, int maxLength = kMaxOrderKeyLength);
std::optional<QString> OrderKeyBetween(const QString& low, const QString& high,
                                       int maxLength = kMaxOrderKeyLength);

/// The keys of a renumbered list: bbbbb, bbbbc, ...
QStringList FreshOrderKeys(qsizetype count);

} // namespace tessaly
