// The cipher of the configuration tables and the profile: RC4 against the
// published keystream, the RC4 + Base64 container, and the key setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "game/data/cipher_key.h"
#include "game/data/crypt.h"
#include "game/data/rc4.h"
#include "game/data/user_manger.h"

namespace {

using data_test::decipher;
using data_test::encipher;

// Writes two uppercase digits per byte, high half first, so byte 0xBB becomes "BB". The loop
// variable is unsigned because a negative char would shift to a negative index into digits.
std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// Takes the data by value and enciphers that copy in place, so the caller keeps its plaintext for
// comparison. The key is set up anew on each call, so every call starts at the first keystream
// byte.
std::string rc4(const std::string& key, std::string data) {
  rc4_encrypt(reinterpret_cast<const unsigned char*>(key.data()),
              reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(key.size()),
              static_cast<int>(data.size()));
  return data;
}

// Bytes of every value, NUL included, in a repeatable mix.
std::string mixedBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + i / 7) % 256);
  return bytes;
}

// The expected hex must be uppercase and without separators, because it is compared as text with
// what toHex returns.
struct KnownAnswer {
  const char* key;
  const char* plaintext;
  const char* ciphertextHex;
};

TEST(Rc4, MatchesThePublishedKeystream) {
  const KnownAnswer cases[] = {
      {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
      {"Wiki", "pedia", "1021BF0420"},
      {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
  };
  for (const KnownAnswer& c : cases) {
    EXPECT_EQ(toHex(rc4(c.key, c.plaintext)), c.ciphertextHex) << "key " << c.key;
  }
}

TEST(Rc4, DecryptUndoesEncrypt) {
  std::string key = "qvarnelbiktoswup";
  std::string data = mixedBytes(300);
  std::string enciphered = rc4(key, data);
  // Without this check, a cipher that changed nothing would pass the round trip below.
  ASSERT_NE(enciphered, data);
  // The literals 16 and 300 are the key and data lengths and must follow any change to the two
  // strings above.
  rc4_decrypt(reinterpret_cast<const unsigned char*>(key.data()),
              reinterpret_cast<unsigned char*>(enciphered.data()), 16, 300);
  EXPECT_EQ(enciphered, data);
}

TEST(Rc4, TwoCallsOverHalvesContinueOneStream) {
  const std::string key = "qvarnelbiktoswup";
  const std::string data = mixedBytes(1000);
  std::string whole = rc4(key, data);
  // Splits 0 and 1000 make one of the two calls empty. 255, 256 and 257 lie around the size of
  // RC4's permutation, where its byte index wraps to 0.
  for (int split : {0, 1, 255, 256, 257, 500, 999, 1000}) {
    std::string pieces = data;
    rc4_state state;
    // One setup serves both halves. A second setup between them would restart the keystream, so
    // with a split at 500 byte 500 would be enciphered with keystream byte 0.
    rc4_setup(&state, reinterpret_cast<const unsigned char*>(key.data()), 16);
    auto* bytes = reinterpret_cast<unsigned char*>(pieces.data());
    rc4_crypt(&state, bytes, split);
    rc4_crypt(&state, bytes + split, 1000 - split);
    EXPECT_EQ(pieces, whole) << "split at " << split;
  }
}

TEST(Rc4, EmptyKeyLeavesTheIdentityPermutation) {
  rc4_state state;
  // A null key is acceptable only together with length 0: no key byte is read, and the permutation
  // stays in its starting order.
  rc4_setup(&state, nullptr, 0);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(state.m[i], i);
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.y, 0);
}

TEST(Crypt, RoundTripsAnyBytesWithTheirLength) {
  const std::string& key = cipherKey();
  // Sizes 1, 2 and 3 give two, one and no "=" of Base64 padding, and 15 to 17 lie around the
  // length of the 16-byte built-in key.
  for (size_t size : {1u, 2u, 3u, 4u, 15u, 16u, 17u, 255u, 1024u}) {
    std::string plain = mixedBytes(size);
    // A leading NUL would cut the text to nothing if any step treated it as a C string.
    plain[0] = '\0';
    std::string text = Crypt::rc4AndBase64Encrpt(plain.data(), static_cast<int>(size),
                                                 key.data(), static_cast<int>(key.size()));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The length goes in as the number of Base64 characters and comes back as the number of
    // deciphered bytes, so it has to be a variable. For size 4 it enters as 8 and returns as 4.
    int length = static_cast<int>(text.size());
    std::string back =
        Crypt::rc4AndBase64Decrpt(text.data(), length, key.data(), static_cast<int>(key.size()));
    EXPECT_EQ(back, plain) << "size " << size;
    EXPECT_EQ(length, static_cast<int>(size));
  }
}

TEST(Crypt, EmptyInputGivesEmptyOutput) {
  const std::string& key = cipherKey();
  EXPECT_EQ(Crypt::rc4AndBase64Encrpt("", 0, key.data(), 16), "");
  int length = 0;
  EXPECT_EQ(Crypt::rc4AndBase64Decrpt("", length, key.data(), 16), "");
  EXPECT_EQ(length, 0);
  // Line breaks are skipped while decoding, so these three characters hold no data and the length
  // drops from 3 to 0.
  std::string onlyBreaks = "\n\r\n";
  length = static_cast<int>(onlyBreaks.size());
  EXPECT_EQ(Crypt::rc4AndBase64Decrpt(onlyBreaks.data(), length, key.data(), 16), "");
  EXPECT_EQ(length, 0);
}

TEST(Crypt, TextSplitOverLinesDecodesTheSame) {
  std::string plain = "{\"0\": [1, 2, \"three\"], \"1\": [4, 5, \"six\"]}";
  std::string text = encipher(plain);
  // The 42-byte plaintext gives 56 characters. Width 1 breaks after every character, 7 cuts
  // through the groups of four, and 76 leaves a single line with a break at its end.
  for (size_t width : {1u, 4u, 7u, 76u}) {
    for (const char* lineBreak : {"\n", "\r\n"}) {
      std::string split;
      for (size_t i = 0; i < text.size(); i += width) split += text.substr(i, width) + lineBreak;
      EXPECT_EQ(decipher(split), plain) << "width " << width;
    }
  }
}

TEST(Crypt, DecodingStopsAtThePadding) {
  std::string text = encipher("ab");  // 4 characters ending in "="
  ASSERT_EQ(text.back(), '=');
  // "QUJD" is valid Base64 for "ABC", so a decoder that read past the "=" would return three more
  // bytes.
  EXPECT_EQ(decipher(text + "QUJD"), "ab");
}

// The profile and the shipped tables were written with the built-in key;
// these texts pin the exact container so old profiles keep reading.
TEST(Crypt, DefaultKeyGivesTheKnownProfileTexts) {
  // Every text below depends on this key. A key set through the environment or left by another
  // test stops the test here instead of failing each comparison.
  ASSERT_EQ(cipherKey(), "qvarnelbiktoswup");
  EXPECT_EQ(encipher("diamond"), "wD8BSnYl3Q==");
  EXPECT_EQ(encipher("music_ontrue"), "ySMTTnoU1hts3XYU");
  EXPECT_EQ(encipher("5"), "kQ==");
  // The keystream starts over for each text, so this one shares its first ten characters with
  // "music_ontrue" above and differs only where its eight bytes end.
  EXPECT_EQ(decipher("ySMTTnoU1hs="), "music_on");
}

TEST(Crypt, FileMadeWithTheDefaultKeyDecodes) {
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  };
  std::string encoded = read(data_test::kFixtureRoot + "/config/level.dat");
  // More than one line break shows that the fixture exercises the skipping of breaks. An
  // unreadable file gives an empty string and also stops here.
  ASSERT_GT(std::count(encoded.begin(), encoded.end(), '\n'), 1) << "the fixture spans lines";
  EXPECT_EQ(UserManger::InvCipherFile(encoded),
            read(data_test::kFixtureRoot + "/src/level.json"));
}

