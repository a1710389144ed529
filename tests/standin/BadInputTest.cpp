// Input that would cost the machine far more than any real assembly: the host refuses it at the
// command line or the add-in leaves out what cannot be computed, quickly and without leftovers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostProcess.h"
#include "standin/CommandLine.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

class BadInput : public ::testing::Test, protected test::SampleSetup {
 protected:
  void SetUp() override { ASSERT_EQ(host.Run({"register"}).status, kExitOk); }

  // A copy of the sample with `levels` arrays nested under an unknown key.
  fs::path NestedSample(std::size_t levels) const {
    std::string text = ReadFile(kSampleDocument);
    text.erase(text.find_last_of('}'));
    const fs::path file = scratch.path() / "docs" / ("nested" + std::to_string(levels) + ".json");
    test::WriteFile(
        file, text + ",\"extra\":" + std::string(levels, '[') + std::string(levels, ']') + "}\n");
    return file;
  }

  // Every file in the scratch folder whose name marks a temporary file.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
      if (entry.path().filename().string().find(".tmp") != std::string::npos) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }
};

TEST_F(BadInput, TheCommandLineRefusesWhatNoAssemblyNeeds) {
  const std::string deep = NestedSample(64).string();
  const std::string fine = NestedSample(63).string();
  const std::string huge = NestedSample(20000).string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // the start of standard error
  };
  const Case cases[] = {
      // The document object is the first level.
      {{"assy-table", fine}, kExitOk, ""},
      {{"assy-table", deep}, kExitUsage, "torvelin-e: " + deep + ": extra[0]"},
      {{"edit", deep}, kExitUsage, "torvelin-e: " + deep + ": extra[0]"},
      {{"edit", huge}, kExitUsage, "torvelin-e: " + huge + ": extra[0]"},
      {{"assy-table", document.string(), "--digits", "15"}, kExitOk, ""},
      {{"assy-table", document.string(), "--digits", "16"},
       kExitUsage,
       "torvelin-e: --digits: not between 0 and 15: \"16\""},
      {{"el-table", document.string(), "--digits", "2147483647"},
       kExitUsage,
       "torvelin-e: --digits: not between 0 and 15: \"2147483647\""},
      {{"el-table", document.string(), "--digits", "-1"},
       kExitUsage,
       "torvelin-e: --digits: not between 0 and 15: \"-1\""},
  };
  for (const Case& c : cases) {
    // How quickly a deep document is refused is measured in-process, beside the loader's tests.
    const auto run = host.Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args.back() << ": " << run.err;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    if (c.status == kExitUsage) {
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_NE(host.Run({"edit", deep}).err.find(": nested deeper than 64 levels"), std::string::npos);
}

TEST_F(BadInput, RowsThatOverflowAreLeftOutOfTheTable) {
  const auto run = host.Run({"assy-table", document.string(), "--dwg-units", "1e-310"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::string table = ReadFile(run.out.substr(0, run.out.find('\n')));
  EXPECT_EQ(table.find("nf"), std::string::npos) << table;
  EXPECT_EQ(table.rfind("Name,X,Y,Z,Rotation\r\n", 0), 0u) << table;
}

TEST_F(BadInput, AWriteCutOffByTheFileSizeLimitLeavesNoTemporaryFile) {
  // Room for the messages, not for the table.
  host.SetFileSizeLimit(64);
  const auto run = host.Run({"assy-table", document.string()});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, kExitFailed) << run.err;
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(scratch.path() / "docs" / "drawings" / "INSERT-CORE-01AssyXYZ.csv"));
}

}  // namespace
}  // namespace sparvo::standin
