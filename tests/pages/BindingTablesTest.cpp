/*
 * Checks each page binding table against the control inventory that FakeControls holds, so that
 * every row names an existing control whose kind suits how the row loads and saves. The first test
 * walks the generic and AGIE pages and checks duplicates, option-group sizes, load and save kinds,
 * and the rows that read no attribute. The second test adds the Mitsubishi, Ingersoll, Makino,
 * Charmilles and DPC tables, and requires every loaded editable combo to use Load::EntryOrTyped.
 * The predicates above the tests map each Load and Save mode to the control kinds that can carry
 * it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PageFixture.h"
#include "pages/AgiePages.h"
#include "pages/CharmillesDpcPages.h"
#include "pages/CommonPages.h"
#include "pages/IngersollPages.h"
#include "pages/MakinoPages.h"
#include "pages/MitsubishiPages.h"

namespace sparvo::ui::test {
namespace {

bool IsTextBox(Kind kind) {
  return kind == Kind::TextBox || kind == Kind::MultiLineText;
}
bool IsCombo(Kind kind) {
  return kind == Kind::DropDownList || kind == Kind::EditableCombo;
}

// NotLoaded fits any kind. Entry-based modes fit either combo kind, EntryOrTyped fits only an
// editable combo, and option codes fit option buttons. Any mode not listed here, ItemName
// included, falls to the default and must sit on a text box or a multi-line text.
bool LoadFits(Load load, Kind kind) {
  switch (load) {
    case Load::NotLoaded:
      return true;
    case Load::ChooseEntry:
    case Load::FillChooseEntry:
    case Load::FillOnly:
    case Load::FillChooseEntryReported:
    case Load::EntryAtIndex:
      return IsCombo(kind);
    case Load::EntryOrTyped:
      return kind == Kind::EditableCombo;
    case Load::OptionCodeFrom0:
    case Load::OptionCodeFrom1:
      return kind == Kind::OptionButton;
    default:
      return IsTextBox(kind);
  }
}

// Chosen entries and indexes fit only a drop-down list, never an editable combo, while TypedText
// fits only an editable combo. Unlisted save modes must sit on a text box or a multi-line text.
bool SaveFits(Save save, Kind kind) {
  switch (save) {
    case Save::NotSaved:
      return true;
    case Save::ChosenEntry:
    case Save::ChosenEntryTrimmed:
      return kind == Kind::DropDownList;
    case Save::TypedText:
      return kind == Kind::EditableCombo;
    case Save::ChosenIndex:
      return kind == Kind::DropDownList;
    case Save::OptionCode0:
    case Save::OptionCode1:
      return kind == Kind::OptionButton;
    default:
      return IsTextBox(kind);
  }
}

// An option group is recognised by its saved value alone, because its index column holds a count
// of buttons rather than one element index.
bool IsOptionGroup(const PageBinding& row) {
  return row.value == Save::OptionCode0 || row.value == Save::OptionCode1;
}

// Pairs a label for SCOPED_TRACE with a page's binding rows, so a failure names the page and the
// control.
struct NamedPage {
  const char* name;
  std::span<const PageBinding> rows;
};

TEST(BindingTablesTest, EveryRowNamesAControlOfAFittingKind) {
  const FakeControls controls;
  for (const NamedPage& page :
       {NamedPage{"component", ComponentPage()}, NamedPage{"electrode", ElectrodePage()},
        NamedPage{"location", LocationPage()}, NamedPage{"AGIE workpiece", AgieCompPage()},
        NamedPage{"AGIE electrode", AgieElecPage()}, NamedPage{"AGIE location", AgieLocPage()}}) {
    // The duplicate check is kept per page and keyed on control name plus index, so the same
    // control may appear on two different pages.
    std::set<std::string> seen;
    for (const PageBinding& row : page.rows) {
      const std::string id = FakeControls::Id({row.control, row.index});
      SCOPED_TRACE(std::string(page.name) + " " + id);
      EXPECT_TRUE(seen.insert(id).second) << "bound twice";
      Kind kind{};
      if (IsOptionGroup(row)) {
        // An option group's index column is its number of options: all of them, and no more.
        for (int option = 0; option < row.index; ++option) {
          // ASSERT rather than EXPECT, because the kind checks further down would be meaningless
          // for a control that does not exist.
          ASSERT_NO_THROW(kind = controls.At({row.control, option}).kind);
          EXPECT_EQ(kind, Kind::OptionButton);
        }
        // For example, an index of 3 requires options 0, 1 and 2 to exist and option 3 to throw,
        // so the count cannot be too small or too large.
        EXPECT_THROW(controls.At({row.control, row.index}), std::out_of_range);
      } else {
        ASSERT_NO_THROW(kind = controls.At({row.control, row.index}).kind);
      }
      EXPECT_TRUE(LoadFits(row.load, kind));
      EXPECT_TRUE(SaveFits(row.value, kind));
      // The default column is held to the same kind rule as the value column, since both are
      // written from the same control.
      EXPECT_TRUE(SaveFits(row.defaultVal, kind));
      // Only the name rows read no attribute, and they are never saved.
      EXPECT_EQ(row.attribute.empty(), row.load == Load::ItemName);
      // An unsaved name row cannot write back, because it has no attribute to write to.
      if (row.attribute.empty()) {
        EXPECT_EQ(row.value, Save::NotSaved);
      }
    }
  }
}

TEST(BindingTablesTest, EveryComboThatTakesTextShowsAStoredTextThatIsNoEntry) {
  const FakeControls controls;
  for (const NamedPage& page : {
           NamedPage{"component", ComponentPage()},
           NamedPage{"electrode", ElectrodePage()},
           NamedPage{"location", LocationPage()},
           NamedPage{"AGIE workpiece", AgieCompPage()},
           NamedPage{"AGIE electrode", AgieElecPage()},
           NamedPage{"AGIE location", AgieLocPage()},
           NamedPage{"Mitsubishi component", MitsubishiCompPage()},
           NamedPage{"Mitsubishi electrode", MitsubishiElecPage()},
           NamedPage{"Mitsubishi location", MitsubishiLocPage()},
           NamedPage{"Ingersoll component", IngersollCompPage()},
           NamedPage{"Ingersoll electrode", IngersollElecPage()},
           NamedPage{"Ingersoll location", IngersollLocPage()},
           NamedPage{"Makino component", MakinoCompPage()},
           NamedPage{"Makino electrode", MakinoElecPage()},
           NamedPage{"Makino location", MakinoLocPage()},
           NamedPage{"Charmilles location", CharmillesLocRows()},
           NamedPage{"DPC job", DpcCompRows()},
           NamedPage{"DPC undersizes", DpcElecUndersizeRows()},
           NamedPage{"DPC shape", DpcElecShapeRows()},
           NamedPage{"DPC cavity", DpcLocRows()},
       }) {
    for (const PageBinding& row : page.rows) {
      // Option groups are skipped because their index is a count, not an element. Rows that are
      // never loaded are skipped because they show no stored text.
      if (IsOptionGroup(row) || row.load == Load::NotLoaded) continue;
      SCOPED_TRACE(std::string(page.name) + " " + FakeControls::Id({row.control, row.index}));
      if (controls.At({row.control, row.index}).kind == Kind::EditableCombo) {
        // A loaded editable combo must be able to show stored text that is not among its entries,
        // and only EntryOrTyped allows that.
        EXPECT_EQ(row.load, Load::EntryOrTyped);
      }
    }
  }
}

}  // namespace
}  // namespace sparvo::ui::test
