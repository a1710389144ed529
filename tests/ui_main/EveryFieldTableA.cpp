// Expected values for the common pages and the AGIE, Mitsubishi and Makino pages, written from the
// rules of the pages and of the job files. Numbers are given so that each stored and printed form
// is told apart from every other field's; rows that enable others come first within their level.
#include "ui_main/EveryFieldTable.h"

#include <array>
#include <string_view>

namespace sparvo::every_field {

namespace {

constexpr Level kComp = Level::Component;
constexpr Level kElec = Level::Electrode;
constexpr Level kLoc = Level::Location;
constexpr Input kType = Input::Type;
constexpr Input kChoose = Input::Choose;
constexpr Input kClick = Input::Click;
constexpr Stored kText = Stored::Text;
constexpr Stored kNumber = Stored::Number;

using Four = std::array<std::string_view, 4>;
using Five = std::array<std::string_view, 5>;

}  // namespace

std::vector<Field> CommonFields() {
  constexpr std::string_view f = "";
  std::vector<Field> rows = {
      {f, kComp, "cmbxCompMaterial", -1, kChoose, "Aluminium", "RAVODAV::MATERIAL", kText,
       "Aluminium", "MATERIAL = ", "Aluminium", ""},
      {f, kComp, "txtComp", 0, kType, "Core note CN30", "RAVODAV::NOTE", kText, "Core note CN30",
       "NOTE = ", "Core note CN30", ""},
      {f, kElec, "cmbxElMaterial", 0, kChoose, "Fine-grain graphite", "RAVODAV::MATERIAL", kText,
       "Fine-grain graphite", "MATERIAL = ", "Fine-grain graphite", ""},
      {f, kElec, "txtElComment", -1, kType, "Rib note EN31", "RAVODAV::EL_NOTE", kText,
       "Rib note EN31", "COMMENT = ", "Rib note EN31", ""},
  };

  // Stage n: the quantity opens it, an orbit type past the first entry opens its orbit size; the
  // offset follows as orbit size plus spark gap (a read-only box: derived, no row).
  constexpr Four quantity = {"13", "14", "15", "16"};
  constexpr Four orbitType = {"Square", "Star", "Spherical", "Vector"};
  constexpr Four orbitTypeUpper = {"SQUARE", "STAR", "SPHERICAL", "VECTOR"};
  constexpr Four orbitSize = {"1.375", "2.375", "3.375", "4.375"};
  constexpr Four orbitSize4 = {"1.3750", "2.3750", "3.3750", "4.3750"};
  constexpr Four sparkGap = {"0.0125", "0.0225", "0.0325", "0.0425"};
  // Stage 1's material is no entry of its list: the typed text itself is what is stored.
  constexpr Four material = {"Cu-W 75/25", "Copper-Tungsten", "Tungsten", "Brass"};
  constexpr Four quantityAttr = {"RAVODAV::QUANTITY_1", "RAVODAV::QUANTITY_2",
                                 "RAVODAV::QUANTITY_3", "RAVODAV::QUANTITY_4"};
  constexpr Four orbitTypeAttr = {"RAVODAV::ORBIT_TYPE_1", "RAVODAV::ORBIT_TYPE_2",
                                  "RAVODAV::ORBIT_TYPE_3", "RAVODAV::ORBIT_TYPE_4"};
  constexpr Four orbitSizeAttr = {"RAVODAV::ORBIT_VALUE_1", "RAVODAV::ORBIT_VALUE_2",
                                  "RAVODAV::ORBIT_VALUE_3", "RAVODAV::ORBIT_VALUE_4"};
  constexpr Four sparkGapAttr = {"RAVODAV::SPARK_GAP_1", "RAVODAV::SPARK_GAP_2",
                                 "RAVODAV::SPARK_GAP_3", "RAVODAV::SPARK_GAP_4"};
  constexpr Four materialAttr = {"RAVODAV::MATERIAL_1", "RAVODAV::MATERIAL_2",
                                 "RAVODAV::MATERIAL_3", "RAVODAV::MATERIAL_4"};
  constexpr Four quantityKey = {"QUANT_RO = ", "QUANT_PF = ", "QUANT_F = ", "QUANT_POL = "};
  constexpr Four orbitTypeKey = {
      "ORBIT_TYPE_RO = ", "ORBIT_TYPE_PF = ", "ORBIT_TYPE_F = ", "ORBIT_TYPE_POL = "};
  constexpr Four orbitSizeKey = {
      "ORBIT_VALUE_RO = ", "ORBIT_VALUE_PF = ", "ORBIT_VALUE_F = ", "ORBIT_VALUE_POL = "};
  constexpr Four sparkGapKey = {
      "SPARK_GAP_RO = ", "SPARK_GAP_PF = ", "SPARK_GAP_F = ", "SPARK_GAP_POL = "};
  constexpr Four materialKey = {
      "MATERIAL_RO = ", "MATERIAL_PF = ", "MATERIAL_F = ", "MATERIAL_POL = "};
  for (int i = 0; i < 4; ++i) {
    const int n = i + 1;
    rows.push_back({f, kElec, "txtElQuantity", n, kType, quantity[i], quantityAttr[i], kText,
                    quantity[i], quantityKey[i], quantity[i], ""});
    rows.push_back({f, kElec, "cmbxElOrbType", n, kChoose, orbitType[i], orbitTypeAttr[i], kText,
                    orbitType[i], orbitTypeKey[i], orbitTypeUpper[i], ""});
    // A number, shown "0.0000" by its loader.
    rows.push_back({f, kElec, "txtElOrbSize", n, kType, orbitSize[i], orbitSizeAttr[i], kNumber,
                    orbitSize[i], orbitSizeKey[i], orbitSize4[i], "", 0, orbitSize4[i]});
    rows.push_back({f, kElec, "txtElSparkGap", n, kType, sparkGap[i], sparkGapAttr[i], kNumber,
                    sparkGap[i], sparkGapKey[i], sparkGap[i], ""});
    // An editable combo: the text is typed.
    rows.push_back({f, kElec, "cmbxElMaterial", n, kType, material[i], materialAttr[i], kText,
                    material[i], materialKey[i], material[i], ""});
  }

  // Start row of the positions; End Z of the placement is 40, so Start Z stays above it. Numbers,
  // shown "0.0000" by their loaders.
  rows.push_back({f, kLoc, "txtStartPos", 0, kType, "31.25", "SPARVO::StartX", kNumber, "31.25",
                  "EDMPOS_STARTPOINT_X = ", "31.2500", "", 0, "31.2500"});
  rows.push_back({f, kLoc, "txtStartPos", 1, kType, "32.5", "SPARVO::StartY", kNumber, "32.5",
                  "EDMPOS_STARTPOINT_Y = ", "32.5000", "", 0, "32.5000"});
  rows.push_back({f, kLoc, "txtStartPos", 2, kType, "43.75", "SPARVO::StartZ", kNumber, "43.75",
                  "EDMPOS_STARTPOINT_Z = ", "43.7500", "", 0, "43.7500"});
  rows.push_back({f, kLoc, "txtStartPos", 3, kType, "35.125", "SPARVO::StartCAng", kNumber,
                  "35.125", "EDMPOS_STARTPOINT_C = ", "35.1250", "", 0, "35.1250"});

  // The spare fields, once switched on.
  constexpr Five compSpare = {"CS-one", "CS-two", "CS-three", "CS-four", "CS-five"};
  constexpr Five elSpare = {"ES-one", "ES-two", "ES-three", "ES-four", "ES-five"};
  constexpr Five locSpare = {"311.25", "312.25", "313.25", "314.25", "315.25"};
  constexpr Five spareAttr = {"RAVODAV::SPARE_1", "RAVODAV::SPARE_2", "RAVODAV::SPARE_3",
                              "RAVODAV::SPARE_4", "RAVODAV::SPARE_5"};
  constexpr Five compKey = {
      "CompSpare1 = ", "CompSpare2 = ", "CompSpare3 = ", "CompSpare4 = ", "CompSpare5 = "};
  constexpr Five elKey = {
      "ElSpare1 = ", "ElSpare2 = ", "ElSpare3 = ", "ElSpare4 = ", "ElSpare5 = "};
  constexpr Five locKey = {
      "LocSpare1 = ", "LocSpare2 = ", "LocSpare3 = ", "LocSpare4 = ", "LocSpare5 = "};
  for (int i = 0; i < 5; ++i) {
    const int n = i + 1;
    rows.push_back({f, kComp, "txtSprCom", n, kType, compSpare[i], spareAttr[i], kText,
                    compSpare[i], compKey[i], compSpare[i], "spares on"});
    rows.push_back({f, kElec, "txtSprEl", n, kType, elSpare[i], spareAttr[i], kText, elSpare[i],
                    elKey[i], elSpare[i], "spares on"});
    rows.push_back({f, kLoc, "txtSprLoc", n, kType, locSpare[i], spareAttr[i], kText, locSpare[i],
                    locKey[i], locSpare[i], "spares on"});
  }
  return rows;
}

std::vector<Field> AgieFields() {
  constexpr std::string_view f = "AGIE (WINSTAT)";
  std::vector<Field> rows = {
      // Workpiece page. The bath origin and level are given while "With Liquid" (the sample's)
      // still enables them, then the liquid is switched off.
      {f, kComp, "cmbxCompMaterial", -1, kChoose, "Titanium", "SPV::AGIE_MATERIAL", kText,
       "Titanium", "W_PIECE_MATERIAL = ", "0007", ""},
      {f, kComp, "cmbxAGWP_QltyTrgt", -1, kChoose, "VDI 33", "SPV::AGIE_QLT_TRG", kText, "VDI 33",
       "W_PIECE_QUALITY_NAME = ", "VDI 33", ""},
      {f, kComp, "txtAGWP_DistRot", -1, kType, "45.125", "SPV::AGIE_DIST_MEASURE_C", kText,
       "45.1250", "W_POSITION_MEASPOINT_C = ", "45.1250", ""},
      {f, kComp, "txtAGWP_RetLvlZ", -1, kType, "49.125", "SPV::AGIE_RET_LEV_Z", kText, "49.1250",
       "W_RETURN_PLANE = ", "49.1250", ""},
      // "From Machine 0": code 1 (the sample holds 2), a number, so the line ends " 1 ".
      {f, kComp, "optAGWP_RetLvl", 0, kClick, "", "SPV::AGIE_RET_LEV", kNumber, "1",
       "W_RETURN_LEVEL_TYPE = ", " 1 ", ""},
      // "From Start Point": code 2 (the sample holds 3).
      {f, kComp, "optAGWP_PoolFrom", 1, kClick, "", "SPV::AGIE_BATH_HGT_REL", kNumber, "2",
       "W_WpBathOrigin = ", " 2 ", ""},
      {f, kComp, "txtAGWP_PoolLvl", -1, kType, "40.625", "SPV::AGIE_BATH_HGT_Z", kText, "40.6250",
       "W_WpBathZ = ", "40.6250", ""},
      // "Without Liquid": code 0 (the sample holds 1).
      {f, kComp, "optAGWP_PoolLiq", 0, kClick, "", "SPV::AGIE_BATH_POOL", kNumber, "0",
       "W_WpBath = ", " 0 ", ""},
      {f, kComp, "txtAGWP_WrkPcsNum", -1, kType, "17", "SPV::AGIE_NO_WRK_PIECE", kText, "17",
       "W_WpCount = ", "17", ""},

      // Electrode page. The cross-section boxes are given while the sample's shape "Standard"
      // enables all of them; then the shape becomes "Point".
      {f, kElec, "txtAGEl_FamName", -1, kType, "FAM52", "SPV::AGIE_FAMILYNAME", kText, "FAM52",
       "W_EDMPOS_EFNAME = ", "FAM52", ""},
      // List codes are the entry's place in the value list plus 1, printed as numbers.
      {f, kElec, "cmbxAGEl_HolderTp", -1, kChoose, "Quick-change 72", "SPV::AGIE_HOLDER", kText,
       "Quick-change 72", "HOLDER TYPE = ", " 4 ", ""},
      {f, kElec, "cmbxAGEl_ElecChngr", -1, kChoose, "Manual", "SPV::AGIE_ELECT_CHG", kText,
       "Manual", "EL_CHNGR = ", " 1 ", ""},
      // The list position itself, from 0.
      {f, kElec, "cmbxAGEl_MultElec", -1, kChoose, "Multiple", "SPV::AGIE_MULTELEC", kNumber, "1",
       "W_ELECTRODE_MULTI = ", " 1 ", ""},
      {f, kElec, "txtAGEl_CrossSecA", -1, kType, "51.25", "SPV::AGIE_SEC_A", kText, "51.2500",
       "W_ELECTRODE_SECTION_A = ", "51.2500", ""},
      {f, kElec, "txtAGEl_CrossSecB", -1, kType, "52.5", "SPV::AGIE_SEC_B", kText, "52.5000",
       "W_ELECTRODE_SECTION_B = ", "52.5000", ""},
      {f, kElec, "txtAGEl_CrossSecD", -1, kType, "53.75", "SPV::AGIE_DIAM", kText, "53.7500",
       "W_ELECTRODE_SECTION_DIAMETER = ", "53.7500", ""},
      {f, kElec, "txtAGEl_CrossSecArea", -1, kType, "54.125", "SPV::AGIE_AREA", kText, "54.1250",
       "W_ELECTRODE_SECTION_SURFACE = ", "54.1250", ""},
      {f, kElec, "txtAGEl_CrossSecMinAngl", -1, kType, "55.5", "SPV::AGIE_MIN_ANG", kText,
       "55.5000", "W_EfFormAmin = ", "55.5000", ""},
      {f, kElec, "txtAGEl_CrossSecHgt", -1, kType, "56.25", "SPV::AGIE_FACE_HGT", kText, "56.2500",
       "W_EfFormH = ", "56.2500", ""},
      {f, kElec, "txtAGEl_CrossSecFps", -1, kType, "57.75", "SPV::AGIE_FPS", kText, "57.7500",
       "W_EfFormFps = ", "57.7500", ""},
      // "Point": code 4 (the sample's default is 2).
      {f, kElec, "optAGEl_ElShp", 3, kClick, "", "SPV::AGIE_EL_SHAPE", kNumber, "4",
       "W_ELECTRODE_SHAPE = ", " 4 ", ""},
      {f, kElec, "cmbxAGEl_UnderSzTp", -1, kChoose, "Conical", "SPV::AGIE_UNDERSZ_TP", kText,
       "Conical", "W_ELECTRODE_UNDERSIZE_TYPE = ", " 3 ", ""},
  };

  // Wear partitions: "Active: last n" (code 4) opens the last-n box; the first-n boxes take their
  // values in a pass whose partitions are at "Active: first n" (code 3), chosen by its first rows.
  constexpr Four wearControl = {"optAGEl_Wear1", "optAGEl_Wear2", "optAGEl_Wear3", "optAGEl_Wear4"};
  constexpr Four wearAttr = {"SPV::AGIE_WEAR_1", "SPV::AGIE_WEAR_2", "SPV::AGIE_WEAR_3",
                             "SPV::AGIE_WEAR_4"};
  constexpr Four wearKey = {"W_EfTWU1 = ", "W_EfTWU2 = ", "W_EfTWU3 = ", "W_EfTWU4 = "};
  constexpr Four lastControl = {"txtAGEl_WearLast1", "txtAGEl_WearLast2", "txtAGEl_WearLast3",
                                "txtAGEl_WearLast4"};
  constexpr Four lastAttr = {"SPV::AGIE_WEAR_LASTSTP_1", "SPV::AGIE_WEAR_LASTSTP_2",
                             "SPV::AGIE_WEAR_LASTSTP_3", "SPV::AGIE_WEAR_LASTSTP_4"};
  constexpr Four lastKey = {
      "EfTWU1NotForLast = ", "EfTWU2NotForLast = ", "EfTWU3NotForLast = ", "EfTWU4NotForLast = "};
  constexpr Four lastValue = {"581", "582", "583", "584"};
  constexpr Four firstControl = {"txtAGEl_WearFrst1", "txtAGEl_WearFrst2", "txtAGEl_WearFrst3",
                                 "txtAGEl_WearFrst4"};
  constexpr Four firstAttr = {"SPV::AGIE_WEAR_FRSTSTP_1", "SPV::AGIE_WEAR_FRSTSTP_2",
                              "SPV::AGIE_WEAR_FRSTSTP_3", "SPV::AGIE_WEAR_FRSTSTP_4"};
  constexpr Four firstKey = {"EfTWU1Last = ", "EfTWU2Last = ", "EfTWU3Last = ", "EfTWU4Last = "};
  constexpr Four firstValue = {"591", "592", "593", "594"};
  for (int i = 0; i < 4; ++i) {
    rows.push_back({f, kElec, wearControl[i], 3, kClick, "", wearAttr[i], kNumber, "4", wearKey[i],
                    " 4 ", ""});
    rows.push_back({f, kElec, lastControl[i], -1, kType, lastValue[i], lastAttr[i], kText,
                    lastValue[i], lastKey[i], lastValue[i], ""});
  }
  for (int i = 0; i < 4; ++i) {
    rows.push_back({f, kElec, wearControl[i], 2, kClick, "", wearAttr[i], kNumber, "3", wearKey[i],
                    " 3 ", "wear first n"});
  }
  for (int i = 0; i < 4; ++i) {
    rows.push_back({f, kElec, firstControl[i], -1, kType, firstValue[i], firstAttr[i], kText,
                    firstValue[i], firstKey[i], firstValue[i], "wear first n"});
  }

  const std::vector<Field> location = {
      // The space-track type "Rectangular" (place 3) opens the advanced settings and presets them:
      // orbit type "Rectangle", widening "Constant", escape angle 45, space track on. The page's
      // own choices follow and replace the presets.
      {f, kLoc, "cmbxAGEl_SpcTrkTp", -1, kChoose, "Rectangular", "SPV::AGIE_SPCTRACKTYPE", kText,
       "Rectangular", "W_EDMPOS_SPACETRACK_TYPE  = ", " 4 ", ""},
      // The preset is what the next load shows again, so it is what is chosen.
      {f, kLoc, "cmbxAGEl_OrbitTp", -1, kChoose, "Rectangle", "SPV::AGIE_ORBIT_TP", kText,
       "Rectangle", "EDMPOS_ORBIT_TYPE = ", " 2 ", ""},
      {f, kLoc, "txtAGEl_Orbit", 7, kType, "65.25", "SPV::AGIE_ORBIT_A0", kText, "65.2500",
       "EDMPOS_ORBIT_A0 = ", "65.2500", ""},
      {f, kLoc, "txtAGEl_Orbit", 8, kType, "66.5", "SPV::AGIE_ORBIT_A", kText, "66.5000",
       "EDMPOS_ORBIT_A = ", "66.5000", ""},
      {f, kLoc, "txtAGEl_Orbit", 9, kType, "67.75", "SPV::AGIE_ORBIT_B", kText, "67.7500",
       "EDMPOS_ORBIT_B = ", "67.7500", ""},
      {f, kLoc, "cmbxAGEl_LowerShape", -1, kChoose, "Chamfer", "SPV::AGIE_LOWERSHAPE", kText,
       "Chamfer", "EDMPOS_LOWERSHAPE_TYPE = ", " 4 ", ""},
      {f, kLoc, "cmbxAGEl_UpperShape", -1, kChoose, "Radius", "SPV::AGIE_UPPERSHAPE", kText,
       "Radius", "EDMPOS_UPPERSHAPE_TYPE = ", " 3 ", ""},
      {f, kLoc, "cmbxAGEl_EscStrategy", -1, kChoose, "Radial", "SPV::AGIE_ESCAPE", kText, "Radial",
       "EDMPOS_ESCAPE_TYPE = ", " 3 ", ""},
      {f, kLoc, "txtAGEl_Orbit", 5, kType, "64.5", "SPV::AGIE_ESCAPE_ANGLE", kText, "64.5000",
       "EDMPOS_ESCAPE_ANGLE = ", "64.5000", ""},
      {f, kLoc, "cmbxAGEl_WideningTp", -1, kChoose, "Stepwise", "SPV::AGIE_WIDENINGTYPE", kText,
       "Stepwise", "EDMPOS_WIDENING_TYPE = ", " 3 ", ""},
      {f, kLoc, "cmbxAGEl_ShapeExeTp", -1, kChoose, "Stepwise", "SPV::AGIE_SHAPEEXE_TYPE", kText,
       "Stepwise", "EDMPOS_SHAPEEXE_TYPE = ", " 2 ", ""},
      {f, kLoc, "txtAGEl_Orbit", 4, kType, "63", "SPV::AGIE_MACRO_TYPE", kText, "63.0000",
       "EDMPOS_MACRO_TYPE = ", "63.0000", ""},
      // An editable combo: a list entry is typed.
      {f, kLoc, "cmbxAGEl_Adv", -1, kType, "Copper - Carbide", "SPV::AGIE_MACH_MATERIAL", kText,
       "Copper - Carbide", "W_OpMaterial = ", "0003", ""},
      {f, kLoc, "txtAGEl_Priority", -1, kType, "61", "SPV::AGIE_PRIORITY", kText, "61",
       "W_OpPriority = ", "61", ""},
      {f, kLoc, "txtAGEl_DelZUp", -1, kType, "62.25", "SPV::AGIE_DEL_Z_UP", kText, "62.2500",
       "ID_STP = ", "62.2500", ""},
      {f, kLoc, "cmbxAGEl_QltTrgt", -1, kChoose, "VDI 15", "SPV::AGIE_QLTY_TRGT", kText, "VDI 15",
       "W_EDMPOS_QUALITY_NAME = ", "VDI 15", ""},
      {f, kLoc, "cmbxAGEl_PlanMod", -1, kChoose, "Vectorial", "SPV::AGIE_PLANET_MOD", kText,
       "Vectorial", "W_EDMPOS_PLANETARY_TYPE = ", " 4 ", ""},
      // "Linear" opens the erosion vector and makes the writer print it. Its Z is rewritten by
      // every load of the location (minus the burn depth), so it takes no value of its own.
      {f, kLoc, "cmbxAGEl_TrajTp", -1, kChoose, "Linear", "SPV::AGIE_TRAJTYPE", kText, "Linear",
       "W_EDMPOS_TRAJECTORY_TYPE = ", " 2 ", ""},
      {f, kLoc, "txtAGEl_TrajPos", 0, kType, "68.125", "SPV::AGIE_TRAJPOS_X", kText, "68.1250",
       "W_EDMPOS_TRAJECTORY_X = ", "68.1250", ""},
      {f, kLoc, "txtAGEl_TrajPos", 1, kType, "69.375", "SPV::AGIE_TRAJPOS_Y", kText, "69.3750",
       "W_EDMPOS_TRAJECTORY_Y = ", "69.3750", ""},
      // Bath of the location: origin and level while "With Liquid" enables them, then off.
      {f, kLoc, "optAGEl_PoolFrom", 0, kClick, "", "SPV::AGIE_BATH_HGT_REL", kNumber, "1",
       "W_OpBathOrigin = ", " 1 ", ""},
      {f, kLoc, "txtAGEl_PoolLvl", -1, kType, "60.625", "SPV::AGIE_BATH_HGT_Z", kText, "60.6250",
       "W_OpBathZ = ", "60.6250", ""},
      {f, kLoc, "optAGEl_PoolLiq", 0, kClick, "", "SPV::AGIE_BATH_POOL", kNumber, "0",
       "W_OpBath = ", " 0 ", ""},

      // The circle orbit's boxes: space-track type "Conical" (place 2) presets the orbit type
      // "Circle" (the sample's) and the lower shape "Flat", and opens the circle frame.
      {f, kLoc, "cmbxAGEl_SpcTrkTp", -1, kChoose, "Conical", "SPV::AGIE_SPCTRACKTYPE", kText,
       "Conical", "W_EDMPOS_SPACETRACK_TYPE  = ", " 3 ", "space-track circle"},
      {f, kLoc, "cmbxAGEl_LowerShape", -1, kChoose, "Flat", "SPV::AGIE_LOWERSHAPE", kText, "Flat",
       "EDMPOS_LOWERSHAPE_TYPE = ", " 2 ", "space-track circle"},
      {f, kLoc, "txtAGEl_Orbit", 0, kType, "71.25", "SPV::AGIE_ORBIT_RAD_START", kText, "71.2500",
       "EDMPOS_ORBIT_RSTART = ", "71.2500", "space-track circle"},
      {f, kLoc, "txtAGEl_Orbit", 1, kType, "72.5", "SPV::AGIE_ORBIT_RAD_END", kText, "72.5000",
       "EDMPOS_ORBIT_REND = ", "72.5000", "space-track circle"},
      {f, kLoc, "txtAGEl_Orbit", 2, kType, "73.75", "SPV::AGIE_ORBIT_ANGLE_START", kText, "73.7500",
       "EDMPOS_ORBIT_ALFASTART = ", "73.7500", "space-track circle"},
      {f, kLoc, "txtAGEl_Orbit", 3, kType, "74.125", "SPV::AGIE_ORBIT_ANGLE_END", kText, "74.1250",
       "EDMPOS_ORBIT_ALFAEND = ", "74.1250", "space-track circle"},
      // Its escape angle preset, 45 in the four-place form, is typed as such.
      {f, kLoc, "txtAGEl_Orbit", 5, kType, "45", "SPV::AGIE_ESCAPE_ANGLE", kText, "45.0000",
       "EDMPOS_ESCAPE_ANGLE = ", "45.0000", "space-track circle"},

      // The free star's boxes: space-track type "Free star" (place 4) opens them and presets the
      // orbit type "Free Star" and the widening "Constant".
      {f, kLoc, "cmbxAGEl_SpcTrkTp", -1, kChoose, "Free star", "SPV::AGIE_SPCTRACKTYPE", kText,
       "Free star", "W_EDMPOS_SPACETRACK_TYPE  = ", " 5 ", "space-track"},
      // Places 0, 1, 2, 3 print 1, 2, 4, 4.
      {f, kLoc, "cmbxAGEl_OrbitTp", -1, kChoose, "Free Star", "SPV::AGIE_ORBIT_TP", kText,
       "Free Star", "EDMPOS_ORBIT_TYPE = ", " 4 ", "space-track"},
      {f, kLoc, "cmbxAGEl_WideningTp", -1, kChoose, "Constant", "SPV::AGIE_WIDENINGTYPE", kText,
       "Constant", "EDMPOS_WIDENING_TYPE = ", " 2 ", "space-track"},
      {f, kLoc, "txtAGEl_Orbit", 5, kType, "45", "SPV::AGIE_ESCAPE_ANGLE", kText, "45.0000",
       "EDMPOS_ESCAPE_ANGLE = ", "45.0000", "space-track"},
      {f, kLoc, "txtAGEl_Orbit", 10, kType, "75.5", "SPV::AGIE_FREE_STAR_ANGLE", kText, "75.5000",
       "EDMPOS_FREE_STAR_ANGLE = ", "75.5000", "space-track"},
      // Three to ten points; the box shows and keeps the four-place form.
      {f, kLoc, "txtAGEl_Orbit", 11, kType, "8", "SPV::AGIE_FREE_STAR_PTS", kText, "8.0000",
       "EDMPOS_FREE_STAR_PTS = ", "8.0000", "space-track"},
  };
  rows.insert(rows.end(), location.begin(), location.end());
  return rows;
}

std::vector<Field> MitsubishiFields() {
  constexpr std::string_view f = "MITSUBISHI";
  constexpr std::string_view nc = "nc output";
  std::vector<Field> rows = {
      // General page; the sample writes the EPX file of version 1,0.
      {f, kComp, "txtMTBSWP_Title", -1, kType, "Title MT1", "SPV::MTSB_TITLE", kText, "Title MT1",
       "Title = ", "\"Title MT1\"", ""},
      {f, kComp, "txtMTBSWP_Comment", -1, kType, "Comment MT2", "SPV::MTSB_COMMENT", kText,
       "Comment MT2", "Comment = ", "\"Comment MT2\"", ""},
      {f, kComp, "txtMTBSWP_WrkPsNo", -1, kType, "86", "SPV::MTSB_NO_WRK_PIECE", kText, "86",
       "Piece = ", "86", ""},
      {f, kComp, "txtMTBSWP_Img", -1, kType, "mt-img.bmp", "SPV::MTSB_IMG_PATH", kText,
       "mt-img.bmp", "Image = ", "\"mt-img.bmp\"", ""},
      {f, kComp, "txtMTBSWP_Doc", -1, kType, "mt-doc.pdf", "SPV::MTSB_DOC_PATH", kText,
       "mt-doc.pdf", "Geometry  = ", "\"mt-doc.pdf\"", ""},
      // The NC program: the version is its first row; the program number shows with it.
      {f, kComp, "cmbxMTBSWP_Ver", -1, kChoose, "*.NC", "SPV::MTSB_EPX_VER", kText, "*.NC", "", "",
       nc},
      // The program's second line is the number followed at once by "/*AP*".
      {f, kComp, "txtMTBSWP_ProgNo", -1, kType, "8686", "SPV::MTSB_PROGNO", kText, "8686", "8686",
       "/*AP*", nc},

      // Electrode page: the stage boxes hold the holders, 0 or 10 to 99; each holder in use is
      // a section of its own with its "Holder = " line. Start depth, C and B angle print in the
      // version 0,9 file only; the boxes are typed in the four-place form that a load shows.
      {f, kElec, "txtElQuantity", 1, kType, "81", "SPV::MTSB_HOLDER_1", kText, "81",
       "Holder = ", "81", ""},
      {f, kElec, "txtElQuantity", 2, kType, "82", "SPV::MTSB_HOLDER_2", kText, "82",
       "Holder = ", "82", ""},
      {f, kElec, "txtElQuantity", 3, kType, "83", "SPV::MTSB_HOLDER_3", kText, "83",
       "Holder = ", "83", ""},
      {f, kElec, "txtElQuantity", 4, kType, "84", "SPV::MTSB_HOLDER_4", kText, "84",
       "Holder = ", "84", ""},
      {f, kElec, "txtMTBSEl_Work", -1, kType, "85", "SPV::MTSB_WORK", kText, "85", "Work = ", "85",
       ""},
      {f, kElec, "txtMTBSEL_Img", -1, kType, "mt-el-img.bmp", "SPV::MTSB_ELEC_IMGPATH", kText,
       "mt-el-img.bmp", "Image = ", "\"mt-el-img.bmp\"", ""},
      {f, kElec, "txtMTBSEL_Doc", -1, kType, "mt-el-doc.pdf", "SPV::MTSB_ELEC_DOCPATH", kText,
       "mt-el-doc.pdf", "Geometry = ", "\"mt-el-doc.pdf\"", ""},
      {f, kElec, "txtMTBSEl_Note", -1, kType, "Note MT3", "SPV::MTSB_NOTE", kText, "Note MT3",
       "Note = ", "\"Note MT3\"", ""},

      // Location page, EPX: Start Z and End Z are the Mitsubishi attributes. The point lines
      // print each value with three places; the mode index (its list place) ends the line as a
      // number, " 2 ". The location has no motion: the tree load puts start and end at its
      // placement (30, 40, 40), C angles 0.
      {f, kLoc, "txtStartPos", 2, kType, "92.25", "SPV::MTSB_StartZ", kText, "92.2500",
       "v1= 30.000 40.000 ", "92.250", ""},
      {f, kLoc, "txtEndPos", 2, kType, "91.25", "SPV::MTSB_EndZ", kText, "91.2500",
       "v2= 30.000 40.000 ", "91.250", ""},
      {f, kLoc, "txtIniPos", 0, kType, "93.25", "SPARVO::IniX", kText, "93.2500", "v0= ", "93.250",
       ""},
      {f, kLoc, "txtIniPos", 1, kType, "94.5", "SPARVO::IniY", kText, "94.5000", "v0= 93.250 ",
       "94.500", ""},
      {f, kLoc, "txtIniPos", 2, kType, "95.75", "SPARVO::IniZ", kText, "95.7500",
       "v0= 93.250 94.500 ", "95.750", ""},
      {f, kLoc, "txtIniPos", 3, kType, "96.125", "SPARVO::IniCAng", kText, "96.1250",
       "v0= 93.250 94.500 95.750 ", "96.125", ""},
      {f, kLoc, "cmbxMTBS_Mode", 0, kChoose, "Retract", "SPV::MTSB_MODE_STRT", kText, "Retract",
       "v1= 30.000 40.000 92.250 0.000 ", " 2 ", ""},
      {f, kLoc, "cmbxMTBS_Mode", 1, kChoose, "Positioning", "SPV::MTSB_MODE_END", kText,
       "Positioning", "v2= 30.000 40.000 91.250 0.000 ", " 0 ", ""},
      {f, kLoc, "cmbxMTBS_Mode", 2, kChoose, "Machining", "SPV::MTSB_MODE_INI", kText, "Machining",
       "v0= 93.250 94.500 95.750 96.125 ", " 1 ", ""},
      {f, kLoc, "txtMTBSLOC_Comment", -1, kType, "Comment MT4", "SPV::MTSB_COMMENT_LOC", kText,
       "Comment MT4", "Comment0= ", "\"Comment MT4\"", ""},

      // Location page, NC: Start Z is the common attribute again; the NC line's words follow
      // each other without a blank: the start Z word is Start Z plus Delta Start Z to the nearest
      // whole number (41.5 + 2.25 gives 44), the D and M words the first word of the entry.
      // A number, shown "0.0000" by the layout's Start Z.
      {f, kLoc, "txtStartPos", 2, kType, "41.5", "SPARVO::StartZ", kNumber, "41.5", "SZ", "44.000",
       nc, 0, "41.5000"},
      {f, kLoc, "txtDelta", 1, kType, "2.25", "SPV::MTSB_Delta_StartZ", kText, "2.25", "SZ",
       "44.000", nc},
      {f, kLoc, "txtMTSBLOC_WorkOffset", -1, kType, "12", "SPV::MTSB_WORKOFFSET", kNumber, "12",
       "W", "12", nc},
      {f, kLoc, "cmbxMTBSLOC_EPack", -1, kChoose, "6", "SPV::MTSB_EPACK", kText, "6", "E", "6", nc},
      {f, kLoc, "cmbxMTBSLOC_DVal", -1, kChoose, "3 Star", "SPV::MTSB_DVAL", kText, "3 Star", "D",
       "3", nc},
      {f, kLoc, "cmbxMTBSWP_MCode", -1, kChoose, "M30 End and rewind", "SPV::MTSB_MCODE", kText,
       "M30 End and rewind", "M", "M30", nc},
  };
  return rows;
}

std::vector<Field> MakinoFields() {
  constexpr std::string_view f = "MAKINO";
  std::vector<Field> rows = {
      // General page: the Mitsubishi controls with the Makino attributes.
      {f, kComp, "cmbxMTBSWP_Ver", -1, kChoose, "0,9", "SPV::MKNO_EPX_VER", kText, "0,9",
       "Version = ", "0,9", ""},
      {f, kComp, "txtMTBSWP_Title", -1, kType, "Title MK1", "SPV::MKNO_TITLE", kText, "Title MK1",
       "Title = ", "\"Title MK1\"", ""},
      {f, kComp, "txtMTBSWP_Comment", -1, kType, "Comment MK2", "SPV::MKNO_COMMENT", kText,
       "Comment MK2", "Comment = ", "\"Comment MK2\"", ""},
      {f, kComp, "txtMTBSWP_WrkPsNo", -1, kType, "101", "SPV::MKNO_NO_WRK_PIECE", kText, "101",
       "Piece = ", "101", ""},
      {f, kComp, "txtMTBSWP_Img", -1, kType, "mk-img.bmp", "SPV::MKNO_IMG_PATH", kText,
       "mk-img.bmp", "Image = ", "\"mk-img.bmp\"", ""},
      {f, kComp, "txtMTBSWP_Doc", -1, kType, "mk-doc.pdf", "SPV::MKNO_DOC_PATH", kText,
       "mk-doc.pdf", "Geometry  = ", "\"mk-doc.pdf\"", ""},

      // Electrode page: every box stores its text as typed, and the record prints it so.
      {f, kElec, "txtMakElc", 0, kType, "102.5", "SPV::MKNO_ROUGH_REDUC", kText, "102.5",
       "Rough E Reduction=", "102.5", ""},
      {f, kElec, "txtMakElc", 1, kType, "103.5", "SPV::MKNO_MIDDL_REDUC", kText, "103.5",
       "Middle E Reduction=", "103.5", ""},
      {f, kElec, "txtMakElc", 2, kType, "104.5", "SPV::MKNO_FINIS_REDUC", kText, "104.5",
       "Finish E Reduction=", "104.5", ""},
      {f, kElec, "cmbMakElReduc", 0, kChoose, "Side only", "SPV::MKNO_REDUC_TYPE", kText,
       "Side only", "Reduction type=", "Side only", ""},
      {f, kElec, "cmbMakElReduc", 1, kChoose, "Star", "SPV::MKNO_ORBIT_PATT", kText, "Star",
       "Orbit Pattern=", "Star", ""},
      {f, kElec, "txtMakElc", 3, kType, "105.25", "SPV::MKNO_BURN_VOL", kText, "105.25",
       "Burn volume=", "105.25", ""},
      {f, kElec, "txtMakElc", 4, kType, "106.25", "SPV::MKNO_AREA", kText, "106.25",
       "Area=", "106.25", ""},
      {f, kElec, "txtMakElc", 5, kType, "107.25", "SPV::MKNO_SUROUND", kText, "107.25",
       "Surroundings=", "107.25", ""},
      {f, kElec, "txtMakElc", 6, kType, "108.25", "SPV::MKNO_OPEN_SUROUND", kText, "108.25",
       "Open surroundings=", "108.25", ""},
      {f, kElec, "txtMakElc", 7, kType, "109.75", "SPV::MKNO_SHAPE_LENGTH", kText, "109.75",
       "Shape length=", "109.75", ""},
      {f, kElec, "txtMakElc", 8, kType, "110.75", "SPV::MKNO_SIDE_TAPER", kText, "110.75",
       "Side taper=", "110.75", ""},
      {f, kElec, "txtMakElc", 9, kType, "111", "SPV::MKNO_NO_OF_MUL_SHAP", kText, "111",
       "No of multi shapes=", "111", ""},
      {f, kElec, "txtMakElc", 10, kType, "mk-el-img.bmp", "SPV::MKNO_ELEC_IMGPATH", kText,
       "mk-el-img.bmp", "Image = ", "\"mk-el-img.bmp\"", ""},
      {f, kElec, "txtMakElc", 11, kType, "mk-el-doc.pdf", "SPV::MKNO_ELEC_DOCPATH", kText,
       "mk-el-doc.pdf", "Geometry = ", "\"mk-el-doc.pdf\"", ""},
      // At least 10.
      {f, kElec, "txtMakElc", 12, kType, "112", "SPV::MKNO_HOLDER", kText, "112",
       "Holder = ", "112", ""},
      {f, kElec, "txtMakElc", 13, kType, "113", "SPV::MKNO_WORK", kText, "113", "Work = ", "113",
       ""},
      // The record's "PCount=" counts the locations; the stored value prints nowhere.
      {f, kElec, "txtMakElc", 14, kType, "114", "SPV::MKNO_PCOUNT", kText, "114", "", "", ""},

      // Location page: Ini row (four places on save) and the Delta row, which prints nowhere.
      {f, kLoc, "txtIniPos", 0, kType, "115.25", "SPARVO::IniX", kText, "115.2500",
       "v0=", "115.2500", ""},
      {f, kLoc, "txtIniPos", 1, kType, "116.5", "SPARVO::IniY", kText, "116.5000", "v0=115.2500 ",
       "116.5000", ""},
      {f, kLoc, "txtIniPos", 2, kType, "117.75", "SPARVO::IniZ", kText, "117.7500",
       "v0=115.2500 116.5000 ", "117.7500", ""},
      {f, kLoc, "txtIniPos", 3, kType, "118.125", "SPARVO::IniCAng", kText, "118.1250",
       "v0=115.2500 116.5000 117.7500 ", "118.1250", ""},
      // The first leave stores the typed Delta, four-place but for C, which keeps the text. Once
      // the layout has filled the Start and End boxes, each Delta box shows their distance,
      // plain: both are the placement here, so a reload shows "0" for any typed Delta, and
      // leaving the page again stores that.
      {f, kLoc, "txtDeltaPos", 0, kType, "119.25", "SPV::MKNO_DeltaX", kText, "0.0000", "", "", "",
       0, "0", "119.2500"},
      {f, kLoc, "txtDeltaPos", 1, kType, "120.5", "SPV::MKNO_DeltaY", kText, "0.0000", "", "", "",
       0, "0", "120.5000"},
      {f, kLoc, "txtDeltaPos", 2, kType, "121.75", "SPV::MKNO_DeltaZ", kText, "0.0000", "", "", "",
       0, "0", "121.7500"},
      {f, kLoc, "txtDeltaPos", 3, kType, "122.125", "SPV::MKNO_DeltaCAng", kText, "0", "", "", "",
       0, "0", "122.125"},
      {f, kLoc, "txtMakLocComment", -1, kType, "Comment MK3", "SPV::MKNO_COMMENT_LOC", kText,
       "Comment MK3", "Comment0=", "Comment MK3", ""},
  };
  return rows;
}

}  // namespace sparvo::every_field
