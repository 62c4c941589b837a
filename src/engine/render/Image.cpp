#include "engine/render/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCrypto.h"

namespace engine {
namespace {

// The largest side of a decoded picture: the largest the game shows (a player's photo is
// imported up to 8192 pixels a side). A file that declares more is refused from its header,
// before any pixel memory is taken (16384 x 16384 would be 1 GB).
constexpr int kMaxDimension = 8192;

bool isPng(const unsigned char* data, std::size_t size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool isJpeg(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the
// decoder. Only plain C data lives between setjmp and longjmp.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (level -1) are counted in num_warnings (the count libjpeg's own handler keeps) and
// read after decoding: a file cut short decodes "successfully" with made-up rows and one
// warning. Nothing is printed; trace messages are dropped.
void jpegSilence(j_common_ptr info, int level) {
    if (level < 0) {
        ++info->err->num_warnings;
    }
}

// Decodes into `out` (RGB rows); returns false with `message` filled on failure.
bool jpegDecodeRgb(const unsigned char* data, std::size_t size, unsigned char** out, int* width, int* height,
                   char* message) {
    jpeg_decompress_struct info;
    JpegError error;
    std::memset(&info, 0, sizeof(info));
    std::memset(&error, 0, sizeof(error));
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpegErrorExit;
    error.base.emit_message = jpegSilence;
    *out = nullptr;
    if (setjmp(error.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
        jpeg_destroy_decompress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxDimension ||
        info.image_height > kMaxDimension) {
        std::snprintf(message, JMSG_LENGTH_MAX, "declares %ux%u, more than %d a side", info.image_width,
                      info.image_height, kMaxDimension);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxDimension ||
        info.output_height > kMaxDimension || info.output_components != 3) {
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported size or colour layout");
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    *out = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    if (*out == nullptr) {
        std::snprintf(message, JMSG_LENGTH_MAX, "out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = *out + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    if (error.base.num_warnings > 0) {
        // Most often "Premature end of JPEG file": the rows past the cut are made up.
        (*error.base.format_message)(reinterpret_cast<j_common_ptr>(&info), message);
        jpeg_destroy_decompress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool Image::initWithImageFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        log("Image: %s not found", name.c_str());
        *this = Image();
        return false;
    }
    std::vector<unsigned char> bytes = files->getDataFromFile(path);
    if (bytes.empty()) {
        log("Image: %s is empty or unreadable", path.c_str());
        *this = Image();
        return false;
    }
    ImageCrypto::decryptIfTagged(path, bytes);
    return initWithImageData(bytes.data(), bytes.size(), path);
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size, const std::string& sourceName) {
    *this = Image();
    const char* name = sourceName.empty() ? "(memory)" : sourceName.c_str();
    if (data == nullptr || size == 0) {
        log("Image: %s has no data", name);
        return false;
    }
    if (isPng(data, size)) {
        return decodePNG(data, size, sourceName);
    }
    if (isJpeg(data, size)) {
        return decodeJPEG(data, size, sourceName);
    }
    if (ImageCrypto::isTagged(data, size)) {
        log("Image: %s is encrypted but image decryption is off for it", name);
    } else {
        log("Image: %s is not a PNG or JPEG (wrong image key?)", name);
    }
    return false;
}

bool Image::decodePNG(const unsigned char* data, std::size_t size, const std::string& sourceName) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        log("Image: %s is a broken PNG: %s", sourceName.c_str(), png.message);
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > kMaxDimension || png.height > kMaxDimension) {
        log("Image: %s has an unsupported size %ux%u", sourceName.c_str(), png.width, png.height);
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        log("Image: %s is a broken PNG: %s", sourceName.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    m_width = static_cast<int>(png.width);
    m_height = static_cast<int>(png.height);
    m_data = std::move(pixels);
    png_image_free(&png);
    return true;
}

bool Image::decodeJPEG(const unsigned char* data, std::size_t size, const std::string& sourceName) {
    unsigned char* rgb = nullptr;
    int width = 0;
    int height = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!jpegDecodeRgb(data, size, &rgb, &width, &height, message)) {
        log("Image: %s is a broken JPEG: %s", sourceName.c_str(), message);
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    m_data.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        m_data[i * 4 + 0] = rgb[i * 3 + 0];
        m_data[i * 4 + 1] = rgb[i * 3 + 1];
        m_data[i * 4 + 2] = rgb[i * 3 + 2];
        m_data[i * 4 + 3] = 255;
    }
    std::free(rgb);
    m_width = width;
    m_height = height;
    return true;
}

bool Image::initWithRawData(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("Image: raw data does not match %dx%d", width, height);
        *this = Image();
        return false;
    }
    m_width = width;
    m_height = height;
    m_data = std::move(rgba);
    return true;
}

bool Image::initWithColor(int width, int height, const Color4B& color) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        log("Image: cannot make a %dx%d image", width, height);
        *this = Image();
        return false;
    }
    m_width = width;
    m_height = height;
    m_data.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    fillRect(0, 0, width, height, color);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color4B(0, 0, 0, 0);
    }
    const std::uint8_t* p = &m_data[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                     static_cast<std::size_t>(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    std::uint8_t* p = &m_data[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                               static_cast<std::size_t>(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::fillRect(int x, int y, int width, int height, const Color4B& color) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + width);
    const int y1 = std::min(m_height, y + height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            setPixel(px, py, color);
        }
    }
}

std::vector<unsigned char> Image::encodePNG() const {
    std::vector<unsigned char> out;
    if (!isValid()) {
        return out;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(m_width);
    png.height = static_cast<png_uint_32>(m_height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, m_data.data(), 0, nullptr)) {
        log("Image: PNG encoding failed: %s", png.message);
        return out;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, m_data.data(), 0, nullptr)) {
        log("Image: PNG encoding failed: %s", png.message);
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

bool Image::saveToPNG(const std::string& path) const {
    const std::vector<unsigned char> bytes = encodePNG();
    if (bytes.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(bytes.data(), bytes.size(), path);
}

}  // namespace engine
