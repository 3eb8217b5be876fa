// The packed theme as the browser writes it: a CRX3 file, "Cr24", version 3, the
// length of a protocol-buffer header, the header (the signing public keys with their
// signatures, and the signed data naming the extension id), then the zip.
#pragma once

#include <string>

// The extension id of the CRX3 file `bytes`: the first 16 bytes of the SHA-256 of the
// public key its header is signed with, each half byte written as a letter from 'a'
// (0) to 'p' (15). Of several keys, the one whose id the signed data names. Empty
// when the bytes are no CRX3 file with a key.
std::wstring CrxExtensionId(const std::string& bytes);
