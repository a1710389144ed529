#include "output/ExchangeExport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/MainWindowServices.h"
#include "output/Output.h"
#include "output/XmlWriter.h"
#include "util/LoadLocalization.h"
#include "util/TextFile.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ExportEDM {
namespace {

using Output::XmlWriter;

// A group element of the item, as the host names it (untrimmed), left open for its children.
void OpenGroup(XmlWriter& xml, std::string_view element, const SPVItem& item) {
  xml.Open(element);
  xml.Attribute("Name", item.ItemName);
  xml.Attribute("Selected", "0");
}

void AppendAttr(XmlWriter& xml, std::string_view name, std::string_view value) {
  xml.Open("Attr");
  xml.Attribute("Name", name);
  xml.Attribute("Val", value);
  xml.Close();
}

void AppendParam(XmlWriter& xml, const Parameter& parameter) {
  // Most values are text already, taken as they are.
  const Variant& value = parameter.Value;
  if (value.isText()) {
    AppendAttr(xml, parameter.ZorName, value.text());
  } else {
    AppendAttr(xml, parameter.ZorName, Vb::CStr(value));
  }
}

// The parameter's name and value, which may lie across two cache lines.
void PrefetchParam(const Parameter* parameter) {
  __builtin_prefetch(parameter);
  __builtin_prefetch(reinterpret_cast<const char*>(&parameter->Value + 1) - 1);
}

// The texts a parameter's line reads, each held apart from the parameter on the heap.
void PrefetchTexts(const Parameter& parameter) {
  __builtin_prefetch(parameter.ZorName.data());
  if (parameter.Value.isText()) __builtin_prefetch(parameter.Value.text().data());
}

// The parameters lie scattered on the heap, and a large tree's do not stay in the cache: each is
// fetched some lines ahead of its own, and its texts a few lines ahead, so that the misses
// overlap instead of coming one after the other.
constexpr int kFetchParamsAhead = 8;
constexpr int kFetchTextsAhead = 4;

void AppendParams(XmlWriter& xml, const SPVItem& item) {
  const ParamList& params = *item.Params;
  const auto end = params.end();
  auto fetchParam = params.begin();
  for (int k = 0; k < kFetchParamsAhead && fetchParam != end; ++k, ++fetchParam) {
    PrefetchParam((*fetchParam).get());
  }
  auto fetchTexts = params.begin();
  for (int k = 0; k < kFetchTextsAhead && fetchTexts != end; ++k, ++fetchTexts) {
    PrefetchTexts(**fetchTexts);
  }
  for (auto it = params.begin(); it != end; ++it) {
    if (fetchParam != end) {
      PrefetchParam((*fetchParam).get());
      ++fetchParam;
    }
    if (fetchTexts != end) {
      PrefetchTexts(**fetchTexts);
      ++fetchTexts;
    }
    AppendParam(xml, **it);
  }
}

constexpr std::string_view kPositionNames[] = {"RAVODAV::POS_0", "RAVODAV::POS_1",
                                               "RAVODAV::POS_2"};
constexpr std::string_view kMatrixNames[] = {"RAVODAV::MAT_0", "RAVODAV::MAT_1", "RAVODAV::MAT_2",
                                             "RAVODAV::MAT_3", "RAVODAV::MAT_4", "RAVODAV::MAT_5",
                                             "RAVODAV::MAT_6", "RAVODAV::MAT_7", "RAVODAV::MAT_8"};

// "RAVODAV::POS_0" to "RAVODAV::POS_2", in host units.
void AppendPosition(XmlWriter& xml, const HostPoint& point) {
  for (std::size_t k = 0; k < 3; ++k) AppendAttr(xml, kPositionNames[k], Output::F4(point[k]));
}

const std::shared_ptr<IZorTreeNode>& Host(const SPVItem& item) {
  if (!item.IThis) throw HostError("the item has no host object");
  return item.IThis;
}

void AppendLocation(XmlWriter& xml, const SPVItem& location) {
  OpenGroup(xml, "LocationGroup", location);
  AppendParams(xml, location);
  const auto placement = Host(location)->Position();
  if (!placement) throw HostError("the location has no position");
  AppendPosition(xml, placement->GetOrigin());
  const HostMatrix matrix = placement->GetMatrix();
  for (std::size_t k = 0; k < 9; ++k) {
    AppendAttr(xml, kMatrixNames[k], Output::F4(matrix[k / 3][k % 3]));
  }
  xml.Close();
}

void AppendElectrode(XmlWriter& xml, const SPVItem& electrode) {
  OpenGroup(xml, "ElectrodeGroup", electrode);
  AppendParams(xml, electrode);
  AppendPosition(xml, Host(electrode)->BlankPosition());
  AppendAttr(xml, "RAVODAV::UNIT", Vb::CStr(electrode.Units));
  for (const auto& relation : *electrode.Relations) {
    AppendLocation(xml, ItemOf(relation->ItemName));
  }
  xml.Close();
}

void AppendUcs(XmlWriter& xml, const SPVItem& ucs) {
  OpenGroup(xml, "UCSGroup", ucs);
  for (const auto& relation : *ucs.Relations) {
    AppendElectrode(xml, ItemOf(relation->ItemName));
  }
  xml.Close();
}

// Adds the tree inside the open "WorkPieceGroup"; false at the first failure, and what was
// added so far stays, its open elements to be closed by the caller.
bool FillExportDocument(XmlWriter& xml) {
  try {
    const SPVItem& component = ItemOf(gRootName);
    xml.Attribute("Name", component.ItemName);
    xml.Attribute("Selected", "0");
    AppendParams(xml, component);
    for (const auto& relation : *component.Relations) {
      AppendUcs(xml, ItemOf(relation->ItemName));
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ShowCannotExport() {
  try {
    Output::MainWindow().Message(LoadLocalization::Text(kTextCannotExport), MsgButtons::OK,
                                 MsgIcon::Exclamation);
  } catch (const std::exception&) {
  }
}

}  // namespace

bool ExportEdmXml(const std::filesystem::path& path) {
  bool saved = false;
  bool filled = false;
  try {
    XmlWriter xml;
    xml.Open("EDMExp");
    xml.Open("WorkPieceGroup");
    filled = FillExportDocument(xml);
    xml.CloseAll();
    saved = AtomicTextFile::WriteAtomically(path, xml.Text());
  } catch (const std::exception&) {
  }
  if (!filled || !saved) ShowCannotExport();
  return saved;
}

}  // namespace sparvo::ExportEDM
