// The main window's captions, tooltips and first machine entry from the host's library: every
// row of the table, a library that lacks texts, and a second language chosen by the host.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "i18n/CaptionTable.h"
#include "output/Family.h"
#include "platform/Services.h"
#include "ui_main/WindowFixture.h"
#include "util/Registry.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;
using i18n::CaptionProperty;
using i18n::CaptionRow;

// Tooltip and entry 0 read their own properties. A caption is tried as label text, then group box
// title, then button text, in that order.
std::string Shown(const ui::Controls& controls, std::string_view name, int index,
                  CaptionProperty property) {
  QWidget* control = controls.Widget(name, index);
  switch (property) {
    case CaptionProperty::ToolTip:
      return control->toolTip().toStdString();
    case CaptionProperty::ListEntry0:
      return qobject_cast<QComboBox*>(control)->itemText(0).toStdString();
    case CaptionProperty::Caption:
      break;
  }
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
  if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title().toStdString();
  return qobject_cast<QAbstractButton*>(control)->text().toStdString();
}

// What the control showed when it was created.
std::string Created(const ui::Controls& controls, const CaptionRow& row) {
  // The row the window was created from. Its entries are joined by '|', so entry 0 is the text
  // before the first '|'; for "A|B" that is "A". With no '|', find gives npos and substr keeps the
  // whole string.
  const ui::ControlRow& created = controls.Row(row.control, row.index);
  switch (row.property) {
    case CaptionProperty::ToolTip:
      return std::string(created.tooltip);
    case CaptionProperty::ListEntry0:
      return std::string(created.entries.substr(0, created.entries.find('|')));
    case CaptionProperty::Caption:
      break;
  }
  return std::string(created.caption);
}

// The synthetic text for a number, for example T(4118) is "T4118". Its distinct texts show which
// number reached which control.
std::string T(std::int32_t number) {
  return "T" + std::to_string(number);
}

// Adds a library writer and a Shown bound to the open window's controls.
class CaptionsTest : public test::SampleWindowTest {
 protected:
  // A library whose text n is "T<n>", for every number the window asks for but `missing`.
  void InstallSyntheticLibrary(const std::set<std::int32_t>& missing) {
    // One "number<TAB>text" line per number, for 4001 to 4999 and 7000 to 7099, for example
    // "4118\tT4118". Skipped numbers simply have no line.
    std::string table;
    for (const auto& [from, to] : {std::pair{4001, 4999}, std::pair{7000, 7099}}) {
      for (std::int32_t number = from; number <= to; ++number) {
        if (!missing.contains(number)) table += std::to_string(number) + '\t' + T(number) + '\n';
      }
    }
    // Written into the English resource folder of the install directory, so it must run before
    // Open for the window to read it.
    test::WriteFile(install.path() / "Resource/English/ZorExternalRc.txt", table);
  }

  // Forwards to the free Shown with the current window's controls. It needs a window opened first.
  std::string Shown(std::string_view name, int index, CaptionProperty property) const {
    return sparvo::Shown(window->Controls(), name, index, property);
  }
};

// The expected text is built from each row: angled wraps, then appends a blank and the second
// text. Number 4118 then 4163 gives "T4118 T4163", and angled 4192 gives "<T4192>".
TEST_F(CaptionsTest, EveryRowOfTheTableGetsItsText) {
  InstallSyntheticLibrary({});
  Open();
  for (const CaptionRow& row : i18n::MainEdmCaptions()) {
    SCOPED_TRACE(ui::ControlName(row.control, row.index));
    std::string expected = T(row.number);
    if (row.join == i18n::Join::Angled) expected = "<" + expected + ">";
    if (row.then != 0) expected += " " + T(row.then);
    EXPECT_EQ(Shown(row.control, row.index, row.property), expected);
  }
}

