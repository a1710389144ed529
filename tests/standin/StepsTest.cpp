// An edit run from a file of the user's steps, with no one at the screen: the steps read, and a
// whole Get Area through the built add-in on the sample.

#include "standin/Steps.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "HostProcess.h"
#include "standin/CommandLine.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

fs::path Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
  return file;
}

TEST(Steps, PicksPressesAndChoicesInTheirOrders) {
  test::TempDir scratch;
  const Steps steps = ReadSteps(Write(scratch.path() / "steps.txt",
                                      "# Get Area\n"
                                      "choose cmbxMachines AGIE (WINSTAT)\n"
                                      "  press cmdAGElSecArea  \n"
                                      "\n"
                                      "TUBE MID\r\n"
                                      "none\n"
                                      "press OK\n"));
  EXPECT_EQ(steps.picks, (std::deque<std::optional<std::string>>{"TUBE MID", std::nullopt}));
  EXPECT_EQ(steps.presses, (std::vector<Press>{{"cmbxMachines", "AGIE (WINSTAT)"},
                                               {"cmdAGElSecArea", std::nullopt},
                                               {"OK", std::nullopt}}));
  for (const char* bad : {"press \n", "choose cmbxMachines\n"}) {
    EXPECT_THROW(ReadSteps(Write(scratch.path() / "bad.txt", bad)), StepsError) << bad;
  }
  EXPECT_THROW(ReadSteps(scratch.path() / "none.txt"), StepsError);
}

class HeadlessEdit : public ::testing::Test, protected test::SampleSetup {
 protected:
  void SetUp() override {
    const auto run = host.Run({"register", "--library", SPARVO_ADDIN_FILE});
    ASSERT_EQ(run.status, kExitOk) << run.err;
  }
  Json Electrode(const std::string& name) const {
    const Json doc = Json::parse(test::ReadFile(document));
    for (const Json& ucs : doc["tree"]["ucs"]) {
      for (const Json& electrode : ucs["electrodes"]) {
        if (electrode["name"] == name) return electrode;
      }
    }
    return {};
  }
};

// The AGIE page of the selected electrode, its Get Area, the instructions' Ok, a datum plane
// picked in the guide, the guide's OK, and the main window's OK, which saves.
TEST_F(HeadlessEdit, GetAreaRunsFromTheSteps) {
  const fs::path steps = Write(scratch.path() / "get-area.txt",
                               "choose cmbxMachines AGIE (WINSTAT)\n"
                               "choose SSTab1 2\n"
                               "press cmdAGElSecArea\n"
                               "press Command1\n"
                               "press Pick...\n"
                               "Z35\n"
                               "press OK\n"
                               "press cmd_Array(2)\n");
  const auto run = host.Run({"edit", document.string(), "--picks", steps.string()});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "saved " + document.string() + "\n");
  // The pocket electrode cut at Z35: 424 mm², in hundreds on the AGIE page.
  EXPECT_EQ(Electrode("E02-POCKET")["attributes"]["SPV::AGIE_AREA"], "4.2400");
}

TEST_F(HeadlessEdit, AStepWhoseControlNeverComesUpEndsTheRun) {
  const fs::path steps = Write(scratch.path() / "steps.txt", "press No Such Button\n");
  const std::string before = test::ReadFile(document);
  const auto run = host.Run({"edit", document.string(), "--picks", steps.string()});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_NE(run.err.find("\"No Such Button\""), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadFile(document), before);
}

}  // namespace
}  // namespace sparvo::standin
