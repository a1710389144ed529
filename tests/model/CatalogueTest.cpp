// The shipped parameter catalogue data/SPVIni.xml and the string tables beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/XMLIni.h"
#include "support/TestFiles.h"
#include "util/StringTable.h"

namespace sparvo::test {
namespace {

namespace fs = std::filesystem;

// Paths are fixed at build time from the source directory macro, so the test reads the shipped
// files, not copies.
const fs::path kSource = SPARVO_SOURCE_DIR;
const fs::path kCatalogue = kSource / "data" / "SPVIni.xml";
const fs::path kStrings = kSource / "data" / "strings";

// The four groups as the tree load reads them.
struct Catalogue {
  // One parameter array per level, keyed as the tree load asks for them.
  std::map<EDMElementType, ParamArray> levels;

  // Finds a parameter by exact, case-sensitive ZorName. at() throws for a level that did not load,
  // which is why callers first assert that four levels are present.
  const Parameter* Find(EDMElementType level, const std::string& name) const {
    for (const auto& p : levels.at(level)) {
      if (p->ZorName == name) return p.get();
    }
    return nullptr;
  }
};

// Loaded once through a static local and shared by the tests below. A failed load returns an empty
// catalogue, and a level whose list fails is left out, which the size checks catch.
const Catalogue& Shipped() {
  static const Catalogue c = [] {
    Catalogue c;
    IXMLIni ini;
    if (!ini.LoadXMLIni(kCatalogue)) return c;
    for (auto level : {eltpWorkPiece, eltpElectrode, eltpLocation, eltpReportVals}) {
      ParamArray a;
      if (ini.GetParamList(level, a)) c.levels[level] = a;
    }
    return c;
  }();
  return c;
}

// The three levels of the part tree; report values are not a tree level.
constexpr EDMElementType kTreeLevels[] = {eltpWorkPiece, eltpElectrode, eltpLocation};

// "RAVODAV::QUANTITY_" -> RAVODAV::QUANTITY_1 .. RAVODAV::QUANTITY_<last>.
std::vector<std::string> Numbered(const std::string& stem, int last) {
  // Numbered("RAVODAV::QUANTITY_", 4) gives the names ending _1 to _4. A last of 0 gives an empty
  // list.
  std::vector<std::string> v;
  for (int i = 1; i <= last; ++i) v.push_back(stem + std::to_string(i));
  return v;
}

// Concatenates the parts in order and keeps duplicates.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// True only if the whole string parses as a double: "1.5" passes, while "", "1.5mm", " 2" and "+2"
// fail because from_chars skips no blanks and takes no plus sign.
bool IsNumber(const std::string& s) {
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// The value names of a parameter's choice list, in list order; empty when it has no list.
std::vector<std::string> Entries(const Parameter& p) {
  std::vector<std::string> v;
  if (p.CmbxValList) {
    for (const auto& e : *p.CmbxValList) v.push_back(e->ValueName);
  }
  return v;
}

// Loads through IXMLIni directly instead of Shipped, so a failing load or group shows up here as
// its own failure.
TEST(Catalogue, LoadsEveryGroupThroughIXMLIni) {
  IXMLIni ini;
  ASSERT_TRUE(ini.LoadXMLIni(kCatalogue));
  EXPECT_EQ(ini.GetVersion(), "1.0");
  for (auto level : {eltpWorkPiece, eltpElectrode, eltpLocation, eltpReportVals}) {
    ParamArray a;
    ASSERT_TRUE(ini.GetParamList(level, a)) << "group " << level;
    // The column chooser keeps a state for template positions 0 to 200 only.
    EXPECT_LE(a.size(), 201u) << "group " << level;
    // Names already seen in this group, in upper case.
    std::set<std::string> seen;
    for (const auto& p : a) {
      ASSERT_FALSE(p->ZorName.empty());
      // Keys compare without case: a second spelling would silently never reach an item.
      std::string key = p->ZorName;
      // Upper-cases a copy, so "SPV::INGR_QLTY_TRGT_Ra" and "SPV::INGR_QLTY_TRGT_RA" would count
      // as the same key.
      for (auto& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_TRUE(seen.insert(key).second) << p->ZorName << " twice in group " << level;
    }
  }
}

// Every name that a page, a job-file writer, the export, the report window or a derived-value
// pass of the tree load reads or writes on an item of that level.
TEST(Catalogue, DeclaresEveryParameterTheSystemUsesAtItsLevel) {
  // The names every level must declare, grouped by the reader's family prefix; Numbered expands
  // each indexed series.
  const std::map<EDMElementType, std::vector<std::string>> required = {
      {eltpWorkPiece,
       Join({{"RAVODAV::MATERIAL", "RAVODAV::NOTE", "RAVODAV::UNIT", "RAVODAV::DEST_PATH",
              "RAVODAV::FOLDER_NAME"},
             Numbered("RAVODAV::SPARE_", 5),
             {"SPV::AGIE_MATERIAL",        "SPV::AGIE_QLT_TRG",         "SPV::AGIE_DIST_MEASURE_X",
              "SPV::AGIE_DIST_MEASURE_Y",  "SPV::AGIE_DIST_MEASURE_Z",  "SPV::AGIE_DIST_MEASURE_C",
              "SPV::AGIE_WRK_PIECE_DIM_X", "SPV::AGIE_WRK_PIECE_DIM_Y", "SPV::AGIE_WRK_PIECE_DIM_Z",
              "SPV::AGIE_FR_COORD_X",      "SPV::AGIE_FR_COORD_Y",      "SPV::AGIE_FR_COORD_Z",
              "SPV::AGIE_RET_LEV",         "SPV::AGIE_RET_LEV_Z",       "SPV::AGIE_BATH_POOL",
              "SPV::AGIE_BATH_HGT_REL",    "SPV::AGIE_BATH_HGT_Z",      "SPV::AGIE_NO_WRK_PIECE",
              "SPV::MTSB_EPX_VER",         "SPV::MTSB_SENDER",          "SPV::MTSB_RECEIVER",
              "SPV::MTSB_TITLE",           "SPV::MTSB_COMMENT",         "SPV::MTSB_NO_WRK_PIECE",
              "SPV::MTSB_IMG_PATH",        "SPV::MTSB_DOC_PATH",        "SPV::MTSB_TOTAL_NUM",
              "SPV::MTSB_ECOUNT",          "SPV::MTSB_PROGNO",          "SPV::INGR_IDNT_NAME",
              "SPV::INGR_TECHNOLOGY",      "SPV::INGR_POS_LIST",        "SPV::INGR_WP_POS_LIST",
              "SPV::INGR_LOCALITY",        "SPV::INGR_QLT_TRG",         "SPV::MKNO_EPX_VER",
              "SPV::MKNO_SENDER",          "SPV::MKNO_RECEIVER",        "SPV::MKNO_TITLE",
              "SPV::MKNO_COMMENT",         "SPV::MKNO_NO_WRK_PIECE",    "SPV::MKNO_IMG_PATH",
              "SPV::MKNO_DOC_PATH",        "SPV::MKNO_ECOUNT",          "SPV::DPC_PART_LIST",
              "SPV::DPC_JOB_TYPE",         "SPV::DPC_JOB_COMMENT"}})},
      {eltpElectrode,
       Join({{"RAVODAV::MATERIAL", "RAVODAV::EL_NOTE", "RAVODAV::UCS", "RAVODAV::BLANK_TYPE",
              "RAVODAV::BLANK_LENGTH", "RAVODAV::BLANK_WIDTH", "RAVODAV::BLANK_HEIGHT",
              "RAVODAV::BASE_HEIGHT", "RAVODAV::BLANK_CLEARANCE", "RAVODAV::BLANK_ALLOWANCE",
              "RAVODAV::BLANK_ROTATE", "RAVODAV::BLANK_ORIGIN_Z", "RAVODAV::TOP_Z",
              "RAVODAV::BOTTOM_Z"},
             Numbered("RAVODAV::QUANTITY_", 4),
             Numbered("RAVODAV::ORBIT_TYPE_", 4),
             Numbered("RAVODAV::ORBIT_VALUE_", 4),
             Numbered("RAVODAV::SPARK_GAP_", 4),
             Numbered("RAVODAV::OFFSET_", 4),
             Numbered("RAVODAV::MATERIAL_", 4),
             Numbered("RAVODAV::SPARE_", 5),
             {"SPV::AGIE_FAMILYNAME", "SPV::AGIE_FAMILYMIRROR", "SPV::AGIE_FAMILYOPERTYPE",
              "SPV::AGIE_HOLDER", "SPV::AGIE_ELECT_CHG", "SPV::AGIE_MULTELEC", "SPV::AGIE_SEC_A",
              "SPV::AGIE_SEC_B", "SPV::AGIE_DIAM", "SPV::AGIE_AREA", "SPV::AGIE_EL_SHAPE",
              "SPV::AGIE_MIN_ANG", "SPV::AGIE_FACE_HGT", "SPV::AGIE_FPS", "SPV::AGIE_UNDERSZ_TP"},
             Numbered("SPV::AGIE_WEAR_", 4),
             Numbered("SPV::AGIE_WEAR_FRSTSTP_", 4),
             Numbered("SPV::AGIE_WEAR_LASTSTP_", 4),
             Numbered("SPV::MTSB_HOLDER_", 4),
             {"SPV::MTSB_HOLDER",
              "SPV::MTSB_PLANE",
              "SPV::MTSB_WORK",
              "SPV::MTSB_TYPE",
              "SPV::MTSB_ELEC_IMGPATH",
              "SPV::MTSB_ELEC_DOCPATH",
              "SPV::MTBS_CLRNS",
              "SPV::MTBS_STRT_DPTH",
              "SPV::MTSB_C_ANGL",
              "SPV::MTSB_B_ANGL",
              "SPV::MTSB_NOTE",
              "SPV::MTSB_MACH_PNTS",
              "SPV::MTSB_PCOUNT",
              "SPV::INGR_ELEC_GEOM",
              "SPV::INGR_ELEC_GEOMSPCL",
              "SPV::INGR_BURN_PRIORITY",
              "SPV::INGR_FINISH_SWITCH",
              "SPV::INGR_FLUSHING",
              "SPV::INGR_FLUSHING_DETAILS",
              "SPV::INGR_BIGLATERALAREA",
              "SPV::INGR_QLTY_TRGT_VDI",
              "SPV::INGR_QLTY_TRGT_Ra",
              "SPV::INGR_QLTY_TRGT_Rmax",
              "SPV::INGE_TAPER_ANGLE",
              "SPV::INGE_TIP_ANGLE",
              "SPV::INGE_ELEC_LENGTH",
              "SPV::INGR_AREA",
              "SPV::INGR_ORBIT"},
             Numbered("SPV::INGR_ELEC", 4),
             Numbered("SPV::INGR_UNDERSZ", 4),
             Numbered("SPV::INGR_SEQNO", 4),
             {"SPV::MKNO_ROUGH_REDUC",
              "SPV::MKNO_MIDDL_REDUC",
              "SPV::MKNO_FINIS_REDUC",
              "SPV::MKNO_REDUC_TYPE",
              "SPV::MKNO_BURN_VOL",
              "SPV::MKNO_AREA",
              "SPV::MKNO_SUROUND",
              "SPV::MKNO_OPEN_SUROUND",
              "SPV::MKNO_SHAPE_LENGTH",
              "SPV::MKNO_SIDE_TAPER",
              "SPV::MKNO_NO_OF_MUL_SHAP",
              "SPV::MKNO_ELEC_IMGPATH",
              "SPV::MKNO_ELEC_DOCPATH",
              "SPV::MKNO_HOLDER",
              "SPV::MKNO_WORK",
              "SPV::MKNO_PCOUNT",
              "SPV::MKNO_ORBIT_PATT",
              "SPV::DPC_TOOL_LIST",
              "SPV::DPC_MATERIAL",
              "SPV::DPC_MATERIAL_ELEC_SYMB",
              "SPV::DPC_MATERIAL_PART_SYMB",
              "SPV::DPC_APPLICATION",
              "SPV::DPC_CYCLE",
              "SPV::DPC_SURFACE_FIN",
              "SPV::DPC_DEPTH",
              "SPV::DPC_ELEC_LEN",
              "SPV::DPC_TOOL_DIA",
              "SPV::DPC_MACH_PASS",
              "SPV::DPC_SHAPE_COMMENT"},
             Numbered("SPV::DPC_U_", 5)})},
      {eltpLocation, Join({{"SPARVO::TopZ", "SPARVO::BottomZ", "SPARVO::Delta", "SPARVO::StartX",
                            "SPARVO::StartY", "SPARVO::StartZ", "SPARVO::StartCAng", "SPARVO::EndX",
                            "SPARVO::EndY", "SPARVO::EndZ", "SPARVO::EndCAng", "SPARVO::IniX",
                            "SPARVO::IniY", "SPARVO::IniZ", "SPARVO::IniCAng"},
                           Numbered("RAVODAV::SPARE_", 5),
                           {"SPV::AGIE_MACH_NAME",
                            "SPV::AGIE_MACH_MATERIAL",
                            "SPV::AGIE_PRIORITY",
                            "SPV::AGIE_DEL_Z_UP",
                            "SPV::AGIE_QLTY_TRGT",
                            "SPV::AGIE_PLANET_MOD",
                            "SPV::AGIE_ORBIT_TP",
                            "SPV::AGIE_ORBIT_RAD_START",
                            "SPV::AGIE_ORBIT_RAD_END",
                            "SPV::AGIE_ORBIT_ANGLE_START",
                            "SPV::AGIE_ORBIT_ANGLE_END",
                            "SPV::AGIE_ORBIT_A0",
                            "SPV::AGIE_ORBIT_A",
                            "SPV::AGIE_ORBIT_B",
                            "SPV::AGIE_FREE_STAR_ANGLE",
                            "SPV::AGIE_FREE_STAR_PTS",
                            "SPV::AGIE_TRAJTYPE",
                            "SPV::AGIE_TRAJPOS_X",
                            "SPV::AGIE_TRAJPOS_Y",
                            "SPV::AGIE_TRAJPOS_Z",
                            "SPV::AGIE_SPACETRK",
                            "SPV::AGIE_SPCTRACKTYPE",
                            "SPV::AGIE_LOWERSHAPE",
                            "SPV::AGIE_UPPERSHAPE",
                            "SPV::AGIE_ESCAPE",
                            "SPV::AGIE_ESCAPE_ANGLE",
                            "SPV::AGIE_WIDENINGTYPE",
                            "SPV::AGIE_SHAPEEXE_TYPE",
                            "SPV::AGIE_MACRO_TYPE",
                            "SPV::AGIE_BATH_POOL",
                            "SPV::AGIE_BATH_HGT_REL",
                            "SPV::AGIE_BATH_HGT_Z",
                            "SPV::MTSB_StartZ",
                            "SPV::MTSB_EndZ",
                            "SPV::MTSB_MODE_STRT",
                            "SPV::MTSB_MODE_END",
                            "SPV::MTSB_MODE_INI",
                            "SPV::MTSB_COMMENT_LOC",
                            "SPV::MTSB_EPACK",
                            "SPV::MTSB_DVAL",
                            "SPV::MTSB_ORBIT",
                            "SPV::MTSB_MCODE",
                            "SPV::MTSB_WORKOFFSET",
                            "SPV::MTSB_TOOL",
                            "SPV::MTSB_Delta_StartZ",
                            "SPV::INGR_ISO_BEFORPOS",
                            "SPV::INGR_ISO_BEFOREDM",
                            "SPV::INGR_ISO_AFTEREDM",
                            "SPV::INGR_ROTAT_C",
                            "SPV::INGR_BITING",
                            "SPV::MKNO_DeltaX",
                            "SPV::MKNO_DeltaY",
                            "SPV::MKNO_DeltaZ",
                            "SPV::MKNO_DeltaCAng",
                            "SPV::MKNO_COMMENT_LOC",
                            "SPV::CHRM_GoToSetPnt",
                            "SPV::CHRM_Manual",
                            "SPV::CHRM_Variable",
                            "SPV::CHRM_ProgName",
                            "SPV::DPC_S",
                            "SPV::DPC_A_DEG",
                            "SPV::DPC_B_DEG"},
                           Numbered("SPV::INGR_MACHINE_COD", 3)})},
      {eltpReportVals,
       {"ZORRPRT::COMPANY", "ZORRPRT::CREATE", "ZORRPRT::DATE", "ZORRPRT::JOBNO",
        "ZORRPRT::COMMENT"}},
  };
  // The size check runs before any Find, so no levels.at in Find can throw.
  const auto& c = Shipped();
  ASSERT_EQ(c.levels.size(), 4u);
  for (const auto& [level, names] : required) {
    for (const auto& name : names) {
      // Each absent name is reported with its level; the loop goes on to list every other absence
      // too.
      EXPECT_NE(c.Find(level, name), nullptr) << name << " missing from group " << level;
    }
  }
  // The load adds the two flags itself; declared, they would turn into report columns.
  for (auto level : {eltpWorkPiece, eltpElectrode, eltpLocation, eltpReportVals}) {
    // Neither flag may be declared at any of the four levels.
    EXPECT_EQ(c.Find(level, "RAVODAV::FLAG_NEW"), nullptr);
    EXPECT_EQ(c.Find(level, "RAVODAV::FLAG_VER"), nullptr);
  }
}

// Checks the UnitDependent mark both ways: the named lengths must carry it, and the lengths
// converted elsewhere must not, or they would be converted twice.
TEST(Catalogue, ScalesOnlyLengthsTheLoadMustConvert) {
  const auto& c = Shipped();
  ASSERT_EQ(c.levels.size(), 4u);
  // Held in document units while the host holds the host's unit.
  std::vector<std::pair<EDMElementType, std::string>> scaled = {
      {eltpLocation, "SPV::MTSB_WORKOFFSET"}};
  // Three stems times four indices adds twelve electrode names to the location's work offset,
  // thirteen in all.
  for (const auto& stem : {"RAVODAV::ORBIT_VALUE_", "RAVODAV::SPARK_GAP_", "RAVODAV::OFFSET_"}) {
    for (const auto& n : Numbered(stem, 4)) scaled.emplace_back(eltpElectrode, n);
  }
  for (const auto& [level, name] : scaled) {
    const Parameter* p = c.Find(level, name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->UnitDependent) << name;
  }
  // Converted by the derived-value passes or the job-file writers themselves.
  for (const auto& name :
       {"RAVODAV::TOP_Z", "RAVODAV::BOTTOM_Z", "RAVODAV::BLANK_LENGTH", "RAVODAV::BLANK_WIDTH",
        "RAVODAV::BLANK_HEIGHT", "RAVODAV::BASE_HEIGHT", "RAVODAV::BLANK_CLEARANCE",
        "RAVODAV::BLANK_ALLOWANCE", "RAVODAV::BLANK_ORIGIN_Z"}) {
    const Parameter* p = c.Find(eltpElectrode, name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_FALSE(p->UnitDependent) << name;
  }
  // Every location value under SPARVO:: or SPV::MKNO_Delta must stay unscaled.
  for (const auto& p : c.levels.at(eltpLocation)) {
    if (p->ZorName.str().starts_with("SPARVO::") || p->ZorName.str().starts_with("SPV::MKNO_Delta")) {
      EXPECT_FALSE(p->UnitDependent) << p->ZorName;
    }
  }
  // The write-back multiplies every scaled value: an empty or wordy default would fail it.
  for (auto level : kTreeLevels) {
    // Only scaled parameters are checked; their defaults must be text that IsNumber accepts, such
    // as "0" or "0.5".
    for (const auto& p : c.levels.at(level)) {
      if (!p->UnitDependent) continue;
      ASSERT_TRUE(p->DefaultVal.isText()) << p->ZorName;
      EXPECT_TRUE(IsNumber(p->DefaultVal.text())) << p->ZorName << " default is not a number";
    }
  }
}

// The combo boxes that the main window fills from a parameter's value list, by level.
TEST(Catalogue, GivesEveryComboItsChoices) {
  // Each listed combo must have a parameter with a non-empty choice list at that level.
  const std::map<EDMElementType, std::vector<std::string>> combos = {
      {eltpWorkPiece,
       {"RAVODAV::MATERIAL", "SPV::AGIE_MATERIAL", "SPV::AGIE_QLT_TRG", "SPV::MTSB_EPX_VER",
        "SPV::INGR_LOCALITY", "SPV::INGR_QLT_TRG", "SPV::MKNO_EPX_VER"}},
      {eltpElectrode, Join({{"RAVODAV::MATERIAL"},
                            Numbered("RAVODAV::ORBIT_TYPE_", 4),
                            Numbered("RAVODAV::MATERIAL_", 4),
                            {"SPV::DPC_MATERIAL",
                             "SPV::DPC_APPLICATION",
                             "SPV::DPC_CYCLE",
                             "SPV::DPC_MATERIAL_ELEC_SYMB",
                             "SPV::DPC_MATERIAL_PART_SYMB",
                             "SPV::AGIE_ELECT_CHG",
                             "SPV::AGIE_FAMILYMIRROR",
                             "SPV::AGIE_FAMILYOPERTYPE",
                             "SPV::AGIE_HOLDER",
                             "SPV::AGIE_MULTELEC",
                             "SPV::AGIE_UNDERSZ_TP",
                             "SPV::INGR_ELEC_GEOM",
                             "SPV::INGR_ELEC_GEOMSPCL",
                             "SPV::INGR_BURN_PRIORITY",
                             "SPV::INGR_FINISH_SWITCH",
                             "SPV::INGR_FLUSHING",
                             "SPV::INGR_FLUSHING_DETAILS",
                             "SPV::INGR_BIGLATERALAREA",
                             "SPV::INGR_QLTY_TRGT_VDI",
                             "SPV::INGR_QLTY_TRGT_Ra",
                             "SPV::INGR_QLTY_TRGT_Rmax",
                             "SPV::INGR_ORBIT",
                             "SPV::MKNO_REDUC_TYPE",
                             "SPV::MKNO_ORBIT_PATT"}})},
      {eltpLocation,
       {"SPV::MTSB_MODE_STRT",     "SPV::MTSB_MODE_END",      "SPV::MTSB_MODE_INI",
        "SPV::MTSB_EPACK",         "SPV::MTSB_DVAL",          "SPV::MTSB_MCODE",
        "SPV::AGIE_MACH_MATERIAL", "SPV::AGIE_PLANET_MOD",    "SPV::AGIE_QLTY_TRGT",
        "SPV::INGR_MACHINE_COD1",  "SPV::INGR_BITING",        "SPV::CHRM_ProgName",
        "SPV::AGIE_SPACETRK",      "SPV::AGIE_ORBIT_TP",      "SPV::AGIE_TRAJTYPE",
        "SPV::AGIE_LOWERSHAPE",    "SPV::AGIE_UPPERSHAPE",    "SPV::AGIE_ESCAPE",
        "SPV::AGIE_WIDENINGTYPE",  "SPV::AGIE_SHAPEEXE_TYPE", "SPV::AGIE_SPCTRACKTYPE"}},
  };
  const auto& c = Shipped();
  ASSERT_EQ(c.levels.size(), 4u);
  for (const auto& [level, names] : combos) {
    for (const auto& name : names) {
      const Parameter* p = c.Find(level, name);
      ASSERT_NE(p, nullptr) << name;
      // A null list and an empty list fail alike.
      ASSERT_TRUE(p->CmbxValList && p->CmbxValList->Count() > 0) << name << " has no choices";
    }
  }
  for (auto level : kTreeLevels) {
    for (const auto& p : c.levels.at(level)) {
      if (!p->CmbxValList) continue;
      // A combo is filled by putting each entry at the position its index names.
      std::int16_t expected = 0;
      // Indices must run 0, 1, 2 and so on in list order, with no gap or repeat. A list of three
      // must hold 0, 1 and 2.
      for (const auto& e : *p->CmbxValList) {
        EXPECT_EQ(e->ValueIndex, expected++) << p->ZorName << " " << e->ValueName;
      }
      // A page shows the stored value, else the default: the default must be a choice, or for
      // the two combos stored by position, a position of the list.
      const std::string d = p->DefaultVal.isText() ? p->DefaultVal.text() : "";
      if (d.empty()) continue;
      auto entries = Entries(*p);
      // These two store a position, so the default is parsed as an integer and must be under the
      // entry count; "2" with three entries passes. Text that does not parse leaves pos at -1 and
      // fails.
      if (p->ZorName == "SPV::AGIE_MULTELEC" || p->ZorName == "SPV::AGIE_SPACETRK") {
        int pos = -1;
        std::from_chars(d.data(), d.data() + d.size(), pos);
        EXPECT_TRUE(pos >= 0 && pos < static_cast<int>(entries.size())) << p->ZorName;
      } else {
        // Other combos store the entry's text, so the default must equal one entry exactly.
        EXPECT_NE(std::find(entries.begin(), entries.end(), d), entries.end())
            << p->ZorName << " default " << d << " is no choice";
      }
    }
  }
}

TEST(Catalogue, HoldsTheChoicesThatPagesAndWritersNameOrSelectByPosition) {
  const auto& c = Shipped();
  ASSERT_EQ(c.levels.size(), 4u);
  // An absent parameter yields no entries, so the checks below fail on its size or content instead
  // of dereferencing null.
  auto entries = [&](EDMElementType level, const char* name) {
    const Parameter* p = c.Find(level, name);
    return p ? Entries(*p) : std::vector<std::string>{};
  };
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  // Texts that the writers and field rules compare with.
  for (const char* kind : {"*.EPX version 0,9", "*.EPX version 1,0", "*.NC"}) {
    // Each EPX kind must be an entry with that exact spelling, comma included.
    EXPECT_TRUE(has(entries(eltpWorkPiece, "SPV::MTSB_EPX_VER"), kind)) << kind;
  }
  EXPECT_TRUE(has(entries(eltpLocation, "SPV::AGIE_TRAJTYPE"), "Linear"));
  EXPECT_TRUE(has(entries(eltpElectrode, "SPV::MKNO_ORBIT_PATT"), "None"));
  EXPECT_TRUE(has(entries(eltpElectrode, "SPV::INGR_FLUSHING"), "Yes"));
  // The space-track presets select these list positions; the free star is orbit type 2.
  const std::pair<const char*, std::size_t> positions[] = {
      {"SPV::AGIE_SPCTRACKTYPE", 5}, {"SPV::AGIE_SPACETRK", 2},     {"SPV::AGIE_ORBIT_TP", 3},
      {"SPV::AGIE_LOWERSHAPE", 2},   {"SPV::AGIE_UPPERSHAPE", 5},   {"SPV::AGIE_ESCAPE", 1},
      {"SPV::AGIE_WIDENINGTYPE", 2}, {"SPV::AGIE_SHAPEEXE_TYPE", 1}};
  // Each second value is the least entry count the list must have.
  for (const auto& [name, least] : positions) {
    EXPECT_GE(entries(eltpLocation, name).size(), least) << name;
  }
  // The job writer reads the two symbol lists at the position of the chosen material.
  const auto materials = entries(eltpElectrode, "SPV::DPC_MATERIAL").size();
  // Both symbol lists need at least as many entries as there are materials, so every material
  // position has a symbol.
  EXPECT_GE(entries(eltpElectrode, "SPV::DPC_MATERIAL_ELEC_SYMB").size(), materials);
  EXPECT_GE(entries(eltpElectrode, "SPV::DPC_MATERIAL_PART_SYMB").size(), materials);
}

// Works on a copy in a temporary folder so the shipped catalogue stays unchanged. Every spare must
// ship with the default "UNUSED" before its customization is saved.
TEST(Catalogue, ShipsSwitchedOffSparesWhoseOutputNameTheDialogCanRewrite) {
  const TempDir dir;
  const fs::path copy = dir.path() / "SPVIni.xml";
  fs::copy_file(kCatalogue, copy, fs::copy_options::overwrite_existing);
  {
    IXMLIni ini;
    ASSERT_TRUE(ini.LoadXMLIni(copy));
    for (auto level : kTreeLevels) {
      ParamArray a;
      ASSERT_TRUE(ini.GetParamList(level, a));
      ParamList spares;
      for (int n = 1; n <= 5; ++n) {
        const std::string name = "RAVODAV::SPARE_" + std::to_string(n);
        const auto it =
            std::find_if(a.begin(), a.end(), [&](auto& p) { return p->ZorName == name; });
        ASSERT_NE(it, a.end()) << name;
        EXPECT_EQ((*it)->DefaultVal, Variant("UNUSED")) << name << " in group " << level;
        // The reload below shows that the second argument lands in TrnName and the Variant("7") in
        // DefaultVal.
        spares.add(name, "Extra " + std::to_string(n), Variant(), Variant("7"), nullptr, false,
                   name);
      }
      // Saves the five spare customizations of one level into the copy.
      ASSERT_TRUE(ini.SaveDefaultsCustomize(spares, level));
    }
  }
  // A second IXMLIni reads the saved copy afresh, after the first has gone out of scope.
  IXMLIni again;
  ASSERT_TRUE(again.LoadXMLIni(copy));
  for (auto level : kTreeLevels) {
    ParamArray a;
    ASSERT_TRUE(again.GetParamList(level, a));
    int found = 0;
    for (const auto& p : a) {
      if (!p->ZorName.str().starts_with("RAVODAV::SPARE_")) continue;
      ++found;
      // Written only where the element already carries "OutName".
      EXPECT_EQ(p->TrnName, "Extra " + p->ZorName.str().substr(15)) << p->ZorName;
      EXPECT_EQ(p->DefaultVal, Variant("7"));
    }
    // Exactly five spares per tree level after the save, none lost or added.
    EXPECT_EQ(found, 5);
  }
}

// Reads a string table from data/strings by file name.
StringTable LoadTable(const char* file) {
  return StringTable::Parse(ReadFile(kStrings / file));
}

// Each of the three report labels is a comma-separated list of text numbers. Number n must be in
// the own table as n and in the host's as n + 4000, so "12,13" needs 12 and 13, and 4012 and 4013.
TEST(Catalogue, LabelsNameTextsOfBothTables) {
  const StringTable own = LoadTable("sparvo-en.txt");
  const StringTable host = LoadTable("ZorExternalRc.txt");
  const auto& c = Shipped();
  ASSERT_EQ(c.levels.size(), 4u);
  for (const auto& [level, templates] : c.levels) {
    for (const auto& p : templates) {
      const ParamLabels& labels = p->ReportLabels();
      for (const std::string* label : {&labels.Label1, &labels.Label2, &labels.Label3}) {
        // A report header needs at least one text number in each label.
        ASSERT_FALSE(label->empty()) << p->ZorName;
        std::stringstream ids(*label);
        for (std::string id; std::getline(ids, id, ',');) {
          // The whole id must parse, so "12, 13" fails at " 13", and an empty piece between commas
          // fails too.
          int n = -1;
          auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
          ASSERT_TRUE(ec == std::errc() && end == id.data() + id.size())
              << p->ZorName << " " << *label;
          // The host's text must exist and not be empty; the own table only needs an entry.
          const std::string* text = host.Find(n + 4000);
          EXPECT_TRUE(text && !text->empty()) << p->ZorName << " label " << n;
          EXPECT_NE(own.Find(n), nullptr) << p->ZorName << " label " << n;
        }
      }
    }
  }
}

// data/strings/used-texts.txt: "number [host] # where" per line.
TEST(Catalogue, EveryTextTheSystemShowsIsInBothTables) {
  // Each line loses everything from '#' on. Lines with no leading number, such as blank or comment
  // lines, are skipped, and the optional word after the number is the mark.
  const StringTable own = LoadTable("sparvo-en.txt");
  const StringTable host = LoadTable("ZorExternalRc.txt");
  std::istringstream list(ReadFile(kStrings / "used-texts.txt"));
  int count = 0;
  for (std::string line; std::getline(list, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::int32_t number = 0;
    if (!(fields >> number)) continue;
    std::string mark;
    fields >> mark;
    ++count;
    // Every listed number is in the host's numbering and must have a non-empty text there.
    const std::string* text = host.Find(number);
    EXPECT_TRUE(text && !text->empty()) << number << " missing from ZorExternalRc.txt";
    if (mark == "host") {
      // Some texts live only in the host's library.
      EXPECT_EQ(own.Find(number - 4000), nullptr) << number;
    } else {
      // Any other word is an unknown mark; without one, the own table needs a non-empty text at
      // number minus 4000.
      EXPECT_TRUE(mark.empty()) << number << ": unknown mark " << mark;
      const std::string* mine = own.Find(number - 4000);
      EXPECT_TRUE(mine && !mine->empty()) << number << " missing from sparvo-en.txt";
    }
  }
  // A list with no numbered lines would pass every loop, so at least one must be read.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace sparvo::test
