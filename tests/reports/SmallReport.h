#pragma once

// The small report of the file tests, for "AGIE (WINSTAT)": component "Insert"; UCS U1 with E1
// and its locations L1 and L2; UCS U2 with E2, which has no locations. A location value holds a
// comma, a company name a letter outside ASCII; the date is fixed and the locale is "C".

#include "ReportFixture.h"
#include "reports/ReportSheet.h"
#include "support/TestFiles.h"

namespace sparvo::testing {

class SmallReportTest : public ReportTest {
 protected:
  SmallReportTest() {
    gWorkPieceParams = {
        Template("RAVODAV::MATERIAL", "105", "109", "109"),
        Template("RAVODAV::SPARE_1", "105", "109", "109", 1, "UNUSED", false, "S1"),
        Template("SPV::AGIE_DIST", "153", "155", "161", 1, "0", true),
    };
    gElectrodeParams = {
        Template("RAVODAV::EL_MATERIAL", "126", "109", "109"),
        Template("SPV::AGIE_X", "153", "155", "161"),
    };
    gLocationParams = {
        Template("SPARVO::POS_X", "140", "141", "161", 1, "0", true),
        Template("RAVODAV::SPARE_1", "126", "109", "109", 1, "", false, "Depth"),
    };
    SPVItem& c = tree.Component("Insert");
    Set(c, "RAVODAV::MATERIAL", "Steel");
    Set(c, "RAVODAV::SPARE_1", "");
    Set(c, "SPV::AGIE_DIST", "12.5");
    tree.Child("Insert", "U1");
    tree.Child("Insert", "U2");
    SPVItem& e1 = tree.Child("U1", "E1");
    Set(e1, "RAVODAV::EL_MATERIAL", "Copper");
    Set(e1, "SPV::AGIE_X", "1.25");
    SPVItem& l1 = tree.Location("E1", "L1");
    Set(l1, "SPARVO::POS_X", "10");
    Set(l1, "RAVODAV::SPARE_1", "5, deep");
    SPVItem& l2 = tree.Location("E1", "L2");
    Set(l2, "SPARVO::POS_X", "-2.5");
    Set(l2, "RAVODAV::SPARE_1", "");
    SPVItem& e2 = tree.Child("U2", "E2");
    Set(e2, "RAVODAV::EL_MATERIAL", "Graphite");
    Set(e2, "SPV::AGIE_X", 0.5);
  }

  static RprtOutput::ReportInput Input(std::string repType, std::string repMnuName = "") {
    RprtOutput::ReportInput input;
    input.repType = std::move(repType);
    input.company =
        "\xC3\x85"
        "cme";  // "Åcme"
    input.createdBy = "Ann";
    input.jobNumber = "J-7";
    input.comments = "Rush";
    input.date = {2026, 3, 7};
    input.machine = "AGIE (WINSTAT)";
    input.repMnuName = std::move(repMnuName);
    return input;
  }

  Tree tree;
  test::ScopedEnv locale_{"LC_ALL", "C"};
};

}  // namespace sparvo::testing
