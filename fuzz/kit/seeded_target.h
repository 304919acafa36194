#pragma once

// The entry points of a fuzz target that writes its own seeds: it defines these two, and links fuzz_kit.

#include <QByteArrayView>
#include <QDir>

namespace tessaly::fuzz {

/// Reads one input with the code under test; a fault aborts.
void TryInput(QByteArrayView input);

/// Writes valid samples into the corpus folder before the first run.
void WriteSeeds(const QDir& folder);

/// One sample; a seed that can't be written is left out.
void WriteSeed(const QString& path, QByteArrayView bytes);

} // namespace tessaly::fuzz
