#pragma once

#include "platform/imaging/coders/bytes.h"
#include "platform/imaging/coders/library_support.h"
#include "platform/imaging/coders/rare/rare_coders.h"
#include "platform/imaging/coders/rows.h"

#include <vector>

namespace tessaly::imaging {

class SingleFormatCoder : public Coder {
public:
    /// What ReadInfo has to see.
    enum class InfoNeeds { Start, WholeFile };

    SingleFormatCoder(Format format, const char* name, std::vector<int> depths,
                      InfoNeeds needs = InfoNeeds::Start)
        : m_format(format), m_name(name), m_depths(std::move(depths)), m_needs(needs)
    {
    }

    std::span<const Format> Formats() const final { return {&m_format, 1}; }

    FileInfo ReadInfoFrom(QIODevice& file) const final
    {
        return m_needs == InfoNeeds::Start ? ReadInfoFromStart(*this, file) : Coder::ReadInfoFrom(file);
    }

    std::span<const int> EncodeDepths(Format format) const final
    {
        return format == m_format ? std::span(m_depths) : std::span<const int>();
    }

    /// Formats that have no depths are only read.
    QByteArray Encode(const Bitmap&, const EncodeOptions&) const override
    {
        throw Failure(Status::UnsupportedFormat);
    }

protected:
    FileInfo Info(QSize size, int bitsPerPixel, const QString& compression) const
    {
        return {.format = m_format,
                .size = size,
                .bitsPerPixel = bitsPerPixel,
                .formatName = m_name,
                .compression = compression};
    }

private:
    Format m_format;
    const char* m_name;
    std::vector<int> m_depths;
    InfoNeeds m_needs;
};

} // namespace tessaly::imaging
