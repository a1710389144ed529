#include "output/Family.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

TEST(FamilyTable, RowsStandInTheMachineListsOrderAndAreFoundByTheirExactName) {
  const char* names[] = {"<Standard>", "AGIE (WINSTAT)", "MITSUBISHI",      "INGERSOLL",
                         "MAKINO",     "CHARMILLES",     "CHARMILLES - DPC"};
  for (int index = 0; index < Output::kFamilyCount; ++index) {
    ASSERT_NE(Output::FamilyAt(index), nullptr);
    EXPECT_EQ(Output::FamilyAt(index)->name, names[index]);
    EXPECT_EQ(Output::FindFamily(names[index]), Output::FamilyAt(index));
  }
  EXPECT_EQ(Output::FamilyAt(-1), nullptr);
  EXPECT_EQ(Output::FamilyAt(Output::kFamilyCount), nullptr);
  for (const char* other : {"<standard>", " <Standard>", "", "CHARMILLES-DPC"}) {
    EXPECT_EQ(Output::FindFamily(other), nullptr) << other;
  }
}

class FamilyRunTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    ItemTree tree;
    SPVItem& component = tree.Component("c", 1.0);
    Set(component, "RAVODAV::MATERIAL", "P20");
    Set(component, "RAVODAV::NOTE", "");
    tree.Ucs("c", "u");
    tree.Electrode("u", "e", 1.0);
    tree.Location("e", "l");
  }

  MultiFileWindow output_{"Jobs"};
  const TempDir& dir_ = output_.dir;
  FakeMainWindow& window_ = output_.window;
};

// An operation a family has not got writes nothing and touches no folder: a one-file operation
// answers false for its caller to report, a multi-file run says so itself.
TEST_F(FamilyRunTest, AnOperationTheFamilyHasNotGotReportsFailure) {
  std::filesystem::create_directory(dir_.path() / "Jobs");
  WriteFile(dir_.path() / "Jobs" / "old.erp", "old");
  std::size_t multiFileRunsRefused = 0;
  for (const Output::Family& family : Output::Families()) {
    if (!family.writeFile) {
      EXPECT_FALSE(family.WriteFile(dir_.path() / "job.erp")) << family.name;
    }
    if (!family.HasNodeOutput()) {
      EXPECT_FALSE(family.WriteNodeFile(dir_.path() / "node.erp", ItemOf("u"), Output::Level::Ucs))
          << family.name;
    }
    if (!family.HasMultiFiles()) {
      family.WriteMultiFiles();
      family.WriteFilesOfNode(ItemOf("e"), Output::Level::Electrode);
      multiFileRunsRefused += 2;
    }
  }
  EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"Jobs"});
  EXPECT_EQ(FileNames(dir_.path() / "Jobs"), std::vector<std::string>{"old.erp"});
  ASSERT_EQ(window_.messages.shown().size(), multiFileRunsRefused);
  for (const auto& shown : window_.messages.shown()) {
    EXPECT_EQ(shown.text, kCannotCreate);
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
  }
}

// Each run starts with the warning of empty start Z values still to come; the family's own start
// follows.
TEST_F(FamilyRunTest, EveryRunStartsAfresh) {
  Output::Family family = *Output::FindFamily("<Standard>");
  family.startRun = [] { Output::gIngrCavityListPending = true; };
  const auto item = ItemOf("e:l");
  auto runs = std::vector<std::function<void()>>{
      [&] { family.WriteFile(dir_.path() / "a.erp"); },
      [&] { family.WriteNodeFile(dir_.path() / "b.erp", item, Output::Level::Location); },
      [&] { family.WriteMultiFiles(); },
      [&] { family.WriteFilesOfNode(item, Output::Level::Location); },
  };
  window_.messages.Queue(MsgAnswer::Yes);  // the second multi-file run replaces the folder
  for (const auto& run : runs) {
    Output::gStartZWarned = true;
    Output::gIngrCavityListPending = false;
    run();
    EXPECT_FALSE(Output::gStartZWarned);
    EXPECT_TRUE(Output::gIngrCavityListPending);
  }
  EXPECT_EQ(FileNames(dir_.path()), (std::vector<std::string>{"Jobs", "a.erp", "b.erp"}));
  EXPECT_EQ(FileNames(dir_.path() / "Jobs"), std::vector<std::string>{"E.ERP"});
  EXPECT_EQ(window_.messages.pending(), 0u);
}

}  // namespace
}  // namespace sparvo::test
