#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// What becomes of a character that the code page has no code for.
enum class Unmapped {
  QuestionMark,
  CharacterReference,  // "&#8364;": for the text of an XML document only
};

// Windows-1252, the code page of job files, CSV files and drawing tables. Characters without a
// code become '?' (or a character reference); the five bytes that code nothing map to the
// control characters of the same number, so every byte string survives a round trip.
std::string ToWindows1252(std::string_view utf8, Unmapped unmapped = Unmapped::QuestionMark);
std::string FromWindows1252(std::string_view bytes);
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

// The bytes of the file as they are. `error` becomes 0, or the errno of the failed open or read.
std::string ReadWholeFile(const std::filesystem::path& path, int& error);

// Why a file could not be written: the file meant (never the temporary file beside it) and the
// errno of the call that failed. The writers below fill it when they fail and are given one.
struct FileError {
  std::filesystem::path path;
  int error = 0;
};

// A text file written whole or not at all: lines collect in memory and reach the disk only on
// Commit, through a temporary file in the target's folder that is renamed over the target once
// complete. A failure leaves the old target as it was and no temporary file behind; a file
// never committed is never created.
class AtomicTextFile {
 public:
  explicit AtomicTextFile(std::filesystem::path target) : target_(std::move(target)) {}

  void Write(std::string_view utf8) { text_ += utf8; }
  // Job files end every line with CR LF.
  void WriteLine(std::string_view utf8) {
    text_ += utf8;
    text_ += "\r\n";
  }
  // Writes everything written so far, encoded as Windows-1252; false on any failure.
  bool Commit(FileError* failure = nullptr) const;
  // The same through a batch: the file reaches its target when the batch commits.
  bool Commit(class AtomicFileBatch& batch, FileError* failure = nullptr) const;

  const std::filesystem::path& target() const { return target_; }

  // The same for bytes written as they are (files that keep their own encoding, such as XML).
  static bool WriteAtomically(const std::filesystem::path& target, std::string_view bytes,
                              FileError* failure = nullptr);

 private:
  // The text in Windows-1252: itself when it is all ASCII, else its conversion in `storage`.
  std::string_view Encoded(std::string& storage) const;

  std::filesystem::path target_;
  std::string text_;
};

// Files written whole or not at all, many together: each goes to a temporary file beside its
// target as it is added, and Commit makes all of them durable with one flush of their file
// system before it renames them over their targets in the order they were added. A power cut
// leaves every target either as it was or whole and new. Temporary files not committed are
// removed on destruction.
class AtomicFileBatch {
 public:
  AtomicFileBatch();
  ~AtomicFileBatch();
  AtomicFileBatch(const AtomicFileBatch&) = delete;
  AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;

  // Writes the temporary file; false, leaving nothing behind, when it cannot be written or the
  // target is a write-protected file.
  bool Add(const std::filesystem::path& target, std::string_view bytes,
           FileError* failure = nullptr);
  // Flushes and renames the files added since the last Commit; false on any failure: the renames
  // stop at the first that fails, the files after it are not put in place.
  bool Commit(FileError* failure = nullptr);
  std::size_t Pending() const { return files_.size(); }

 private:
  // A folder files are added to, open until the next Commit.
  struct Folder {
    std::string path;  // as the targets name it, its last separator included
    int fd;
  };
  // Names within the folder.
  struct File {
    int folder;  // index into folders_
    std::string temp;
    std::string target;
  };
  // The folder's index, opened when it is new; -1 when it cannot be opened.
  int FolderOf(std::string_view folder);
  void RemovePending();
  void CloseFolders();
  std::string pid_;  // the process id as text, for the temporary files' names
  std::vector<Folder> folders_;
  std::vector<File> files_;
};

// One cell of a CSV line: a cell holding the separator, a quote or a line break is quoted, its
// quotes doubled, so its text can never shift the cells of its row. Any other cell stays as it is.
std::string CsvCell(std::string_view text, char separator);

// A name from the tree made fit to be one file-name segment: separators become "_", so the
// name cannot leave the folder it is written into.
std::string FileNamePart(std::string_view name);
// The name is one file-name segment as it stands: not empty, not "." or "..", no separator.
bool IsOneSegment(std::string_view name);

}  // namespace sparvo
