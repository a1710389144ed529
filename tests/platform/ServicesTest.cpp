/*
 * Tests how a file-dialog filter string is split into description and pattern pairs, and which
 * extension a filter yields and adds to a typed name. It also covers the scripted file-dialog and
 * program services, the in-memory settings store, and the default service slots. The scripted
 * services answer from a queue, or from a fixed result, and record each request so the tests can
 * check what was asked.
 */
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sparvo {
namespace {

// Parts are separated by bars and taken as description then pattern. Blanks around each part are
// trimmed, and blanks after ';' inside a pattern list are dropped. A lone description gets the
// pattern "*", a trailing bar adds no pair, and an empty string gives no pairs.
TEST(ParseFileFilter, PairsDescriptionsWithPatterns) {
  const struct {
    const char* filter;
    std::vector<FileFilter> pairs;
  } cases[] = {
      {"AGIE format *erp| *.erp", {{"AGIE format *erp", "*.erp"}}},
      {"Ingersoll *.zjq|*.zjq|Standard *.ing|*.ing|Minimal *.ing|*.ing",
       {{"Ingersoll *.zjq", "*.zjq"}, {"Standard *.ing", "*.ing"}, {"Minimal *.ing", "*.ing"}}},
      {"Text files | *.txt; *.c ", {{"Text files", "*.txt;*.c"}}},
      {"All files", {{"All files", "*"}}},
      {"Excel|*.xlsx|", {{"Excel", "*.xlsx"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFileFilter(c.filter), c.pairs) << c.filter;
}

TEST(FilterExtension, IsTheFirstPatternsPlainExtensionAndIsAppendedToANameWithoutOne) {
  const struct {
    const char* filter;
    const char* extension;
    const char* typed;
    const char* path;
  } cases[] = {
      {"Charmilles DPControl format *xmlj| *.xmlj", "xmlj", "/out/dpc-job", "/out/dpc-job.xmlj"},
      {"Excel file (*.xlsx)|*.xlsx", "xlsx", "report", "report.xlsx"},
      {"ERP format *erp| *.erp", "erp", "/out/job.erp", "/out/job.erp"},
      {"ERP format *erp| *.erp", "erp", "/out/job.txt", "/out/job.txt"},
      {"ERP format *erp| *.erp", "erp", "/my.folder/job", "/my.folder/job.erp"},
      {"ERP format *erp| *.erp", "erp", "/out/", "/out/"},
      {"Text|*.txt;*.c", "txt", "/out/notes", "/out/notes.txt"},
      {"*.CSV|*.CSV", "CSV", "E02-POCKET", "E02-POCKET.CSV"},
      {"All files", "", "/out/job", "/out/job"},
      {"All|*.*", "", "/out/job", "/out/job"},
      {"Some|*.e?p", "", "/out/job", "/out/job"},
      {"Names|job*", "", "/out/job", "/out/job"},
  };
  // Only the first pattern counts, and only when it is plain: "*.txt;*.c" gives "txt", while "*",
  // "*.*", "*.e?p" and "job*" give none. A name gains the extension only if its last component has
  // none, so "/out/job.txt" stays and "/my.folder/job" becomes "/my.folder/job.erp". A path ending
  // in a slash is left alone, and case is kept, as in "CSV".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    const auto filters = ParseFileFilter(c.filter);
    ASSERT_FALSE(filters.empty());
    EXPECT_EQ(FilterExtension(filters[0]), c.extension);
    EXPECT_EQ(WithFilterExtension(c.typed, filters[0]), c.path) << c.typed;
  }
}

TEST(ScriptedServices, AnswerFromTheirQueuesAndRecord) {
  ScriptedFileDialogs files;
  files.Queue({"/out/a.erp", 2});
  // The same request goes to both calls; asked() records it with a flag that tells SaveFile from
  // OpenFile.
  FileDialogRequest request{"Output Data to File", "A|*.a|B|*.b", 1, "INSERT-01", "", true};
  const FileChoice chosen = files.SaveFile(request);
  EXPECT_EQ(chosen.path, "/out/a.erp");
  EXPECT_EQ(chosen.filterIndex, 2);
  // With an empty queue OpenFile throws, yet the call is still recorded, so asked() holds two
  // entries.
  EXPECT_THROW(files.OpenFile(request), ScriptedServiceError) << "nothing queued";
  ASSERT_EQ(files.asked().size(), 2u);
  EXPECT_TRUE(files.asked()[0].save);
  EXPECT_FALSE(files.asked()[1].save);
  EXPECT_EQ(files.asked()[0].request.fileName, "INSERT-01");

  // Built with false, Start reports failure but still records a non-empty command; the empty
  // command is not recorded, hence one entry.
  ScriptedPrograms programs(false);
  EXPECT_FALSE(programs.Start({"editor", "/out/a erp.txt"}));
  EXPECT_FALSE(programs.Start({}));
  ASSERT_EQ(programs.started().size(), 1u);
  // The path stays one argument, blanks included, and is not split.
  EXPECT_EQ(programs.started()[0][1], "/out/a erp.txt") << "one argument, blanks and all";

  // A setting is keyed by application, section and name; one never saved returns the default
  // given.
  MemorySettingsStore settings;
  EXPECT_EQ(settings.GetSetting("SPV", "Startup", "Machine", "0"), "0");
  settings.SaveSetting("SPV", "Startup", "Machine", "4");
  EXPECT_EQ(settings.GetSetting("SPV", "Startup", "Machine", "0"), "4");
  EXPECT_EQ(settings.GetSetting("SPV", "Other", "Machine", "x"), "x");
}

// With no service installed, the dialogs return empty strings and Start returns false, so nothing
// is asked or run. An installed scripted service starts programs until nullptr restores the
// default.
TEST(ServiceSlots, DefaultsAskNobody) {
  EXPECT_EQ(FileDialogs().SaveFile({}).path, "");
  EXPECT_EQ(FolderBrowser().BrowseForFolder("/", "t", false), "");
  EXPECT_FALSE(Programs().Start({"true"}));
  auto scripted = std::make_shared<ScriptedPrograms>();
  SetProgramService(scripted);
  EXPECT_TRUE(Programs().Start({"true"}));
  SetProgramService(nullptr);
  EXPECT_FALSE(Programs().Start({"true"}));
  EXPECT_EQ(scripted->started().size(), 1u);
}

}  // namespace
}  // namespace sparvo
