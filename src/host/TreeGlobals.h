#pragma once

// What a tree load keeps besides the item collections (model/Globals.h): the defaults file, the
// report item's key, the data version of the stored set-up, the report templates and the number
// rules of the load. Each load replaces them; ResetTreeGlobals brings back the state before any.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ItemModel.h"
#include "model/XMLIni.h"

namespace sparvo {

inline std::shared_ptr<IXMLIni> gXmlIni;  // nullptr when the defaults file cannot be loaded
inline std::string gReportItemName;       // "SPVReport" once a load has begun
// The component's "RAVODAV::FLAG_VER": stored orbit values, spark gaps and offsets are lengths in
// document units only from version 1 on.
inline std::int16_t gFlagVer = 0;
inline ParamArray gReportParams;  // the report item's templates

// Attributes whose numbers the load rewrites with the locale's fractional separator. The order
// is the catalogue's; "RAVODAV::BOTTOM_Z" stands twice.
inline constexpr std::array<std::string_view, 51> kNumericAttrNames = {
    "SPV::AGIE_DIST_MEASURE_X",
    "SPV::AGIE_DIST_MEASURE_Y",
    "SPV::AGIE_DIST_MEASURE_Z",
    "SPV::AGIE_DIST_MEASURE_C",
    "SPV::AGIE_WRK_PIECE_DIM_X",
    "SPV::AGIE_WRK_PIECE_DIM_Y",
    "SPV::AGIE_WRK_PIECE_DIM_Z",
    "SPV::AGIE_FR_COORD_X",
    "SPV::AGIE_FR_COORD_Y",
    "SPV::AGIE_FR_COORD_Z",
    "SPV::AGIE_RET_LEV_Z",
    "RAVODAV::BLANK_CLEARANCE",
    "RAVODAV::BOTTOM_Z",
    "SPV::AGIE_MIN_ANG",
    "SPV::AGIE_SEC_A",
    "SPV::AGIE_SEC_B",
    "SPV::AGIE_DIAM",
    "SPV::AGIE_AREA",
    "SPV::AGIE_FACE_HGT",
    "SPV::AGIE_FPS",
    "SPV::INGR_UNDERSZ1",
    "SPV::INGR_UNDERSZ2",
    "SPV::INGR_UNDERSZ3",
    "SPV::INGR_UNDERSZ4",
    "SPV::INGE_TIP_ANGLE",
    "SPV::INGE_TAPER_ANGLE",
    "SPV::INGE_ELEC_LENGTH",
    "SPV::DPC_U_1",
    "SPV::DPC_DEPTH",
    "RAVODAV::SPARE_1",
    "SPARVO::BottomZ",
    "SPARVO::Delta",
    "SPARVO::StartX",
    "SPV::MTSB_EndX",
    "SPARVO::StartY",
    "SPV::MTSB_EndY",
    "SPARVO::StartZ",
    "SPV::MTSB_EndZ",
    "SPV::MTSB_ORBIT",
    "SPV::AGIE_DEL_Z_UP",
    "SPV::AGIE_ORBIT_ANGLE_START",
    "SPV::AGIE_ORBIT_ANGLE_END",
    "SPV::AGIE_TRAJPOS_X",
    "SPV::AGIE_TRAJPOS_Y",
    "SPV::AGIE_TRAJPOS_Z",
    "SPV::AGIE_ESCAPE_ANGLE",
    "SPV::AGIE_BATH_HGT_Z",
    "RAVODAV::BLANK_HEIGHT",
    "RAVODAV::TOP_Z",
    "SPARVO::TopZ",
    "RAVODAV::BOTTOM_Z",
};

inline std::array<std::string, 51> gNumericAttrNames;  // filled by Utils::FillNumericAttrNames
inline std::string gFractionSep;                       // the locale's fractional separator

// Back to the state before any load (the model's globals included).
void ResetTreeGlobals();

}  // namespace sparvo
