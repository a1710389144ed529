#include "standin/CommandLine.h"

#include <gtest/gtest.h>

#include "HostProcess.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using test::HostProcess;
using test::ReadFile;
using test::TempDir;

// Takes the vector by value so the cases can pass a braced list of string literals straight
// through.
CommandLine Parse(std::vector<std::string> args) {
  return ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryCommand) {
  struct Case {
    std::vector<std::string> args;
    Command command;
    fs::path document;
    std::optional<fs::path> library;
    double dwgUnits;
    std::int32_t digits;
  };
  // Unless a case sets them, the results are no library, dwgUnits 1.0 and digits 3.
  // "--dwg-units=-2e1" reads as -20.0, so a value after '=' may start with a minus and use
  // exponent form. "-odd name.json" after a command is taken as the document, not as an option.
  // Digits 0 and 15 are both accepted, which are the two ends of the allowed range.
  const Case cases[] = {
      {{"register"}, Command::Register, "", std::nullopt, 1.0, 3},
      {{"register", "--library", "lib/x.so"}, Command::Register, "", "lib/x.so", 1.0, 3},
      {{"register", "--library=/a b/x.so"}, Command::Register, "", "/a b/x.so", 1.0, 3},
      {{"unregister"}, Command::Unregister, "", std::nullopt, 1.0, 3},
      {{"edit", "a.json"}, Command::Edit, "a.json", std::nullopt, 1.0, 3},
      {{"edit", "--picks", "s.txt", "a.json"}, Command::Edit, "a.json", std::nullopt, 1.0, 3},
      {{"report", "-odd name.json"}, Command::Report, "-odd name.json", std::nullopt, 1.0, 3},
      {{"el-table", "a.json"}, Command::ElTable, "a.json", std::nullopt, 1.0, 3},
      {{"assy-table", "--digits", "0", "a.json", "--dwg-units", "25.4"},
       Command::AssyTable,
       "a.json",
       std::nullopt,
       25.4,
       0},
      {{"el-table", "a.json", "--dwg-units=-2e1", "--digits=15"},
       Command::ElTable,
       "a.json",
       std::nullopt,
       -20.0,
       15},
      {{"--help"}, Command::Help, "", std::nullopt, 1.0, 3},
  };
  // Each expectation streams the command word, so a failure names its case. The picks path is not
  // in the table and is checked once after the loop.
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.command, c.command) << c.args[0];
    EXPECT_EQ(line.document, c.document) << c.args[0];
    EXPECT_EQ(line.library, c.library) << c.args[0];
    EXPECT_EQ(line.dwgUnits, c.dwgUnits) << c.args[0];
    EXPECT_EQ(line.digits, c.digits) << c.args[0];
  }
  // The value after '=' is kept whole, space included.
  EXPECT_EQ(Parse({"edit", "a.json", "--picks=get area.txt"}).picks, fs::path("get area.txt"));
}

TEST(CommandLine, NamesTheBadArgument) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // These messages have no "torvelin-e: " prefix, because the host adds it. Options are allowed
  // per command: --digits is refused for edit, --picks for report, and --library for el-table.
  // "99999999999" is refused as not a whole number, while "-1" parses and then fails the 0 to 15
  // range check. "--help" takes no further arguments.
  const Case cases[] = {
      {{}, "no command given"},
      {{"open", "a.json"}, "unknown command \"open\""},
      {{"edit"}, "edit: DOC missing"},
      {{"edit", "a.json", "b.json"}, "unexpected argument \"b.json\""},
      {{"unregister", "a.json"}, "unexpected argument \"a.json\""},
      {{"edit", "a.json", "--digits", "3"}, "unknown option \"--digits\" for edit"},
      {{"report", "a.json", "--picks", "s.txt"}, "unknown option \"--picks\" for report"},
      {{"edit", "a.json", "--picks=a", "--picks=b"}, "--picks: given twice"},
      {{"el-table", "a.json", "--library", "x"}, "unknown option \"--library\" for el-table"},
      {{"el-table", "a.json", "--digits"}, "--digits: value missing"},
      {{"el-table", "a.json", "--digits", "3.5"}, "--digits: not a whole number: \"3.5\""},
      {{"el-table", "a.json", "--digits", "99999999999"},
       "--digits: not a whole number: \"99999999999\""},
      {{"el-table", "a.json", "--digits=-1"}, "--digits: not between 0 and 15: \"-1\""},
      {{"el-table", "a.json", "--dwg-units", "1,5"}, "--dwg-units: not a number: \"1,5\""},
      {{"el-table", "a.json", "--dwg-units", ""}, "--dwg-units: not a number: \"\""},
      {{"el-table", "a.json", "--dwg-units", "inf"}, "--dwg-units: not a finite number: \"inf\""},
      {{"el-table", "a.json", "--digits", "1", "--digits", "2"}, "--digits: given twice"},
      {{"register", "--library", ""}, "--library: empty path"},
      {{"register", "--library", "a", "--library=b"}, "--library: given twice"},
      {{"--help", "edit"}, "unexpected argument \"edit\""},
  };
  // A case that parses without throwing is a failure of its own. The message is compared whole,
  // not by prefix.
  for (const Case& c : cases) {
    try {
      Parse(c.args);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The host itself: a bad argument or document is reported on standard error with status 2, and
// nothing is written.
TEST(HostExitStatus, BadArgumentsAndDocumentsGiveTwo) {
  TempDir scratch;
  HostProcess host(scratch.path());
  const fs::path bad = scratch.path() / "bad.json";
  // The format and version are right but the tree is empty, so the load gets as far as tree.name
  // and fails there, for report and assy-table alike.
  test::WriteFile(bad, "{\"format\": \"torvelin-e-document\", \"version\": 1, \"tree\": {}}");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is only the start of standard error. The host prefixes "torvelin-e: ", and with
  // no command it follows the message with a newline and a usage text. Document errors put the
  // file path before the field path.
  const Case cases[] = {
      {{}, "torvelin-e: no command given\nusage: "},
      {{"frobnicate"}, "torvelin-e: unknown command \"frobnicate\""},
      {{"el-table", bad.string(), "--digits", "x"}, "torvelin-e: --digits: not a whole number"},
      {{"edit", (scratch.path() / "none.json").string()},
       "torvelin-e: " + (scratch.path() / "none.json").string() + ": no such file"},
      {{"report", bad.string()}, "torvelin-e: " + bad.string() + ": tree.name: missing"},
      {{"assy-table", bad.string()}, "torvelin-e: " + bad.string() + ": tree.name: missing"},
  };
  // Every case must end with kExitUsage and print nothing on standard output.
  for (const Case& c : cases) {
    const auto run = host.Run(c.args);
    EXPECT_EQ(run.status, kExitUsage) << c.message;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // None of the refused runs may create the machine hive. The bad file is read back byte for byte
  // to show that a failed load does not rewrite it.
  EXPECT_FALSE(fs::exists(host.machineHive()));
  EXPECT_EQ(ReadFile(bad), "{\"format\": \"torvelin-e-document\", \"version\": 1, \"tree\": {}}");

  // --help alone succeeds, and its standard output is exactly kUsage.
  const auto help = host.Run({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_EQ(help.out, kUsage);
}

}  // namespace
}  // namespace sparvo::standin
