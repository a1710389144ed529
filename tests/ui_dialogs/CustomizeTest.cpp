/*
 * Exercises the spare-parameter customization dialog through CustomizeSpareParams, with each test
 * scripting the user in a callback that runs once the dialog is shown. The fixture builds a page
 * of hidden label and text-box rows for the three levels, which the dialog updates on OK, and
 * counts change notifications through the context's callback. Each test checks the outcome in
 * three places: the items' spare parameters in the model tree, the page's labels and boxes, and
 * the saved file. The file is checked against the original text with only the expected edits
 * applied.
 */
#include "ui/dialogs/Customize.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ui_dialogs/DialogFixture.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

// The main window's spare labels and boxes of the three levels, as created.
std::vector<ui::ControlRow> PageRows() {
  std::vector<ui::ControlRow> rows;
  // Label and box base names for the Component, Electrode and Location levels; the row index 1..5
  // tells the five slots of a level apart.
  const std::array<std::pair<std::string_view, std::string_view>, 3> levels = {
      {{"lblSprCom", "txtSprCom"}, {"lblSprEl", "txtSprEl"}, {"lblSprLoc", "txtSprLoc"}}};
  for (const auto& [label, box] : levels) {
    for (int n = 1; n <= 5; ++n) {
      // Labels start captioned "Spare" and boxes start hidden and locked, which is how the Cancel
      // test expects slot 1 to remain.
      rows.push_back({.name = label, .index = n, .caption = "Spare", .flags = ui::kHidden});
      rows.push_back(
          {.name = box, .index = n, .kind = ui::Kind::TextBox, .flags = ui::kHidden | ui::kLocked});
    }
  }
  return rows;
}

class CustomizeTest : public test::DialogFixture {
 protected:
  // Builds the context from the node's tag and key, this page, the loaded file and a change
  // counter. It returns what CustomizeSpareParams returns, which the tests read as whether the
  // dialog was accepted.
  bool Customize(const std::string& tag, const std::string& key,
                 const std::function<void(FrmCustomize&)>& user) {
    // Each call marks the set-up changed; tests expect one after an accepted OK and zero after
    // Cancel or a refused save.
    SpareContext context{nullptr, tag, key, &page, &ini, [this] { ++changes; }};
    return CustomizeSpareParams(context, [&](FrmCustomize& dialog) {
      dialog.show();
      user(dialog);
    });
  }

  // Option2 switches slot n on and Option1 switches it off; names and values are typed only for a
  // slot switched on, so a slot switched off keeps what its boxes held.
  static void SetSlot(FrmCustomize& dialog, int n, bool enabled, const char* name = "",
                      const char* value = "") {
    dialog.Controls().Get<QRadioButton>(enabled ? "Option2" : "Option1", n)->setChecked(true);
    if (enabled) {
      dialog.Controls().Get<QLineEdit>("txtFldName", n)->setText(name);
      dialog.Controls().Get<QLineEdit>("txtFldVal", n)->setText(value);
    }
  }
  static void Press(FrmCustomize& dialog, std::string_view button) {
    dialog.Controls().Get<QToolButton>(button)->click();
  }

  // One spare's output name, value and default as text; PrintTo makes gtest failures readable.
  struct SpareState {
    std::string name, value, defaultVal;
    friend bool operator==(const SpareState&, const SpareState&) = default;
    friend void PrintTo(const SpareState& s, std::ostream* os) {
      *os << '{' << s.name << '|' << s.value << '|' << s.defaultVal << '}';
    }
  };
  // Reads spare n of the item with this key from the model tree, not from the dialog.
  static SpareState State(std::string_view key, int n) {
    const Parameter& spare = Spare(key, n);
    return {spare.TrnName, Vb::CStr(spare.Value), Vb::CStr(spare.DefaultVal)};
  }
  // A snapshot of all fifteen spares of Comp, E1 and E2 plus the single spare of E1:L1, compared
  // before and after to prove nothing changed.
  std::vector<SpareState> AllSpares() const {
    std::vector<SpareState> states;
    for (const char* key : {"Comp", "E1", "E2"}) {
      for (int n = 1; n <= 5; ++n) states.push_back(State(key, n));
    }
    states.push_back(State("E1:L1", 1));
    return states;
  }

