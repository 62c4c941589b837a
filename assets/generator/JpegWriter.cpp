#include "JpegWriter.h"

#include <cairo.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "Surface.h"

namespace assetgen {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "assetgen: JPEG encoding failed: %s\n", message);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Kept apart so that nothing but libjpeg's own state lives across setjmp. On success *buffer holds
// malloc'ed JPEG bytes that the caller frees (also after a failure, when it is not null).
bool compress(const unsigned char* rgb, int width, int height, int quality, unsigned char** buffer,
              unsigned long* size) {
    jpeg_compress_struct info;
    ErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = onError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb + static_cast<std::size_t>(info.next_scanline) * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<unsigned char> JpegWriter::encode(const Surface& surface, int quality) {
    if (!surface.valid()) {
        return {};
    }
    cairo_surface_flush(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int width = surface.pixelWidth();
    const int height = surface.pixelHeight();

    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* out = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            out[3 * x + 0] = static_cast<unsigned char>((p >> 16) & 0xFF);
            out[3 * x + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
            out[3 * x + 2] = static_cast<unsigned char>(p & 0xFF);
        }
    }

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = compress(rgb.data(), width, height, quality, &buffer, &size);
    std::vector<unsigned char> bytes;
    if (done) {
        bytes.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return bytes;
}

}  // namespace assetgen
