/*
 * Holds the Makino pages' three binding tables and hands them out as spans. Their columns are the
 * ones LoadPage and SavePage read row by row. The general page reuses the Mitsubishi general
 * page's control names with Makino attributes. On that page the title falls back to the trimmed
 * item name when its stored text is blank, and txtMTBSWP_ElNo shows the electrode count read from
 * the item tree but saves its trimmed text into "SPV::MKNO_ECOUNT". The number of workpieces is
 * saved untrimmed.
 */
#include "pages/MakinoPages.h"

namespace sparvo::ui {
namespace {

using enum Load;
using enum Save;
using enum Machines;

// Columns as in the other page tables.
// clang-format off
constexpr PageBinding kCompPage[] = {
    {"cmbxMTBSWP_Ver",    kNoIndex, "SPV::MKNO_EPX_VER",      FillChooseEntry,  ChosenEntryTrimmed, ChosenEntryTrimmed, All, All},
    {"txtMTBSWP_Sender",  kNoIndex, "SPV::MKNO_SENDER",       AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Rec",     kNoIndex, "SPV::MKNO_RECEIVER",     AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Title",   kNoIndex, "SPV::MKNO_TITLE",        AsTextOrItemName, TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Comment", kNoIndex, "SPV::MKNO_COMMENT",      AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_WrkPsNo", kNoIndex, "SPV::MKNO_NO_WRK_PIECE", AsText,           Text,               Text,               All, All},
    {"txtMTBSWP_Img",     kNoIndex, "SPV::MKNO_IMG_PATH",     AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Doc",     kNoIndex, "SPV::MKNO_DOC_PATH",     AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_ElNo",    kNoIndex, "SPV::MKNO_ECOUNT",       ElectrodeCount,   TextTrimmed,        TextTrimmed,        All, All},
};

// Every field here stores its text as shown, untrimmed, into both Value and DefaultVal. The two
// reduction combos sit between boxes 2 and 3. They load by matching the stored Value text, then
// the DefaultVal text, against their trimmed entries, and select nothing when neither matches.
// They are not filled from a value list here, so their entries must already be in place. They
// store only while an entry is chosen, so an empty choice keeps the old value.
constexpr PageBinding kElecPage[] = {
    {"txtMakElc",     0,  "SPV::MKNO_ROUGH_REDUC",     AsText,      Text,        Text,        All, All},
    {"txtMakElc",     1,  "SPV::MKNO_MIDDL_REDUC",     AsText,      Text,        Text,        All, All},
    {"txtMakElc",     2,  "SPV::MKNO_FINIS_REDUC",     AsText,      Text,        Text,        All, All},
    {"cmbMakElReduc", 0,  "SPV::MKNO_REDUC_TYPE",      ChooseEntry, ChosenEntry, ChosenEntry, All, All},
    {"cmbMakElReduc", 1,  "SPV::MKNO_ORBIT_PATT",      ChooseEntry, ChosenEntry, ChosenEntry, All, All},
    {"txtMakElc",     3,  "SPV::MKNO_BURN_VOL",        AsText,      Text,        Text,        All, All},
    {"txtMakElc",     4,  "SPV::MKNO_AREA",            AsText,      Text,        Text,        All, All},
    {"txtMakElc",     5,  "SPV::MKNO_SUROUND",         AsText,      Text,        Text,        All, All},
    {"txtMakElc",     6,  "SPV::MKNO_OPEN_SUROUND",    AsText,      Text,        Text,        All, All},
    {"txtMakElc",     7,  "SPV::MKNO_SHAPE_LENGTH",    AsText,      Text,        Text,        All, All},
    {"txtMakElc",     8,  "SPV::MKNO_SIDE_TAPER",      AsText,      Text,        Text,        All, All},
    {"txtMakElc",     9,  "SPV::MKNO_NO_OF_MUL_SHAP",  AsText,      Text,        Text,        All, All},
    {"txtMakElc",     10, "SPV::MKNO_ELEC_IMGPATH",    AsText,      Text,        Text,        All, All},
    {"txtMakElc",     11, "SPV::MKNO_ELEC_DOCPATH",    AsText,      Text,        Text,        All, All},
    {"txtMakElc",     12, "SPV::MKNO_HOLDER",          AsText,      Text,        Text,        All, All},
    {"txtMakElc",     13, "SPV::MKNO_WORK",            AsText,      Text,        Text,        All, All},
    {"txtMakElc",     14, "SPV::MKNO_PCOUNT",          AsText,      Text,        Text,        All, All},
};

// Delta C and the comment are stored as typed; every default as typed.
constexpr PageBinding kLocPage[] = {
    {"txtIniPos",        0,        "SPARVO::IniX",          Fixed4, Fixed4Text, Text, All, All},
    {"txtIniPos",        1,        "SPARVO::IniY",          Fixed4, Fixed4Text, Text, All, All},
    {"txtIniPos",        2,        "SPARVO::IniZ",          Fixed4, Fixed4Text, Text, All, All},
    {"txtIniPos",        3,        "SPARVO::IniCAng",       Fixed4, Fixed4Text, Text, All, All},
    {"txtDeltaPos",      0,        "SPV::MKNO_DeltaX",      Fixed4, Fixed4Text, Text, All, All},
    {"txtDeltaPos",      1,        "SPV::MKNO_DeltaY",      Fixed4, Fixed4Text, Text, All, All},
    {"txtDeltaPos",      2,        "SPV::MKNO_DeltaZ",      Fixed4, Fixed4Text, Text, All, All},
    {"txtDeltaPos",      3,        "SPV::MKNO_DeltaCAng",   Fixed4, Text,       Text, All, All},
    {"txtMakLocComment", kNoIndex, "SPV::MKNO_COMMENT_LOC", AsText, Text,       Text, All, All},
};
// clang-format on

}  // namespace

// Each accessor returns a span over a static table, so the rows stay valid for the whole program.
std::span<const PageBinding> MakinoCompPage() {
  return kCompPage;
}
std::span<const PageBinding> MakinoElecPage() {
  return kElecPage;
}
// Ini X, Y, Z and C and Delta X, Y and Z load with four decimals and save their Value as the shown
// text reformatted to four decimals. Ini C is reformatted on this page, unlike on the Mitsubishi
// location page. A row whose attribute the item lacks is passed over on both load and save.
std::span<const PageBinding> MakinoLocPage() {
  return kLocPage;
}

}  // namespace sparvo::ui
