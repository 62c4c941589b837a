#pragma once

/// Switches on the decoding of shipped resources: the data-file scramble hook of the file
/// layer (kDataScrambleKey) and the picture decryption of "png" and "jpg" (kImageCryptoKey).
/// Called once at start-up, before the first resource is read.
void enableResourceDecoding();
