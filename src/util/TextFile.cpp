#include "util/TextFile.h"

#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace sparvo {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes stand for themselves.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at s[i]; a malformed one yields nothing and a length of 1.
bool DecodeUtf8(std::string_view s, size_t i, char32_t& cp, size_t& length) {
  const auto lead = static_cast<unsigned char>(s[i]);
  length = 1;
  if (lead < 0x80) {
    cp = lead;
    return true;
  }
  size_t n;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return false;
  }
  if (i + n > s.size()) return false;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  length = n;
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char EncodeWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (size_t k = 0; k < std::size(kHighControls); ++k) {
    if (kHighControls[k] == cp) return static_cast<char>(0x80 + k);
  }
  return '?';
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// False, and why in `failure` when the caller asked for it.
bool Failed(FileError* failure, std::filesystem::path path, int error) {
  if (failure) *failure = {std::move(path), error};
  return false;
}

// The length of the folder part of a path, its last separator included; 0 for a bare name.
std::size_t FolderLength(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// A new, empty file beside the target (both named relative to the folder `dir`), created
// exclusively; -1 when none can be made. `pid` is the text of the process id.
int CreateTemporary(int dir, std::string_view target, std::string_view pid, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  const std::size_t folder = FolderLength(target);
  // Short enough to stay within the file-name limit whatever the target is called.
  const std::string_view stem = target.substr(folder, 64);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp.assign(target.substr(0, folder));
    temp.append(".").append(stem).append(".tmp").append(pid).append("_");
    temp.append(std::to_string(counter++));
    const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string ToWindows1252(std::string_view utf8, Unmapped unmapped) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // Runs of ASCII, most of any job file, copy as they are.
    size_t ascii = i;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    if (ascii > i) {
      out.append(utf8.data() + i, ascii - i);
      i = ascii;
      continue;
    }
    char32_t cp = 0;
    size_t length = 1;
    if (!DecodeUtf8(utf8, i, cp, length)) {
      out += '?';
    } else if (const char c = EncodeWindows1252(cp);
               c != '?' || cp == '?' || unmapped == Unmapped::QuestionMark) {
      out += c;
    } else {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
    }
    i += length;
  }
  return out;
}

std::string FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b);
  }
  return out;
}

bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    size_t length = 1;
    if (!DecodeUtf8(text, i, cp, length)) return false;
    i += length;
  }
  return true;
}

std::string ReadWholeFile(const std::filesystem::path& path, int& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = errno;
    return {};
  }
  std::string bytes;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  error = std::ferror(file) ? (errno ? errno : EIO) : 0;
  std::fclose(file);
  return bytes;
}

namespace {

// The temporary file beside the target (both named relative to the folder `dir`), complete but
// neither flushed nor renamed; 0, or the errno of the step that failed, with nothing left behind.
int WriteTemporary(int dir, const std::string& target, std::string_view pid, std::string_view bytes,
                   std::string& temp, bool flush) {
  // A rename replaces a write-protected file as readily as any other: refuse it as opening it
  // for writing would. A file without any write permission counts as protected for root too.
  struct stat existing {};
  const bool exists =
      ::fstatat(dir, target.c_str(), &existing, 0) == 0 && S_ISREG(existing.st_mode);
  if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (exists && ::faccessat(dir, target.c_str(), W_OK, 0) != 0) return errno;
  const int fd = CreateTemporary(dir, target, pid, temp);
  if (fd < 0) return errno;
  // A replaced file keeps its permissions.
  int error = exists && ::fchmod(fd, existing.st_mode & 07777) != 0 ? errno : 0;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && flush && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlinkat(dir, temp.c_str(), 0);
  return error;
}

}  // namespace

