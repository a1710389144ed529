/*
 * Tests how a multi-file run prepares its output folder under the main window's destination path.
 * It creates a new folder without asking, asks before replacing an existing one, refuses names
 * that are not a single child of the destination, and reports the system's reason when creation
 * fails. Each test starts with a fresh temporary destination holding keep.txt, a fake main window
 * whose answers are queued in advance and whose waits are recorded, and the framework texts
 * loaded. The later tests go through RunMultiFiles and WriteStandardMultiFiles to check the count
 * message, the stop at the first file that fails, and a count past the 16-bit range.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "OutputFixture.h"
#include "output/Output.h"
#include "output/Standard.h"

namespace sparvo::test {
namespace {

class OutputFolderTest : public OutputTest {
 protected:
  // The base SetUp runs first so the model globals and run variables are reset before this test's
  // destination is set; keep.txt lets every test check that nothing beside the named folder was
  // touched.
  void SetUp() override {
    OutputTest::SetUp();
    window_.destinationPath = dir_.path().string();
    // Something beside the output folder that must survive every run.
    WriteFile(dir_.path() / "keep.txt", "keep");
  }

  // Only the texts of the shown messages, in the order shown, so whole runs can be compared as one
  // vector; buttons and icons are checked separately where they matter.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& m : window_.messages.shown()) texts.push_back(m.text);
    return texts;
  }

  // Declared in this order, so the texts and the folder exist before the window registers itself
  // with Output, and the window unregisters before the folder and the texts are torn down.
  TestTexts texts_;
  TempDir dir_;
  FakeMainWindow window_;
};

TEST_F(OutputFolderTest, CreatesANewFolderWithoutAsking) {
  window_.folderName = "Jobs";
  // A leftover count of 7 from an earlier run, to show that preparing the folder sets it back to
  // 0.
  Output::gMultiFileCount = 7;
  EXPECT_EQ(Output::PrepareOutputFolder(), (dir_.path() / "Jobs").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "Jobs"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(window_.waits.empty());
  EXPECT_EQ(Output::gMultiFileCount, 0);
}

TEST_F(OutputFolderTest, ReplacesAnExistingFolderOnlyWhenTheUserAgrees) {
  window_.folderName = "Jobs";
  const auto folder = dir_.path() / "Jobs";
  std::filesystem::create_directories(folder / "sub");
  WriteFile(folder / "sub" / "old.erp", "old");
  // The nested file is readable only by its owner, so a replace has to remove the tree even where
  // a file inside cannot be written.
  std::filesystem::permissions(folder / "sub" / "old.erp", std::filesystem::perms::owner_read);

  // Answers are taken one per question, in queue order: No for this call, and Yes, queued below,
  // for the next.
  window_.messages.Queue(MsgAnswer::No);
  EXPECT_EQ(Output::PrepareOutputFolder(), "");
  EXPECT_TRUE(std::filesystem::exists(folder / "sub" / "old.erp"));
  ASSERT_EQ(window_.messages.shown().size(), 1u);
  // Both "****" marks of text 4778 become the full folder path.
  EXPECT_EQ(window_.messages.shown()[0].text, "The folder " + folder.string() +
                                                  " exists. Replace " + folder.string() +
                                                  " and all it holds?");
  EXPECT_EQ(window_.messages.shown()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(window_.messages.shown()[0].icon, MsgIcon::None);

  window_.messages.Queue(MsgAnswer::Yes);
  EXPECT_EQ(Output::PrepareOutputFolder(), folder.string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(FileNames(folder).empty());
  // A replace records exactly one wait of one second, while a new folder, as in the test above,
  // records none.
  EXPECT_EQ(window_.waits, std::vector<double>{1.0});
  EXPECT_EQ(FileNames(dir_.path()), (std::vector<std::string>{"Jobs", "keep.txt"}));
}

TEST_F(OutputFolderTest, RefusesFolderNamesThatAreNotOneChildOfTheDestination) {
  // The list covers a blank name, dot entries (one with surrounding blanks), names with a
  // separator, an absolute path and a trailing slash. Each is refused with text 4512 alone under a
  // critical icon, and nothing appears in or beside the destination.
  for (const char* name : {"", "   ", ".", "..", " .. ", "a/b", "../escape", "/tmp", "Jobs/"}) {
    // A fresh message service for each name, so every iteration sees only its own message.
    window_.messages = ScriptedMessageService();
    window_.folderName = name;
    EXPECT_EQ(Output::PrepareOutputFolder(), "") << '"' << name << '"';
    EXPECT_EQ(Shown(), std::vector<std::string>{kCannotCreate}) << '"' << name << '"';
    EXPECT_EQ(window_.messages.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"keep.txt"}) << name;
    // "../escape" would lead to a folder beside the destination; this checks that no such folder
    // was made there.
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escape"));
  }
  window_.messages = ScriptedMessageService();
  window_.folderName = "Jobs";
  // An empty destination is refused the same way, even with a valid folder name.
  window_.destinationPath = "";
  EXPECT_EQ(Output::PrepareOutputFolder(), "");
  EXPECT_EQ(Shown(), std::vector<std::string>{kCannotCreate});
}

TEST_F(OutputFolderTest, ALinkInThePlaceOfTheFolderIsReplacedNotFollowed) {
  TempDir elsewhere;
  WriteFile(elsewhere.path() / "precious.txt", "precious");
  // The place of the folder holds a directory link to another temporary folder that contains a
  // file. After the user agrees, the link itself is replaced by a real folder, and the file it
  // pointed to keeps its content.
  std::filesystem::create_directory_symlink(elsewhere.path(), dir_.path() / "Jobs");
  window_.folderName = "Jobs";
  window_.messages.Queue(MsgAnswer::Yes);

  EXPECT_EQ(Output::PrepareOutputFolder(), (dir_.path() / "Jobs").string());
  EXPECT_EQ(ReadFile(elsewhere.path() / "precious.txt"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.path() / "Jobs"));
}

// The failure names the folder and gives the system's reason on a line after text 4512.
TEST_F(OutputFolderTest, AFolderThatCannotBeCreatedShowsTheFailure) {
  // The destination itself does not exist, so creating Jobs inside it fails with ENOENT on the
  // full path.
  window_.destinationPath = (dir_.path() / "missing").string();
  window_.folderName = "Jobs";
  EXPECT_EQ(Output::PrepareOutputFolder(), "");
  // A plain file with the folder's name fails with EEXIST. It is not offered for replacement,
  // because only the two failure texts are shown, and its content stays as it was.
  WriteFile(dir_.path() / "Plain", "a file, not a folder");
  window_.destinationPath = dir_.path().string();
  window_.folderName = "Plain";
  EXPECT_EQ(Output::PrepareOutputFolder(), "");
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{CannotCreate(dir_.path() / "missing" / "Jobs", ENOENT),
                                      CannotCreate(dir_.path() / "Plain", EEXIST)}));
  EXPECT_EQ(ReadFile(dir_.path() / "Plain"), "a file, not a folder");
}

TEST_F(OutputFolderTest, AComponentWithoutLocationsStillGetsItsFolderAndMessage) {
  // A UCS without electrodes gives no files, yet the folder is still created and the count message
  // reads 0.
  ItemTree tree;
  tree.Component("c", 1.0);
  tree.Ucs("c", "U");
  window_.folderName = "Empty";
  Output::WriteStandardMultiFiles();
  const auto folder = dir_.path() / "Empty";
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Shown(), std::vector<std::string>{"0 files were written to " + folder.string()});
}

TEST_F(OutputFolderTest, KeepingTheOldFolderWritesAndShowsNothingMore) {
  ItemTree tree;
  tree.Component("c", 1.0);
  tree.Ucs("c", "U");
  tree.Electrode("U", "E", 1.0);
  tree.Location("E", "L");
  std::filesystem::create_directory(dir_.path() / "Jobs");
  window_.folderName = "Jobs";
  // Declining the replace ends the run: no file is written, the question is the only message, and
  // the count stays 0.
  window_.messages.Queue(MsgAnswer::No);
  Output::WriteStandardMultiFiles();
  EXPECT_TRUE(FileNames(dir_.path() / "Jobs").empty());
  EXPECT_EQ(window_.messages.shown().size(), 1u);  // the question alone
  EXPECT_EQ(Output::gMultiFileCount, 0);
}

TEST_F(OutputFolderTest, AFileThatCannotBeWrittenEndsTheRunWithTheFailure) {
  window_.folderName = "Jobs";
  int written = 0;
  // The callback writes A.ERP in the folder and then B.ERP in "gone", a subfolder that does not
  // exist. The second WriteFileInFolder returns false, so the callback stops. RunMultiFiles then
  // shows the failure with the file's full path and ENOENT instead of the count message, and A.ERP
  // stays.
  Output::RunMultiFiles([&](const std::filesystem::path& folder) {
    auto write = [](AtomicTextFile& f) { f.WriteLine("x"); };
    // A default-constructed location is passed, since the file name is given directly.
    const SPVItem location;
    for (const auto& [sub, name] : {std::pair{"", "A.ERP"}, std::pair{"gone", "B.ERP"}}) {
      if (!Output::WriteFileInFolder(location, folder / sub, name, write)) return false;
      ++written;
    }
    return true;
  });
  EXPECT_EQ(written, 1);
  EXPECT_EQ(FileNames(dir_.path() / "Jobs"), std::vector<std::string>{"A.ERP"});
  EXPECT_EQ(Shown(), std::vector<std::string>{
                         CannotCreate(dir_.path() / "Jobs" / "gone" / "B.ERP", ENOENT)});
  EXPECT_EQ(window_.messages.shown()[0].icon, MsgIcon::Critical);
}

TEST_F(OutputFolderTest, ARunOfMoreFilesThanA16BitCountHoldsCountsEveryFile) {
  // One file past the largest 16-bit count, on a memory file system where there is one.
  constexpr int kFiles = 32768;
  const bool inMemory = std::filesystem::is_directory("/dev/shm");
  // TMPDIR points at /dev/shm when that folder exists, so the temporary destination and its 32768
  // files are created there.
  const ScopedEnv tmp("TMPDIR", inMemory ? std::optional<std::string>("/dev/shm") : std::nullopt);
  const TempDir memory;
  window_.destinationPath = memory.path().string();
  window_.folderName = "Jobs";
  Output::RunMultiFiles([&](const std::filesystem::path& folder) {
    const SPVItem location;
    for (int i = 0; i < kFiles; ++i) {
      if (!Output::WriteFileInFolder(location, folder, std::to_string(i) + ".ERP",
                                     [](AtomicTextFile&) {})) {
        return false;
      }
    }
    return true;
  });
  EXPECT_EQ(Output::gMultiFileCount, kFiles);
  EXPECT_EQ(Shown(), std::vector<std::string>{"32768 files were written to " +
                                              (memory.path() / "Jobs").string()});
}

// No fake window is constructed here, so no main window is registered. PrepareOutputFolder returns
// an empty path, and WriteStandardMultiFiles returns without throwing or showing anything.
TEST(OutputFolderWithoutWindow, NothingIsPreparedOrShown) {
  EXPECT_EQ(Output::PrepareOutputFolder(), "");
  EXPECT_NO_THROW(Output::WriteStandardMultiFiles());
}

}  // namespace
}  // namespace sparvo::test
