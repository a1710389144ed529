#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "util/StringTable.h"

// The host's localization library: a string table "ZorExternalRc.txt" in the resource folder of
// the chosen language (format in data/strings/README.md). It is loaded at the start of each call
// from the host and freed when the call's window unloads; every text lookup in between reads it.
namespace sparvo::LoadLocalization {

inline constexpr std::string_view kLibraryFileName = "ZorExternalRc.txt";

// The loaded table; nullptr while none is loaded.
extern std::unique_ptr<const StringTable> gResDllHandle;

// RootE/Resource/<language> for the first "-LANG <language>" of the user's command-line
// arguments, then of the machine's, whose folder exists; else RootE/Resource/English. A language
// that is missing, holds a path separator or is "." or ".." is no language. Without RootE the
// folder lies under the file-system root.
std::filesystem::path GetResourceFolder();

// Loads the table of GetResourceFolder(), replacing any loaded one. A failure leaves none loaded
// and shows "Failed to load the specified library with error code " and the errno value as a
// notice (util/Notice.h); the caller goes on.
void LoadResourceLibrary();

// Frees the loaded table; does nothing when none is loaded.
void FreeResourceLibrary();

// Text `number` of the loaded table, at most its first 255 characters; "" when the table has no
// such text or none is loaded. The file name does not choose the table.
std::string LoadLocalizedString(std::string_view fileName, std::int32_t number);

// LoadLocalizedString(kLibraryFileName, number).
std::string Text(std::int32_t number);

}  // namespace sparvo::LoadLocalization