bool AtomicTextFile::WriteAtomically(const std::filesystem::path& target, std::string_view bytes,
                                     FileError* failure) {
  std::string temp;
  if (const int error = WriteTemporary(AT_FDCWD, target.native(), std::to_string(::getpid()), bytes,
                                       temp, true)) {
    return Failed(failure, target, error);
  }
  if (::rename(temp.c_str(), target.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(temp.c_str());
  return Failed(failure, target, error);
}

std::string_view AtomicTextFile::Encoded(std::string& storage) const {
  // Most job files are ASCII throughout: they are written without a converted copy.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= text_.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text_.data() + i, 8);
    high |= word;
  }
  for (; i < text_.size(); ++i) high |= static_cast<unsigned char>(text_[i]);
  if ((high & 0x8080808080808080ULL) == 0) return text_;
  storage = ToWindows1252(text_);
  return storage;
}

bool AtomicTextFile::Commit(FileError* failure) const {
  std::string storage;
  return WriteAtomically(target_, Encoded(storage), failure);
}

bool AtomicTextFile::Commit(AtomicFileBatch& batch, FileError* failure) const {
  std::string storage;
  return batch.Add(target_, Encoded(storage), failure);
}

AtomicFileBatch::AtomicFileBatch() : pid_(std::to_string(::getpid())) {}

AtomicFileBatch::~AtomicFileBatch() {
  RemovePending();
  CloseFolders();
}

int AtomicFileBatch::FolderOf(std::string_view folder) {
  for (std::size_t k = folders_.size(); k-- > 0;) {
    if (folders_[k].path == folder) return static_cast<int>(k);
  }
  // Opened only to name files in: a folder one may write in but not list will do.
  const std::string path(folder.empty() ? "." : folder);
  const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  try {
    folders_.push_back({std::string(folder), fd});
  } catch (...) {
    ::close(fd);
    throw;
  }
  return static_cast<int>(folders_.size() - 1);
}

bool AtomicFileBatch::Add(const std::filesystem::path& target, std::string_view bytes,
                          FileError* failure) {
  // Each file is named within its open folder: no call walks the whole path again.
  const std::string_view whole = target.native();
  const std::size_t split = FolderLength(whole);
  const int folder = FolderOf(whole.substr(0, split));
  if (folder < 0) return Failed(failure, target, errno);
  const int dir = folders_[folder].fd;
  File file{folder, {}, std::string(whole.substr(split))};
  if (const int error = WriteTemporary(dir, file.target, pid_, bytes, file.temp, false)) {
    return Failed(failure, target, error);
  }
  try {
    files_.push_back(std::move(file));
  } catch (...) {
    ::unlinkat(dir, file.temp.c_str(), 0);
    throw;
  }
  return true;
}

bool AtomicFileBatch::Commit(FileError* failure) {
  if (files_.empty()) {
    CloseFolders();
    return true;
  }
  // One flush of the file system for all the files, before any of them replaces its target.
  const int first = files_.front().folder;
  bool synced = false;
  const int flushed = ::openat(folders_[first].fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (flushed >= 0) {
    synced = ::syncfs(flushed) == 0;
    ::close(flushed);
  }
  // Without it, or for a file in another folder, each file is flushed by itself.
  int error = 0;
  const File* failed = nullptr;
  for (const File& file : files_) {
    if (synced && file.folder == first) continue;
    const int fd = ::openat(folders_[file.folder].fd, file.temp.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) error = errno;
    if (fd >= 0) ::close(fd);
    if (error != 0) {
      failed = &file;
      break;
    }
  }
  std::size_t renamed = 0;
  while (!failed && renamed < files_.size()) {
    const File& file = files_[renamed];
    const int dir = folders_[file.folder].fd;
    if (::renameat(dir, file.temp.c_str(), dir, file.target.c_str()) != 0) {
      error = errno;
      failed = &file;
      break;
    }
    ++renamed;
  }
  if (failed) Failed(failure, folders_[failed->folder].path + failed->target, error);
  files_.erase(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(renamed));
  RemovePending();
  CloseFolders();
  return !failed;
}

void AtomicFileBatch::RemovePending() {
  for (const File& file : files_) ::unlinkat(folders_[file.folder].fd, file.temp.c_str(), 0);
  files_.clear();
}

void AtomicFileBatch::CloseFolders() {
  for (const Folder& folder : folders_) ::close(folder.fd);
  folders_.clear();
}

std::string CsvCell(std::string_view text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string FileNamePart(std::string_view name) {
  std::string part(name);
  for (char& c : part) {
    if (c == '/') c = '_';
  }
  return part;
}

bool IsOneSegment(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace sparvo
