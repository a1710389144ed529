// The location page's 3D trajectory table on the sample: the grid filled from a location's
// motion steps, the frame shown only for a location that has any, and the table saved as CSV
// through scripted dialogs and a scripted program starter.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageService.h"
#include "platform/Services.h"
#include "support/TestFiles.h"
#include "ui/main/MainEDM.h"
#include "ui_main/WindowFixture.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;

using Path = std::vector<int>;
// Click follows each path's child indices down from the tree's first top-level item. This location
// is the one the tests treat as having no motion steps.
const Path kTrajectoryE01L1 = {0, 0, 0};
const Path kTrajectoryE02L1 = {0, 1,
                               0};  // three steps: a translation, a rotation of 45, a translation
// After L1, this location's single translation leaves a header and two rows, ending at X 75.
const Path kTrajectoryE02L2 = {0, 1, 1};  // one translation

// The same text is expected for both unwritable targets in the last test: a missing folder and a
// read-only file.
const std::string kCannotCreateTrajectory =
    "Cannot create output file. Make sure that the file is not in use by another application.";

// E02-POCKET L1 of the sample: base (45, 58, 45), then 5 down, 45 degrees, 0.5 along X.
const std::string kL1Csv =
    "Step,Motion,,X,Y,Z,Angle\r\n"
    " 1,Linear,Start,45.0000,58.0000,45.0000,\r\n"
    " 1,Linear,End,45.0000,58.0000,40.0000,\r\n"
    " 2,Rotation,,,,,45.0000\r\n"
    " 3,Linear,Start,45.0000,58.0000,40.0000,\r\n"
    " 3,Linear,End,45.5000,58.0000,40.0000,\r\n";

// This fixture's dialogs member hides the base fixture's member of the same name. SetUp therefore
// points the file dialog service at the instance that Save queues its answers on.
class TrajectoryTableTest : public test::SampleWindowTest {
 protected:
  void SetUp() override {
    // The base SetUp installs the host data and opens the sample. The two services are set after
    // that but before Open, so they are in place when the window loads.
    SampleWindowTest::SetUp();
    SetFileDialogService(dialogs);
    SetProgramService(programs);
    Open();
  }
  void TearDown() override {
    // Only the services set here are cleared; the base TearDown then drops the window and its own
    // services.
    SetFileDialogService(nullptr);
    SetProgramService(nullptr);
    SampleWindowTest::TearDown();
  }

  template <class W = QWidget>
  W* Control(std::string_view name, int index = ui::kNoIndex) const {
    // Looks up a named child widget, optionally one element of a control array, through the
    // window's own lookup; W defaults to QWidget.
    return window->Get<W>(name, index);
  }
  // The trajectory grid is element 4 of the window's FlexGridDPC control array.
  QTableWidget* Grid() const { return Control<QTableWidget>("FlexGridDPC", 4); }
  QWidget* Frame() const { return Control("TrajectoryFrame"); }
  // Making the node current, rather than clicking it, drives the page change the tests check. Each
  // index in the path must exist in the sample tree.
  void Click(const Path& path) {
    QTreeWidgetItem* node = Control<QTreeWidget>("tvElecTree")->topLevelItem(0);
    for (int i : path) node = node->child(i);
    Control<QTreeWidget>("tvElecTree")->setCurrentItem(node);
  }
  // Row 0 is the header. A cell with no item reads as "", so an absent item and an empty one
  // compare equal.
  std::vector<std::vector<std::string>> Cells() const {
    std::vector<std::vector<std::string>> cells;
    for (int row = 0; row < Grid()->rowCount(); ++row) {
      cells.emplace_back();
      for (int column = 0; column < Grid()->columnCount(); ++column) {
        const auto* cell = Grid()->item(row, column);
        cells.back().push_back(cell ? cell->text().toStdString() : "");
      }
    }
    return cells;
  }
  void Save(const fs::path& file) {
    // The answer is queued before the click because the click asks the dialog at once. A name with
    // result 1 is an accepted answer; the cancel test queues {"", 0}.
    dialogs->Queue({file.string(), 1});
    QTest::mouseClick(Control<QAbstractButton>("Cmd_3DTra_Save"), Qt::LeftButton);
  }

