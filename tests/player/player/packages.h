#pragma once
// Real packages for the tests: photos written by Qt behind a player's bytes.

#include "player/package/package_writer.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tessaly::player::test {

struct TestPicture {
    QString name;
    QByteArray thumbnail;
    QByteArray picture;
};

/// Three 400 x 300 photos with 100 x 75 thumbnails, named "One", "Two" and "Three".
std::vector<TestPicture> ThreePhotos();

/// Writes the pictures behind `player` into `path`, with names shown and thumbnails as the flag says, and a
/// link button when there is a link.
void WritePackage(const QString& path, const QByteArray& player, const std::vector<TestPicture>& pictures,
                  bool thumbnails = true, const std::string& link = {});

/// One photo behind `player` in `path`, whose fields are named by `fields` and hold the same texts.
void WriteFieldsPackage(const QString& path, const QByteArray& player,
                        const std::vector<std::string>& fields);

} // namespace tessaly::player::test
