#include "output/ExchangeExport.h"

#include <pugixml.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/MainWindowServices.h"
#include "output/Output.h"
#include "output/XmlText.h"
#include "util/LoadLocalization.h"
#include "util/TextFile.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ExportEDM {
namespace {

// A group element of the item, as the host names it (untrimmed).
pugi::xml_node AppendGroup(pugi::xml_node parent, const char* element, const SPVItem& item) {
  pugi::xml_node group = parent.append_child(element);
  group.append_attribute("Name") = item.ItemName.c_str();
  group.append_attribute("Selected") = "0";
  return group;
}

// The attribute's value up to a NUL, as a C string would end there.
void SetValue(pugi::xml_attribute attribute, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  attribute.set_value(text.data(), text.size());
}

void AppendAttr(pugi::xml_node group, std::string_view name, std::string_view value) {
  pugi::xml_node attr = group.append_child("Attr");
  SetValue(attr.append_attribute("Name"), name);
  SetValue(attr.append_attribute("Val"), value);
}

void AppendParams(pugi::xml_node group, const SPVItem& item) {
  for (const auto& parameter : *item.Params) {
    // Most values are text already, taken as they are.
    const Variant& value = parameter->Value;
    if (value.isText()) {
      AppendAttr(group, parameter->ZorName, value.text());
    } else {
      AppendAttr(group, parameter->ZorName, Vb::CStr(value));
    }
  }
}

// "RAVODAV::POS_0" to "RAVODAV::POS_2", in host units.
void AppendPosition(pugi::xml_node group, const HostPoint& point) {
  for (std::size_t k = 0; k < 3; ++k) {
    AppendAttr(group, "RAVODAV::POS_" + std::to_string(k), Output::F4(point[k]));
  }
}

const std::shared_ptr<IZorTreeNode>& Host(const SPVItem& item) {
  if (!item.IThis) throw HostError("the item has no host object");
  return item.IThis;
}

void AppendLocation(pugi::xml_node electrodeGroup, const SPVItem& location) {
  pugi::xml_node group = AppendGroup(electrodeGroup, "LocationGroup", location);
  AppendParams(group, location);
  const auto placement = Host(location)->Position();
  if (!placement) throw HostError("the location has no position");
  AppendPosition(group, placement->GetOrigin());
  const HostMatrix matrix = placement->GetMatrix();
  for (std::size_t k = 0; k < 9; ++k) {
    AppendAttr(group, "RAVODAV::MAT_" + std::to_string(k), Output::F4(matrix[k / 3][k % 3]));
  }
}

void AppendElectrode(pugi::xml_node ucsGroup, const SPVItem& electrode) {
  pugi::xml_node group = AppendGroup(ucsGroup, "ElectrodeGroup", electrode);
  AppendParams(group, electrode);
  AppendPosition(group, Host(electrode)->BlankPosition());
  AppendAttr(group, "RAVODAV::UNIT", Vb::CStr(electrode.Units));
  for (const auto& relation : *electrode.Relations) {
    AppendLocation(group, ItemOf(relation->ItemName));
  }
}

// A UCS group is built and printed by itself, and the main document holds a marker in its
// place: the document of a large tree is never held whole, which keeps the export linear in
// the size of the tree.
constexpr char kUcsMarker[] = "ucs-group";
constexpr char kUcsMarkerLine[] = "\t\t<?ucs-group?>\n";
constexpr unsigned kUcsDepth = 2;

// The document: the main part, and the printed UCS groups in the order of their markers.
struct ExportDocument {
  pugi::xml_document main;
  std::vector<std::string> ucsGroups;

  std::string Text() const {
    std::string text = Output::XmlText(main, pugi::format_default);
    std::size_t at = 0;
    for (const std::string& group : ucsGroups) {
      at = text.find(kUcsMarkerLine, at);
      if (at == std::string::npos) throw std::logic_error("a UCS group has no place");
      text.replace(at, std::size(kUcsMarkerLine) - 1, group);
      at += group.size();
    }
    return text;
  }
};

void AppendUcs(pugi::xml_node workPiece, const SPVItem& ucs, std::vector<std::string>& printed) {
  workPiece.append_child(pugi::node_pi).set_name(kUcsMarker);
  pugi::xml_document scratch;
  pugi::xml_node ucsGroup = AppendGroup(scratch, "UCSGroup", ucs);
  try {
    for (const auto& relation : *ucs.Relations) {
      AppendElectrode(ucsGroup, ItemOf(relation->ItemName));
    }
  } catch (const std::exception&) {
    printed.push_back(Output::XmlText(ucsGroup, pugi::format_default, kUcsDepth));
    throw;
  }
  printed.push_back(Output::XmlText(ucsGroup, pugi::format_default, kUcsDepth));
}

// Adds the tree below the document's "WorkPieceGroup"; false at the first failure, and what
// was added so far stays.
bool FillExportDocument(ExportDocument& document) {
  try {
    const SPVItem& component = ItemOf(gRootName);
    pugi::xml_node workPiece = document.main.document_element().child("WorkPieceGroup");
    if (!workPiece) return false;
    workPiece.append_attribute("Name") = component.ItemName.c_str();
    workPiece.append_attribute("Selected") = "0";
    AppendParams(workPiece, component);
    for (const auto& relation : *component.Relations) {
      AppendUcs(workPiece, ItemOf(relation->ItemName), document.ucsGroups);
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
    ExportDocument document;
    document.main.append_child("EDMExp").append_child("WorkPieceGroup");
    filled = FillExportDocument(document);
    saved = AtomicTextFile::WriteAtomically(path, document.Text());
  } catch (const std::exception&) {
  }
  if (!filled || !saved) ShowCannotExport();
  return saved;
}

}  // namespace sparvo::ExportEDM
