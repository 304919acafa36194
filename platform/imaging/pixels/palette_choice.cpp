#include "platform/imaging/pixels/palette_choice.h"

#include "platform/imaging/pixels/nearest_color.h"

#include <QSet>

#include <random>

namespace tessaly::imaging {
namespace {

constexpr qint64 kMaxSamples = 1 << 17;
constexpr int kRefinements = 2;

std::array<int, 3> Channels(Rgb color)
{
    return {color.red, color.green, color.blue};
}

struct Moments {
    qint64 count = 0;
    std::array<qint64, 3> sums{};
    std::array<qint64, 3> squares{};

    void Add(Rgb color)
    {
        ++count;
        const auto levels = Channels(color);
        for (int channel = 0; channel < 3; ++channel) {
            sums[channel] += levels[channel];
            squares[channel] += levels[channel] * levels[channel];
        }
    }

    QRgb Mean() const
    {
        const auto mean = [this](int channel) {
            return static_cast<int>((sums[channel] + count / 2) / count);
        };
        return qRgb(mean(0), mean(1), mean(2));
    }

    /// The squared error in one channel if the mean stood for every colour; 0 only when all are alike.
    double Error(int channel) const
    {
        return double(kChannelWeights[channel] * (squares[channel] * count - sums[channel] * sums[channel])) /
               double(count);
    }
};

/// Colours that one palette entry stands for.
struct Cluster {
    explicit Cluster(std::span<Rgb> members) : colors(members)
    {
        for (const Rgb color : colors)
            moments.Add(color);
        for (int channel = 0; channel < 3; ++channel) {
            error += moments.Error(channel);
            if (moments.Error(channel) > moments.Error(widestChannel))
                widestChannel = channel;
        }
    }

    std::span<Rgb> colors;
    Moments moments;
    double error = 0;
    int widestChannel = 0;
};

/// One pixel from each run of the bitmap, at a varying place so that no pattern is missed.
std::vector<Rgb> SampleColors(const Bitmap& bitmap)
{
    const std::optional<QRgb> key = bitmap.TransparentRgb();
    const int width = bitmap.Width();
    const qint64 pixels = qint64{width} * bitmap.Height();
    const qint64 run = (pixels + kMaxSamples - 1) / kMaxSamples;
    std::minstd_rand random;
    std::vector<Rgb> samples;
    for (qint64 start = 0; start + run <= pixels; start += run) {
        const qint64 at = start + qint64(random()) % run;
        const Rgb color = RowOf<Rgb>(bitmap, static_cast<int>(at / width))[at % width];
        if (ToQRgb(color) != key)
            samples.push_back(color);
    }
    return samples;
}

/// Keeps cutting the cluster with the largest error at the mean of its widest channel.
Palette SplitIntoClusters(std::span<Rgb> samples, int limit)
{
    std::vector<Cluster> clusters{Cluster(samples)};
    while (std::ssize(clusters) < limit) {
        Cluster& worst = *std::ranges::max_element(clusters, {}, &Cluster::error);
        if (worst.error == 0)
            break;
        const int channel = worst.widestChannel;
        const qint64 mean = worst.moments.sums[channel] / worst.moments.count;
        const std::span<Rgb> colors = worst.colors;
        const auto middle = std::partition(colors.begin(), colors.end(),
                                           [&](Rgb color) { return Channels(color)[channel] <= mean; });
        worst = Cluster({colors.begin(), middle});
        clusters.emplace_back(std::span(middle, colors.end()));
    }

    Palette palette;
    for (const Cluster& cluster : clusters)
        palette.append(cluster.moments.Mean());
    return palette;
}

/// Moves each entry to the mean of the colours that are closest to it.
void Refine(Palette& palette, std::span<const Rgb> samples)
{
    NearestColor nearest(palette);
    std::vector<Moments> members(palette.size());
    for (const Rgb color : samples)
        members[nearest.IndexOf(color)].Add(color);
    for (qsizetype i = 0; i < palette.size(); ++i) {
        if (members[i].count > 0)
            palette[i] = members[i].Mean();
    }
}

} // namespace

std::optional<Palette> ExactPalette(const Bitmap& bitmap, int limit)
{
    const std::optional<QRgb> key = bitmap.TransparentRgb();
    QSet<QRgb> colors;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const Rgb* row = RowOf<Rgb>(bitmap, y);
        for (int x = 0, width = bitmap.Width(); x < width; ++x) {
            if ((x > 0 && row[x] == row[x - 1]) || ToQRgb(row[x]) == key)
                continue;
            colors.insert(ToQRgb(row[x]));
            if (colors.size() > limit)
                return std::nullopt;
        }
    }
    Palette palette = colors.values();
    std::ranges::sort(palette);
    return palette;
}

Palette OptimizedPalette(const Bitmap& bitmap, int limit)
{
    std::vector<Rgb> samples = SampleColors(bitmap);
    if (samples.empty())
        return {qRgb(128, 128, 128)};
    Palette palette = SplitIntoClusters(samples, limit);
    for (int i = 0; i < kRefinements; ++i)
        Refine(palette, samples);
    return palette;
}

} // namespace tessaly::imaging
