#include <gtest/gtest.h>

#include <cstdint>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "RenderTestSupport.h"

using engine::Color4B;
using engine::Image;

namespace {

// A width × height baseline JPEG of one colour (quality 95), made with libjpeg.
std::vector<unsigned char> solidJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = r;
        row[static_cast<std::size_t>(x) * 3 + 1] = g;
        row[static_cast<std::size_t>(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The standard CRC-32 of PNG chunks.
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int length) {
    for (int i = 0; i < length; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * (length - 1 - i)));
}

std::size_t findMarker(const std::vector<unsigned char>& jpeg, unsigned char marker) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    }
    return jpeg.size();
}

class ImageTest : public rendertest::ResourceFolder {};

}  // namespace

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Image image = solid(5, 3, Color4B(10, 20, 30, 255));
    image.setPixel(0, 0, Color4B(255, 0, 0, 128));
    image.setPixel(4, 2, Color4B(0, 0, 255, 0));
    const std::string path = writePng("a.png", image);

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile("a.png"));
    EXPECT_EQ(loaded.getWidth(), 5);
    EXPECT_EQ(loaded.getHeight(), 3);
    EXPECT_EQ(loaded.getData(), image.getData());
    EXPECT_EQ(loaded.getPixel(0, 0), Color4B(255, 0, 0, 128));
}

TEST_F(ImageTest, JpegDecodesToOpaqueRgbaWhateverTheExtension) {
    const std::vector<unsigned char> jpeg = solidJpeg(16, 8, 200, 40, 60);
    engine::FileUtils::getInstance()->writeDataToFile(jpeg.data(), jpeg.size(), m_root + "photo.png");

    Image image;
    ASSERT_TRUE(image.initWithImageFile("photo.png"));  // recognised by content, not by name
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    const Color4B c = image.getPixel(7, 3);
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 40, 4);
    EXPECT_NEAR(c.b, 60, 4);
    EXPECT_EQ(c.a, 255);
}

TEST_F(ImageTest, BadFilesFailWithALogLineAndLeaveTheImageEmpty) {
    const std::vector<unsigned char> png = solid(4, 4, Color4B(1, 2, 3, 255)).encodePNG();
    const std::vector<unsigned char> jpeg = solidJpeg(8, 8, 1, 2, 3);
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* logged;
    } cases[] = {
        {"truncated.png", std::vector<unsigned char>(png.begin(), png.begin() + 40), "broken PNG"},
        {"truncated.jpg", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 30), "broken JPEG"},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"empty.png", {}, "empty or unreadable"},
    };
    for (const auto& c : cases) {
        engine::FileUtils::getInstance()->writeDataToFile(c.bytes.data(), c.bytes.size(), m_root + c.name);
        engine::LogCapture log;
        Image image = solid(2, 2, Color4B());
        EXPECT_FALSE(image.initWithImageFile(c.name)) << c.name;
        EXPECT_FALSE(image.isValid()) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}

TEST_F(ImageTest, TruncatedJpegsAndHugeDeclaredSizesAreRefused) {
    // Cut short right after the scan header: libjpeg makes up the rows and only warns.
    const std::vector<unsigned char> jpeg = solidJpeg(64, 64, 200, 30, 30);
    const std::size_t scan = findMarker(jpeg, 0xDA);
    ASSERT_LT(scan + 20, jpeg.size());
    const std::vector<unsigned char> cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(scan + 20));
    // 16384 x 16384 declared in the frame header of a small file.
    std::vector<unsigned char> hugeJpeg = jpeg;
    const std::size_t frame = findMarker(hugeJpeg, 0xC0);
    ASSERT_LT(frame + 9, hugeJpeg.size());
    putBigEndian(hugeJpeg, frame + 5, 16384, 2);
    putBigEndian(hugeJpeg, frame + 7, 16384, 2);
    // The same in a PNG header, with its checksum right.
    std::vector<unsigned char> hugePng = solid(4, 4, Color4B(1, 2, 3, 255)).encodePNG();
    putBigEndian(hugePng, 16, 16384, 4);
    putBigEndian(hugePng, 20, 16384, 4);
    putBigEndian(hugePng, 29, crc32(hugePng.data() + 12, 17), 4);
    const struct {
        const char* name;
        const std::vector<unsigned char>& bytes;
    } cases[] = {{"cut.jpg", cut}, {"huge.jpg", hugeJpeg}, {"huge.png", hugePng}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), c.name));
        EXPECT_FALSE(image.isValid());
        EXPECT_TRUE(log.contains(c.name)) << (log.lines().empty() ? "" : log.lines().back());
    }
    Image whole;
    EXPECT_TRUE(whole.initWithImageData(jpeg.data(), jpeg.size(), "whole.jpg"));
    engine::LogCapture log;
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile("nowhere.png"));
    EXPECT_TRUE(log.contains("nowhere.png not found"));
}

TEST_F(ImageTest, ReadsThroughTheDataDecodeHook) {
    // A hook that drops a one-byte prefix, as a scrambled-file decoder shortens its input.
    std::vector<unsigned char> bytes = solid(3, 3, Color4B(9, 8, 7, 255)).encodePNG();
    bytes.insert(bytes.begin(), 0x42);
    engine::FileUtils::getInstance()->writeDataToFile(bytes.data(), bytes.size(), m_root + "hooked.png");
    engine::FileUtils::getInstance()->setDecodeHook(
        [](const std::string&, unsigned char* data, std::size_t& length, unsigned char) {
            if (length > 0 && data[0] == 0x42) {
                std::memmove(data, data + 1, length - 1);
                --length;
            }
        },
        0);
    Image image;
    ASSERT_TRUE(image.initWithImageFile("hooked.png"));
    EXPECT_EQ(image.getPixel(1, 1), Color4B(9, 8, 7, 255));
}
