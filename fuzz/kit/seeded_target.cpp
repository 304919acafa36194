#include "fuzz/kit/seeded_target.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace tessaly::fuzz {

void WriteSeed(const QString& path, QByteArrayView bytes)
{
    if (QFile file(path); file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), bytes.size());
}

} // namespace tessaly::fuzz

// scripts/fuzz.sh names the corpus folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const QString corpus = qEnvironmentVariable("TESSALY_FUZZ_CORPUS"); !corpus.isEmpty())
        tessaly::fuzz::WriteSeeds(QDir(corpus));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::fuzz::TryInput(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
