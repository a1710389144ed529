/*
 * Checks the MarkChangedEvents table. Each control and event pair must appear once, and the
 * control must have at least one element across the main EDM and machine page inventories. Change
 * events are allowed only on text boxes, and other events only on controls that choose, with
 * txtElComment as the one exception. A control with several indexed elements is checked once for
 * each element.
 */
#include "pages/ChangeEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pages/inventory/MainEdmInventory.h"

namespace sparvo::ui {
namespace {

bool TakesText(Kind kind) {
  return kind == Kind::TextBox || kind == Kind::MultiLineText;
}
bool Chooses(Kind kind) {
  return kind == Kind::DropDownList || kind == Kind::EditableCombo || kind == Kind::ListBox ||
         kind == Kind::OptionButton || kind == Kind::CheckBox;
}

TEST(ChangeEventsTest, EveryEventBelongsToControlsThatRaiseIt) {
  std::set<std::pair<std::string, FieldEvent>> seen;
  for (const MarkChangedEvent& entry : MarkChangedEvents()) {
    SCOPED_TRACE(std::string(entry.control));
    EXPECT_TRUE(seen.insert({std::string(entry.control), entry.event}).second) << "listed twice";
    // Counts matching inventory rows over both inventories; a count of zero means the listed name
    // matches no control.
    int elements = 0;
    for (Inventory part : {MainEdmControls(), MachinePageControls()}) {
      for (const ControlRow& row : part) {
        if (row.name != entry.control) continue;
        ++elements;
        SCOPED_TRACE(row.index);
        if (entry.event == FieldEvent::Change) {
          EXPECT_TRUE(TakesText(row.kind));
        } else if (entry.control != "txtElComment") {  // a click into the box marks it too
          EXPECT_TRUE(Chooses(row.kind));
        }
      }
    }
    EXPECT_GT(elements, 0) << "not in the inventory";
  }
}

}  // namespace
}  // namespace sparvo::ui
