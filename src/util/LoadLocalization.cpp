/*
 * Finds the resource folder of the chosen language through the host's registry values, parses the
 * string table file there into gResDllHandle, and serves numbered texts from it cut to 255
 * characters. Lookups give texts only between LoadResourceLibrary and FreeResourceLibrary; before
 * the first load, after a free or after a failed load, every lookup yields an empty text.
 */
#include "util/LoadLocalization.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "util/KeyedCollection.h"
#include "util/Notice.h"
#include "util/Registry.h"
#include "util/TextFile.h"

namespace sparvo::LoadLocalization {

namespace fs = std::filesystem;

std::unique_ptr<const StringTable> gResDllHandle;

namespace {

constexpr std::size_t kMaxTextCharacters = 255;

// Every blank cuts, so two blanks in a row give an empty token between them: "-LANG  de" gives
// "-LANG", "", "de". A text with no blank is a single token.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  for (std::size_t pos = 0;;) {
    const std::size_t blank = text.find(' ', pos);
    // On the last token blank is npos, so the length npos - pos reaches past the end and substr
    // takes the rest of the text.
    tokens.push_back(text.substr(pos, blank - pos));
    if (blank == std::string_view::npos) return tokens;
    pos = blank + 1;
  }
}

// The language after the first "-LANG" of the arguments. A language that could leave the
// resource folder is none, and so is a "-LANG" with nothing after it.
std::optional<std::string> LanguageOf(std::string_view commandArgs) {
  const auto tokens = SplitAtBlanks(commandArgs);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Only the first "-LANG" counts: a refused language after it ends the search and is not
    // followed by a later one.
    if (!EqualsNoCase(tokens[i], "-LANG")) continue;
    if (i + 1 == tokens.size()) return std::nullopt;
    const std::string_view language = tokens[i + 1];
    if (language.find_first_of("/\\") != std::string_view::npos || language == "." ||
        language == "..") {
      return std::nullopt;
    }
    return std::string(language);
  }
  return std::nullopt;
}

// The first `count` characters; a multi-byte character is never split.
std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character. With count 2, "aéb" (a, C3, A9, b) starts
    // characters at 0, 1 and 3, and at byte 3 two are counted, so "aé" is returned.
    const bool startsCharacter = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == count) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace

fs::path GetResourceFolder() {
  using Registry::Hive;
  const std::string rootE =
      Registry::GetRegString(Hive::LocalMachine, Registry::kHostKey, "RootE").value_or("");
  // Without RootE the folder hangs from the root, never from the working folder.
  const fs::path root = rootE.empty() ? fs::path("/") : fs::path(rootE);
  // The user's arguments come before the machine's; a language whose folder does not exist falls
  // through to the next source, then to English.
  const std::pair<Hive, const char*> sources[] = {{Hive::CurrentUser, "CuCmdArgs"},
                                                  {Hive::LocalMachine, "LmCmdArgs"}};
  for (const auto& [hive, valueName] : sources) {
    const auto args = Registry::GetRegString(hive, Registry::kHostKey, valueName).value_or("");
    if (const auto language = LanguageOf(args)) {
      fs::path folder = root / "Resource" / *language;
      std::error_code ec;
      if (fs::is_directory(folder, ec)) return folder;
    }
  }
  return root / "Resource" / "English";
}

void LoadResourceLibrary() {
  // Cleared first, so that a failed read or parse leaves no table loaded.
  gResDllHandle.reset();
  int error = 0;
  const std::string bytes = ReadWholeFile(GetResourceFolder() / kLibraryFileName, error);
  if (error == 0) {
    try {
      gResDllHandle = std::make_unique<const StringTable>(StringTable::Parse(bytes));
    } catch (const StringTableError&) {
      // A file that is read but does not parse is reported with ENOEXEC, in the same notice as
      // read errors.
      error = ENOEXEC;
    }
  }
  if (error != 0) {
    ShowNotice("Failed to load the specified library with error code " + std::to_string(error));
  }
}

void FreeResourceLibrary() {
  gResDllHandle.reset();
}

std::string LoadLocalizedString(std::string_view /*fileName*/, std::int32_t number) {
  if (!gResDllHandle) return {};
  const std::string* text = gResDllHandle->Find(number);
  return text ? FirstCharacters(*text, kMaxTextCharacters) : std::string();
}

std::string Text(std::int32_t number) {
  return LoadLocalizedString(kLibraryFileName, number);
}

}  // namespace sparvo::LoadLocalization
