#pragma once

// The command line of torvelin-e:
//   torvelin-e register [--library PATH]
//   torvelin-e unregister
//   torvelin-e edit DOC [--picks FILE]
//   torvelin-e report DOC
//   torvelin-e assy-table DOC [--dwg-units U] [--digits N]
//   torvelin-e el-table DOC [--dwg-units U] [--digits N]

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sparvo::standin {

// Exit statuses of torvelin-e.
enum ExitStatus : int {
  kExitOk = 0,
  // The operation did not succeed: a drawing table came back empty, the add-in's call failed,
  // the registration is missing or stale, or the document could not be saved.
  kExitFailed = 1,
  // A bad argument or a bad document.
  kExitUsage = 2,
};

enum class Command { Help, Register, Unregister, Edit, Report, AssyTable, ElTable };

struct CommandLine {
  Command command = Command::Help;
  std::filesystem::path document;
  std::optional<std::filesystem::path> library;
  // The user's steps of an edit, read from a file: picks and button presses (see Steps.h).
  std::optional<std::filesystem::path> picks;
  double dwgUnits = 1.0;
  std::int32_t digits = 3;
};

// A command line that cannot be run; the message names the argument.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command's word on the command line ("edit", "assy-table", ...); "" for Help.
std::string_view CommandName(Command command);

// The arguments after the program name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string> args);

extern const char* const kUsage;

}  // namespace sparvo::standin
