/*
 * Turns the arguments after the program name into a CommandLine. The first argument picks the
 * command from a table of words; the rest are read left to right, each either the one document
 * path or an option whose value follows "=" or comes as the next argument. An option is accepted
 * only for the commands that use it, and only once, and numbers are parsed strictly. Any problem
 * throws UsageError naming the argument, while a help word given alone returns the default Help
 * command.
 */
#include "standin/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "host/DrawingTables.h"

namespace sparvo::standin {

// Each command is listed with the options that only it accepts, the same pairing ParseCommandLine
// applies when it checks an option against the command.
const char* const kUsage =
    "usage: torvelin-e register [--library PATH]\n"
    "       torvelin-e unregister\n"
    "       torvelin-e edit DOC [--picks FILE]\n"
    "       torvelin-e report DOC\n"
    "       torvelin-e assy-table DOC [--dwg-units U] [--digits N]\n"
    "       torvelin-e el-table DOC [--dwg-units U] [--digits N]\n";

namespace {

struct CommandWord {
  std::string_view word;
  Command command;
};
// The one table from words to commands, used both to parse the first argument and by CommandName,
// so the two always agree.
constexpr CommandWord kCommands[] = {
    {"register", Command::Register},
    {"unregister", Command::Unregister},
    {"edit", Command::Edit},
    {"report", Command::Report},
    {"assy-table", Command::AssyTable},
    {"el-table", Command::ElTable},
};

// from_chars must consume the whole text, so "3x" stops at "x" and is refused, as are empty text,
// a leading "+" and a value out of the type's range. For doubles it also accepts "inf" and "nan",
// which the finiteness check then refuses.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) {
    throw UsageError(option + ": not " +
                     (std::is_floating_point_v<T> ? "a number" : "a whole number") + ": \"" + text +
                     "\"");
  }
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) throw UsageError(option + ": not a finite number: \"" + text + "\"");
  }
  return value;
}

}  // namespace

std::string_view CommandName(Command command) {
  for (const CommandWord& c : kCommands) {
    if (c.command == command) return c.word;
  }
  // Help has no entry in the table, so it gets the empty word.
  return "";
}

CommandLine ParseCommandLine(std::span<const std::string> args) {
  CommandLine line;
  if (args.empty()) throw UsageError("no command given");
  // A help word must stand alone: "help edit" is refused.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    if (args.size() > 1) throw UsageError("unexpected argument \"" + args[1] + "\"");
    return line;
  }
  const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const CommandWord& c) { return c.word == args[0]; });
  if (command == std::end(kCommands)) throw UsageError("unknown command \"" + args[0] + "\"");
  line.command = command->command;
  // Register and Unregister take no document; only the two table commands take --dwg-units and
  // --digits.
  const bool takesDocument =
      line.command != Command::Register && line.command != Command::Unregister;
  const bool isTable = line.command == Command::AssyTable || line.command == Command::ElTable;

  bool seenUnits = false, seenDigits = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string arg = args[i];
    // Anything not led by "--" counts as the document, so "-x" after "edit" becomes DOC. A second
    // document, an empty argument or a bare "--" is refused.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      if (!takesDocument || !line.document.empty() || arg.empty() || arg == "--") {
        throw UsageError("unexpected argument \"" + arg + "\"");
      }
      line.document = arg;
      continue;
    }
    std::string value;
    bool inlineValue = false;
    // "--digits=4" splits into "--digits" and "4"; "--library=" leaves an empty inline value,
    // which the path options refuse below.
    if (auto eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      inlineValue = true;
    }
    // The option is checked against the command before a value is taken, so an unknown option
    // never consumes the argument after it.
    const bool known = (arg == "--library" && line.command == Command::Register) ||
                       (arg == "--picks" && line.command == Command::Edit) ||
                       (isTable && (arg == "--dwg-units" || arg == "--digits"));
    if (!known) throw UsageError("unknown option \"" + arg + "\" for " + args[0]);
    // The next argument is taken as the value even when it starts with "--": "--picks --digits"
    // reads "--digits" as the picks file.
    if (!inlineValue) {
      if (i + 1 >= args.size()) throw UsageError(arg + ": value missing");
      value = args[++i];
    }
    if (arg == "--library") {
      if (line.library) throw UsageError(arg + ": given twice");
      if (value.empty()) throw UsageError(arg + ": empty path");
      line.library = value;
    } else if (arg == "--picks") {
      if (line.picks) throw UsageError(arg + ": given twice");
      if (value.empty()) throw UsageError(arg + ": empty path");
      line.picks = value;
    } else if (arg == "--dwg-units") {
      if (seenUnits) throw UsageError(arg + ": given twice");
      seenUnits = true;
      line.dwgUnits = ParseNumber<double>(arg, value);
    } else {
      if (seenDigits) throw UsageError(arg + ": given twice");
      seenDigits = true;
      line.digits = ParseNumber<std::int32_t>(arg, value);
      // A double carries no more fractional digits than this.
      if (line.digits < 0 || line.digits > Utils::kMaxTableDigits) {
        throw UsageError(arg + ": not between 0 and " + std::to_string(Utils::kMaxTableDigits) +
                         ": \"" + value + "\"");
      }
    }
  }
  // Every command except Register and Unregister needs its DOC.
  if (takesDocument && line.document.empty()) throw UsageError(args[0] + ": DOC missing");
  return line;
}

}  // namespace sparvo::standin
