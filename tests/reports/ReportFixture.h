#pragma once

// Item trees and column templates for the report tests, built directly (no host, no tree load),
// and the texts the report shows, loaded as the localization table for the test's lifetime.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "model/Globals.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"
#include "util/Vb.h"

namespace sparvo::testing {

// A column template with its three label lists.
inline std::shared_ptr<Parameter> Template(std::string zorName, std::string label1,
                                           std::string label2, std::string label3,
                                           std::int16_t visible = 1, Variant defaultVal = "",
                                           bool unitDependent = false, std::string trnName = "") {
  auto p = std::make_shared<Parameter>();
  p->ZorName = std::move(zorName);
  p->Labels = std::make_shared<const ParamLabels>(
      ParamLabels{std::move(label1), std::move(label2), std::move(label3)});
  p->Visible = visible;
  p->DefaultVal = std::move(defaultVal);
  p->UnitDependent = unitDependent;
  p->TrnName = std::move(trnName);
  return p;
}

// Builds gItems: each item under its key, named in its parent's relations.
class Tree {
 public:
  Tree() { gItems = std::make_shared<SPVItems>(); }

  SPVItem& Component(const std::string& name) {
    gRootName = name;
    return Add("", name, name);
  }
  SPVItem& Child(const std::string& parentKey, const std::string& name) {
    return Add(parentKey, name, name);
  }
  // Keyed by the electrode's key, ":" and the location's name.
  SPVItem& Location(const std::string& parentKey, const std::string& name) {
    return Add(parentKey, name, parentKey + ":" + name);
  }

 private:
  SPVItem& Add(const std::string& parentKey, const std::string& name, const std::string& key) {
    SPVItem item;
    item.ParentName = parentKey;
    item.ItemName = name;
    auto stored = gItems->add(item, key);
    if (!parentKey.empty()) {
      auto parent = gItems->Item(Variant(parentKey));
      parent->Relations->add(static_cast<std::int16_t>(parent->Relations->Count()), key, key);
    }
    return *stored;
  }
};

// A parameter of the item with its output name.
inline void Set(SPVItem& item, const std::string& zorName, Variant value,
                const std::string& trnName = "") {
  item.Params->add(zorName, trnName, std::move(value), "", nullptr, false, zorName);
}

// The texts of the report, at their full numbers.
class ReportTexts {
 public:
  ReportTexts() {
    LoadLocalization::gResDllHandle =
        std::make_unique<const StringTable>(StringTable::Parse("4105\tComponent Parameters\n"
                                                               "4106\tComponent Name\n"
                                                               "4109\tMaterial\n"
                                                               "4110\tComment\n"
                                                               "4112\tLocation Name\n"
                                                               "4126\tElectrode parameters\n"
                                                               "4127\tElectrode Name\n"
                                                               "4140\tPosition\n"
                                                               "4141\tPos\n"
                                                               "4153\tAGIE\n"
                                                               "4155\tDistance\n"
                                                               "4161\tX\n"
                                                               "4162\tY\n"
                                                               "4295\tElectrode\n"
                                                               "4300\tINGERSOLL\n"
                                                               "4301\tPriority\n"
                                                               "4309\tCompany Name:\n"
                                                               "4310\tCreated By:\n"
                                                               "4311\tDate:\n"
                                                               "4312\tJob Number:\n"
                                                               "4313\tComments:\n"
                                                               "4705\tLocations\n"
                                                               "4706\tComponent\n"
                                                               "4707\tElectrodes\n"
                                                               "4711\tGeneral information\n"));
  }
  ~ReportTexts() { LoadLocalization::FreeResourceLibrary(); }
  ReportTexts(const ReportTexts&) = delete;
  ReportTexts& operator=(const ReportTexts&) = delete;
};

// Clean model globals around every test, the texts loaded and "." as the separator.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() { ResetModelGlobals(); }
  ~ReportTest() override { ResetModelGlobals(); }

  ReportTexts texts_;
  Vb::ScopedDecimalSeparator separator_{'.'};
};

}  // namespace sparvo::testing
