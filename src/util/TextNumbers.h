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

// Pages and field checks.
inline constexpr std::int32_t kTextInvalidValue = 4501;   // "Invalid value entered: "
inline constexpr std::int32_t kTextMissingValues = 4518;  // "Some values do not exist in XML.ini."

}  // namespace sparvo