  // All files the tests save go here, which lets the cancel test check that the folder stayed
  // empty.
  test::TempDir out;
  std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
  std::shared_ptr<ScriptedPrograms> programs = std::make_shared<ScriptedPrograms>();
};

TEST_F(TrajectoryTableTest, ALocationsStepsFillTheGridUnderItsHeader) {
  Click(kTrajectoryE02L1);
  EXPECT_FALSE(Frame()->isHidden());
  // A translation takes a Start row and an End row under one step number. A rotation takes one row
  // that fills only Angle.
  const std::vector<std::vector<std::string>> expected = {
      {"Step", "Motion", "", "X", "Y", "Z", "Angle"},
      {" 1", "Linear", "Start", "45.0000", "58.0000", "45.0000", ""},
      {" 1", "Linear", "End", "45.0000", "58.0000", "40.0000", ""},
      {" 2", "Rotation", "", "", "", "", "45.0000"},
      {" 3", "Linear", "Start", "45.0000", "58.0000", "40.0000", ""},
      {" 3", "Linear", "End", "45.5000", "58.0000", "40.0000", ""},
  };
  EXPECT_EQ(Cells(), expected);

  // Each translation's number and label show once over its two rows; nothing else merges.
  for (int row = 1; row < Grid()->rowCount(); ++row) {
    // Rows 1 and 4 start steps 1 and 3, the two translations. Their step and motion cells span two
    // rows.
    const int span = row == 1 || row == 4 ? 2 : 1;
    for (int column = 0; column < Grid()->columnCount(); ++column) {
      if (row == 2 || row == 5) continue;  // covered by the row above
      // Columns 2 and later never merge, even within a translation.
      EXPECT_EQ(Grid()->rowSpan(row, column), column <= 1 ? span : 1) << row << "," << column;
      EXPECT_EQ(Grid()->item(row, column)->textAlignment(),
                static_cast<int>(Qt::AlignHCenter | Qt::AlignTop))
          << row << "," << column;
    }
  }

  // Another location with steps replaces the rows and the merges.
  Click(kTrajectoryE02L2);
  // One translation gives the header plus Start and End, so 3 rows; the old L1 rows must not
  // linger.
  ASSERT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(Cells()[2],
            (std::vector<std::string>{" 1", "Linear", "End", "75.0000", "58.0000", "40.0000", ""}));
  // The merge moved to the new translation in row 1, and the old spans from rows 1 and 4 are gone.
  EXPECT_EQ(Grid()->rowSpan(1, 0), 2);
  // This cell held L1's End row before; it must still exist and read empty.
  EXPECT_EQ(Grid()->item(2, 6)->text(), "");
}

TEST_F(TrajectoryTableTest, ALocationWithoutStepsHidesTheFrameAndKeepsTheRows) {
  Click(kTrajectoryE02L1);
  const auto shownBefore = Cells();
  Click(kTrajectoryE01L1);
  EXPECT_TRUE(Frame()->isHidden());
  // Hiding the frame leaves the previous location's rows and merges in the grid untouched.
  EXPECT_EQ(Cells(), shownBefore);
  EXPECT_EQ(Grid()->rowSpan(1, 0), 2);

  // No machine's layout brings the frame back for this location.
  auto* machines = Control<QComboBox>("cmbxMachines");
  // Switching machines may relayout the page, yet the frame must stay hidden while a location
  // without steps is current.
  for (int machine = 0; machine < machines->count(); ++machine) {
    machines->setCurrentIndex(machine);
    EXPECT_TRUE(Frame()->isHidden()) << machines->currentText().toStdString();
  }
  Click(kTrajectoryE02L2);
  EXPECT_FALSE(Frame()->isHidden());
}