  struct PageSlot {
    std::string caption, text;
    bool shown, locked;
    friend bool operator==(const PageSlot&, const PageSlot&) = default;
    friend void PrintTo(const PageSlot& s, std::ostream* os) {
      *os << '{' << s.caption << '|' << s.text << (s.shown ? "|shown" : "|hidden")
          << (s.locked ? "|locked}" : "|open}");
    }
  };
  // A slot counts as shown only when both its label and its box are shown; locked is read from the
  // box alone.
  PageSlot PageSpare(std::string_view label, std::string_view box, int n) const {
    auto* l = page.Get<QLabel>(label, n);
    auto* b = page.Get<QLineEdit>(box, n);
    return {l->text().toStdString(), b->text().toStdString(), ui::IsShown(l) && ui::IsShown(b),
            ui::IsLocked(b)};
  }

  // Members are built in declaration order, so the rows and the form must come before page, which
  // is constructed from both.
  std::vector<ui::ControlRow> pageRows = PageRows();
  QWidget pageForm;
  ui::Controls page{pageForm, {ui::Inventory(pageRows)}};
};

// Component and Electrode nodes use their own name, a Location joins its parent's name and its own
// with a colon, and a Ucs node falls back to the last argument, the root's name.
TEST(SpareListKeyTest, EachNodeKindNamesItsItem) {
  EXPECT_EQ(SpareListKey("Component", "Comp", "", "Comp"), "Comp");
  EXPECT_EQ(SpareListKey("Electrode", "E1", "U1", "Comp"), "E1");
  EXPECT_EQ(SpareListKey("Location", "L1", "E1", "Comp"), "E1:L1");
  EXPECT_EQ(SpareListKey("Ucs", "U1", "Comp", "Comp"), "Comp");
}

// Each level gathers its items from under both UCSs; the Ucs tag yields no items.
TEST_F(CustomizeTest, LevelsGatherTheirItemsAcrossEveryUcs) {
  const auto keys = [](std::string_view tag) {
    std::vector<std::string> names;
    for (const auto& item : ui::LevelItems(tag)) names.push_back(item->ItemName);
    return names;
  };
  EXPECT_EQ(keys("Component"), std::vector<std::string>{"Comp"});
  EXPECT_EQ(keys("Electrode"), (std::vector<std::string>{"E1", "E2"}));
  EXPECT_EQ(keys("Location"), (std::vector<std::string>{"E1:L1", "E2:L1"}));
  EXPECT_TRUE(keys("Ucs").empty());
}

// The expected texts are the defaults, not the items' values: E1's gap value is 6 but its box
// shows the default 5. An empty expected name marks a slot as switched off.
TEST_F(CustomizeTest, OpeningShowsTheLevelsOwnSlots) {
  const struct {
    const char* tag;
    const char* key;
    std::array<const char*, 5> names;
    std::array<const char*, 5> values;
  } levels[] = {
      {"Electrode", "E1", {"GAP", "", "KIND", "PASSES", ""}, {"5", "", "A", "7", ""}},
      {"Component", "Comp", {"", "", "", "", ""}, {"", "", "", "", ""}},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE(level.tag);
    Customize(level.tag, level.key, [&](FrmCustomize& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Customize Parameters");
      // Both levels have all five spares, so neither opens in the loading state that the Location
      // test expects.
      EXPECT_FALSE(dialog.Loading());
      for (int n = 1; n <= 5; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const bool enabled = *level.names[i] != '\0';
        EXPECT_EQ(dialog.Controls().Get<QRadioButton>("Option2", n)->isChecked(), enabled) << n;
        EXPECT_EQ(dialog.Controls().Widget("txtFldName", n)->isEnabled(), enabled) << n;
        EXPECT_EQ(dialog.Controls().Widget("txtFldVal", n)->isEnabled(), enabled) << n;
        EXPECT_EQ(dialog.Controls().Get<QLineEdit>("txtFldName", n)->text(), level.names[i]);
        EXPECT_EQ(dialog.Controls().Get<QLineEdit>("txtFldVal", n)->text(), level.values[i]);
      }
      Press(dialog, "CommandCncl");
    });
  }
  // Opening and cancelling shows no message for either level.
  EXPECT_TRUE(messages->shown().empty());
}

