#include "player/viewer/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace tessaly::viewer {
namespace {

constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kLongestMarker = 0xFFFF;
// What the library may take for its own work. A progressive file keeps all of its coefficients, at full size
// even when it is decoded shrunk; beyond this the decode fails instead of exhausting the machine. A 4:2:0
// progressive photo of 700 megapixels still fits.
constexpr long kMostDecoderMemory = 2L << 30;

// The library reports errors by calling error_exit, which must not return; it jumps back to the decode, which
// then answers nothing. Warnings (a file cut short among them) are let through: the library pads with an end.
struct ErrorManager {
    jpeg_error_mgr standard{};
    std::jmp_buf jump{};
};

[[noreturn]] void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

// The denominator of the largest shrink that keeps both sides at least as large as wished.
unsigned ShrinkFor(const jpeg_decompress_struct& info, const DecodeOptions& options)
{
    if (options.atLeastWidth <= 0 && options.atLeastHeight <= 0)
        return 1;
    unsigned denominator = 8;
    while (denominator > 1 &&
           (info.image_width / denominator < static_cast<unsigned>(options.atLeastWidth) ||
            info.image_height / denominator < static_cast<unsigned>(options.atLeastHeight)))
        denominator /= 2;
    return denominator;
}

int OrientationOf(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == kExifMarker)
            return ExifOrientation({marker->data, marker->data_length});
    }
    return 1;
}

// Everything that may jump lives in this function; its locals are plain values, and the image it fills
// belongs to the caller.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> bytes,
            const DecodeOptions& options, Image& image, int& orientation)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMostDecoderMemory;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&info, kExifMarker, kLongestMarker);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return false;
    info.scale_num = 1;
    info.scale_denom = ShrinkFor(info, options);
    info.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&info);
    const uint64_t pixels = uint64_t{info.output_width} * info.output_height;
    if (pixels == 0 || pixels > kMostPixels)
        return false;
    orientation = OrientationOf(info);

    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgb.assign(pixels * 3, 0);
    jpeg_start_decompress(&info);
    // The row comes from the library's pool, which it frees itself: nothing here may need a destructor, as
    // an error jumps over this frame.
    const auto rowSize = static_cast<JDIMENSION>(info.output_width * info.output_components);
    JSAMPARRAY rows =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowSize, 1);
    while (info.output_scanline < info.output_height) {
        uint8_t* out = image.rgb.data() + size_t{info.output_scanline} * info.output_width * 3;
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            return false;
        if (info.output_components == 3) {
            std::memcpy(out, rows[0], rowSize);
        } else {
            for (size_t x = 0; x < rowSize; ++x)
                std::memset(out + x * 3, rows[0][x], 3);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes, const DecodeOptions& options)
{
    if (bytes.empty())
        return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = OnError;
    errors.standard.emit_message = Quiet;
    Image image;
    int orientation = 1;
    const bool decoded = Decode(info, errors, bytes, options, image, orientation);
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return std::nullopt;
    return options.upright ? Orient(std::move(image), orientation) : std::move(image);
}

} // namespace tessaly::viewer