TEST(CipherKey, ReplacedKeyChangesTheTextAndEmptyKeyIsRefused) {
  // This must be a copy, since the key is replaced below and has to be put back for the tests that
  // follow.
  const std::string original = cipherKey();
  std::string withDefault = encipher("diamond");
  setCipherKey("another key");
  EXPECT_EQ(cipherKey(), "another key");
  EXPECT_NE(encipher("diamond"), withDefault);
  EXPECT_EQ(decipher(encipher("diamond")), "diamond");
  // An empty key is refused with one log line, and the key set before it stays in force.
  auto lines = data_test::logLinesOf([] { setCipherKey(""); });
  EXPECT_EQ(cipherKey(), "another key");
  EXPECT_EQ(lines.size(), 1u);
  setCipherKey(original);
  EXPECT_EQ(encipher("diamond"), withDefault);
}

// The environment variable is read once, on first use, so it is tried in a
// fresh copy of this program.
TEST(CipherKeyDeathTest, EnvironmentVariableReplacesTheDefault) {
  // The "threadsafe" style runs the test program again for the child. The "fast" style only forks,
  // so the child would inherit a key that was already read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit status, 0 only when the key matched, and the empty pattern
  // accepts whatever it prints.
  EXPECT_EXIT(
      {
        setenv("TIDEWATCH_CIPHER_KEY", "from the environment", 1);
        std::exit(cipherKey() == "from the environment" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