// Spot checks tie table numbers to particular controls. Controls outside the table keep their
// created texts.
TEST_F(CaptionsTest, RowsReadAgainstTheirControls) {
  InstallSyntheticLibrary({});
  Open();
  const struct {
    std::string_view name;
    int index;
    CaptionProperty property;
    std::string shown;
  } cases[] = {
      {"cmbxMachines", ui::kNoIndex, CaptionProperty::ListEntry0, "<T4192>"},
      {"optAGEl_ElShp", 1, CaptionProperty::Caption, "T4192"},
      {"cmdCalcZ", 0, CaptionProperty::Caption, "T4118 T4163"},
      {"cmdCalcZ", 1, CaptionProperty::Caption, "T4119 T4163"},
      {"cmdCalcZ", 0, CaptionProperty::ToolTip, "T4760"},
      {"cmdOutput", ui::kNoIndex, CaptionProperty::ToolTip, "T4103"},
      {"lblEl", 24, CaptionProperty::Caption, "T4818"},
      {"lblEl", 38, CaptionProperty::Caption, "T4832"},
      {"lblEl", 39, CaptionProperty::Caption, "T4836"},
      {"Chk_3DTrag", ui::kNoIndex, CaptionProperty::Caption, "T7067"},
      {"Cmd_3DTra_Save", ui::kNoIndex, CaptionProperty::ToolTip, "T7066"},
      // Not in the table: what the window was created with.
      {"lblMTBSEl", 1, CaptionProperty::Caption, "Holder Magazine No."},
      {"lblMTBSWP", 9, CaptionProperty::Caption, "Information"},
      {"TrajectoryFrame", ui::kNoIndex, CaptionProperty::Caption, "3D trajectory"},
      {"cmdMTSBDVALEdit", ui::kNoIndex, CaptionProperty::ToolTip, "Edit"},
      {"cmdOrbtTypEd", 5, CaptionProperty::ToolTip, "Edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::ControlName(c.name, c.index));
    EXPECT_EQ(Shown(c.name, c.index, c.property), c.shown);
  }
  // Only entry 0 of the machine combo comes from the library. The other six keep their fixed names
  // and the count stays 7.
  const auto* machines = window->Get<QComboBox>("cmbxMachines");
  EXPECT_EQ(machines->count(), 7);
  EXPECT_EQ(machines->itemText(1).toStdString(), "AGIE (WINSTAT)");
  EXPECT_EQ(machines->itemText(6).toStdString(), "CHARMILLES - DPC");
  EXPECT_EQ(window->windowTitle().toStdString(), "Sparvo");
}

// Leaves six numbers out of the library and checks that every row using one of them, as either
// text, shows what it was created with.
TEST_F(CaptionsTest, ANumberTheLibraryLacksKeepsTheCreatedCaption) {
  // 4163 is the second half of both cmdCalcZ captions and the Z of four coordinate labels.
  const std::set<std::int32_t> missing = {4101, 4163, 4192, 4286, 4763, 7066};
  InstallSyntheticLibrary(missing);
  Open();
  for (const CaptionRow& row : i18n::MainEdmCaptions()) {
    SCOPED_TRACE(ui::ControlName(row.control, row.index));
    // Single-text rows have then 0, which is not in the set, so only their number decides.
    const bool lacks = missing.contains(row.number) || missing.contains(row.then);
    if (lacks) {
      // A joined row lacking only its second half is not half replaced: cmdCalcZ keeps "Start Z",
      // not "T4118" alone.
      EXPECT_EQ(Shown(row.control, row.index, row.property), Created(window->Controls(), row));
    } else {
      // Every other row was replaced, so it begins with the synthetic "T" or, angled, with "<T".
      EXPECT_EQ(Shown(row.control, row.index, row.property).substr(0, 1),
                row.join == i18n::Join::Angled ? "<" : "T");
    }
  }
  // The created texts of rows whose numbers were left out, pinned as literal strings.
  EXPECT_EQ(Shown("cmbxMachines", ui::kNoIndex, CaptionProperty::ListEntry0), "<Standard>");
  EXPECT_EQ(Shown("cmdCalcZ", 0, CaptionProperty::Caption), "Start Z");
  EXPECT_EQ(Shown("cmd_Array", 2, CaptionProperty::ToolTip), "Ok");
}

// The host's language: its "-LANG" argument names the resource folder of the library.
class SecondLanguageTest : public CaptionsTest {
 protected:
  // Puts the German library from the test data next to the English one and installs scripted file
  // dialogs for the output test.
  void SetUp() override {
    CaptionsTest::SetUp();
    const fs::path german = install.path() / "Resource/German";
    fs::create_directories(german);
    fs::copy_file(fs::path(SPARVO_TEST_DATA) / "i18n/German/ZorExternalRc.txt",
                  german / "ZorExternalRc.txt");
    SetFileDialogService(dialogs);
  }
  // The dialog service is cleared before the base teardown, so no later test sees this fixture's
  // dialogs.
  void TearDown() override {
    SetFileDialogService(nullptr);
    CaptionsTest::TearDown();
  }
  // The host's argument string is stored as "CuCmdArgs" under the host key of the current user,
  // where the window reads "-LANG".
  void ChooseLanguage(const std::string& arguments) {
    ASSERT_TRUE(Registry::SetRegString(Registry::Hive::CurrentUser, Registry::kHostKey, "CuCmdArgs",
                                       arguments));
  }

  std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
  test::TempDir out;
};

// The first window opens without an argument and shows English. It is then destroyed so the next
// Open creates a new window that reads the chosen language.
TEST_F(SecondLanguageTest, TheHostsLanguageSwitchesTheCaptions) {
  Open();
  EXPECT_EQ(Shown("lblMachines", 0, CaptionProperty::Caption), "Select EDM Machine");
  EXPECT_EQ(Shown("cmbxMachines", ui::kNoIndex, CaptionProperty::ListEntry0), "<Standard>");
  window.reset();

  ChooseLanguage("-LANG German");
  Open();
  EXPECT_EQ(Shown("lblMachines", 0, CaptionProperty::Caption), "EDM-Maschine wählen");
  EXPECT_EQ(Shown("chkOutput", 0, CaptionProperty::Caption), "Ausgabedatei öffnen");
  EXPECT_EQ(Shown("frmSTND", 0, CaptionProperty::Caption), "Bauteilparameter");
  EXPECT_EQ(Shown("cmd_Array", 0, CaptionProperty::ToolTip), "Abbrechen");
  EXPECT_EQ(Shown("optAGEl_ElShp", 1, CaptionProperty::Caption), "Norm");
  EXPECT_EQ(Shown("cmbxMachines", ui::kNoIndex, CaptionProperty::ListEntry0), "<Norm>");
  // Texts the German library lacks keep the English captions the window was created with.
  EXPECT_EQ(Shown("lblComp", 0, CaptionProperty::Caption), "Component Name");
}

// Entry 0 is German "<Norm>", yet the output must match what family 0 writes directly. The text
// shown must not pick the output family.
TEST_F(SecondLanguageTest, TheTranslatedFirstEntryStillWritesTheStandardFile) {
  ChooseLanguage("-LANG German");
  Open();
  auto* machines = window->Get<QComboBox>("cmbxMachines");
  // Moving to entry 1 and back makes entry 0 the current one through a selection change.
  machines->setCurrentIndex(1);
  machines->setCurrentIndex(0);
  ASSERT_EQ(machines->currentText().toStdString(), "<Norm>");

  const fs::path viaWindow = out.path() / "job.erp";
  const fs::path direct = out.path() / "direct.erp";
  // The queued answer is a path and the value 1 for the save dialog the output button asks.
  dialogs->Queue({viaWindow.string(), 1});
  QTest::mouseClick(window->Get<QAbstractButton>("cmdOutput"), Qt::LeftButton);
  ASSERT_EQ(dialogs->asked().size(), 1u);
  EXPECT_EQ(dialogs->asked().back().request.filter, Output::FamilyAt(0)->Filter());
  ASSERT_TRUE(fs::exists(viaWindow));
  ASSERT_TRUE(Output::FamilyAt(0)->WriteFile(direct, 1));
  // Byte-equal files from the window and from family 0 show that the translated entry chose the
  // standard family.
  EXPECT_EQ(test::ReadFile(viaWindow), test::ReadFile(direct));
}

}  // namespace
}  // namespace sparvo
