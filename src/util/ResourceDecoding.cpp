#include "util/ResourceDecoding.h"

#include "engine/core/FileUtils.h"
#include "engine/render/ImageCrypto.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

void enableResourceDecoding() {
    engine::FileUtils::getInstance()->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    engine::ImageCrypto::enable({"png", "jpg"}, kImageCryptoKey);
}
