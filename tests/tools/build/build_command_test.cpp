// The asset build, run through the real tidewatch-assets program.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/host_process.h"

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::runAssetTool;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// An independent RC4 and Base64, so the test checks the files against the
// standard algorithms rather than against the game's own code.
std::string standardBase64Decode(const std::string& text) {
  static const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    // Padding ends the data; other characters outside the alphabet are skipped.
    if (c == '=') break;
    auto at = alphabet.find(c);
    if (at == std::string::npos) continue;
    value = (value << 6) | static_cast<int>(at);
    bits += 6;
    // bits counts the bits not yet written out. For "TW", 19 and 22 make value 1238 with 12 bits;
    // 8 are taken, 1238 >> 4 = 77, which is 'M', and 4 bits wait for the next character.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xff));
    }
  }
  return out;
}

// RC4 XORs the data with a key stream, so the same call enciphers and deciphers. The key must not
// be empty, since its size is used as a divisor. data is a copy, changed in place.
std::string standardRc4(const std::string& key, std::string data) {
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    // The key repeats to fill 256 steps, a 16-byte key 16 times. The cast keeps bytes above 127
    // from counting as negative.
    j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
    std::swap(s[i], s[j]);
  }
  for (size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    data[n] = static_cast<char>(data[n] ^ s[(s[i] + s[j]) & 0xff]);
  }
  return data;
}

// The build is run without a key argument, so its output must decipher with this one.
const char* kDefaultKey = "qvarnelbiktoswup";

// A scratch source and output tree. Neither folder exists until put() or the tool makes it, and
// dir comes first because src and dst are derived from it.
struct Build {
  TempDir dir;
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "out";
  testing_support::HostRun run() { return runAssetTool({"build", src.string(), dst.string()}); }
  void put(const std::string& relative, const std::string& text) {
    fs::create_directories((src / relative).parent_path());
    writeText((src / relative).string(), text);
  }
};

}  // namespace

TEST(AssetBuild, EnciphersTablesWithTheStandardCipher) {
  Build build;
  const std::string table = "{\"0\":[0,1,150,\"caf\\u00e9\"]}";
  build.put("config/achievement.json", table);
  build.put("config/Tips.json", "{\"0\":[0,\"tip_0\"]}");
  auto run = build.run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string encoded = readText((build.dst / "config/achievement.dat").string());
  EXPECT_EQ(encoded.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(standardRc4(kDefaultKey, standardBase64Decode(encoded)), table);
  EXPECT_TRUE(fs::exists(build.dst / "config/Tips.dat"));
  EXPECT_FALSE(fs::exists(build.dst / "config/achievement.json"));
}

TEST(AssetBuild, CopiesFilesAndRefreshesThemOnTheNextBuild) {
  Build build;
  build.put("UI/UI/common/readme.txt", "kept");
  // Covers a nested folder and a name starting with a dot.
  build.put("map/deep/.hidden", "kept too");
  ASSERT_EQ(build.run().exitCode, 0);
  EXPECT_EQ(readText((build.dst / "UI/UI/common/readme.txt").string()), "kept");
  EXPECT_EQ(readText((build.dst / "map/deep/.hidden").string()), "kept too");
  // The second run writes into the same output folder, so an existing copy has to be replaced.
  build.put("UI/UI/common/readme.txt", "changed");
  ASSERT_EQ(build.run().exitCode, 0);
  EXPECT_EQ(readText((build.dst / "UI/UI/common/readme.txt").string()), "changed");
}

TEST(AssetBuild, FailsNamingTheFileThatDoesNotLoad) {
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"config/monster.json", "{\"1\": [1, 2"},
      {"config/shop.json", "[1, 2, 3]"},
      {"map/3.tmx", "<map version=\"1.8\" orientation=\"orthogonal\""},
      {"Items/mon1.plist", "<plist><dict><key>frames</key>"},
      {"ccseffect/go/go.ExportJson", "{\"armatures\": 7}"},
  };
  // A fresh tree per case leaves the broken file as the only possible cause of the failure.
  for (const auto& c : cases) {
    Build build;
    build.put(c.file, c.text);
    auto run = build.run();
    // Exactly 1, so a crash with some other code doesn't pass as a reported error.
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.output.find(fs::path(c.file).filename().string()), std::string::npos)
        << run.output;
  }
}

TEST(AssetBuild, MissingSourceGivesAnEmptyAssetRoot) {
  // put() is never called, so the source folder doesn't exist when the tool runs.
  Build build;
  auto run = build.run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::is_directory(build.dst));
  EXPECT_TRUE(fs::is_empty(build.dst));
}
