/*
 * Holds the Mitsubishi pages' binding tables and chooses the attribute the Start Z box stands for.
 * Rows run in table order, so several rows can share one control. Such a field can load from one
 * attribute and save into another, or save a combined value built with the next row's control. The
 * machine columns drop the Start Z and End Z rows while the NC program is on.
 */
#include "pages/MitsubishiPages.h"

namespace sparvo::ui {
namespace {

using enum Load;
using enum Save;
using enum Machines;

// Columns: control, index, attribute, load, save into Value, save into DefaultVal, machines it
// loads for, machines it saves for. A CountAndInfo row takes its information from the next row.
// clang-format off
constexpr PageBinding kCompPage[] = {
    {"cmbxMTBSWP_Ver",    kNoIndex, "SPV::MTSB_EPX_VER",      FillChooseEntry,  ChosenEntryTrimmed, ChosenEntryTrimmed, All, All},
    {"txtMTBSWP_Sender",  kNoIndex, "SPV::MTSB_SENDER",       AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Rec",     kNoIndex, "SPV::MTSB_RECEIVER",     AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Title",   kNoIndex, "SPV::MTSB_TITLE",        AsTextOrItemName, TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Comment", kNoIndex, "SPV::MTSB_COMMENT",      AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_WrkPsNo", kNoIndex, "SPV::MTSB_NO_WRK_PIECE", AsText,           Text,               Text,               All, All},
    {"txtMTBSWP_Img",     kNoIndex, "SPV::MTSB_IMG_PATH",     AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_Doc",     kNoIndex, "SPV::MTSB_DOC_PATH",     AsText,           TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_ElNo",    kNoIndex, "SPV::MTSB_TOTAL_NUM",    ElectrodeCount,   CountAndInfo,       CountAndInfo,       All, All},
    {"txtMTBSWP_ElInfo",  kNoIndex, "SPV::MTSB_TOTAL_NUM",    InfoField,        NotSaved,           NotSaved,           All, All},
    {"txtMTBSWP_ElNo",    kNoIndex, "SPV::MTSB_ECOUNT",       NotLoaded,        TextTrimmed,        TextTrimmed,        All, All},
    {"txtMTBSWP_ProgNo",  kNoIndex, "SPV::MTSB_PROGNO",       AsText,           Text,               Text,               All, All},
};

// On this machine the stage quantity boxes hold the stages' holder numbers. The clearance shows
// the electrode's blank clearance and stores what it shows into the machine's own attribute.
constexpr PageBinding kElecPage[] = {
    {"txtElQuantity",       1,        "SPV::MTSB_HOLDER_1",       AsText,          Text,         Text,         All, All},
    {"txtElQuantity",       2,        "SPV::MTSB_HOLDER_2",       AsText,          Text,         Text,         All, All},
    {"txtElQuantity",       3,        "SPV::MTSB_HOLDER_3",       AsText,          Text,         Text,         All, All},
    {"txtElQuantity",       4,        "SPV::MTSB_HOLDER_4",       AsText,          Text,         Text,         All, All},
    {"txtMTBSEl_ElName",    kNoIndex, "",                         ItemNameTrimmed, NotSaved,     NotSaved,     All, All},
    {"txtMTBSEl_Holder",    kNoIndex, "SPV::MTSB_HOLDER",         AsText,          Text,         Text,         All, All},
    {"txtMTBSEl_Plane",     kNoIndex, "SPV::MTSB_PLANE",          AsText,          Text,         Text,         All, All},
    {"txtMTBSEl_Work",      kNoIndex, "SPV::MTSB_WORK",           AsText,          Text,         Text,         All, All},
    {"txtMTBSEl_Type",      kNoIndex, "SPV::MTSB_TYPE",           AsText,          Text,         Text,         All, All},
    {"txtMTBSEL_Img",       kNoIndex, "SPV::MTSB_ELEC_IMGPATH",   AsText,          Text,         Text,         All, All},
    {"txtMTBSEL_Doc",       kNoIndex, "SPV::MTSB_ELEC_DOCPATH",   AsText,          Text,         Text,         All, All},
    {"txtMTBSEl_Clrns",     kNoIndex, "RAVODAV::BLANK_CLEARANCE", Fixed4,          NotSaved,     NotSaved,     All, All},
    {"txtMTBSEl_Clrns",     kNoIndex, "SPV::MTBS_CLRNS",          NotLoaded,       Text,         Text,         All, All},
    {"txtMTBSEl_StrtDepth", kNoIndex, "SPV::MTBS_STRT_DPTH",      Fixed4,          Text,         Text,         All, All},
    {"txtMTBSEl_CAngl",     kNoIndex, "SPV::MTSB_C_ANGL",         Fixed4,          Text,         Text,         All, All},
    {"txtMTBSEl_BAngl",     kNoIndex, "SPV::MTSB_B_ANGL",         Fixed4,          Number,       Number,       All, All},
    {"txtMTBSEl_Note",      kNoIndex, "SPV::MTSB_NOTE",           AsTextTrimmed,   TextTrimmed,  TextTrimmed,  All, All},
    {"txtMTBSEl_MAchPnts",  kNoIndex, "SPV::MTSB_MACH_PNTS",      ChildCount,      CountAndInfo, CountAndInfo, All, All},
    {"txtMTBSEl_MPInfo",    kNoIndex, "SPV::MTSB_MACH_PNTS",      InfoField,       NotSaved,     NotSaved,     All, All},
    {"txtMTBSEl_MAchPnts",  kNoIndex, "SPV::MTSB_PCOUNT",         NotLoaded,       TextTrimmed,  TextTrimmed,  All, All},
};

// The Start Z and End Z rows run only when the context has no NC program. The Ini C row saves its
// text as typed, while X, Y and Z save it reformatted to four decimals. The mode combos are not
// filled here; they select by matching Value, then DefaultVal, and store their untrimmed shown
// text only while an entry is chosen.
constexpr PageBinding kLocPage[] = {
    // With the NC program these two boxes are the common location page's.
    {"txtStartPos",           2,        "SPV::MTSB_StartZ",        Fixed4,      Fixed4Text,         Text,               NotNcOutput, NotNcOutput},
    {"txtEndPos",             2,        "SPV::MTSB_EndZ",          Fixed4,      Fixed4Text,         Text,               NotNcOutput, NotNcOutput},
    {"txtIniPos",             0,        "SPARVO::IniX",            Fixed4,      Fixed4Text,         Text,               All,         All},
    {"txtIniPos",             1,        "SPARVO::IniY",            Fixed4,      Fixed4Text,         Text,               All,         All},
    {"txtIniPos",             2,        "SPARVO::IniZ",            Fixed4,      Fixed4Text,         Text,               All,         All},
    {"txtIniPos",             3,        "SPARVO::IniCAng",         Fixed4,      Text,               Text,               All,         All},
    {"cmbxMTBS_Mode",         0,        "SPV::MTSB_MODE_STRT",     ChooseEntry, ChosenEntry,        ChosenEntry,        All,         All},
    {"cmbxMTBS_Mode",         1,        "SPV::MTSB_MODE_END",      ChooseEntry, ChosenEntry,        ChosenEntry,        All,         All},
    {"cmbxMTBS_Mode",         2,        "SPV::MTSB_MODE_INI",      ChooseEntry, ChosenEntry,        ChosenEntry,        All,         All},
    {"txtMTBSLOC_Comment",    kNoIndex, "SPV::MTSB_COMMENT_LOC",   AsText,      Text,               Text,               All,         All},
    {"cmbxMTBSLOC_EPack",     kNoIndex, "SPV::MTSB_EPACK",         ChooseEntry, ChosenEntryTrimmed, ChosenEntryTrimmed, All,         All},
    {"cmbxMTBSLOC_DVal",      kNoIndex, "SPV::MTSB_DVAL",          ChooseEntry, ChosenEntryTrimmed, ChosenEntryTrimmed, All,         All},
    {"txtMTBSWP_Orbit",       kNoIndex, "SPV::MTSB_ORBIT",         AsText,      Text,               Text,               All,         All},
    {"cmbxMTBSWP_MCode",      kNoIndex, "SPV::MTSB_MCODE",         ChooseEntry, ChosenEntryTrimmed, ChosenEntryTrimmed, All,         All},
    {"txtMTSBLOC_WorkOffset", kNoIndex, "SPV::MTSB_WORKOFFSET",    AsText,      TextTrimmed,        TextTrimmed,        All,         All},
    {"txtMTSBLOC_Tool",       kNoIndex, "SPV::MTSB_TOOL",          AsText,      TextTrimmed,        TextTrimmed,        All,         All},
    {"txtDelta",              1,        "SPV::MTSB_Delta_StartZ",  AsText,      TextTrimmed,        TextTrimmed,        All,         All},
};
// clang-format on

}  // namespace

// On the general page, txtMTBSWP_ElNo shows the electrode count from the item tree. It saves
// "count,info" into "SPV::MTSB_TOTAL_NUM", taking the info from txtMTBSWP_ElInfo, the next row's
// control, so those two rows must stay adjacent. For example, "3" and " ok " store "3,ok". The
// info box loads field 2 of that stored text, and a third row saves the count alone, trimmed, into
// "SPV::MTSB_ECOUNT".
std::span<const PageBinding> MitsubishiCompPage() {
  return kCompPage;
}
// On the electrode page the name box shows the trimmed item name and never reads its empty
// attribute. The clearance loads "RAVODAV::BLANK_CLEARANCE" but saves into "SPV::MTBS_CLRNS". The
// B angle stores a number only when its text parses, so a refused text keeps the old value. The
// machining points count the item's direct relations and save "count,info" from the next row's
// box, then the count alone into "SPV::MTSB_PCOUNT".
std::span<const PageBinding> MitsubishiElecPage() {
  return kElecPage;
}
std::span<const PageBinding> MitsubishiLocPage() {
  return kLocPage;
}

// The machine is compared exactly. For example, "MITSUBISHI" without the NC program gives
// "SPV::MTSB_StartZ"; with the NC program, or on any other machine, the result is
// "SPARVO::StartZ".
std::string_view StartZAttribute(const PageContext& context) {
  return context.machine == "MITSUBISHI" && !context.mitsubishiNc ? "SPV::MTSB_StartZ"
                                                                  : "SPARVO::StartZ";
}

}  // namespace sparvo::ui
