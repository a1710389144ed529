#pragma once

// The numbers of the texts the code shows, named by what they say, all in one place. The words
// come from the localization library (LoadLocalization::Text).

#include <cstdint>

namespace sparvo {

// Connecting to the host.
inline constexpr std::int32_t kTextNoHostAccess = 4503;       // "Sparvo failed to load. ..."
inline constexpr std::int32_t kTextNoHostApplication = 4504;  // "Cannot find Torvelin E. ..."
inline constexpr std::int32_t kTextNotAnAssembly = 4505;      // "Load Sparvo from an Assembly ..."
inline constexpr std::int32_t kTextNoAssemblyModel = 4506;

// Loading the tree.
inline constexpr std::int32_t kTextNoDefaultsFile = 4524;  // "Unable to get initialization ..."
inline constexpr std::int32_t kTextNoWorkPieceTemplates = 4525;
inline constexpr std::int32_t kTextNoElectrodeTemplates = 4526;
inline constexpr std::int32_t kTextNoLocationTemplates = 4527;
inline constexpr std::int32_t kTextNoReportTemplates = 4529;
// Names of the tree that differ only in letter case or surrounding blanks share one item key;
// the load keeps the first and names the others after this text.
inline constexpr std::int32_t kTextDuplicateNames = 4531;

// Job files.
inline constexpr std::int32_t kTextCannotCreate = 4512;   // "Cannot create output file. ..."
inline constexpr std::int32_t kTextStartZEmpty = 4762;    // "Attention: Some of the Start Z ..."
inline constexpr std::int32_t kTextFilesWritten = 4776;   // between the file count and the folder
inline constexpr std::int32_t kTextReplaceFolder = 4778;  // "****" stands for the folder
inline constexpr std::int32_t kTextBrowseFolder = 4779;   // the folder browser's title
// A DPC job that stops at a value it cannot read, or at its numbering limit, rather than at the
// file: the message says which, in place of text 4512.
inline constexpr std::int32_t kTextJobValueNotANumber = 4538;
inline constexpr std::int32_t kTextJobNumberLimit = 4539;

// Captions the main window's layout sets: the page tabs and the stage quantity labels.
inline constexpr std::int32_t kTextComponentParameters = 4105;   // "Component Parameters"
inline constexpr std::int32_t kTextElectrodeParameters = 4126;   // "Electrode parameters"
inline constexpr std::int32_t kTextLocationParameters = 4111;    // "Location Parameters"
inline constexpr std::int32_t kTextAgieWorkpiece = 4153;         // "Agie Workpiece Parameters"
inline constexpr std::int32_t kTextElectrodeProcess = 4176;      // "Electrode Process"
inline constexpr std::int32_t kTextElectrodeFamily = 4188;       // "Electrode Family"
inline constexpr std::int32_t kTextAdvanced = 4214;              // "Advanced"
inline constexpr std::int32_t kTextMitsubishiParameters = 4173;  // "Mitsubishi Parameters"
inline constexpr std::int32_t kTextIngersollParameters = 4174;   // "Ingersoll Parameters"
inline constexpr std::int32_t kTextMakinoParameters = 4757;      // "Makino Parameters"
inline constexpr std::int32_t kTextMitsubishiGeneral = 4144;     // "Mitsubishi - General ..."
inline constexpr std::int32_t kTextCharmillesParameters = 4771;  // no English text of our own
inline constexpr std::int32_t kTextDpcParameters = 4788;         // no English text of our own
inline constexpr std::int32_t kTextQuantity = 4129;              // "Quantity"
// Captions of DPC page fields; the job file names a value it cannot read by them.
inline constexpr std::int32_t kTextMachiningPasses = 4832;  // "Machining Passes"
inline constexpr std::int32_t kTextClearDistance = 4837;    // "Clear distance (s)"
inline constexpr std::int32_t kTextZMax = 4838;             // "ZMax"
inline constexpr std::int32_t kTextHolder = 4251;           // "Holder"

// The main window.
inline constexpr std::int32_t kTextCannotSave = 4516;     // "Cannot Save Data. Exit?"
inline constexpr std::int32_t kTextDataSaveError = 4517;  // "Data save error"
inline constexpr std::int32_t kTextSaveChanges = 4528;    // "Save changes to Sparvo?"
inline constexpr std::int32_t kTextSaveAsDefault = 4102;  // "Save As Default"

// The exchange export.
inline constexpr std::int32_t kTextCannotExport = 4523;  // "Cannot create Export file."

// Pages and field checks.
inline constexpr std::int32_t kTextInvalidValue = 4501;   // "Invalid value entered: "
inline constexpr std::int32_t kTextMissingValues = 4518;  // "Some values do not exist in XML.ini."
inline constexpr std::int32_t kTextEnterStartAboveEnd = 4755;  // "Enter Start Z > End Z"
inline constexpr std::int32_t kTextEnterIniAboveStart = 4758;  // "Enter Ini Z > Start Z"
// A cell of a "#"-joined list typed with "#", which would split it into two cells.
inline constexpr std::int32_t kTextHashInCell = 4536;
inline constexpr std::int32_t kTextHashInTable = 4537;
inline constexpr std::int32_t kTextNotBelowZero = 4520;    // "Input a Value>=0"
inline constexpr std::int32_t kTextAboveZero = 4521;       // "Enter a Value>0"
inline constexpr std::int32_t kTextFreeStarPoints = 4787;  // free-star points: 3 to 10

// The location's trajectory table.
inline constexpr std::int32_t kTextTrajectoryStart = 7062;        // the start point's row
inline constexpr std::int32_t kTextTrajectoryEnd = 7063;          // the end point's row
inline constexpr std::int32_t kTextTrajectoryRotation = 7064;     // a rotation step
inline constexpr std::int32_t kTextTrajectoryTranslation = 7065;  // a translation step

// The value-list editor and the spare-parameter dialog.
inline constexpr std::int32_t kTextEditList = 4237;             // "Edit list"
inline constexpr std::int32_t kTextNew = 4239;                  // "New"
inline constexpr std::int32_t kTextAdd = 4240;                  // "Add"
inline constexpr std::int32_t kTextRemove = 4241;               // "Remove"
inline constexpr std::int32_t kTextCustomizeParameters = 4242;  // "Customize Parameters"
inline constexpr std::int32_t kTextOutputName = 4243;           // "Output Name"
inline constexpr std::int32_t kTextDefaultValue = 4244;         // "Default Value"
inline constexpr std::int32_t kTextEnable = 4245;               // "Enable"
inline constexpr std::int32_t kTextDisable = 4246;              // "Disable"
inline constexpr std::int32_t kTextMoveUp = 4247;               // "Move Up"
inline constexpr std::int32_t kTextMoveDown = 4248;             // "Move Down"
inline constexpr std::int32_t kTextIniNotCompatible = 4513;  // "File SPVIni.xml is not compatible."
inline constexpr std::int32_t kTextEnterOutputName =
    4514;  // "Enter Output Name for parameter no. "

// The report window.
inline constexpr std::int32_t kTextSelectMachine = 4101;     // "Select EDM Machine"
inline constexpr std::int32_t kTextOpenOutputFile = 4104;    // "Open Output File"
inline constexpr std::int32_t kTextStandard = 4192;          // "Standard", between "<" and ">"
inline constexpr std::int32_t kTextOk = 4286;                // "Ok"
inline constexpr std::int32_t kTextCancel = 4287;            // "Cancel"
inline constexpr std::int32_t kTextApply = 4288;             // "Apply"
inline constexpr std::int32_t kTextCompanyName = 4309;       // "Company Name:", then 4310 to 4313
inline constexpr std::int32_t kTextRepComponent = 4706;      // "Component"
inline constexpr std::int32_t kTextRepElectrodes = 4707;     // "Electrodes"
inline constexpr std::int32_t kTextRepAll = 4708;            // "All"
inline constexpr std::int32_t kTextRepThisElectrode = 4709;  // "This Electrode"
inline constexpr std::int32_t kTextRepThisLocation = 4710;   // "This Location"
inline constexpr std::int32_t kTextCustomizeColumns = 4712;  // "Customize columns..."
inline constexpr std::int32_t kTextRightClickToSave = 4713;  // "Right Mouse Click to Save"
inline constexpr std::int32_t kTextReport = 4726;            // "Report"
inline constexpr std::int32_t kTextExit = 4750;              // "Exit"
inline constexpr std::int32_t kTextFile = 4751;              // "File"
inline constexpr std::int32_t kTextGeneralInformation = 7068;

// The column chooser.
inline constexpr std::int32_t kTextChooseColumns = 4752;    // "Choose columns"
inline constexpr std::int32_t kTextAvailableFields = 4753;  // "Available fields:"
inline constexpr std::int32_t kTextDisplayedFields = 4754;  // "Displayed fields:"

// The electrode tree's popup.
inline constexpr std::int32_t kTextOutputElement = 4249;  // "Output Element"
inline constexpr std::int32_t kTextOutputAll = 4250;      // "Output All"

}  // namespace sparvo
