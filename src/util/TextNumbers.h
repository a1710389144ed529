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
inline constexpr std::int32_t kTextCharmillesParameters = 4771;  // no English text of our own
inline constexpr std::int32_t kTextDpcParameters = 4788;         // no English text of our own
inline constexpr std::int32_t kTextQuantity = 4129;              // "Quantity"
inline constexpr std::int32_t kTextHolder = 4251;                // "Holder"

// The main window.
inline constexpr std::int32_t kTextCannotSave = 4516;     // "Cannot Save Data. Exit?"
inline constexpr std::int32_t kTextDataSaveError = 4517;  // "Data save error"
inline constexpr std::int32_t kTextSaveChanges = 4528;    // "Save changes to Sparvo?"

// The exchange export.
inline constexpr std::int32_t kTextCannotExport = 4523;  // "Cannot create Export file."

// Pages and field checks.
inline constexpr std::int32_t kTextInvalidValue = 4501;   // "Invalid value entered: "
inline constexpr std::int32_t kTextMissingValues = 4518;  // "Some values do not exist in XML.ini."

// The electrode tree's popup.
inline constexpr std::int32_t kTextOutputElement = 4249;  // "Output Element"
inline constexpr std::int32_t kTextOutputAll = 4250;      // "Output All"

}  // namespace sparvo
