#include "output/Family.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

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
    // Made after the globals were reset: it starts the tree.
    ItemTree& tree = tree_.emplace();
    SPVItem& component = tree.Component("c", 1.0);
    Set(component, "RAVODAV::MATERIAL", "P20");
    Set(component, "RAVODAV::NOTE", "");
    tree.Ucs("c", "u");
    tree.Electrode("u", "e", 1.0);
    tree.Location("e", "l");
  }

  std::optional<ItemTree> tree_;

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

// A multi-file run in which one location's file cannot be created: its name is longer than a
// file name may be. The message names that file and the reason; the file before it stays.
TEST_F(FamilyRunTest, AMultiFileRunNamesTheFileThatCouldNotBeCreated) {
  const std::string longName(300, 'l');
  SPVItem& second = tree_->Location("e", longName);
  for (SPVItem* location : {gItems->Item("e:l").get(), &second}) {
    for (const char* attribute : {"SPARVO::EndX", "SPARVO::EndY", "SPARVO::EndZ"}) {
      Set(*location, attribute, "1");
    }
  }
  const std::filesystem::path folder = dir_.path() / "Jobs";
  const struct {
    int family;
    std::string written, refused;
  } cases[] = {
      {0, "E_L.ERP", "E_" + Vb::UCase(longName) + ".ERP"},
      {4, "e_l.m", "e_" + longName + ".m"},
      {5, "e_l.c", "e_" + longName + ".c"},
  };
  for (const auto& row : cases) {
    const Output::Family& family = *Output::FamilyAt(row.family);
    SCOPED_TRACE(std::string(family.name));
    std::filesystem::remove_all(folder);
    const std::size_t shown = window_.messages.shown().size();
    family.WriteMultiFiles();
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{row.written});
    ASSERT_EQ(window_.messages.shown().size(), shown + 1);
    EXPECT_EQ(window_.messages.shown().back().text,
              CannotCreate(folder / row.refused, ENAMETOOLONG));
  }
}

}  // namespace
}  // namespace sparvo::test
