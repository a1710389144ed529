/*
 * Exercises the INI-backed registry: reading values by hive, key and name, opening keys, locating
 * hive files from the environment, and writing, deleting and round-tripping values. Hives are text
 * files of [key] sections and name=data lines. The tests expect keys and names to match in any
 * case, data to carry an optional type prefix (sz:, expand:, dword:, multi:) with backslash
 * escapes, and GetRegString to return plain strings only. Write tests compare the whole file after
 * each change, so every byte a write leaves alone is part of the contract, including line ends,
 * comments and a byte order mark. Each test has its own TempRegistry, so hive files never carry
 * over between tests.
 */
#include "util/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/TestFiles.h"

namespace sparvo::test {
namespace {

using namespace Registry;

using namespace std::string_literals;

constexpr auto LM = Hive::LocalMachine;
constexpr auto CU = Hive::CurrentUser;

// Machine hive with CR LF line ends that mixes every kind of line the reader must take or skip: a
// value before any section, padded names, typed data, escapes, comments, a line without =, a
// section written in another case, and a subkey.
const std::string kMachineIni =
    "; machine hive\r\n"
    "Stray=before any key\r\n"
    "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\r\n"
    "RootE=/opt/torvelin\r\n"
    "  LocalDataDir = /var/lib/torvelin\r\n"
    "LmCmdArgs=-LANG  German \r\n"
    "Expanded=expand:/opt/torvelin\r\n"
    "Number=dword:00000001\r\n"
    "Multi=multi:a\\0b\r\n"
    "Quoted=sz:expand:not expanded\r\n"
    "Nul=before\\0after\r\n"
    "Escapes=a\\\\b\\nc\\td\\q\r\n"
    "# LmCmdArgs=-LANG Commented\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[software\\torvelin\\torvelin e\\EXTERNAL]\r\n"
    "external_fonts=Arial\r\n"
    "[SOFTWARE\\Torvelin\\Torvelin E\\8.5\\Sub]\r\n"
    "Deeper=below\r\n";

// An expected nullopt means GetRegString returns nothing, whether the value is absent, the key is
// absent, or the data is not a plain string.
struct ReadCase {
  const char* what;
  Hive hive;
  std::string_view key;
  std::string_view name;
  std::optional<std::string> expected;
};

// "  LocalDataDir = /var/lib/torvelin" has its name trimmed, but the data keeps everything after
// =, including one leading blank. "sz:expand:not expanded" loses only the first prefix. In
// Escapes, a double backslash becomes one backslash and \n and \t become control characters, while
// the unknown \q stays as written.
TEST(RegistryRead, ValuesByKeyNameAndType) {
  TempRegistry reg;
  reg.Write(LM, kMachineIni);
  reg.Write(CU, "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nCuCmdArgs=-lang French\n");
  const ReadCase cases[] = {
      {"plain string", LM, kHostKey, "RootE", "/opt/torvelin"},
      {"name trimmed, data as written", LM, kHostKey, "LocalDataDir", " /var/lib/torvelin"},
      {"blanks inside and at the end kept", LM, kHostKey, "LmCmdArgs", "-LANG  German "},
      {"name in any case", LM, kHostKey, "rOOTe", "/opt/torvelin"},
      {"key in any case", LM, "software\\TORVELIN\\torvelin e\\8.5", "RootE", "/opt/torvelin"},
      {"section written in another case", LM, kExternalKey, "external_fonts", "Arial"},
      {"expandable string not read", LM, kHostKey, "Expanded", std::nullopt},
      {"number not read", LM, kHostKey, "Number", std::nullopt},
      {"multi-string not read", LM, kHostKey, "Multi", std::nullopt},
      {"sz: marks a plain string", LM, kHostKey, "Quoted", "expand:not expanded"},
      {"cut at the embedded NUL", LM, kHostKey, "Nul", "before"},
      {"escapes", LM, kHostKey, "Escapes", "a\\b\nc\td\\q"},
      {"empty string", LM, kHostKey, "Empty", ""},
      {"commented line", LM, kHostKey, "# LmCmdArgs", std::nullopt},
      {"missing value", LM, kHostKey, "CuCmdArgs", std::nullopt},
      {"line without =", LM, kHostKey, "NoEquals", std::nullopt},
      {"value before any key", LM, "", "Stray", std::nullopt},
      {"subkey value not in its parent", LM, kHostKey, "Deeper", std::nullopt},
      {"subkey", LM, "SOFTWARE\\Torvelin\\Torvelin E\\8.5\\Sub", "Deeper", "below"},
      {"missing key", LM, "SOFTWARE\\Torvelin\\Torvelin E\\9.0", "RootE", std::nullopt},
      {"other hive", CU, kHostKey, "CuCmdArgs", "-lang French"},
      {"value of the other hive", CU, kHostKey, "RootE", std::nullopt},
  };
  // Stray sits before any section, so no key holds it, not even the empty one.
  for (const auto& c : cases) {
    EXPECT_EQ(GetRegString(c.hive, c.key, c.name), c.expected) << c.what;
  }
}

TEST(RegistryRead, KeysAndMissingHives) {
  TempRegistry reg;
  // With no hive file, OpenRegKey gives an empty result and GetRegString gives nullopt.
  EXPECT_FALSE(OpenRegKey(LM, kHostKey)) << "no hive file";
  EXPECT_EQ(GetRegString(LM, kHostKey, "RootE"), std::nullopt);

  reg.Write(LM, kMachineIni);
  // A key exists when it or a key below it has a section, even without values of its own.
  EXPECT_TRUE(OpenRegKey(LM, "SOFTWARE\\Torvelin"));
  // Key names match whole path parts: ...\8 is not taken as a prefix of ...\8.5.
  EXPECT_FALSE(OpenRegKey(LM, "SOFTWARE\\Torvelin\\Torvelin E\\8"));
  const auto key = OpenRegKey(LM, kHostKey);
  ASSERT_TRUE(key);
  EXPECT_EQ(QueryRegString(*key, "RootE"), "/opt/torvelin");
  // Find returns the stored RegValue, so types GetRegString refuses are still visible with their
  // type and full data. Nul keeps both halves here, though GetRegString cuts it.
  ASSERT_NE(key->Find("Multi"), nullptr);
  EXPECT_EQ(key->Find("Multi")->type, ValueType::MultiString);
  EXPECT_EQ(key->Find("Multi")->data, "a\0b"s);
  EXPECT_EQ(key->Find("Nul")->data, "before\0after"s);

  // A hive that cannot be read gives nothing rather than failing.
  std::filesystem::remove(reg.Path(LM));
  // A directory at the hive path makes the hive unreadable.
  std::filesystem::create_directories(reg.Path(LM));
  EXPECT_FALSE(OpenRegKey(LM, kHostKey));
}

TEST(RegistryRead, CutAtNul) {
  // Everything before the first NUL is kept; a leading NUL gives an empty string.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"abc", "abc"}, {"ab\0cd"s, "ab"}, {"\0abc"s, ""}, {"abc\0"s, "abc"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(CutAtNul(text), expected);
}

// The machine path comes from TORVELIN_REGISTRY_MACHINE. The user variable is empty, so the user
// path falls to XDG_CONFIG_HOME/torvelin/user.ini. Once XDG and the machine variable are unset,
// both paths fall to HOME/.config/torvelin.
TEST(RegistryPath, EnvironmentThenXdgThenHome) {
  ScopedEnv machine("TORVELIN_REGISTRY_MACHINE", "/tmp/m.ini");
  ScopedEnv user("TORVELIN_REGISTRY_USER", "");
  ScopedEnv home("HOME", "/home/someone");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(HivePath(LM), "/tmp/m.ini");
    EXPECT_EQ(HivePath(CU), "/xdg/torvelin/user.ini") << "an empty variable does not count";
  }
  // Passing std::nullopt is expected to leave the variable unset, so the lookup falls through to
  // HOME.
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv noMachine("TORVELIN_REGISTRY_MACHINE", std::nullopt);
  EXPECT_EQ(HivePath(LM), "/home/someone/.config/torvelin/machine.ini");
  EXPECT_EQ(HivePath(CU), "/home/someone/.config/torvelin/user.ini");
}

// LF hive for the write tests. It has padded names, a comment between keys, a subkey, and a
// sibling key whose name starts with the same text, so deletions can be shown to stop at the exact
// key.
const std::string kWriterIni =
    "; written by hand\n"
    "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\n"
    "  RootE = /old\n"
    "LocalDataDir=/data\n"
    "\n"
    "# between keys\n"
    "[SOFTWARE\\Classes\\ZorSparvo.JqReportImpl]\n"
    "Library=/lib/libZorSparvo.so\n"
    "[SOFTWARE\\Classes\\ZorSparvo.JqReportImpl\\CLSID]\n"
    "Id=1\n"
    "[SOFTWARE\\Classes\\ZorSparvo.JqReportImplOther]\n"
    "Library=/lib/other.so\n";

// kWriterIni with one run of text replaced.
std::string Edited(std::string_view from, std::string_view to) {
  // Throws when from is absent, so a case that no longer matches the fixture fails instead of
  // comparing against the unchanged text; only the first match is replaced.
  std::string ini = kWriterIni;
  const auto at = ini.find(from);
  if (at == std::string::npos) throw std::logic_error("not in the fixture: " + std::string(from));
  return ini.replace(at, from.size(), to);
}

struct WriteCase {
  const char* what;
  std::function<bool()> write;
  std::string expected;
};

// Replacing "  RootE = /old" keeps "  RootE =" and swaps only what follows, giving "  RootE
// =/new". A new LmCmdArgs goes straight after LocalDataDir, ahead of the blank and comment lines.
// The fixture has no External section, so a new one is appended after a blank line, with the key
// spelled as kExternalKey spells it.
TEST(RegistryWrite, ChangesOnlyWhatIsAsked) {
  const WriteCase cases[] = {
      {"replace keeps the line's place and what stands before the data",
       [] { return SetRegString(LM, "software\\torvelin\\torvelin e\\8.5", "roote", "/new"); },
       Edited("  RootE = /old\n", "  RootE =/new\n")},
      {"a new value ends its key, before blank and comment lines",
       [] { return SetRegString(LM, kHostKey, "LmCmdArgs", "-LANG German"); },
       Edited("LocalDataDir=/data\n", "LocalDataDir=/data\nLmCmdArgs=-LANG German\n")},
      {"a new key goes at the end",
       [] { return SetRegString(LM, kExternalKey, "external_fonts", "Arial"); },
       kWriterIni + "\n[SOFTWARE\\Torvelin\\Torvelin E\\External]\nexternal_fonts=Arial\n"},
      {"deleting a value",
       [] { return DeleteRegValue(LM, "SOFTWARE\\CLASSES\\ZorSparvo.JqReportImpl", "LIBRARY"); },
       Edited("JqReportImpl]\nLibrary=/lib/libZorSparvo.so\n", "JqReportImpl]\n")},
      {"deleting a key takes the keys below it, not a key with a longer name",
       [] { return DeleteRegKey(LM, "SOFTWARE\\Classes\\ZorSparvo.JqReportImpl"); },
       Edited("[SOFTWARE\\Classes\\ZorSparvo.JqReportImpl]\n"
              "Library=/lib/libZorSparvo.so\n"
              "[SOFTWARE\\Classes\\ZorSparvo.JqReportImpl\\CLSID]\n"
              "Id=1\n",
              "")},
      {"deleting a missing value", [] { return DeleteRegValue(LM, kHostKey, "Nothing"); },
       kWriterIni},
      {"deleting a missing key", [] { return DeleteRegKey(LM, "SOFTWARE\\Nothing"); }, kWriterIni},
  };
  for (const auto& c : cases) {
    // A fresh registry per case, so each write starts from the unchanged fixture.
    TempRegistry reg;
    reg.Write(LM, kWriterIni);
    // Deleting a missing value or key also returns true, and the file stays byte for byte.
    EXPECT_TRUE(c.write()) << c.what;
    EXPECT_EQ(reg.Read(LM), c.expected) << c.what;
    // Only the hive remains in its folder: no temporary file left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reg.Path(LM).parent_path()), {}), 1)
        << c.what;
  }
}

// Each value overwrites the previous one under the same name. Text that looks like a type prefix,
// or that holds =, line breaks or a NUL, must read back as a plain String with identical data,
// while GetRegString stops at the NUL.
TEST(RegistryWrite, StringsSurviveTheRoundTrip) {
  TempRegistry reg;
  const std::string values[] = {"",
                                "  blanks around  ",
                                "back\\slash and C:\\new",
                                "line\nbreak\r\nand tab\t",
                                "a=b",
                                "expand:%PATH%",
                                "sz:plain",
                                "dword:1",
                                "with\0nul"s};
  for (const auto& value : values) {
    ASSERT_TRUE(SetRegString(CU, kHostKey, "Value", value));
    const auto key = OpenRegKey(CU, kHostKey);
    ASSERT_TRUE(key && key->Find("Value"));
    EXPECT_EQ(key->Find("Value")->type, ValueType::String) << value;
    EXPECT_EQ(key->Find("Value")->data, value);
    EXPECT_EQ(GetRegString(CU, kHostKey, "Value"), CutAtNul(value));
  }
}

TEST(RegistryWrite, CreatesTheHiveAndKeepsItsLineEnds) {
  TempRegistry reg;
  // Deleting from a hive that does not exist succeeds without creating the file.
  EXPECT_TRUE(DeleteRegKey(CU, kHostKey));
  EXPECT_FALSE(std::filesystem::exists(reg.Path(CU))) << "nothing to delete writes nothing";
  ASSERT_TRUE(SetRegString(CU, kHostKey, "CuCmdArgs", "-LANG German"));
  // A hive created by a write uses LF line ends.
  EXPECT_EQ(reg.Read(CU), "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nCuCmdArgs=-LANG German\n");

  // An existing CR LF hive gets CR LF on the added line as well.
  reg.Write(LM, "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\r\nRootE=/a\r\n");
  ASSERT_TRUE(SetRegString(LM, kHostKey, "LocalDataDir", "/b"));
  EXPECT_EQ(reg.Read(LM),
            "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\r\nRootE=/a\r\nLocalDataDir=/b\r\n");
}

// Every value of the host key, by name, as read from the hive.
std::vector<std::pair<std::string, std::string>> HostValues(const std::vector<std::string>& names) {
  // A missing value shows as "<missing>", so a lost value differs from an empty one.
  std::vector<std::pair<std::string, std::string>> values;
  const auto key = OpenRegKey(LM, kHostKey);
  for (const auto& name : names) {
    const RegValue* value = key ? key->Find(name) : nullptr;
    values.emplace_back(name, value ? value->data : "<missing>");
  }
  return values;
}

// Data ending in CR (Path=expi\r\r\r) or holding one (Mid=a\rb) sits beside LF or CR LF line ends,
// with or without a final line end or a byte order mark. After every write, each value must read
// as it did before any write, so the writer must neither take those CRs as a line end nor add or
// strip any.
TEST(RegistryWrite, WhatTheHiveHoldsReadsTheSameAfterAnotherWrite) {
  const std::string section = "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]";
  struct Case {
    const char* what;
    std::string hive;
  };
  const Case cases[] = {
      {"LF hive, values ending in CR",
       section + "\nPath=expi\r\r\r\nOne=a\r\nRootE=/opt\nMid=a\rb\n"},
      {"CR LF hive, values ending in CR",
       section + "\r\nPath=expi\r\r\r\nOne=a\r\r\nRootE=/opt\r\nMid=a\rb\r\n"},
      {"CR LF hive with LF-only lines", section + "\r\nPath=expi\r\r\nOne=a\nRootE=/opt\n"},
      {"last line without an end", section + "\nRootE=/opt\nPath=expi\r"},
      {"CR LF hive, last line without an end", section + "\r\nRootE=/opt\r\nPath=expi\r\r"},
      {"byte order mark", "\xEF\xBB\xBF" + section + "\r\nPath=x\r\r\n"},
  };
  const std::vector<std::string> names = {"Path", "One", "RootE", "Mid", "LocalDataDir"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRegistry reg;
    reg.Write(LM, c.hive);
    // The reference is whatever the reader gives before any write; only the stability of that
    // reading is checked.
    auto expected = HostValues(names);
    // Each write of another value, twice over, leaves every other value as it read.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(SetRegString(LM, kHostKey, "LocalDataDir", "/data" + std::to_string(round)));
      // Only LocalDataDir, the last name, changes in the expectation.
      expected.back().second = "/data" + std::to_string(round);
      EXPECT_EQ(HostValues(names), expected);
      // Adding and then deleting a value in another section must leave the host key as it read.
      ASSERT_TRUE(SetRegString(LM, kExternalKey, "external_fonts", "Arial"));
      ASSERT_TRUE(DeleteRegValue(LM, kExternalKey, "external_fonts"));
      EXPECT_EQ(HostValues(names), expected);
    }
  }
  // The lines a write does not touch keep their bytes.
  TempRegistry reg;
  reg.Write(LM, section + "\nPath=expi\r\r\r\nOne=a\r\n");
  ASSERT_TRUE(SetRegString(LM, kHostKey, "RootE", "/b"));
  // The appended RootE line ends in LF, and the earlier lines keep their CRs.
  EXPECT_EQ(reg.Read(LM), section + "\nPath=expi\r\r\r\nOne=a\r\nRootE=/b\n");
}

// A directory in place of the hive makes every write return false and leaves it a directory.
TEST(RegistryWrite, UnreadableHiveIsLeftAlone) {
  TempRegistry reg;
  std::filesystem::create_directories(reg.Path(LM));
  EXPECT_FALSE(SetRegString(LM, kHostKey, "RootE", "/x"));
  EXPECT_FALSE(DeleteRegValue(LM, kHostKey, "RootE"));
  EXPECT_FALSE(DeleteRegKey(LM, kHostKey));
  EXPECT_TRUE(std::filesystem::is_directory(reg.Path(LM)));
}

}  // namespace
}  // namespace sparvo::test
