#include "platform/imaging/coders/rare/reduced_tiles.h"

#include <algorithm>

namespace tessaly::imaging {
namespace {

/// 4096 x 4096 samples of 255 still fit the 32 bits of a sum, so no pixel covers more than 4096 along a side.
constexpr int kMostCovered = 4096;
constexpr int kLeastReduction = 2;

int AtLeastFor(int full)
{
    return (full + kMostCovered - 1) / kMostCovered;
}

/// A side is reduced on its own, so that a side too short to be halved leaves the other one free to shrink.
int ReducedSide(int full, int fitted)
{
    return full / fitted < kLeastReduction ? full : fitted;
}

} // namespace

QSize ReducedTiles::SizeFor(QSize full, QSize box)
{
    if (!box.isValid())
        return full;
    const QSize fitted = full.scaled(box, Qt::KeepAspectRatio).boundedTo(full).expandedTo({1, 1});
    const QSize reduced(ReducedSide(full.width(), fitted.width()),
                        ReducedSide(full.height(), fitted.height()));
    if (reduced == full)
        return full;
    return reduced.expandedTo({AtLeastFor(full.width()), AtLeastFor(full.height())});
}

ReducedTiles::ReducedTiles(QSize full, QSize reduced, int channels, int tileSide)
    : m_across{full.width(), reduced.width()}, m_down{full.height(), reduced.height()}, m_channels(channels),
      m_bandRows(m_down.Of(tileSide - 1) + 2), m_sums(std::size_t(m_bandRows) * reduced.width() * channels),
      m_row(std::size_t(reduced.width()) * channels)
{
}

std::uint32_t* ReducedTiles::SumsAt(int row, int column)
{
    const std::size_t ringRow = std::size_t(row % m_bandRows);
    return m_sums.data() + (ringRow * m_across.reduced + column) * m_channels;
}

void ReducedTiles::Add(std::span<const std::uint8_t> samples, int stride, QRect area)
{
    for (int y = 0; y < area.height(); ++y) {
        const std::uint8_t* in = samples.data() + std::size_t(y) * stride * m_channels;
        const int row = m_down.Of(area.top() + y);
        for (int x = 0; x < area.width(); ++x) {
            std::uint32_t* sums = SumsAt(row, m_across.Of(area.left() + x));
            for (int channel = 0; channel < m_channels; ++channel)
                sums[channel] += *in++;
        }
    }
}

void ReducedTiles::Fill(std::span<const std::uint8_t> color, QRect area)
{
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    for (int row = m_down.Of(area.top()); row <= m_down.Of(bottom - 1); ++row) {
        const int rows = m_down.Overlap(row, area.top(), bottom);
        for (int column = m_across.Of(area.left()); column <= m_across.Of(right - 1); ++column) {
            const auto pixels = std::uint32_t(rows * m_across.Overlap(column, area.left(), right));
            std::uint32_t* sums = SumsAt(row, column);
            for (int channel = 0; channel < m_channels; ++channel)
                sums[channel] += color[channel] * pixels;
        }
    }
}

void ReducedTiles::Finish(int rowsDone, const RowSink& sink)
{
    while (m_nextRow < m_down.reduced && m_down.Start(m_nextRow + 1) <= rowsDone)
        Emit(m_nextRow++, sink);
}

void ReducedTiles::Emit(int row, const RowSink& sink)
{
    const int rows = m_down.Start(row + 1) - m_down.Start(row);
    for (int column = 0; column < m_across.reduced; ++column) {
        std::uint32_t* sums = SumsAt(row, column);
        const auto pixels = std::uint32_t(rows * (m_across.Start(column + 1) - m_across.Start(column)));
        for (int channel = 0; channel < m_channels; ++channel) {
            m_row[std::size_t(column) * m_channels + channel] =
                std::uint8_t((sums[channel] + pixels / 2) / pixels);
            sums[channel] = 0;
        }
    }
    sink(row, m_row);
}

} // namespace tessaly::imaging
