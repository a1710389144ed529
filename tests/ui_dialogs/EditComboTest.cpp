/*
 * Tests EditComboBox, which opens the list-editing dialog for a combo bound to E1's MATERIAL
 * parameter. Each test scripts the dialog in a callback, then checks the ValueListEdit result, the
 * shared materials list, the combo's entries and position, the change counter and the saved file.
 * SetUp fills the combo from the materials list and selects position 1 (Graphite), so tests can
 * see whether a position or an entry is restored.
 */
#include "ui/dialogs/EditCombo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/form/WidgetUtils.h"
#include "ui_dialogs/DialogFixture.h"
#include "util/TextNumbers.h"

namespace sparvo {
namespace {

class EditComboTest : public test::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    Utils::FillComboFromValueList(&combo, materials);
    combo.setCurrentIndex(1);
  }

  Parameter& Material() { return *ItemOf("E1").Params->Item("RAVODAV::MATERIAL"); }

  // The change callback increments changes; tests expect one for an accepted change and zero
  // otherwise.
  ValueListEdit Edit(const std::string& tag, const std::function<void(FrmEditCombo&)>& user) {
    ValueListContext context{nullptr, tag, &ini, [this] { ++changes; }};
    return EditComboBox(combo, Material(), context, [&](FrmEditCombo& dialog) {
      dialog.show();
      user(dialog);
    });
  }

  static void Press(FrmEditCombo& dialog, std::string_view button) {
    dialog.Controls().Get<QToolButton>(button)->click();
  }
  static void Select(FrmEditCombo& dialog, int row) {
    dialog.Controls().Get<QListWidget>("List1")->setCurrentRow(row);
  }
  static void Type(FrmEditCombo& dialog, const char* text) {
    dialog.Controls().Get<QLineEdit>("TextIn")->setText(text);
  }

  std::vector<std::string> ComboEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.count(); ++i) entries.push_back(combo.itemText(i).toStdString());
    return entries;
  }
  // Pairs each entry's name with its stored index in list order, so both the order and the
  // renumbering are compared.
  static std::vector<std::pair<std::string, int>> ListOf(const ValueList& list) {
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& entry : list) entries.emplace_back(entry->ValueName, entry->ValueIndex);
    return entries;
  }

  QComboBox combo;
};

TEST_F(EditComboTest, ASwapRebuildsTheSharedListAndSavesItWithTheFilesDefault) {
  // This item's default is older than the file's: the edit must not write it back.
  Material().DefaultVal = Variant("Tungsten");
  std::vector<int> clicks;
  // Records every position the combo reports, to show that the rebuild fires only the final one.
  QObject::connect(&combo, &QComboBox::currentIndexChanged,
                   [&](int index) { clicks.push_back(index); });
  const auto result = Edit("Electrode", [](FrmEditCombo& dialog) {
    // With Copper at row 0 selected, Down swaps it with Graphite.
    Select(dialog, 0);
    Press(dialog, "CommandDown");
    Press(dialog, "CommandOk");
  });
  EXPECT_EQ(result, ValueListEdit::Changed);
  const std::vector<std::pair<std::string, int>> swapped = {
      {"Graphite", 0}, {"Copper", 1}, {"Tungsten", 2}};
  EXPECT_EQ(ListOf(*materials), swapped);
  // Every electrode offers the new order: the list is the level's.
  EXPECT_EQ(ListOf(*ItemOf("E2").Params->Item("RAVODAV::MATERIAL")->CmbxValList), swapped);
  EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"Graphite", "Copper", "Tungsten"}));
  // The position is restored, not the entry.
  EXPECT_EQ(combo.currentIndex(), 1);
  // Only the restored position is chosen, as a user's choice would be.
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_EQ(changes, 1);
  // Only the two swapped lines change; the Tungsten default set above never reaches the file.
  EXPECT_EQ(IniText(), OriginalWith({{"<ValueList Name=\"Copper\" Index=\"0\" />\n"
                                      "\t\t\t<ValueList Name=\"Graphite\" Index=\"1\" />",
                                      "<ValueList Name=\"Graphite\" Index=\"0\" />\n"
                                      "\t\t\t<ValueList Name=\"Copper\" Index=\"1\" />"}}));
  EXPECT_TRUE(messages->shown().empty());
}

// Text left in the field is added after the selected row: with Copper at 0 selected, Brass lands
// at 1, and Graphite and Tungsten move to 2 and 3.
TEST_F(EditComboTest, TextLeftInTheFieldIsAddedByOk) {
  const auto result = Edit("Electrode", [](FrmEditCombo& dialog) {
    Select(dialog, 0);
    Type(dialog, "Brass");
    Press(dialog, "CommandOk");
  });
  EXPECT_EQ(result, ValueListEdit::Changed);
  EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"Copper", "Brass", "Graphite", "Tungsten"}));
  EXPECT_EQ(IniText(), OriginalWith({{"<ValueList Name=\"Graphite\" Index=\"1\" />\n"
                                      "\t\t\t<ValueList Name=\"Tungsten\" Index=\"2\" />",
                                      "<ValueList Name=\"Brass\" Index=\"1\" />\n"
                                      "\t\t\t<ValueList Name=\"Graphite\" Index=\"2\" />\n"
                                      "\t\t\t<ValueList Name=\"Tungsten\" Index=\"3\" />"}}));
}