TEST_F(TrajectoryTableTest, SaveWritesTheGridAsShownAndLeavesApplyAlone) {
  Click(kTrajectoryE02L1);
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    // The test expects HasUnsavedChanges to match this button's enabled state after saving, so the
    // save must neither set nor clear it.
    Control("cmd_Array", 1)->setEnabled(changed);
    // The name "changed" has no extension. Reading back exactly that path shows the file is
    // written at the dialog's answer as given, with no ".csv" appended.
    const fs::path file = out.path() / (changed ? "changed" : "E02-POCKET.CSV");
    Save(file);
    EXPECT_EQ(test::ReadFile(file), kL1Csv);
    EXPECT_EQ(window->HasUnsavedChanges(), changed);
  }
  ASSERT_FALSE(dialogs->asked().empty());
  // front() is the first save's request. It proposes the electrode name without an extension, in
  // the folder of the open document.
  const auto& asked = dialogs->asked().front();
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.request.title, "Output Data to File");
  EXPECT_EQ(asked.request.filter, "*.CSV|*.CSV");
  EXPECT_EQ(asked.request.fileName, "E02-POCKET");
  EXPECT_EQ(asked.request.initialDir, document->path().parent_path().string());
  EXPECT_TRUE(asked.request.overwritePrompt);
  // The editor box is unticked here, so no program may start, and a successful save shows no
  // message.
  EXPECT_TRUE(programs->started().empty());
  EXPECT_TRUE(messages->shown().empty());
}

TEST_F(TrajectoryTableTest, ACancelledDialogWritesAndStartsNothing) {
  Click(kTrajectoryE02L1);
  // The box is ticked so that nothing starting can only be due to the cancelled dialog.
  Control<QCheckBox>("Chk_3DTrag")->setChecked(true);
  dialogs->Queue({"", 0});
  QTest::mouseClick(Control<QAbstractButton>("Cmd_3DTra_Save"), Qt::LeftButton);
  EXPECT_EQ(dialogs->asked().size(), 1u);
  // The folder must still be empty: no file, not even an empty one, is created on cancel.
  EXPECT_TRUE(fs::is_empty(out.path()));
  EXPECT_TRUE(programs->started().empty());
  EXPECT_TRUE(messages->shown().empty());
}

TEST_F(TrajectoryTableTest, TheTickedBoxOpensTheFileInTheUsersEditor) {
  // found maps the program name to its full path on the prepared PATH, which is what the test
  // expects to be started.
  const test::ProgramsOnPath found({"my-editor"});
  const test::ScopedEnv visual("VISUAL", "my-editor");
  Click(kTrajectoryE02L1);
  // A real click, not setChecked, so the box's own click handling must leave it ticked.
  QTest::mouseClick(Control<QCheckBox>("Chk_3DTrag"), Qt::LeftButton);
  ASSERT_TRUE(Control<QCheckBox>("Chk_3DTrag")->isChecked());
  const fs::path file = out.path() / "with blank; $(x).csv";
  Save(file);
  EXPECT_EQ(test::ReadFile(file), kL1Csv);
  ASSERT_EQ(programs->started().size(), 1u);
  EXPECT_EQ(programs->started()[0], (std::vector<std::string>{found("my-editor"), file.string()}));
}

TEST_F(TrajectoryTableTest, AFileThatCannotBeWrittenIsText4512AndStartsNothing) {
  Click(kTrajectoryE02L1);
  Control<QCheckBox>("Chk_3DTrag")->setChecked(true);
  const fs::path readOnly = out.path() / "kept.csv";
  test::WriteFile(readOnly, "old");
  // Only read bits are left, so opening the file for writing fails for its owner.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  for (const fs::path& file : {out.path() / "missing-folder" / "t.csv", readOnly}) {
    SCOPED_TRACE(file.string());
    // Counted per target, so each failing save must add exactly one message.
    const std::size_t before = messages->shown().size();
    Save(file);
    ASSERT_EQ(messages->shown().size(), before + 1);
    EXPECT_EQ(messages->shown().back().text, kCannotCreateTrajectory);
  }
  // The read-only file keeps its old content, and the failed save creates no missing folder.
  EXPECT_EQ(test::ReadFile(readOnly), "old");
  EXPECT_FALSE(fs::exists(out.path() / "missing-folder"));
  // The box is ticked, yet a failed write starts no editor.
  EXPECT_TRUE(programs->started().empty());
}

}  // namespace
}  // namespace sparvo
