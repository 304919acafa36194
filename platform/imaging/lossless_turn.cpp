#include "platform/imaging/lossless_turn.h"

#include "platform/imaging/coders/jpeg_coder.h"
#include "platform/imaging/coders/jpeg_streams.h"

#include <QScopeGuard>

#include <turbojpeg.h>

#include <array>

namespace tessaly::imaging {
namespace {

constexpr int kQuarterTurn = 90;

/// What makes the pixels upright, for the Exif orientations 1 to 8.
constexpr std::array kCorrections{TJXOP_NONE,      TJXOP_HFLIP, TJXOP_ROT180,     TJXOP_VFLIP,
                                  TJXOP_TRANSPOSE, TJXOP_ROT90, TJXOP_TRANSVERSE, TJXOP_ROT270};

/// In each row, a further quarter turn to the right leads to the next.
constexpr std::array kPlainTurns{TJXOP_NONE, TJXOP_ROT90, TJXOP_ROT180, TJXOP_ROT270};
constexpr std::array kMirroredTurns{TJXOP_HFLIP, TJXOP_TRANSVERSE, TJXOP_VFLIP, TJXOP_TRANSPOSE};

TJXOP OperationFor(int orientation, int degrees)
{
    const TJXOP correction = kCorrections.at(orientation - 1);
    const auto& turns = std::ranges::count(kPlainTurns, correction) > 0 ? kPlainTurns : kMirroredTurns;
    const auto start = std::ranges::find(turns, correction) - turns.begin();
    const auto count = std::ssize(turns);
    return turns.at((start + degrees / kQuarterTurn % count + count) % count);
}

std::optional<QByteArray> Transform(QByteArrayView file, tjtransform how)
{
    const std::unique_ptr<void, decltype(&tjDestroy)> transformer(tjInitTransform(), tjDestroy);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const auto release = qScopeGuard([&] { tjFree(bytes); });
    if (!transformer || tjTransform(transformer.get(), reinterpret_cast<const unsigned char*>(file.data()),
                                    file.size(), 1, &bytes, &size, &how, TJFLAG_LIMITSCANS) != 0)
        return std::nullopt;
    return QByteArrayView(bytes, static_cast<qsizetype>(size)).toByteArray();
}

} // namespace

std::optional<QByteArray> TurnLosslessly(QByteArrayView file, int degrees)
{
    if (degrees % kQuarterTurn != 0 || !JpegCoder().Recognizes(file))
        return std::nullopt;
    try {
        const JpegReader reader(file);
        const FileInfo info = reader.Info();
        reader.CheckSize();
        auto turned =
            Transform(file, {.op = OperationFor(reader.Orientation(), degrees),
                             .options = TJXOPT_PERFECT | (info.progressive ? TJXOPT_PROGRESSIVE : 0)});
        if (turned)
            MarkUpright(*turned, degrees % (2 * kQuarterTurn) == 0 ? info.size : info.size.transposed());
        return turned;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace tessaly::imaging
