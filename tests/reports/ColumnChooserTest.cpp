/*
 * Tests the column chooser, which sorts a grid's parameter templates into displayed, available and
 * never-offered states for one machine. From those states it builds the two lists of labels the
 * user sees, moves entries between them by list position, and writes the result back into each
 * template's Visible value. The fixture fills gElectrodeParams with the seven templates named in
 * the class comment, and the tests read and change those global arrays in place.
 */
#include "reports/ColumnChooser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportFixture.h"

namespace sparvo::testing {
namespace {

using namespace ColumnChooser;
using ::testing::ElementsAre;

// Electrode templates: shown, offered, another machine's, a switched-off spare, a spare
// column, a template never offered, and a second offered one.
class ColumnChooserTest : public ReportTest {
 protected:
  ColumnChooserTest() {
    gElectrodeParams = {
        Template("RAVODAV::EL_MATERIAL", "126", "109", "109"),
        Template("SPV::AGIE_X", "153", "155", "161", 0),
        Template("SPV::INGR_BURN_PRIORITY", "300", "301", "301", 1),
        Template("RAVODAV::SPARE_1", "126", "109", "109", 1, "UnUsed", false, "S1"),
        Template("RAVODAV::SPARE_2", "126", "109", "109", 0, "", false, "Depth"),
        Template("SPV::AGIE_Y", "153", "155", "162", 2),
        Template("SPV::AGIE_Z", "153", "155", "", 0),
    };
  }
};

TEST_F(ColumnChooserTest, OffersTheMachinesTemplatesInTwoLists) {
  // For AGIE, Material is displayed and AGIE_X, SPARE_2 and AGIE_Z are available. The Ingersoll
  // template, the switched-off spare and AGIE_Y, whose Visible is 2, are never offered.
  const ColStates states = LoadColumnStates(gElectrodeParams, "AGIE (WINSTAT)");
  EXPECT_THAT(states, ElementsAre(kDisplayed, kAvailable, kNeverOffered, kNeverOffered, kAvailable,
                                  kNeverOffered, kAvailable));
  const ColumnLists lists = BuildColumnLists(gElectrodeParams, states);
  // Equal Label2 and Label3 texts show once; a spare shows its output name.
  EXPECT_THAT(lists.displayed, ElementsAre("Material"));
  // Both lists keep template order, so the available list holds AGIE_X, then SPARE_2, then AGIE_Z.
  EXPECT_THAT(lists.available, ElementsAre("Distance:X", "Depth", "Distance:"));

  // For INGERSOLL the burn-priority template is displayed alongside Material, every AGIE template
  // is never offered, and SPARE_2 stays available.
  EXPECT_THAT(LoadColumnStates(gElectrodeParams, "INGERSOLL"),
              ElementsAre(kDisplayed, kNeverOffered, kDisplayed, kNeverOffered, kAvailable,
                          kNeverOffered, kNeverOffered));
  // Grid names map to their global arrays by exact, case-sensitive match; an unknown name gives
  // nullptr.
  EXPECT_EQ(TemplatesOfGrid("Electrode"), &gElectrodeParams);
  EXPECT_EQ(TemplatesOfGrid("Component"), &gWorkPieceParams);
  EXPECT_EQ(TemplatesOfGrid("Location"), &gLocationParams);
  EXPECT_EQ(TemplatesOfGrid("electrode"), nullptr);
}

TEST_F(ColumnChooserTest, MovesTheSelectedEntriesAndWritesOnlyOfferedTemplates) {
  ColStates states = LoadColumnStates(gElectrodeParams, "AGIE (WINSTAT)");
  // The first and third available entries: AGIE_X and AGIE_Z.
  MoveEntries(states, kAvailable, kDisplayed, {2, 0});
  // The positions were given out of order, yet the moved entries land in the displayed list in
  // template order.
  ColumnLists lists = BuildColumnLists(gElectrodeParams, states);
  EXPECT_THAT(lists.displayed, ElementsAre("Material", "Distance:X", "Distance:"));
  EXPECT_THAT(lists.available, ElementsAre("Depth"));

  // Position 0 of the displayed list is Material, which moves back to available, and an empty move
  // changes nothing.
  MoveEntries(states, kDisplayed, kAvailable, {0, 7});  // a position past the list is ignored
  MoveEntries(states, kAvailable, kDisplayed, {});
  lists = BuildColumnLists(gElectrodeParams, states);
  EXPECT_THAT(lists.displayed, ElementsAre("Distance:X", "Distance:"));

  // Displayed templates get Visible 1 and available ones 0; never-offered templates keep their
  // values.
  ApplyColumnVisibility(gElectrodeParams, states);
  std::vector<int> visible;
  for (const auto& tmpl : gElectrodeParams) visible.push_back(tmpl->Visible);
  // Never offered: the other machine's 1, the switched-off spare's 1 and the 2 stay.
  EXPECT_THAT(visible, ElementsAre(0, 1, 1, 1, 0, 2, 1));
}

TEST_F(ReportTest, StateCoversEveryTemplateOfALongArray) {
  ParamArray templates;
  for (int i = 0; i < 250; ++i) {
    templates.push_back(Template("RAVODAV::P" + std::to_string(i), "126", "109", "109", 0));
  }
  // All 250 templates have Visible 0 and are available under "<Standard>", so available position n
  // is template n. The state array must hold one entry per template for positions 249 and 201 to
  // reach the right ones.
  ColStates states = LoadColumnStates(templates, "<Standard>");
  ASSERT_EQ(states.size(), templates.size());
  MoveEntries(states, kAvailable, kDisplayed, {249, 201});
  ApplyColumnVisibility(templates, states);
  EXPECT_EQ(templates[249]->Visible, 1);
  EXPECT_EQ(templates[201]->Visible, 1);
  EXPECT_EQ(templates[200]->Visible, 0);
  EXPECT_EQ(BuildColumnLists(templates, states).displayed.size(), 2u);
}

}  // namespace
}  // namespace sparvo::testing
