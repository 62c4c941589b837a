// Pictures as the texture loader reads them: any bytes decoded from memory, the same bytes as an
// encrypted shipped file (tag, key stream) and as they are through the file path (the shipped
// pictures that seed the corpus are encrypted: the file path decrypts them).
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace {

// What the file path decodes: the data hook first (any file whose end carries the scramble tag
// is unscrambled), then the picture's decryption.
bool decodeAsTheFilePathDoes(const std::uint8_t* data, std::size_t size, const std::string& name,
                             engine::Image& out) {
    std::vector<unsigned char> bytes(data, data + size);
    std::size_t length = bytes.size();
    if (length > 0) {
        DataDecodeFunc(name, bytes.data(), length, kDataScrambleKey);
    }
    bytes.resize(length);
    engine::ImageCrypto::decryptIfTagged(name, bytes);
    return out.initWithImageData(bytes.data(), bytes.size(), "fuzz");
}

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
    engine::Image expected;
    const bool expectedDecoded = decodeAsTheFilePathDoes(shipped.data(), shipped.size(), "fuzz.png", expected);
    FUZZ_CHECK(fromFile.initWithImageFile("fuzz.png") == expectedDecoded);
    if (expectedDecoded) {
        FUZZ_CHECK(fromFile.getWidth() == expected.getWidth() && fromFile.getData() == expected.getData());
    }

    // The bytes as they are, as a shipped picture or a player's own photo (".jpg": decryption
    // applies only to tagged files).
    fuzz::writeScratchFile("photo.jpg", data, size);
    engine::Image photo;
    const bool photoDecoded = photo.initWithImageFile("photo.jpg");
    checkImage(photo);
    engine::Image asRead;
    FUZZ_CHECK(decodeAsTheFilePathDoes(data, size, "photo.jpg", asRead) == photoDecoded);
    if (photoDecoded) {
        FUZZ_CHECK(photo.getData() == asRead.getData());
    }
    return 0;
}
