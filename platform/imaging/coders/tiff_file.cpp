#include "platform/imaging/coders/tiff_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tessaly::imaging {
namespace {

constexpr int kHandled = 1;

TiffFile& Of(void* file)
{
    return *static_cast<TiffFile*>(file);
}

} // namespace

TiffFile::TiffFile(QIODevice& source) : m_source(&source)
{
    Open("rmO"); // not mapped; strip offsets are read when they are needed
    if (!m_tiff)
        throw Failure(Status::ReadFailed);
}

TiffFile::TiffFile(OutputFile& target) : m_target(&target)
{
    Open("w");
    if (!m_tiff)
        target.Fail();
}

void TiffFile::Open(const char* mode)
{
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    if (!options)
        throw Failure(Status::NoMemory);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, this);

    const auto close = [](thandle_t) { return 0; };
    const auto size = [](thandle_t file) -> toff_t { return Of(file).Size(); };
    m_tiff =
        TIFFClientOpenExt("", mode, this, Read, Write, Seek, close, size, nullptr, nullptr, options.get());
}

tmsize_t TiffFile::Read(thandle_t file, void* data, tmsize_t size)
{
    TiffFile& self = Of(file);
    if (!self.m_source || self.m_position >= self.Size() || !self.m_source->seek(self.m_position))
        return 0;
    const qint64 count = std::max<qint64>(self.m_source->read(static_cast<char*>(data), size), 0);
    self.m_position += count;
    return count;
}

tmsize_t TiffFile::Write(thandle_t file, void* data, tmsize_t size)
{
    TiffFile& self = Of(file);
    if (!self.m_target || !self.m_target->WriteAt(self.m_position, data, size))
        return 0;
    self.m_position += size;
    return size;
}

toff_t TiffFile::Seek(thandle_t file, toff_t offset, int origin)
{
    TiffFile& self = Of(file);
    const toff_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? self.m_position : self.Size();
    const toff_t target = base + offset;
    if (!std::in_range<qint64>(target))
        return static_cast<toff_t>(-1);
    self.m_position = static_cast<qint64>(target);
    return self.m_position;
}

int TiffFile::OnError(TIFF*, void* file, const char*, const char*, va_list)
{
    Of(file).m_damaged = true;
    return kHandled;
}

/// Most warnings are about unknown tags. Those of the fax and JPEG decoders about missing data are not.
int TiffFile::OnWarning(TIFF*, void* file, const char*, const char* format, va_list arguments)
{
    std::array<char, 256> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    if (strcasestr(text.data(), "premature"))
        Of(file).m_damaged = true;
    return kHandled;
}

} // namespace tessaly::imaging
