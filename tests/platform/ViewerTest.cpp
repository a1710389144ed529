/*
 * Tests how Viewer finds programs on a PATH and builds the command for a text editor or the
 * desktop opener. The environment is a lookup function over a map, so no real variables are read,
 * and the programs live in a temporary two-folder tree. SetUp installs scripted message and
 * program services and TearDown removes them, so each test sees the commands that would have run
 * and the boxes that would have shown. The cases expect VISUAL, then EDITOR, then xdg-open to be
 * tried, and a box naming what to set when none is found.
 */
#include "platform/Viewer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageService.h"
#include "platform/Services.h"
#include "support/TestFiles.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;

// Programs in two folders of a PATH, one file that is not executable, and a folder named like
// a program.
class ViewerTest : public ::testing::Test {
 protected:
  // Both folders hold a vi, so the search order decides which one is found; only b holds code and
  // xdg-open.
  void SetUp() override {
    for (const auto& [folder, name] : {std::pair{"a", "vi"}, std::pair{"b", "vi"},
                                       std::pair{"b", "code"}, std::pair{"b", "xdg-open"}}) {
      Executable(dir.path() / folder / name);
    }
    test::WriteFile(dir.path() / "a" / "notes", "not a program");
    // a/gedit is a folder that comes before the executable b/gedit, so the search must pass over
    // folders.
    fs::create_directories(dir.path() / "a" / "gedit");
    Executable(dir.path() / "b" / "gedit");
    SetMessageService(messages);
    SetProgramService(programs);
  }
  void TearDown() override {
    SetMessageService(nullptr);
    SetProgramService(nullptr);
  }

  static void Executable(const fs::path& file) {
    test::WriteFile(file, "#!/bin/sh\n");
    // owner_all replaces the file's permission bits with read, write and execute for the owner,
    // which makes the script count as executable.
    fs::permissions(file, fs::perms::owner_all);
  }
  std::string In(const char* folder, const char* name) const {
    return (dir.path() / folder / name).string();
  }
  // The environment of a case: the variables given, PATH the two folders unless given.
  Viewer::Environment Env(std::map<std::string, std::string> values) const {
    // try_emplace keeps a PATH the case gives. The default is "a/::b/", with an empty entry
    // between the folders, and programs in b must still be found past it.
    values.try_emplace("PATH", In("a", "") + ":" + ":" + In("b", ""));
    // The lambda holds its own copy of the map, so the Environment outlives this call. A missing
    // name yields nullopt, while a variable set to "" yields an empty string.
    return [values](std::string_view name) -> std::optional<std::string> {
      const auto found = values.find(std::string(name));
      if (found == values.end()) return std::nullopt;
      return found->second;
    };
  }

  test::TempDir dir;
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::shared_ptr<ScriptedPrograms> programs = std::make_shared<ScriptedPrograms>();
};

TEST_F(ViewerTest, ProgramsAreFoundOnPathInOrderAndPathsAsTheyStand) {
  const struct {
    std::string program;
    std::string file;
  } cases[] = {
      {"vi", In("a", "vi")},
      {"code", In("b", "code")},
      {"gedit", In("b", "gedit")},  // the folder of that name is passed over
      {"notes", ""},                // not executable
      {"missing", ""},
      {"", ""},
      {In("b", "code"), In("b", "code")},
      {In("a", "notes"), ""},
      {"./vi", ""},
  };
  // A name with a slash is not searched on PATH. An absolute executable comes back as given, while
  // "./vi" and the non-executable a/notes give "".
  for (const auto& c : cases) {
    EXPECT_EQ(Viewer::FindProgram(c.program, Env({})), c.file) << c.program;
  }
  // An empty PATH finds nothing, even for a program present in both folders.
  EXPECT_EQ(Viewer::FindProgram("vi", Env({{"PATH", ""}})), "") << "no PATH, nothing found";
}

