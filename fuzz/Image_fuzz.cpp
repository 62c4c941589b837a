// Pictures as the texture loader reads them: any bytes decoded from memory, the same bytes as an
// encrypted shipped file (tag, key stream) and as they are through the file path (the shipped
// pictures that seed the corpus are encrypted: the file path decrypts them).
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "util/DataKeys.h"

namespace {

void checkImage(const engine::Image& image) {
    if (image.isValid()) {
        FUZZ_CHECK(image.getData().size() ==
                   static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight()) * 4);
        image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();

    engine::Image fromMemory;
    const bool decoded = fromMemory.initWithImageData(data, size, "fuzz");
    FUZZ_CHECK(decoded == fromMemory.isValid());
    checkImage(fromMemory);

    // Shipped form: decrypted back to the same bytes, which decode the same way.
    const std::vector<unsigned char> shipped = engine::ImageCrypto::encrypt(data, size, kImageCryptoKey);
    FUZZ_CHECK(engine::ImageCrypto::isTagged(shipped.data(), shipped.size()));
    std::vector<unsigned char> copy = shipped;
    FUZZ_CHECK(engine::ImageCrypto::decryptIfTagged("fuzz.png", copy));
    FUZZ_CHECK(copy.size() == size && (size == 0 || std::equal(copy.begin(), copy.end(), data)));
    fuzz::writeScratchFile("fuzz.png", shipped.data(), shipped.size());
    engine::Image fromFile;
    FUZZ_CHECK(fromFile.initWithImageFile("fuzz.png") == decoded);
    if (decoded) {
        FUZZ_CHECK(fromFile.getWidth() == fromMemory.getWidth() && fromFile.getData() == fromMemory.getData());
    }

    // The bytes as they are, as a shipped picture or a player's own photo (".jpg": decryption
    // applies only to tagged files).
    fuzz::writeScratchFile("photo.jpg", data, size);
    engine::Image photo;
    const bool photoDecoded = photo.initWithImageFile("photo.jpg");
    checkImage(photo);
    if (engine::ImageCrypto::isTagged(data, size)) {
        std::vector<unsigned char> plain(data, data + size);
        FUZZ_CHECK(engine::ImageCrypto::decryptIfTagged("photo.jpg", plain));
        engine::Image decrypted;
        FUZZ_CHECK(decrypted.initWithImageData(plain.data(), plain.size(), "fuzz") == photoDecoded);
    } else {
        FUZZ_CHECK(photoDecoded == decoded);
    }
    return 0;
}