// Renaming slot 1 from GAP to SPARK resets both electrodes' values to the new default 4. Changing
// KIND to kind changes only the case, so E1 keeps B and E2 keeps A while both defaults become C.
// Switching slot 4 off clears its name and value and sets its default to UNUSED.
TEST_F(CustomizeTest, OkAppliesTheDefinitionToEveryElectrodeAndTheFile) {
  const bool accepted = Customize("Electrode", "E1", [](FrmCustomize& dialog) {
    SetSlot(dialog, 1, true, "SPARK", "4");   // renamed: every value becomes the default
    SetSlot(dialog, 2, true, "DEPTH", "2");   // switched on
    SetSlot(dialog, 3, true, "kind", "C");    // the same name in small letters: values kept
    SetSlot(dialog, 4, false);                // switched off
    SetSlot(dialog, 5, true, "X", "unused");  // a default that switches it off when loaded
    Press(dialog, "CommandOk");
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(changes, 1);
  const std::array<std::array<SpareState, 5>, 2> expected = {{
      {{{"SPARK", "4", "4"},
        {"DEPTH", "2", "2"},
        {"kind", "B", "C"},
        {"", "", "UNUSED"},
        {"X", "unused", "unused"}}},
      {{{"SPARK", "4", "4"},
        {"DEPTH", "2", "2"},
        {"kind", "A", "C"},
        {"", "", "UNUSED"},
        {"X", "unused", "unused"}}},
  }};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(State("E1", n), expected[0][static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(State("E2", n), expected[1][static_cast<std::size_t>(n - 1)]) << n;
    // Only the electrode level was customized, so the component's five unused spares stay as the
    // fixture made them.
    EXPECT_EQ(State("Comp", n), (SpareState{"", "", "UNUSED"})) << n;
  }
  // The kept name keeps the shown electrode's own value in its box; a switched-off slot is
  // hidden and locked with what its boxes held.
  const std::array<PageSlot, 5> shown = {{{"SPARK", "4", true, false},
                                          {"DEPTH", "2", true, false},
                                          {"kind", "B", true, false},
                                          {"PASSES", "7", false, true},
                                          {"X", "unused", true, false}}};
  for (int n = 1; n <= 5; ++n) {
    // The electrode rows reflect the dialog's slots, while the component rows, which were never
    // touched, stay hidden.
    EXPECT_EQ(PageSpare("lblSprEl", "txtSprEl", n), shown[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_FALSE(PageSpare("lblSprCom", "txtSprCom", n).shown);
  }
  // The attributes shared by every spare's Attr line in the file, which the edits leave alone.
  const std::string attr = "Label1=\"\" Label2=\"\" Label3=\"\" Visible=\"0\" UnitDep=\"0\"";
  // Builds one spare's Attr line from its slot number, default and an optional OutName attribute;
  // slot 5 starts without OutName.
  const auto line = [&](int n, const std::string& def, const std::string& out) {
    return "<Attr Name=\"RAVODAV::SPARE_" + std::to_string(n) + "\" DefVal=\"" + def + "\" " +
           attr + out + " />";
  };
  // The work-piece group holds the same lines as the electrode group's switched-off ones: skip
  // past it before replacing.
  const std::string head = original.substr(0, original.find("<ElectrodeGroup>"));
  // The edits are applied only in this tail, after the electrode group has started.
  std::string tail = original.substr(head.size());
  const std::pair<std::string, std::string> edits[] = {
      {line(1, "5", " OutName=\"GAP\""), line(1, "4", " OutName=\"SPARK\"")},
      {line(2, "UNUSED", " OutName=\"\""), line(2, "2", " OutName=\"DEPTH\"")},
      {line(3, "A", " OutName=\"KIND\""), line(3, "C", " OutName=\"kind\"")},
      {line(4, "7", " OutName=\"PASSES\""), line(4, "UNUSED", " OutName=\"\"")},
      {line(5, "UNUSED", ""), line(5, "unused", "")},
  };
  // Each expected line must occur in the tail; ASSERT stops the test, since the final comparison
  // is meaningless once an edit is missing.
  for (const auto& [from, to] : edits) {
    const auto at = tail.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    tail.replace(at, from.size(), to);
  }
  // The whole file must equal the head plus the edited tail, so no other line may change.
  EXPECT_EQ(IniText(), head + tail);
}

// An empty name is refused with a message naming the slot number, while a name of only spaces is
// accepted and stored as typed.
TEST_F(CustomizeTest, AnEnabledSlotNeedsAName) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {{"", false}, {"  ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.name + "\"");
    const auto before = AllSpares();
    bool open = false;
    const bool accepted = Customize("Electrode", "E1", [&](FrmCustomize& dialog) {
      SetSlot(dialog, 2, true, c.name, "1");
      Press(dialog, "CommandOk");
      // A refused OK leaves the dialog open, so the script cancels it to let the call return.
      open = dialog.isVisible();
      if (open) Press(dialog, "CommandCncl");
    });
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(open, !c.accepted);
    if (!c.accepted) {
      ASSERT_EQ(messages->shown().size(), 1u);
      // The message is the localized prompt followed by the number of the offending slot.
      EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(kTextEnterOutputName) + " 2");
      EXPECT_EQ(AllSpares(), before);
      EXPECT_EQ(IniText(), original);
    } else {
      EXPECT_EQ(State("E2", 2), (SpareState{"  ", "1", "1"}));
    }
  }
}

// E1:L1 has only one of the five spares, so the dialog opens in the loading state with every slot
// off and Option2 disabled. OK then reports the file as incompatible, hides and locks all five
// location slots on the page, and counts one change. The model and the file stay untouched.
TEST_F(CustomizeTest, ALevelLackingASpareIsReportedAndOkOnlyHidesThePage) {
  const auto before = AllSpares();
  const bool accepted = Customize("Location", "E1:L1", [](FrmCustomize& dialog) {
    EXPECT_TRUE(dialog.Loading());
    for (int n = 1; n <= 5; ++n) {
      EXPECT_TRUE(dialog.Controls().Get<QRadioButton>("Option1", n)->isChecked());
      EXPECT_FALSE(dialog.Controls().Widget("Option2", n)->isEnabled());
    }
    Press(dialog, "CommandOk");
  });
  EXPECT_TRUE(accepted);
  ASSERT_EQ(messages->shown().size(), 1u);
  EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(kTextIniNotCompatible));
  EXPECT_EQ(messages->shown()[0].icon, MsgIcon::Exclamation);
  for (int n = 1; n <= 5; ++n) {
    const PageSlot slot = PageSpare("lblSprLoc", "txtSprLoc", n);
    EXPECT_FALSE(slot.shown);
    EXPECT_TRUE(slot.locked);
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(AllSpares(), before);
  EXPECT_EQ(IniText(), original);
}

// Cancel and a failed save must both leave the model, the file, the page and the counter exactly
// as they were. Only the failed save shows a message.
TEST_F(CustomizeTest, CancelAndARefusedSaveLeaveEverythingAsItWas) {
  const struct {
    const char* what;
    bool protect;
    bool reported;
  } cases[] = {{"Cancel", false, false}, {"a write-protected file", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Write-protecting before the dialog opens makes the save on OK fail; TearDown gives write
    // permission back.
    if (c.protect) WriteProtectIni();
    const auto before = AllSpares();
    bool open = false;
    const bool accepted = Customize("Electrode", "E1", [&](FrmCustomize& dialog) {
      SetSlot(dialog, 1, true, "SPARK", "4");
      SetSlot(dialog, 4, false);
      Press(dialog, c.protect ? "CommandOk" : "CommandCncl");
      open = dialog.isVisible();
      if (open) Press(dialog, "CommandCncl");
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(open, c.protect);  // the refused save keeps the dialog for another try
    EXPECT_EQ(AllSpares(), before);
    EXPECT_EQ(IniText(), original);
    EXPECT_EQ(changes, 0);
    // Slot 1 keeps its initial caption and stays hidden and locked, although the script renamed it
    // in the dialog.
    EXPECT_EQ(PageSpare("lblSprEl", "txtSprEl", 1), (PageSlot{"Spare", "", false, true}));
    ASSERT_EQ(messages->shown().size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(messages->shown()[0].text, LoadLocalization::Text(kTextCannotCreate));
    }
  }
}

}  // namespace
}  // namespace sparvo
