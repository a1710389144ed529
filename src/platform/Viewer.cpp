/*
 * Opens a written output file in a viewer by finding a program on PATH and starting it through the
 * installed program service. TextEditorCommand tries VISUAL, then EDITOR, each split into words
 * with its program resolved, and falls back to xdg-open; OpenWithDesktop uses xdg-open alone.
 * Start appends the file path as the last argument. When no command was found or the start failed,
 * it shows a warning naming the file and returns false. Environment is a lookup function, so tests
 * can pass their own variables instead of the process's.
 */
#include "platform/Viewer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/MessageService.h"
#include "platform/Services.h"

namespace sparvo::Viewer {

namespace {

constexpr std::string_view kDesktopOpener = "xdg-open";

// Requires a regular file that the current user may execute. A directory with the program's name
// is rejected, and an error from the file check counts as false.
bool IsExecutableFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

// Splits on runs of spaces and tabs, with no quoting: "code --wait" gives "code" and "--wait", and
// a quoted path that contains blanks breaks into several words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// The words with their program replaced by its file; empty when the program is not found.
std::vector<std::string> Resolved(std::vector<std::string> words, const Environment& environment) {
  // An empty or blank variable gives no words and therefore no command.
  if (words.empty()) return {};
  words.front() = FindProgram(words.front(), environment);
  if (words.front().empty()) return {};
  return words;
}

// Takes the command by value, so appending the path leaves the caller's vector untouched.
bool Start(std::vector<std::string> command, const std::string& path, const std::string& message) {
  if (!command.empty()) {
    command.push_back(path);
    if (Programs().Start(command)) return true;
  }
  // Reached both when no program was found and when the service could not start it; the message
  // built by the caller says which of the two happened.
  Messages().Show(message, MsgButtons::OK, MsgIcon::Exclamation);
  return false;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

// A name with a slash is treated as a path and only checked. A bare name is looked up in each PATH
// folder in order, and the first executable match wins.
std::string FindProgram(std::string_view program, const Environment& environment) {
  if (program.empty()) return {};
  if (program.find('/') != std::string_view::npos) {
    return IsExecutableFile(program) ? std::string(program) : std::string();
  }
  const std::string path = environment("PATH").value_or("");
  std::size_t start = 0;
  // The <= lets the entry after the last colon be read: "/usr/bin:/bin" checks /usr/bin, then
  // /bin, and then start passes the end. An unset PATH gives one empty entry, which is skipped.
  while (start <= path.size()) {
    const std::size_t colon = std::min(path.find(':', start), path.size());
    const std::string folder = path.substr(start, colon - start);
    // An empty entry would mean the current folder, which is not where a viewer is looked for.
    if (!folder.empty()) {
      const std::filesystem::path file = std::filesystem::path(folder) / program;
      if (IsExecutableFile(file)) return file.string();
    }
    start = colon + 1;
  }
  return {};
}

// A variable that is set but names a program that cannot be found falls through to the next one,
// so EDITOR still works when VISUAL points nowhere.
std::vector<std::string> TextEditorCommand(const Environment& environment) {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const auto value = environment(variable);
    if (!value) continue;
    auto command = Resolved(Words(*value), environment);
    if (!command.empty()) return command;
  }
  return DesktopOpenerCommand(environment);
}

std::vector<std::string> DesktopOpenerCommand(const Environment& environment) {
  return Resolved({std::string(kDesktopOpener)}, environment);
}

// program is the resolved first word, or empty when nothing was found, and that choice decides
// which sentence the message uses.
std::string TextEditorMissingMessage(const std::string& path, const std::string& program) {
  const std::string what = program.empty() ? "No program was found to open it."
                                           : "The program " + program + " could not be started.";
  return "The output file " + path + " was written. " + what +
         " Set VISUAL or EDITOR to your text editor, or install xdg-open (xdg-utils).";
}

std::string DesktopOpenerMissingMessage(const std::string& path, const std::string& program) {
  const std::string what = program.empty() ? "xdg-open was not found to open it."
                                           : "The program " + program + " could not be started.";
  return "The output file " + path + " was written. " + what +
         " Install xdg-open (xdg-utils) to open files with the program of their type.";
}

bool OpenInTextEditor(const std::string& path, const Environment& environment) {
  const auto command = TextEditorCommand(environment);
  return Start(command, path,
               TextEditorMissingMessage(path, command.empty() ? "" : command.front()));
}

bool OpenWithDesktop(const std::string& path, const Environment& environment) {
  const auto command = DesktopOpenerCommand(environment);
  return Start(command, path,
               DesktopOpenerMissingMessage(path, command.empty() ? "" : command.front()));
}

}  // namespace sparvo::Viewer
