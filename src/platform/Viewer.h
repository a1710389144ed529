#pragma once

// Showing a written file to the user: in the user's text editor ($VISUAL, else $EDITOR, else the
// desktop's opener xdg-open) or with the program the desktop associates with its type
// (xdg-open). Programs are looked up on PATH and started from an argument vector, never through
// a shell. When none is found, or the one found does not start, a message says so and names
// what to set.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo::Viewer {

// A variable of the environment; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
Environment ProcessEnvironment();

// The program's file: a name with a "/" as it stands, any other name from the folders of PATH
// (empty entries skipped); "" when that is no executable file.
std::string FindProgram(std::string_view program, const Environment& environment);

// The words of the first of $VISUAL, $EDITOR (split at blanks, as a shell would without quotes)
// and xdg-open whose program is found, the program as its file; empty when none is found.
std::vector<std::string> TextEditorCommand(const Environment& environment);
// xdg-open as its file; empty when it is not found.
std::vector<std::string> DesktopOpenerCommand(const Environment& environment);

// The message when nothing shows the file: none found (program "") or the program did not start.
std::string TextEditorMissingMessage(const std::string& path, const std::string& program);
std::string DesktopOpenerMissingMessage(const std::string& path, const std::string& program);

// Starts the program with the path as its last argument and does not wait. False, after the
// message, when no program is found or it does not start.
bool OpenInTextEditor(const std::string& path,
                      const Environment& environment = ProcessEnvironment());
bool OpenWithDesktop(const std::string& path,
                     const Environment& environment = ProcessEnvironment());

}  // namespace sparvo::Viewer