TEST_F(ViewerTest, EditorIsVisualThenEditorThenTheDesktopsOpener) {
  const struct {
    std::map<std::string, std::string> env;
    std::vector<std::string> command;
  } cases[] = {
      {{{"VISUAL", "code --wait"}, {"EDITOR", "vi"}}, {In("b", "code"), "--wait"}},
      {{{"VISUAL", "  vi  -n "}}, {In("a", "vi"), "-n"}},
      {{{"VISUAL", ""}, {"EDITOR", "vi"}}, {In("a", "vi")}},
      {{{"VISUAL", "missing-editor"}, {"EDITOR", "code"}}, {In("b", "code")}},
      {{{"EDITOR", "missing-editor"}}, {In("b", "xdg-open")}},
      {{}, {In("b", "xdg-open")}},
      {{{"EDITOR", "vi"}, {"PATH", In("a", "")}}, {In("a", "vi")}},
      {{{"PATH", In("a", "")}}, {}},
  };
  // VISUAL is split at runs of blanks into a program, resolved to its full path, and its
  // arguments. An empty VISUAL, or one naming a missing program, falls through to EDITOR and then
  // to xdg-open. With only folder a on PATH and no usable variable, the command is empty.
  for (const auto& c : cases) {
    const auto env = Env(c.env);
    EXPECT_EQ(Viewer::TextEditorCommand(env), c.command)
        << env("VISUAL").value_or("-") << " / " << env("EDITOR").value_or("-");
  }
  // The desktop opener ignores VISUAL and is xdg-open alone, found on PATH.
  EXPECT_EQ(Viewer::DesktopOpenerCommand(Env({{"VISUAL", "vi"}})),
            std::vector<std::string>{In("b", "xdg-open")});
  EXPECT_TRUE(Viewer::DesktopOpenerCommand(Env({{"PATH", In("a", "")}})).empty());
}

TEST_F(ViewerTest, OpeningStartsTheFoundProgramOrSaysWhatToSet) {
  // The name holds a blank, a semicolon and "$(x)", and must arrive unchanged as the last single
  // argument, after the editor's own arguments.
  const std::string file = "/out/with blank; $(x).erp";
  EXPECT_TRUE(Viewer::OpenInTextEditor(file, Env({{"EDITOR", "code -w"}})));
  EXPECT_TRUE(Viewer::OpenWithDesktop(file, Env({})));
  ASSERT_EQ(programs->started().size(), 2u);
  EXPECT_EQ(programs->started()[0], (std::vector<std::string>{In("b", "code"), "-w", file}));
  EXPECT_EQ(programs->started()[1], (std::vector<std::string>{In("b", "xdg-open"), file}));
  EXPECT_TRUE(messages->shown().empty());

  // Here neither the editor nor xdg-open can be found. Both calls fail, start nothing and show one
  // OK box each with an exclamation icon, naming the file and the xdg-utils package; the editor's
  // box also says to set VISUAL or EDITOR.
  const auto nothing = Env({{"PATH", In("a", "")}, {"EDITOR", "missing-editor"}});
  EXPECT_FALSE(Viewer::OpenInTextEditor(file, nothing));
  EXPECT_FALSE(Viewer::OpenWithDesktop(file, nothing));
  EXPECT_EQ(programs->started().size(), 2u);
  ASSERT_EQ(messages->shown().size(), 2u);
  for (const auto& shown : messages->shown()) {
    EXPECT_NE(shown.text.find(file), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find("xdg-open (xdg-utils)"), std::string::npos) << shown.text;
    EXPECT_EQ(shown.buttons, MsgButtons::OK);
    EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
  }
  EXPECT_NE(messages->shown()[0].text.find("Set VISUAL or EDITOR"), std::string::npos);

  // A program that is found but does not start says so by name.
  SetProgramService(std::make_shared<ScriptedPrograms>(false));
  // vi is found but Start fails, so a third box names the resolved path.
  EXPECT_FALSE(Viewer::OpenInTextEditor(file, Env({{"VISUAL", "vi"}})));
  ASSERT_EQ(messages->shown().size(), 3u);
  EXPECT_NE(messages->shown()[2].text.find(In("a", "vi") + " could not be started"),
            std::string::npos)
      << messages->shown()[2].text;
}

}  // namespace
}  // namespace sparvo
