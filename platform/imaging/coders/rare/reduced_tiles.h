#pragma once

#include <QRect>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tessaly::imaging {

/// Shrinks a tiled picture while its tiles are read, so that the full-size picture is never held: each pixel
/// of the smaller picture becomes the average of the full-size pixels that it covers. Tiles arrive in rows,
/// top first; only the rows that the present row of tiles touches are kept.
class ReducedTiles {
public:
    /// Gets a row of the reduced picture, its samples pixel after pixel.
    using RowSink = std::function<void(int row, std::span<const std::uint8_t> samples)>;

    /// What a picture of `full` pixels is reduced to when the caller fits it inside `box`: each side that is
    /// at least twice as long as its fitted length takes that length, and the other side stays as it is.
    static QSize SizeFor(QSize full, QSize box);

    ReducedTiles(QSize full, QSize reduced, int channels, int tileSide);

    /// Samples of `area` (in full-size pixels), `stride` pixels to a row.
    void Add(std::span<const std::uint8_t> samples, int stride, QRect area);
    /// An area of one colour, at the cost of the pixels that it touches.
    void Fill(std::span<const std::uint8_t> color, QRect area);
    /// Hands on every row whose full-size rows all lie above the row `rowsDone`.
    void Finish(int rowsDone, const RowSink& sink);

private:
    /// One side: `full` pixels become `reduced` ones, each of whole full-size pixels.
    struct Axis {
        int full;
        int reduced;

        int Of(int pixel) const { return int(qint64{pixel} * reduced / full); }
        /// The first full-size pixel of a reduced one.
        int Start(int index) const { return int((qint64{index} * full + reduced - 1) / reduced); }
        /// How many of the full-size pixels `from` to `to` (excluded) a reduced one covers.
        int Overlap(int index, int from, int to) const
        {
            return std::min(to, Start(index + 1)) - std::max(from, Start(index));
        }
    };

    std::uint32_t* SumsAt(int row, int column);
    void Emit(int row, const RowSink& sink);

    Axis m_across;
    Axis m_down;
    int m_channels;
    int m_bandRows;                    ///< rows that one row of tiles can touch
    std::vector<std::uint32_t> m_sums; ///< a ring of m_bandRows rows
    std::vector<std::uint8_t> m_row;
    int m_nextRow = 0;
};

} // namespace tessaly::imaging
