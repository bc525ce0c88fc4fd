// Base64 coding: the RFC 4648 vectors, every byte value, and the decoder's
// tolerance of line breaks and spaces and its stop at the first "=".

#include <gtest/gtest.h>

#include "engine/platform/base64.h"

namespace {

// Builds the string from the byte range, so zero bytes are kept and compared like the rest.
std::string decodeToString(std::string_view text) {
  std::vector<uint8_t> bytes = engine::base64Decode(text);
  return std::string(bytes.begin(), bytes.end());
}

struct Vector {
  std::string plain;
  std::string encoded;
};

class Base64Vectors : public testing::TestWithParam<Vector> {};

// Lengths 0 to 5 cover no padding, one "=" and two.
INSTANTIATE_TEST_SUITE_P(PaddingCases, Base64Vectors,
                         testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                         Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                         Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}));

TEST_P(Base64Vectors, EncodesAndDecodes) {
  EXPECT_EQ(engine::base64Encode(GetParam().plain), GetParam().encoded);
  EXPECT_EQ(decodeToString(GetParam().encoded), GetParam().plain);
}

TEST(Base64, RoundTripsEveryByteValueAtEveryAlignment) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // Dropping 0, 1 or 2 leading bytes leaves 256, 255 or 254, which are 1, 0 and 2 over a multiple
  // of three. So each ending occurs, and the bytes shift their place within the groups of three.
  for (size_t start = 0; start < 3; ++start) {
    std::string bytes = all.substr(start);
    std::string text = engine::base64Encode(bytes);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(decodeToString(text), bytes) << "starting at byte " << start;
  }
}

TEST(Base64, KeepsNulBytes) {
  // The length is given because a string built from the pointer alone would end at the first zero
  // byte.
  const std::string bytes("\0a\0\0b\0", 6);
  EXPECT_EQ(engine::base64Encode(bytes), "AGEAAGIA");
  EXPECT_EQ(decodeToString("AGEAAGIA"), bytes);
}

TEST(Base64, SkipsLineBreaksAndSpacesInsideTheText) {
  std::string plain;
  for (int i = 0; i < 200; ++i) plain += static_cast<char>('A' + i % 50);
  std::string unbroken = engine::base64Encode(plain);
  std::string broken;
  // The 200 bytes encode to 268 characters. The line breaks fall between groups of four, but
  // spaces and tabs also land inside them: the space before character 13 splits a group.
  for (size_t i = 0; i < unbroken.size(); ++i) {
    if (i % 76 == 0 && i > 0) broken += "\r\n";
    if (i % 9 == 4) broken += ' ';
    if (i % 13 == 6) broken += '\t';
    broken += unbroken[i];
  }
  broken += "\n";
  EXPECT_EQ(decodeToString(broken), plain);
}

TEST(Base64, StopsAtTheFirstPaddingSign) {
  EXPECT_EQ(decodeToString("Zg==Zm9v"), "f");
  // A sign that no group needs stops the decoder just the same, and what follows is ignored.
  EXPECT_EQ(decodeToString("Zm9v=Zm9v"), "foo");
  EXPECT_EQ(decodeToString("=Zm9v"), "");
}

}  // namespace
