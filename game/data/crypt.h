#pragma once
// RC4 followed by Base64: the container of the configuration tables and of
// every profile key and value.

#include <string>

class Crypt {
 public:
  // Enciphers `length` bytes of `data` and returns them as Base64 text
  // without line breaks (empty when there was nothing to encode).
  static std::string rc4AndBase64Encrpt(const char* data, int length, const char* key,
                                        int keyLength);
  // Base64-decodes `length` characters of `text` (characters outside the
  // alphabet are skipped, decoding stops at the first "="), stores the number
  // of decoded bytes back into `length` and returns the deciphered bytes,
  // which may hold any byte value, NUL included.
  static std::string rc4AndBase64Decrpt(const char* text, int& length, const char* key,
                                        int keyLength);
};