// Add is disabled while the field is empty. With no row selected, Brass goes to the end. BRASS
// differs only in case and is refused, so the list stays at four entries and the field keeps its
// text.
TEST_F(EditComboTest, AddKeepsTheFieldWithoutASelectionAndRefusesTheSameTextAgain) {
  Edit("Electrode", [](FrmEditCombo& dialog) {
    auto* add = dialog.Controls().Get<QToolButton>("CommandAdd");
    EXPECT_FALSE(add->isEnabled());
    Type(dialog, "Brass");
    EXPECT_TRUE(add->isEnabled());
    Press(dialog, "CommandAdd");
    Type(dialog, "BRASS");
    Press(dialog, "CommandAdd");
    auto* list = dialog.Controls().Get<QListWidget>("List1");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), "Brass");
    EXPECT_EQ(dialog.Controls().Get<QLineEdit>("TextIn")->text(), "BRASS");
    Press(dialog, "CommandCncl");
  });
}

// Typing and pressing Return in the field adds the entry at the end without closing the dialog.
TEST_F(EditComboTest, EnterInTheEntryFieldAddsTheEntry) {
  Edit("Electrode", [](FrmEditCombo& dialog) {
    auto* field = dialog.Controls().Get<QLineEdit>("TextIn");
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, "Brass");
    QTest::keyClick(field, Qt::Key_Return);
    auto* list = dialog.Controls().Get<QListWidget>("List1");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), "Brass");
    EXPECT_TRUE(dialog.isVisible()) << "Enter closes nothing";
    Press(dialog, "CommandCncl");
  });
}

// Cancel and the close box report Cancelled; OK with the same entries in the same order, even
// after moving one away and back, reports Unchanged. In every case the combo, the list, the
// counter and the file stay as they were.
TEST_F(EditComboTest, NothingChangesWithoutAnAcceptedDifference) {
  const struct {
    const char* what;
    std::function<void(FrmEditCombo&)> user;
    ValueListEdit result;
  } cases[] = {
      {"Cancel after a removal",
       [](FrmEditCombo& dialog) {
         Select(dialog, 0);
         Press(dialog, "CommandDel");
         Press(dialog, "CommandCncl");
       },
       ValueListEdit::Cancelled},
      {"the close box", [](FrmEditCombo& dialog) { dialog.close(); }, ValueListEdit::Cancelled},
      {"OK with the same entries", [](FrmEditCombo& dialog) { Press(dialog, "CommandOk"); },
       ValueListEdit::Unchanged},
      {"OK after moving an entry down and up again",
       [](FrmEditCombo& dialog) {
         Select(dialog, 0);
         Press(dialog, "CommandDown");
         Press(dialog, "CommandUp");
         Press(dialog, "CommandOk");
       },
       ValueListEdit::Unchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Edit("Electrode", c.user), c.result);
    EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"Copper", "Graphite", "Tungsten"}));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(materials->Count(), 3);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(IniText(), original);
  }
}

// The combo's current entry, Tungsten at 2, is removed, so after OK two entries remain and none is
// selected. Del disables itself once no row is selected.
TEST_F(EditComboTest, ARemovedPositionLeavesTheComboWithoutSelection) {
  combo.setCurrentIndex(2);
  Edit("Electrode", [](FrmEditCombo& dialog) {
    Select(dialog, 2);
    EXPECT_TRUE(dialog.Controls().Widget("CommandDel")->isEnabled());
    Press(dialog, "CommandDel");
    EXPECT_FALSE(dialog.Controls().Widget("CommandDel")->isEnabled());
    Press(dialog, "CommandOk");
  });
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), -1);
}

// At the Ucs level the shared list grows and a change is counted, but the file keeps its original
// text.
TEST_F(EditComboTest, AUcsNodeChangesTheListButNotTheFile) {
  const auto result = Edit("Ucs", [](FrmEditCombo& dialog) {
    Type(dialog, "Brass");
    Press(dialog, "CommandOk");
  });
  EXPECT_EQ(result, ValueListEdit::Changed);
  EXPECT_EQ(materials->Count(), 4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(IniText(), original);
}

// A failed save shows the cannot-create message and returns SaveFailed. The list, the combo's
// entries and position, the counter and the file all stay as before.
TEST_F(EditComboTest, AWriteProtectedFileIsReportedAndNothingIsApplied) {
  WriteProtectIni();
  const auto result = Edit("Electrode", [](FrmEditCombo& dialog) {
    Type(dialog, "Brass");
    Press(dialog, "CommandOk");
  });
  EXPECT_EQ(result, ValueListEdit::SaveFailed);
  ASSERT_EQ(messages->shown().size(), 1u);
  EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(kTextCannotCreate));
  EXPECT_EQ(materials->Count(), 3);
  EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"Copper", "Graphite", "Tungsten"}));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(IniText(), original);
}

}  // namespace
}  // namespace sparvo
