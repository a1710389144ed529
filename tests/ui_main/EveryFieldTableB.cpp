// Expected values for the Ingersoll, Charmilles and DPC pages, written from the rules of the pages
// and of their job files. The sample's location E01-RIB:L1 sits at (30, 40, 40) with C 0, so its
// end and start Z are 40; the lists the grids edit are empty on the sample.
#include "ui_main/EveryFieldTable.h"

namespace sparvo::every_field {
namespace {

using enum Level;
using enum Input;
using enum Stored;

constexpr std::string_view kIngersoll = "INGERSOLL";
constexpr std::string_view kCharmilles = "CHARMILLES";
constexpr std::string_view kDpc = "CHARMILLES - DPC";
constexpr std::string_view kFivePasses = "five passes";

}  // namespace

// The .zjq variant: every key of a record. A formatted box stores four decimals; a sequence
// number its whole number, halves to the even one; a list key prints the entry's index (the
// finish switch one more); the orbit and the machine codes print their first word.
std::vector<Field> IngersollFields() {
  constexpr std::string_view f = kIngersoll;
  // clang-format off
  return {
    // Workpiece page (its quality target combo is never shown). The identifier prints nowhere.
    {f, Component, "txtIngrFileName",   -1, Type,   "ING-IDENT-31", "SPV::INGR_IDNT_NAME",    Text, "ING-IDENT-31", "",               "", ""},
    {f, Component, "txtIngr_Tech",      -1, Type,   "ING-TECH-32",  "SPV::INGR_TECHNOLOGY",   Text, "ING-TECH-32",  "EdmTechnology:", "ING-TECH-32", ""},
    {f, Component, "txtIngr_WPPosLst",  -1, Type,   "ING-WPPOS-33", "SPV::INGR_WP_POS_LIST",  Text, "ING-WPPOS-33", "WP Pos List=",   "ING-WPPOS-33", ""},
    {f, Component, "cmbxIngr_Locality", -1, Choose, "In Pinhole",   "SPV::INGR_LOCALITY",     Text, "In Pinhole",   "EdmWpLocation=", "1", ""},
    // The position grid: a new row under the empty list; the editor formats the coordinates.
    {f, Component, "MSFG_Ing", 0, Cell, "ING-CAV-34", "SPV::INGR_POS_LIST", Text, "ING-CAV-34####",                           "CavityList:",  "ING-CAV-34", "", 1},
    {f, Component, "MSFG_Ing", 1, Cell, "35.25",      "SPV::INGR_POS_LIST", Text, "ING-CAV-34#35.2500###",                    "CavityListX=", "35.2500",    "", 1},
    {f, Component, "MSFG_Ing", 2, Cell, "36.5",       "SPV::INGR_POS_LIST", Text, "ING-CAV-34#35.2500#36.5000##",             "CavityListY=", "36.5000",    "", 1},
    {f, Component, "MSFG_Ing", 3, Cell, "37.75",      "SPV::INGR_POS_LIST", Text, "ING-CAV-34#35.2500#36.5000#37.7500#",      "CavityListZ=", "37.7500",    "", 1},
    {f, Component, "MSFG_Ing", 4, Cell, "38.5",       "SPV::INGR_POS_LIST", Text, "ING-CAV-34#35.2500#36.5000#37.7500#38.5000", "CavityListC=", "38.5000",  "", 1},

    // Electrode page. Flushing "Yes" comes first: it enables Flushing Details.
    {f, Electrode, "cmbxIngrElec", 1,  Choose, "Slot with details",               "SPV::INGR_ELEC_GEOM",        Text, "Slot with details",               "EdmElGeometry=",     "5", ""},
    {f, Electrode, "cmbxIngrElec", 2,  Choose, "Rear cut",                        "SPV::INGR_ELEC_GEOMSPCL",    Text, "Rear cut",                        "MtcElGeomSpecial=",  "1", ""},
    {f, Electrode, "cmbxIngrElec", 3,  Choose, "High removal",                    "SPV::INGR_BURN_PRIORITY",    Text, "High removal",                    "EdmPriority=",       "2", ""},
    {f, Electrode, "cmbxIngrElec", 4,  Choose, "Always return to start position", "SPV::INGR_FINISH_SWITCH",    Text, "Always return to start position", "MtcFinishSwitch=",   "2", ""},
    {f, Electrode, "cmbxIngrElec", 5,  Choose, "Yes",                             "SPV::INGR_FLUSHING",         Text, "Yes",                             "EdmFlushing=",       "1", ""},
    {f, Electrode, "cmbxIngrElec", 6,  Choose, "Suction flushing",                "SPV::INGR_FLUSHING_DETAILS", Text, "Suction flushing",                "EdmFlushingDetail=", "3", ""},
    {f, Electrode, "cmbxIngrElec", 7,  Choose, "Yes",                             "SPV::INGR_BIGLATERALAREA",   Text, "Yes",                             "EdmBigArea=",        "1", ""},
    {f, Electrode, "cmbxIngrElec", 8,  Choose, "VDI38",                           "SPV::INGR_QLTY_TRGT_VDI",    Text, "VDI38",                           "EdmSurfaceVdi=",     "VDI38", ""},
    {f, Electrode, "cmbxIngrElec", 9,  Choose, "3.2",                             "SPV::INGR_QLTY_TRGT_Ra",     Text, "3.2",                             "",                   "", ""},
    {f, Electrode, "cmbxIngrElec", 10, Choose, "25",                              "SPV::INGR_QLTY_TRGT_Rmax",   Text, "25",                              "",                   "", ""},
    {f, Electrode, "txtIngr_TprAngt",      -1, Type, "41.25", "SPV::INGE_TAPER_ANGLE",  Text, "41.2500", "EdmTaperAngle=", "41.2500", ""},
    {f, Electrode, "txtIngr_TipAngl",      -1, Type, "42.5",  "SPV::INGE_TIP_ANGLE",    Text, "42.5000", "EdmTipAngle=",   "42.5000", ""},
    {f, Electrode, "txtIngr_ElcLen",       -1, Type, "43.75", "SPV::INGE_ELEC_LENGTH",  Text, "43.7500", "EdmElLength=",   "43.7500", ""},
    {f, Electrode, "txtINGR_CrossSecArea", -1, Type, "44.5",  "SPV::INGR_AREA",         Text, "44.5000", "EdmFrontArea=",  "44.5000", ""},
    // Stage k prints its electrode and its undersize on one line "k.Electrode:... k.Undersize=...".
    {f, Electrode, "txtIngrElec",    0, Type, "ING-EL-A", "SPV::INGR_ELEC1",    Text, "ING-EL-A", "1.Electrode:", "ING-EL-A", ""},
    {f, Electrode, "txtIngrElec",    1, Type, "ING-EL-B", "SPV::INGR_ELEC2",    Text, "ING-EL-B", "2.Electrode:", "ING-EL-B", ""},
    {f, Electrode, "txtIngrElec",    2, Type, "ING-EL-C", "SPV::INGR_ELEC3",    Text, "ING-EL-C", "3.Electrode:", "ING-EL-C", ""},
    {f, Electrode, "txtIngrElec",    3, Type, "ING-EL-D", "SPV::INGR_ELEC4",    Text, "ING-EL-D", "4.Electrode:", "ING-EL-D", ""},
    {f, Electrode, "txtIngrUnderSz", 0, Type, "45.25",    "SPV::INGR_UNDERSZ1", Text, "45.2500",  "1.Electrode:", "ING-EL-A 1.Undersize=45.2500", ""},
    {f, Electrode, "txtIngrUnderSz", 1, Type, "46.5",     "SPV::INGR_UNDERSZ2", Text, "46.5000",  "2.Electrode:", "ING-EL-B 2.Undersize=46.5000", ""},
    {f, Electrode, "txtIngrUnderSz", 2, Type, "47.75",    "SPV::INGR_UNDERSZ3", Text, "47.7500",  "3.Electrode:", "ING-EL-C 3.Undersize=47.7500", ""},
    {f, Electrode, "txtIngrUnderSz", 3, Type, "48.125",   "SPV::INGR_UNDERSZ4", Text, "48.1250",  "4.Electrode:", "ING-EL-D 4.Undersize=48.1250", ""},
    {f, Electrode, "txtIngr_SeqNo",  0, Type, "51",       "SPV::INGR_SEQNO1",   Text, "51",       "1. Sequ no =", "51", ""},
    {f, Electrode, "txtIngr_SeqNo",  1, Type, "52.5",     "SPV::INGR_SEQNO2",   Text, "52",       "2. Sequ no =", "52", ""},
    {f, Electrode, "txtIngr_SeqNo",  2, Type, "53.5",     "SPV::INGR_SEQNO3",   Text, "54",       "3. Sequ no =", "54", ""},
    {f, Electrode, "txtIngr_SeqNo",  3, Type, "56",       "SPV::INGR_SEQNO4",   Text, "56",       "4. Sequ no =", "56", ""},
    {f, Electrode, "cmbxIngrElec",   0, Choose, "3 Star", "SPV::INGR_ORBIT",    Text, "3 Star",   "Orbit: ",      "3", ""},

    // Location page: the Ini row (no line; Ini Z stays above the start Z 40), the ISO texts, the
    // rotation, the chosen machine codes and the biting.
    {f, Location, "txtIniPos",       0,  Type,   "71.25",              "SPARVO::IniX",           Text, "71.2500",            "",                    "", ""},
    {f, Location, "txtIniPos",       1,  Type,   "72.5",               "SPARVO::IniY",           Text, "72.5000",            "",                    "", ""},
    {f, Location, "txtIniPos",       2,  Type,   "73.75",              "SPARVO::IniZ",           Text, "73.7500",            "",                    "", ""},
    {f, Location, "txtIniPos",       3,  Type,   "74.25",              "SPARVO::IniCAng",        Text, "74.2500",            "",                    "", ""},
    {f, Location, "txtIngr_ISO",     0,  Type,   "ING-ISO-75",         "SPV::INGR_ISO_BEFORPOS", Text, "ING-ISO-75",         "1.ISO before Stpos:", "ING-ISO-75", ""},
    {f, Location, "txtIngr_ISO",     1,  Type,   "ING-ISO-76",         "SPV::INGR_ISO_BEFOREDM", Text, "ING-ISO-76",         "1.ISO before EDM:",   "ING-ISO-76", ""},
    {f, Location, "txtIngr_ISO",     2,  Type,   "ING-ISO-77",         "SPV::INGR_ISO_AFTEREDM", Text, "ING-ISO-77",         "1.ISO after EDM:",    "ING-ISO-77", ""},
    {f, Location, "txtIngr_Rot_C",   -1, Type,   "78.25",              "SPV::INGR_ROTAT_C",      Text, "78.2500",            "1. Rotation C: ",     "78.2500", ""},
    // Three one-slot codes offered are added in turn; then the last chosen one moves up.
    {f, Location, "lstIngrMCodData", -1, Choose, "M08 Flushing on",    "SPV::INGR_MACHINE_COD1", Absent, "",                   "MCode1=", "M08", ""},
    {f, Location, "cmdIngrMCMove",   0,  Click,  "",                   "SPV::INGR_MACHINE_COD1", Text,   "M08 Flushing on",    "MCode1=", "M08", ""},
    {f, Location, "lstIngrMCodData", -1, Choose, "M19 Spindle orient", "SPV::INGR_MACHINE_COD2", Absent, "",                   "MCode2=", "M60", ""},
    {f, Location, "cmdIngrMCMove",   0,  Click,  "",                   "SPV::INGR_MACHINE_COD2", Text,   "M19 Spindle orient", "MCode2=", "M60", ""},
    {f, Location, "lstIngrMCodData", -1, Choose, "M60 Pallet change",  "SPV::INGR_MACHINE_COD3", Absent, "",                   "MCode3=", "M19", ""},
    {f, Location, "cmdIngrMCMove",   0,  Click,  "",                   "SPV::INGR_MACHINE_COD3", Text,   "M60 Pallet change",  "MCode3=", "M19", ""},
    {f, Location, "lstIngrMCodVals", -1, Choose, "M60 Pallet change",  "SPV::INGR_MACHINE_COD3", Absent, "",                   "MCode3=", "M19", ""},
    {f, Location, "cmdIngrMCMove",   2,  Click,  "",                   "SPV::INGR_MACHINE_COD2", Text,   "M60 Pallet change",  "MCode2=", "M60", ""},
    // The list shows the three codes in their slots' order.
    {f, Location, "lstIngrMCodVals", -1, None,   "",                   "SPV::INGR_MACHINE_COD3", Text,   "M19 Spindle orient", "MCode3=", "M19", "", 0, "M08 Flushing on|M60 Pallet change|M19 Spindle orient"},
    {f, Location, "cmbxIngr_Biting", -1, Choose, "Yes",                "SPV::INGR_BITING",       Text, "Yes",                "EdmStartBiting=",     "1", ""},
  };
  // clang-format on
}

// The command file (.txt); E01-RIB:L1 is the first location, so its record is number 1. Only the
// Manual box stores a number. The variable's line ends with the end Z as stored, unformatted: the
// job file is written after the document is opened again, whose load sets it to "40.0000".
std::vector<Field> CharmillesFields() {
  constexpr std::string_view f = kCharmilles;
  // clang-format off
  return {
    {f, Location, "txtCharm", 0,  Type,  "81.25",       "SPV::CHRM_GoToSetPnt", Text,   "81.25",       "GOP,",  "81.25",        ""},
    {f, Location, "chkCharm", -1, Click, "1",           "SPV::CHRM_Manual",     Number, "1",           "TCH,",  "1,M",          ""},
    {f, Location, "txtCharm", 1,  Type,  "83",          "SPV::CHRM_Variable",   Text,   "83",          "VLD,V", "83,$40.0000",  ""},
    // A name that is not in the list, typed.
    {f, Location, "cmbCharm", 0,  Type,  "CHR-PROG-84", "SPV::CHRM_ProgName",   Text,   "CHR-PROG-84", "SPG,",  "CHR-PROG-84",  ""},
  };
  // clang-format on
}

// The job file (.xmlj): the component's fields in <Job>, its part row in <Piece N="1">; the
// electrode's in <Shape N="1">, its tool row in <Tool N="1">; the location's in <Point N="1">,
// whose Z is its start Z 40 plus the clear distance. A comma of a text prints as a full stop.
std::vector<Field> DpcFields() {
  constexpr std::string_view f = kDpc;
  // clang-format off
  return {
    // Job page: a new part row (its column 0 numbered "1" by the grid), the type and the comment.
    {f, Component, "FlexGridDPC(1)", 1, Cell, "DPC-PIECE-91", "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91######",                            "<Name>",   "DPC-PIECE-91", "", 1},
    {f, Component, "FlexGridDPC(1)", 2, Cell, "92",           "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91#92#####",                          "<MagPos>", "92",           "", 1},
    {f, Component, "FlexGridDPC(1)", 3, Cell, "93.5",         "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91#92#93.5####",                      "<HBac>",   "93.5",         "", 1},
    {f, Component, "FlexGridDPC(1)", 4, Cell, "94.25",        "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91#92#93.5#94.25###",                 "<X>",      "94.25",        "", 1},
    {f, Component, "FlexGridDPC(1)", 5, Cell, "95.5",         "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91#92#93.5#94.25#95.5##",             "<Y>",      "95.5",         "", 1},
    {f, Component, "FlexGridDPC(1)", 6, Cell, "96.75",        "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91#92#93.5#94.25#95.5#96.75#",        "<Z>",      "96.75",        "", 1},
    {f, Component, "FlexGridDPC(1)", 7, Cell, "97.5",         "SPV::DPC_PART_LIST", Text, "1#DPC-PIECE-91#92#93.5#94.25#95.5#96.75#97.5",    "<Rot>",    "97.5",         "", 1},
    {f, Component, "txtComp", 3, Type, "DPC-TYPE-98", "SPV::DPC_JOB_TYPE",    Text, "DPC-TYPE-98", "<Type>",    "DPC-TYPE-98", ""},
    {f, Component, "txtComp", 4, Type, "DPC,JOB-99",  "SPV::DPC_JOB_COMMENT", Text, "DPC,JOB-99",  "<Comment>", "DPC.JOB-99",  ""},

    // Shape page. Four passes: U1 prints in the first setting table.
    {f, Electrode, "txtCharm", 6, Type, "101.25", "SPV::DPC_U_1", Text, "101.25", "<PrepUnderSize>", "101.25", ""},
    // A new tool row.
    {f, Electrode, "FlexGridDPC(2)", 0, Cell, "DPC-TOOL-106", "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#########",                                           "<Name>",         "DPC-TOOL-106", "", 1},
    {f, Electrode, "FlexGridDPC(2)", 1, Cell, "107.25",       "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25########",                                     "<UnderSize>",    "107.25",       "", 1},
    {f, Electrode, "FlexGridDPC(2)", 2, Cell, "108",          "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#######",                                  "<FinitionType>", "108",          "", 1},
    {f, Electrode, "FlexGridDPC(2)", 3, Cell, "109",          "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109######",                               "<MagPos>",       "109",          "", 1},
    {f, Electrode, "FlexGridDPC(2)", 4, Cell, "110.5",        "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109#110.5#####",                          "<X>",            "110.5",        "", 1},
    {f, Electrode, "FlexGridDPC(2)", 5, Cell, "111.25",       "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109#110.5#111.25####",                    "<Y>",            "111.25",       "", 1},
    {f, Electrode, "FlexGridDPC(2)", 6, Cell, "112.75",       "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109#110.5#111.25#112.75###",              "<Z>",            "112.75",       "", 1},
    {f, Electrode, "FlexGridDPC(2)", 7, Cell, "113.5",        "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109#110.5#111.25#112.75#113.5##",         "<C>",            "113.5",        "", 1},
    {f, Electrode, "FlexGridDPC(2)", 8, Cell, "114.25",       "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109#110.5#111.25#112.75#113.5#114.25#",   "<Radius>",       "114.25",       "", 1},
    {f, Electrode, "FlexGridDPC(2)", 9, Cell, "115.5",        "SPV::DPC_TOOL_LIST", Text, "DPC-TOOL-106#107.25#108#109#110.5#111.25#112.75#113.5#114.25#115.5", "<Inertie>",   "115.5",        "", 1},
    // The material prints the symbols of its entry; application and cycle their entry's number,
    // 0 for a typed cycle that is no entry.
    {f, Electrode, "cmbCharm", 1,  Choose, "Copper-Tungsten - Carbide", "SPV::DPC_MATERIAL",      Text, "Copper-Tungsten - Carbide", "<PrepElectMaterialSymb>",  "CuW",           ""},
    {f, Electrode, "cmbCharm", 2,  Choose, "Fine finish",               "SPV::DPC_APPLICATION",   Text, "Fine finish",               "<PrepApplicationType>",    "4",             ""},
    {f, Electrode, "cmbCharm", 3,  Type,   "DPC-CYCLE-120",             "SPV::DPC_CYCLE",         Text, "DPC-CYCLE-120",             "<PrepGCycle>",             "0",             ""},
    {f, Electrode, "txtCharm", 2,  Type,   "116.5",                     "SPV::DPC_SURFACE_FIN",   Text, "116.5",                     "<PrepSurfaceFinishingCH>", "116.5",         ""},
    {f, Electrode, "txtCharm", 4,  Type,   "117.25",                    "SPV::DPC_ELEC_LEN",      Text, "117.25",                    "<PrepToolLength>",         "117.25",        ""},
    {f, Electrode, "txtCharm", 5,  Type,   "118.75",                    "SPV::DPC_TOOL_DIA",      Text, "118.75",                    "<PrepToolRadius>",         "118.75",        ""},
    {f, Electrode, "txtCharm", 11, Type,   "4",                         "SPV::DPC_MACH_PASS",     Text, "4",                         "<MachiningPassNbr>",       "4",             ""},
    {f, Electrode, "txtCharm", 12, Type,   "DPC,SHAPE-119",             "SPV::DPC_SHAPE_COMMENT", Text, "DPC,SHAPE-119",             "<Comment>",                "DPC.SHAPE-119", ""},
    // Five passes enable U2 to U5; each prints in its own setting table.
    {f, Electrode, "txtCharm", 11, Type, "5",      "SPV::DPC_MACH_PASS", Text, "5",      "<MachiningPassNbr>", "5",      kFivePasses},
    {f, Electrode, "txtCharm", 7,  Type, "102.5",  "SPV::DPC_U_2",       Text, "102.5",  "<PrepUnderSize>",    "102.5",  kFivePasses},
    {f, Electrode, "txtCharm", 8,  Type, "103.75", "SPV::DPC_U_3",       Text, "103.75", "<PrepUnderSize>",    "103.75", kFivePasses},
    {f, Electrode, "txtCharm", 9,  Type, "104.25", "SPV::DPC_U_4",       Text, "104.25", "<PrepUnderSize>",    "104.25", kFivePasses},
    {f, Electrode, "txtCharm", 10, Type, "105.5",  "SPV::DPC_U_5",       Text, "105.5",  "<PrepUnderSize>",    "105.5",  kFivePasses},

    // Cavity page: the two angle cells of the cavity row and the clear distance.
    {f, Location, "FlexGridDPC(3)", 5, Cell, "121.5",  "SPV::DPC_A_DEG", Text, "121.5",  "<AngleX>", "121.5",  "", 1},
    {f, Location, "FlexGridDPC(3)", 6, Cell, "122.25", "SPV::DPC_B_DEG", Text, "122.25", "<AngleZ>", "122.25", "", 1},
    {f, Location, "txtSprLoc",      6, Type, "123.5",  "SPV::DPC_S",     Text, "123.5",  "<Z>",      "163.5",  ""},
  };
  // clang-format on
}

}  // namespace sparvo::every_field
