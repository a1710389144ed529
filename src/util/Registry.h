#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The host's registry, kept as one INI file per hive:
//
//   [SOFTWARE\Torvelin\Torvelin E\8.5]
//   RootE=/opt/torvelin
//   LmCmdArgs=-LANG German
//   Path=expand:%HOME%/bin
//
// A section names a key by its full path; key paths and value names compare without regard to
// letter case. A line "Name=data" is one value: the name is trimmed, the data is everything after
// the first "=" exactly as written (blanks kept). The data is a plain string unless it starts
// with a type prefix: "expand:", "multi:", "dword:", "qword:" or "binary:" (read as those
// registry types, never as a string) or "sz:" (a plain string that would otherwise start with a
// prefix). In the data "\\" is a backslash, "\0" a NUL, "\n" a line feed, "\r" a carriage
// return, "\t" a tab; any other backslash stays as it is. Lines starting with ";" or "#" are
// comments. A key exists when a section names it or a key below it.
namespace sparvo::Registry {

enum class Hive { LocalMachine, CurrentUser };

inline constexpr std::string_view kHostKey = "SOFTWARE\\Torvelin\\Torvelin E\\8.5";
inline constexpr std::string_view kExternalKey = "SOFTWARE\\Torvelin\\Torvelin E\\External";

enum class ValueType { String, ExpandString, MultiString, DWord, QWord, Binary };

struct RegValue {
  std::string name;
  ValueType type;
  std::string data;
};

// An opened key: its values as they were when it was opened.
class RegKey {
 public:
  const RegValue* Find(std::string_view valueName) const;

 private:
  friend std::optional<RegKey> OpenRegKey(Hive root, std::string_view subKey);
  std::vector<RegValue> values_;
};

// The hive's file: $TORVELIN_REGISTRY_MACHINE / $TORVELIN_REGISTRY_USER when set, else
// machine.ini / user.ini in $XDG_CONFIG_HOME/torvelin (~/.config/torvelin).
std::filesystem::path HivePath(Hive root);

// No key when the hive's file or the key is missing or the file cannot be read.
std::optional<RegKey> OpenRegKey(Hive root, std::string_view subKey);

// The value's text cut at its first NUL; no value when it is missing or not a plain string.
std::optional<std::string> QueryRegString(const RegKey& key, std::string_view valueName);
std::optional<std::string> GetRegString(Hive root, std::string_view subKey,
                                        std::string_view valueName);

// The text before its first NUL; the whole text when it has none.
std::string CutAtNul(std::string_view text);

// Writers for the host's install step and the add-in's self-registration. Each rewrites the
// hive's file atomically, keeping every other key, value, comment and blank line as it was, and
// returns false only when the file cannot be read or written. Deleting what is not there is
// success and writes nothing. DeleteRegKey removes the key with every key below it.
bool SetRegString(Hive root, std::string_view subKey, std::string_view valueName,
                  std::string_view value);
bool DeleteRegValue(Hive root, std::string_view subKey, std::string_view valueName);
bool DeleteRegKey(Hive root, std::string_view subKey);

}  // namespace sparvo::Registry
