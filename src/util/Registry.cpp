#include "util/Registry.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "util/KeyedCollection.h"
#include "util/TextFile.h"

namespace sparvo::Registry {

namespace fs = std::filesystem;

namespace {

struct TypePrefix {
  std::string_view prefix;
  ValueType type;
};
constexpr std::array<TypePrefix, 6> kTypePrefixes = {{
    {"sz:", ValueType::String},
    {"expand:", ValueType::ExpandString},
    {"multi:", ValueType::MultiString},
    {"dword:", ValueType::DWord},
    {"qword:", ValueType::QWord},
    {"binary:", ValueType::Binary},
}};

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The key a section line names, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trim(line.substr(1, line.size() - 2));
}

bool IsBlankOrComment(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == ';' || line.front() == '#';
}

struct ValueLine {
  std::string_view name;
  std::string_view data;
  std::size_t dataStart;  // offset of the data in the raw line
};

std::optional<ValueLine> ParseValueLine(std::string_view line) {
  if (IsBlankOrComment(line)) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return ValueLine{Trim(line.substr(0, eq)), line.substr(eq + 1), eq + 1};
}

// The section's key is the key itself or one below it.
bool IsKeyOrBelow(std::string_view section, std::string_view key) {
  const std::string s = FoldKey(section);
  const std::string k = FoldKey(key);
  return s == k || (s.size() > k.size() && s.starts_with(k) && s[k.size()] == '\\');
}

RegValue DecodeValue(std::string_view name, std::string_view data) {
  ValueType type = ValueType::String;
  for (const auto& [prefix, prefixType] : kTypePrefixes) {
    if (data.starts_with(prefix)) {
      type = prefixType;
      data.remove_prefix(prefix.size());
      break;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\\' && i + 1 < data.size()) {
      static constexpr std::string_view kFrom = "\\0nrt";
      static constexpr std::string_view kTo{"\\\0\n\r\t", 5};
      if (const auto k = kFrom.find(data[i + 1]); k != std::string_view::npos) {
        text += kTo[k];
        ++i;
        continue;
      }
    }
    text += data[i];
  }
  return {std::string(name), type, std::move(text)};
}

std::string EncodeString(std::string_view value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  const bool looksTyped =
      std::any_of(kTypePrefixes.begin(), kTypePrefixes.end(),
                  [&](const TypePrefix& p) { return out.starts_with(p.prefix); });
  return looksTyped ? "sz:" + out : out;
}

// The hive's lines without their line ends; a missing file has none. Each line keeps the end it
// was read with, so a rewrite gives back every line it does not change byte for byte: a CR
// before the LF (or at the end of the file) ends the line, any other CR belongs to its text.
struct HiveFile {
  std::vector<std::string> lines;
  std::vector<std::string> ends;  // by line; "" for a last line without one
  bool crlf = false;              // the end of added lines: the first line's
  bool bom = false;
};

std::optional<HiveFile> ReadHive(const fs::path& path) {
  HiveFile hive;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (ec) return std::nullopt;
    return hive;
  }
  int error = 0;
  const std::string bytes = ReadWholeFile(path, error);
  if (error != 0) return std::nullopt;
  std::string_view rest = bytes;
  if (rest.starts_with("\xEF\xBB\xBF")) {
    hive.bom = true;
    rest.remove_prefix(3);
  }
  while (!rest.empty()) {
    const auto lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    std::string end;
    if (lf != std::string_view::npos) {
      end = "\n";
      if (line.ends_with('\r')) {
        line.remove_suffix(1);
        end = "\r\n";
      }
      rest.remove_prefix(lf + 1);
    } else {
      // The last line's lone CR is its end, cut short.
      if (line.ends_with('\r')) line.remove_suffix(1);
      rest = {};
    }
    if (hive.lines.empty()) hive.crlf = end == "\r\n";
    hive.lines.emplace_back(line);
    hive.ends.push_back(std::move(end));
  }
  return hive;
}

bool WriteHive(const fs::path& path, const HiveFile& hive) {
  std::string bytes = hive.bom ? "\xEF\xBB\xBF" : "";
  for (std::size_t i = 0; i < hive.lines.size(); ++i) {
    const std::string& line = hive.lines[i];
    // A view of the stored end itself: a conditional with "" would copy it into a temporary.
    std::string_view end =
        i < hive.ends.size() ? std::string_view(hive.ends[i]) : std::string_view();
    // An added line, or a last line that now gets an end: the file's own, except that a line
    // whose text ends in CR needs CR LF to keep that CR.
    if (end.empty()) end = hive.crlf || line.ends_with('\r') ? "\r\n" : "\n";
    bytes += line;
    bytes += end;
  }
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  return AtomicTextFile::WriteAtomically(path, bytes);
}

// Calls visit(index, section, line) for every line inside a section, with the section's name.
template <class Visit>
void ForEachSectionLine(const HiveFile& hive, Visit visit) {
  std::optional<std::string_view> section;
  for (std::size_t i = 0; i < hive.lines.size(); ++i) {
    if (const auto name = SectionName(hive.lines[i])) {
      section = name;
    } else if (section) {
      visit(i, *section, hive.lines[i]);
    }
  }
}

