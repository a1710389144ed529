/*
 * Tests the value-list editor's logic without a window. One part is the commands that change an
 * EditListState (entries, a selected index where -1 means none, and the text field) and report
 * whether anything changed. The rest covers the button states derived from that state, comparing
 * and replacing a ValueList, and mapping tree node tags to element types. The table-driven tests
 * copy each start state, run one command on the copy, then check the returned flag and all three
 * fields.
 */
#include "pages/ValueListEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sparvo::ui {
namespace {

using Entries = std::vector<std::string>;

// The commands share one signature, so a std::function lets one table mix AddEntry, RemoveEntry,
// MoveEntryUp and MoveEntryDown.
struct EditCase {
  const char* what;
  EditListState before;
  std::function<bool(EditListState&)> command;
  bool changed;
  EditListState after;
};

TEST(ValueListEditTest, ListCommands) {
  const Entries abc = {"A", "B", "C"};
  // Add compares ignoring letter case, so "b" matches "B". With a selection at i it inserts at i +
  // 1, keeps the selection and clears the field; without one it appends and leaves the field as it
  // is. Remove drops the selected entry and clears the selection, but refuses "<NONE>" in any
  // letter case. Moves swap with the neighbour, and the selection follows.
  const EditCase cases[] = {
      {"an entry differing only in letter case is not added",
       {abc, -1, "b"},
       AddEntry,
       false,
       {abc, -1, "b"}},
      {"with no selection the entry is appended and the field keeps it",
       {abc, -1, "D"},
       AddEntry,
       true,
       {{"A", "B", "C", "D"}, -1, "D"}},
      {"after a selection the entry goes below it and the field empties",
       {abc, 0, "D"},
       AddEntry,
       true,
       {{"A", "D", "B", "C"}, 0, ""}},
      {"an empty field adds nothing", {abc, 0, ""}, AddEntry, false, {abc, 0, ""}},
      {"the selected entry is removed and the selection is gone",
       {abc, 1, "x"},
       RemoveEntry,
       true,
       {{"A", "C"}, -1, "x"}},
      {"<NONE> in small letters cannot be removed",
       {{"A", "<none>"}, 1, ""},
       RemoveEntry,
       false,
       {{"A", "<none>"}, 1, ""}},
      {"remove without a selection does nothing", {abc, -1, ""}, RemoveEntry, false, {abc, -1, ""}},
      {"up moves the entry and its selection",
       {abc, 2, ""},
       MoveEntryUp,
       true,
       {{"A", "C", "B"}, 1, ""}},
      {"the first entry does not move up", {abc, 0, ""}, MoveEntryUp, false, {abc, 0, ""}},
      {"down moves the entry and its selection",
       {abc, 0, ""},
       MoveEntryDown,
       true,
       {{"B", "A", "C"}, 1, ""}},
      {"the last entry does not move down", {abc, 2, ""}, MoveEntryDown, false, {abc, 2, ""}},
      {"down without a selection does nothing", {abc, -1, ""}, MoveEntryDown, false, {abc, -1, ""}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditListState state = c.before;
    EXPECT_EQ(c.command(state), c.changed);
    EXPECT_EQ(state.entries, c.after.entries);
    EXPECT_EQ(state.selected, c.after.selected);
    EXPECT_EQ(state.field, c.after.field);
  }
}

TEST(ValueListEditTest, ButtonsFollowTheSelection) {
  // Up and down are expected on even for "B", the last entry, so here they follow only whether
  // something is selected. Add follows the field alone, and remove is off for "<None>".
  const struct {
    const char* what;
    EditListState state;
    bool add, remove, move;
  } cases[] = {
      {"nothing selected, empty field", {{"A"}, -1, ""}, false, false, false},
      {"text typed", {{"A"}, -1, "B"}, true, false, false},
      {"an entry selected", {{"A", "B"}, 1, ""}, false, true, true},
      {"<None> selected moves but is not removed", {{"A", "<None>"}, 1, ""}, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EditListButtons buttons = ButtonsForSelection(c.state);
    EXPECT_EQ(buttons.add, c.add);
    EXPECT_EQ(buttons.remove, c.remove);
    EXPECT_EQ(buttons.up, c.move);
    EXPECT_EQ(buttons.down, c.move);
  }
}

TEST(ValueListEditTest, AListDiffersByCountOrByNameAtAPosition) {
  // The comparison ignores letter case but not order or count: "COPPER", "graphite" match, while
  // swapped, missing or extra entries differ.
  ValueList list;
  list.add("Copper", 0);
  list.add("Graphite", 1);
  const struct {
    Entries entries;
    bool differs;
  } cases[] = {
      {{"Copper", "Graphite"}, false},         {{"COPPER", "graphite"}, false},
      {{"Graphite", "Copper"}, true},          {{"Copper"}, true},
      {{"Copper", "Graphite", "Brass"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.size());
    EXPECT_EQ(ListDiffers(list, c.entries), c.differs);
  }
}

TEST(ValueListEditTest, ReplacedEntriesAreNumberedFromZero) {
  // The old entries and their indexes 5 and 9 are dropped. Item counts from 1 while ValueIndex
  // counts from 0, so position 2 holds "B" with index 1.
  ValueList list;
  list.add("B", 5);
  list.add("A", 9);
  ReplaceListEntries(list, {"A", "B", "C"});
  ASSERT_EQ(list.Count(), 3);
  for (long position = 1; position <= 3; ++position) {
    EXPECT_EQ(list.Item(position)->ValueName,
              std::string(1, static_cast<char>('A' + position - 1)));
    EXPECT_EQ(list.Item(position)->ValueIndex, position - 1);
  }
}

TEST(ValueListEditTest, NodeTagsChooseTheGroup) {
  // Tags match case-sensitively, so "electrode" finds no type, and "Ucs" names no group.
  EXPECT_EQ(ElementTypeOfTag("Component"), eltpWorkPiece);
  EXPECT_EQ(ElementTypeOfTag("Electrode"), eltpElectrode);
  EXPECT_EQ(ElementTypeOfTag("Location"), eltpLocation);
  EXPECT_EQ(ElementTypeOfTag("Ucs"), std::nullopt);
  EXPECT_EQ(ElementTypeOfTag("electrode"), std::nullopt);
}

}  // namespace
}  // namespace sparvo::ui
