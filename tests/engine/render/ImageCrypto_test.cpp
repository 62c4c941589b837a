#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"

using engine::Color4B;
using engine::Image;
using engine::ImageCrypto;

namespace {

constexpr std::uint32_t kKey = 0xA1B2C3D4u;

class ImageCryptoTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        m_picture = solid(6, 4, Color4B(30, 60, 90, 255));
        m_picture.setPixel(2, 1, Color4B(250, 5, 5, 77));
        m_plain = m_picture.encodePNG();
    }
    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
        engine::FileUtils::getInstance()->writeDataToFile(bytes.data(), bytes.size(), m_root + name);
    }

    Image m_picture;
    std::vector<unsigned char> m_plain;
};

}  // namespace

TEST_F(ImageCryptoTest, EncryptedFileHasTheTagAndTheDocumentedKeyStream) {
    const std::vector<unsigned char> out = ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey);
    ASSERT_EQ(out.size(), m_plain.size() + ImageCrypto::kHeaderSize);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 7), "BRMBIMG");
    EXPECT_EQ(out[7], 1);
    const unsigned char keyBytes[4] = {0xD4, 0xC3, 0xB2, 0xA1};  // little-endian
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(out[ImageCrypto::kHeaderSize + i], m_plain[i] ^ keyBytes[i % 4]) << i;
    }
}

TEST_F(ImageCryptoTest, EncryptedAndPlainFilesLoadAsTheSamePixels) {
    writeBytes("enc.png", ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey));
    writeBytes("plain.png", m_plain);
    writeBytes("enc.JPG", ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey));  // case-blind extension
    ImageCrypto::enable({"png", "jpg"}, kKey);
    for (const char* name : {"enc.png", "plain.png", "enc.JPG"}) {
        Image image;
        ASSERT_TRUE(image.initWithImageFile(name)) << name;
        EXPECT_EQ(image.getData(), m_picture.getData()) << name;
    }
    // A player's photo by absolute path stays plain with decryption on and off.
    for (bool enabled : {true, false}) {
        ImageCrypto::setEnabled(enabled);
        Image photo;
        ASSERT_TRUE(photo.initWithImageFile(m_root + "plain.png"));
        EXPECT_EQ(photo.getData(), m_picture.getData());
    }
}

TEST_F(ImageCryptoTest, EncryptedFilesThatCannotBeDecryptedFailWithAReason) {
    writeBytes("enc.png", ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey));
    writeBytes("enc.bin", ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey));
    const struct {
        const char* what;
        const char* file;
        std::uint32_t key;
        bool enabled;
        const char* logged;
    } cases[] = {
        {"decryption switched off", "enc.png", kKey, false, "image decryption is off"},
        {"extension not enabled", "enc.bin", kKey, true, "image decryption is off"},
        {"wrong key", "enc.png", kKey ^ 0x00010000u, true, "wrong image key"},
    };
    for (const auto& c : cases) {
        ImageCrypto::enable({"png", "jpg"}, c.key);
        ImageCrypto::setEnabled(c.enabled);
        engine::LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(c.file)) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
}

TEST_F(ImageCryptoTest, DecryptIfTaggedLeavesOtherDataAlone) {
    ImageCrypto::enable({"png"}, kKey);
    std::vector<unsigned char> plain = m_plain;
    EXPECT_FALSE(ImageCrypto::decryptIfTagged("x.png", plain));
    EXPECT_EQ(plain, m_plain);
    std::vector<unsigned char> shortTag = {'B', 'R', 'M'};
    EXPECT_FALSE(ImageCrypto::decryptIfTagged("x.png", shortTag));
    std::vector<unsigned char> encrypted = ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey);
    EXPECT_TRUE(ImageCrypto::decryptIfTagged("dir.png/x.png", encrypted));
    EXPECT_EQ(encrypted, m_plain);
    std::vector<unsigned char> noExtension = ImageCrypto::encrypt(m_plain.data(), m_plain.size(), kKey);
    EXPECT_FALSE(ImageCrypto::decryptIfTagged("dir.png/noext", noExtension));
}
