/*
 * Tests UTF-8 to Windows-1252 conversion and the atomic file writers. ToWindows1252 replaces what
 * the code page lacks with "?" or, for XML, a numeric character reference. AtomicTextFile gathers
 * lines, converts them and ends each with CR LF, and only Commit puts them at the target.
 * WriteAtomically writes raw bytes the same way, and AtomicFileBatch holds several files and
 * commits them in order. The tests expect the target to stay untouched until commit, no temporary
 * file to remain after success or failure, and a FileError that names the target and the errno of
 * the failed call.
 */
#include "util/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "support/TestFiles.h"

namespace sparvo::test {
namespace {

namespace fs = std::filesystem;

TEST(Windows1252, EncodesWhatItCanAndMarksTheRest) {
  // A well-formed character without a code gives one "?", but a malformed sequence gives one per
  // byte: two for the overlong form and three for the surrogate.
  const std::pair<std::string, std::string> cases[] = {
      {"plain CR LF\r\n", "plain CR LF\r\n"},
      {"caf\xC3\xA9", "caf\xE9"},            // é
      {"\xE2\x82\xAC 5", "\x80 5"},          // €
      {"\xC5\xB8\xE2\x80\x94", "\x9F\x97"},  // Ÿ and the em dash
      {"a\xE4\xB8\xAD"
       "b",
       "a?b"},                    // a CJK character has no code
      {"\xF0\x9F\x98\x80", "?"},  // one mark for a four-byte character
      {"x\xC3", "x?"},            // cut sequence
      {"\xC0\xAF", "??"},         // overlong form
      {"\xED\xA0\x80", "???"},    // surrogate
  };
  for (const auto& [utf8, expected] : cases) {
    EXPECT_EQ(ToWindows1252(utf8), expected) << utf8;
  }
}

// XML text keeps a character the code page lacks as a reference; a malformed byte stays a mark,
// and a "?" of the text is no unmapped character.
TEST(Windows1252, CharacterReferencesForXml) {
  // Only well-formed characters the code page lacks become decimal references; a malformed
  // sequence still gives "?".
  const std::pair<const char*, const char*> cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC?", "caf\xE9 \x80?"},
      {"a\xE4\xB8\xAD"
       "b",
       "a&#20013;b"},
      {"\xF0\x9F\x98\x80", "&#128512;"},
      {"x\xC3", "x?"},
  };
  for (const auto& [utf8, expected] : cases) {
    EXPECT_EQ(ToWindows1252(utf8, Unmapped::CharacterReference), expected) << utf8;
  }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  // All 256 byte values, each of which must come back unchanged after FromWindows1252 and then
  // ToWindows1252.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
  EXPECT_EQ(FromWindows1252("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

class AtomicTextFileTest : public ::testing::Test {
 protected:
  // A test may leave the folder read-only; the folder is removed after this.
  void TearDown() override { fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add); }
  // Counts the entries of the test folder, used to detect temporary files left behind.
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  TempDir tmp_;
  // Declared after tmp_, so it is initialized from an existing TempDir.
  fs::path dir_ = tmp_.path();
};

TEST_F(AtomicTextFileTest, CommitWritesWindows1252WithCrLfAndReplacesTheOldFile) {
  const fs::path target = dir_ / "job.erp";
  // The old content is longer than the new, so a leftover tail would show if the file were
  // rewritten in place.
  WriteFile(target, "old content that is longer than the new one\r\n");
  AtomicTextFile file(target);
  file.WriteLine("[COMPONENT]");
  file.Write("NAME = ");
  file.WriteLine("Caf\xC3\xA9 \xE2\x82\xAC");
  // Writes before Commit leave the target as it was.
  EXPECT_EQ(ReadFile(target), "old content that is longer than the new one\r\n");  // not yet
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(target), "[COMPONENT]\r\nNAME = Caf\xE9 \x80\r\n");
  EXPECT_EQ(Entries(), 1u);  // no temporary file left
}

// Destroying an AtomicTextFile without Commit leaves neither the target nor a temporary file.
TEST_F(AtomicTextFileTest, AFileNeverCommittedIsNeverCreated) {
  {
    AtomicTextFile file(dir_ / "never.txt");
    file.WriteLine("something");
  }
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(AtomicTextFileTest, RawBytesAreWrittenUnchangedAndKeepTheOldPermissions) {
  const fs::path target = dir_ / "defaults.xml";
  WriteFile(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"\xC3\xA9\"/>\n";
  // WriteAtomically stores the bytes as given, without code page conversion or CR LF, and the
  // replaced file keeps its old permission bits.
  ASSERT_TRUE(AtomicTextFile::WriteAtomically(target, xml));
  EXPECT_EQ(ReadFile(target), xml);
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Empty content replaces the file with an empty one.
  ASSERT_TRUE(AtomicTextFile::WriteAtomically(target, ""));
  EXPECT_EQ(ReadFile(target), "");
}

TEST_F(AtomicTextFileTest, FailuresLeaveNothingBehind) {
  WriteFile(dir_ / "plain", "a file, not a folder");
  fs::create_directory(dir_ / "sub");
  WriteFile(dir_ / "sub" / "keep.txt", "kept");
  // Each target fails in a different way, through both writers. Afterwards the folder holds only
  // plain and sub, and sub holds only keep.txt.
  const fs::path targets[] = {
      dir_ / "plain" / "job.erp",    // parent is a regular file
      dir_ / "missing" / "job.erp",  // parent does not exist
      dir_ / "sub",                  // target is a folder
  };
  for (const auto& target : targets) {
    AtomicTextFile file(target);
    file.WriteLine("x");
    EXPECT_FALSE(file.Commit()) << target;
    EXPECT_FALSE(AtomicTextFile::WriteAtomically(target, "x")) << target;
  }
  EXPECT_EQ(ReadFile(dir_ / "plain"), "a file, not a folder");
  EXPECT_EQ(ReadFile(dir_ / "sub" / "keep.txt"), "kept");
  EXPECT_EQ(Entries(), 2u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sub"), {}), 1);
}

// A failure names the file asked for, never the temporary file beside it, and the errno of the
// call that failed, whichever way the file is written; in a batch, the file that failed.
TEST_F(AtomicTextFileTest, AFailureNamesTheTargetAndTheSystemsReason) {
  WriteFile(dir_ / "plain", "a file, not a folder");
  fs::create_directory(dir_ / "sub");
  WriteFile(dir_ / "protected", "old");
  // Owner read only: replacing this file must fail with EACCES even though the folder is writable.
  fs::permissions(dir_ / "protected", fs::perms::owner_read);
  const struct {
    fs::path target;
    int error;
  } cases[] = {
      {dir_ / "plain" / "job.erp", ENOTDIR},
      {dir_ / "missing" / "job.erp", ENOENT},
      {dir_ / "sub", EISDIR},  // the rename over a folder fails
      {dir_ / "protected", EACCES},
      {dir_ / std::string(300, 'n'), ENAMETOOLONG},  // the temporary name is short enough
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    FileError committed, raw, batched;
    AtomicTextFile file(c.target);
    file.WriteLine("x");
    EXPECT_FALSE(file.Commit(&committed));
    EXPECT_FALSE(AtomicTextFile::WriteAtomically(c.target, "x", &raw));
    AtomicFileBatch batch;
    ASSERT_TRUE(batch.Add(dir_ / "fine", "fine", &batched));
    // The && skips batch.Commit when adding to the batch already failed, so batched holds
    // whichever step failed; either way it must name the target.
    EXPECT_FALSE(file.Commit(batch, &batched) && batch.Commit(&batched));
    for (const FileError* failure : {&committed, &raw, &batched}) {
      EXPECT_EQ(failure->path, c.target);
      EXPECT_EQ(failure->error, c.error) << std::strerror(failure->error);
    }
  }
}

// A rename in a writable folder would replace even a read-only file, so the writer has to refuse
// it separately; the old content and the single entry show nothing was written.
TEST_F(AtomicTextFileTest, AWriteProtectedFileIsNotReplaced) {
  const fs::path target = dir_ / "job.erp";
  WriteFile(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  AtomicTextFile file(target);
  file.WriteLine("new");
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(AtomicTextFile::WriteAtomically(target, "new"));
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicTextFileTest, ReadOnlyFolderKeepsTheOldFile) {
  // Root ignores permission bits, so the read-only folder would not make the commit fail.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const fs::path target = dir_ / "job.erp";
  WriteFile(target, "old");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  AtomicTextFile file(target);
  file.WriteLine("new");
  EXPECT_FALSE(file.Commit());
  // Write access is restored before reading back.
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Entries(), 1u);
}

class AtomicFileBatchTest : public AtomicTextFileTest {};

// Commit(batch) hands the converted content to the batch instead of writing it. Neither a.erp nor
// the new b appears until batch.Commit, which also keeps b's permissions and empties the batch.
TEST_F(AtomicFileBatchTest, FilesReachTheirTargetsOnlyOnCommit) {
  WriteFile(dir_ / "b.erp", "old b");
  fs::permissions(dir_ / "b.erp", fs::perms::owner_read | fs::perms::owner_write);
  AtomicFileBatch batch;
  AtomicTextFile a(dir_ / "a.erp");
  a.WriteLine("caf\xC3\xA9");
  ASSERT_TRUE(a.Commit(batch));
  ASSERT_TRUE(batch.Add(dir_ / "b.erp", "new b"));
  EXPECT_FALSE(fs::exists(dir_ / "a.erp"));
  EXPECT_EQ(ReadFile(dir_ / "b.erp"), "old b");
  EXPECT_EQ(batch.Pending(), 2u);

  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(ReadFile(dir_ / "a.erp"), "caf\xE9\r\n");
  EXPECT_EQ(ReadFile(dir_ / "b.erp"), "new b");
  EXPECT_EQ(fs::status(dir_ / "b.erp").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(batch.Pending(), 0u);
  EXPECT_EQ(Entries(), 2u);
  EXPECT_TRUE(batch.Commit());  // nothing pending
}

// Files are committed in the order added: first is written, the rename onto folder fails, and
// third is not replaced. No temporary file remains, so the folder holds exactly three entries.
TEST_F(AtomicFileBatchTest, AFailedRenameStopsTheRestAndLeavesNoTemporaryFile) {
  fs::create_directory(dir_ / "folder");
  WriteFile(dir_ / "third", "old third");
  AtomicFileBatch batch;
  ASSERT_TRUE(batch.Add(dir_ / "first", "1"));
  ASSERT_TRUE(batch.Add(dir_ / "folder", "2"));  // a folder cannot be replaced by a file
  ASSERT_TRUE(batch.Add(dir_ / "third", "3"));
  EXPECT_FALSE(batch.Commit());
  EXPECT_EQ(ReadFile(dir_ / "first"), "1");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(ReadFile(dir_ / "third"), "old third");
  EXPECT_EQ(Entries(), 3u);
}

// Files of one batch in several folders, the folders taken in turn: each file reaches its own
// target, and what is not committed is removed from its own folder.
TEST_F(AtomicFileBatchTest, FilesInSeveralFoldersEachReachTheirOwnTarget) {
  fs::create_directory(dir_ / "sub");
  const fs::path targets[] = {dir_ / "a.erp", dir_ / "sub" / "b.erp", dir_ / "c.erp",
                              dir_ / "sub" / "d.erp"};
  {
    AtomicFileBatch batch;
    for (const fs::path& target : targets)
      ASSERT_TRUE(batch.Add(target, target.filename().string()));
    ASSERT_TRUE(batch.Commit());
    // Files added after a commit and never committed are removed from both folders when the batch
    // is destroyed.
    ASSERT_TRUE(batch.Add(dir_ / "sub" / "never.erp", "x"));
    ASSERT_TRUE(batch.Add(dir_ / "never.erp", "x"));
  }
  for (const fs::path& target : targets) EXPECT_EQ(ReadFile(target), target.filename().string());
  // The three entries are a.erp, c.erp and sub; sub holds only b.erp and d.erp.
  EXPECT_EQ(Entries(), 3u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sub"), {}), 2);
}

// Add fails at once for a read-only target or a missing folder and does not count either as
// pending. The one pending file is dropped when the batch is destroyed, leaving only protected.
TEST_F(AtomicFileBatchTest, WhatIsNotCommittedOrCannotBeWrittenLeavesNothing) {
  WriteFile(dir_ / "protected", "old");
  fs::permissions(dir_ / "protected", fs::perms::owner_read);
  {
    AtomicFileBatch batch;
    EXPECT_FALSE(batch.Add(dir_ / "protected", "new"));
    EXPECT_FALSE(batch.Add(dir_ / "missing" / "job.erp", "new"));
    ASSERT_TRUE(batch.Add(dir_ / "never", "never committed"));
    EXPECT_EQ(batch.Pending(), 1u);
  }
  EXPECT_EQ(ReadFile(dir_ / "protected"), "old");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace sparvo::test