// Removes the marked lines; false (nothing written) when none is marked, else the write result.
bool RemoveLines(const fs::path& path, HiveFile& hive, const std::vector<bool>& remove) {
  if (std::find(remove.begin(), remove.end(), true) == remove.end()) return true;
  HiveFile kept = hive;
  kept.lines.clear();
  kept.ends.clear();
  for (std::size_t i = 0; i < hive.lines.size(); ++i) {
    if (remove[i]) continue;
    kept.lines.push_back(std::move(hive.lines[i]));
    kept.ends.push_back(i < hive.ends.size() ? std::move(hive.ends[i]) : "");
  }
  return WriteHive(path, kept);
}

}  // namespace

const RegValue* RegKey::Find(std::string_view valueName) const {
  const auto it = std::find_if(values_.begin(), values_.end(),
                               [&](const RegValue& v) { return EqualsNoCase(v.name, valueName); });
  return it == values_.end() ? nullptr : &*it;
}

fs::path HivePath(Hive root) {
  const bool machine = root == Hive::LocalMachine;
  const char* override =
      std::getenv(machine ? "TORVELIN_REGISTRY_MACHINE" : "TORVELIN_REGISTRY_USER");
  if (override && *override) return override;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = fs::path(home) / ".config";
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    config = fs::path(pw->pw_dir) / ".config";
  }
  return config / "torvelin" / (machine ? "machine.ini" : "user.ini");
}

std::optional<RegKey> OpenRegKey(Hive root, std::string_view subKey) {
  const auto hive = ReadHive(HivePath(root));
  if (!hive) return std::nullopt;
  bool exists = false;
  std::optional<std::string_view> section;
  RegKey key;
  for (const auto& line : hive->lines) {
    if (const auto name = SectionName(line)) {
      section = name;
      exists = exists || IsKeyOrBelow(*name, subKey);
    } else if (section && EqualsNoCase(*section, subKey)) {
      if (const auto value = ParseValueLine(line)) {
        key.values_.push_back(DecodeValue(value->name, value->data));
      }
    }
  }
  if (!exists) return std::nullopt;
  return key;
}

std::optional<std::string> QueryRegString(const RegKey& key, std::string_view valueName) {
  const RegValue* value = key.Find(valueName);
  if (!value || value->type != ValueType::String) return std::nullopt;
  return CutAtNul(value->data);
}

std::optional<std::string> GetRegString(Hive root, std::string_view subKey,
                                        std::string_view valueName) {
  const auto key = OpenRegKey(root, subKey);
  if (!key) return std::nullopt;
  return QueryRegString(*key, valueName);
}

std::string CutAtNul(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

bool SetRegString(Hive root, std::string_view subKey, std::string_view valueName,
                  std::string_view value) {
  const fs::path path = HivePath(root);
  auto hive = ReadHive(path);
  if (!hive) return false;
  const std::string data = EncodeString(value);
  std::optional<std::size_t> replaceAt;
  ForEachSectionLine(*hive, [&](std::size_t i, std::string_view section, std::string_view line) {
    const auto parsed = ParseValueLine(line);
    if (!replaceAt && parsed && EqualsNoCase(section, subKey) &&
        EqualsNoCase(parsed->name, valueName)) {
      replaceAt = i;
    }
  });
  auto& lines = hive->lines;
  if (replaceAt) {
    std::string& line = lines[*replaceAt];
    line = line.substr(0, ParseValueLine(line)->dataStart) + data;
    return WriteHive(path, *hive);
  }
  std::string line = std::string(valueName) + "=" + data;
  const auto header = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
    const auto name = SectionName(l);
    return name && EqualsNoCase(*name, subKey);
  });
  if (header == lines.end()) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(subKey) + "]");
    lines.push_back(std::move(line));
  } else {
    // After the section's last value, so that blank lines and comments leading to the next
    // section stay with it.
    auto end = std::find_if(header + 1, lines.end(),
                            [](const std::string& l) { return SectionName(l).has_value(); });
    while (end - 1 != header && IsBlankOrComment(*(end - 1))) --end;
    hive->ends.insert(hive->ends.begin() + (end - lines.begin()), "");
    lines.insert(end, std::move(line));
  }
  hive->ends.resize(lines.size());
  return WriteHive(path, *hive);
}

bool DeleteRegValue(Hive root, std::string_view subKey, std::string_view valueName) {
  const fs::path path = HivePath(root);
  auto hive = ReadHive(path);
  if (!hive) return false;
  std::vector<bool> remove(hive->lines.size(), false);
  ForEachSectionLine(*hive, [&](std::size_t i, std::string_view section, std::string_view line) {
    const auto parsed = ParseValueLine(line);
    remove[i] = parsed && EqualsNoCase(section, subKey) && EqualsNoCase(parsed->name, valueName);
  });
  return RemoveLines(path, *hive, remove);
}

bool DeleteRegKey(Hive root, std::string_view subKey) {
  const fs::path path = HivePath(root);
  auto hive = ReadHive(path);
  if (!hive) return false;
  std::vector<bool> remove(hive->lines.size(), false);
  bool removing = false;
  for (std::size_t i = 0; i < hive->lines.size(); ++i) {
    if (const auto name = SectionName(hive->lines[i])) removing = IsKeyOrBelow(*name, subKey);
    remove[i] = removing;
  }
  return RemoveLines(path, *hive, remove);
}

}  // namespace sparvo::Registry
