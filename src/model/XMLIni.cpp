/*
 * Loads SPVIni.xml into a pugixml document, reads the "Attr" elements of one group into Parameter
 * templates, and writes user defaults and visibility back. A load fills doc_, path_ and encoding_,
 * and every reader and writer returns false or empty text until a load has set doc_. All writers
 * go through Rewrite: it copies the whole document, lets a lambda edit the copy's group, saves the
 * copy in the file's own encoding with an atomic write, and only then swaps the copy in. Missing
 * required attributes throw inside those lambdas, and the try blocks turn that into false.
 */
#include "model/XMLIni.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/Globals.h"
#include "util/Registry.h"
#include "util/TextFile.h"
#include "util/Vb.h"

namespace sparvo {

namespace {

// Indexed by EDMElementType, so the order must stay 0 to 3 as in the enum.
constexpr const char* kGroupNames[] = {"WorkPieceGroup", "ElectrodeGroup", "LocationGroup",
                                       "ReportVals"};

// Children by name count elements only: a processing instruction may carry the same name.
pugi::xml_node FirstElement(pugi::xml_node parent, const char* name) {
  // children(name) yields every node of that name, not just elements, so the type is checked.
  for (pugi::xml_node n : parent.children(name)) {
    if (n.type() == pugi::node_element) return n;
  }
  return {};
}

std::vector<pugi::xml_node> Elements(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node n : parent.children(name)) {
    if (n.type() == pugi::node_element) found.push_back(n);
  }
  return found;
}

// pugixml reads some malformed documents without complaint. A second top-level element or a
// repeated attribute would silently hide part of the file from the reader, so both are refused.
bool WellFormed(const pugi::xml_document& doc) {
  int roots = 0;
  // Only element children count; the declaration, comments and processing instructions kept by
  // parse_full do not.
  for (pugi::xml_node n : doc.children()) roots += n.type() == pugi::node_element;
  if (roots != 1) return false;
  // Compares each pair of attributes on a node. Returning false from for_each stops the walk at
  // the first repeat.
  struct RepeatedAttribute : pugi::xml_tree_walker {
    bool found = false;
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute a : node.attributes()) {
        for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
          if (std::string_view(a.name()) == b.name()) found = true;
        }
      }
      return !found;
    }
  } walker;
  pugi::xml_node top = doc;
  // traverse gives false when the walker stopped it, and found is checked as well.
  return top.traverse(walker) && !walker.found;
}

pugi::xml_node Group(const pugi::xml_document& doc, EDMElementType type) {
  // No range check here: each caller limits iElemType before indexing kGroupNames.
  return FirstElement(doc.document_element(), kGroupNames[type]);
}

std::string Required(pugi::xml_node node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  // Callers catch this exception, so a missing attribute ends their read or write with false.
  if (!a) throw std::runtime_error(std::string("missing attribute ") + name);
  return a.value();
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute a = node.attribute(name);
  // A missing attribute is appended after the element's existing ones.
  if (!a) a = node.append_attribute(name);
  a.set_value(value.c_str());
}

// The words True and False in any case, else a number that is true when not 0.
bool ToBool(const std::string& text) {
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  return Vb::CDbl(Variant(text)) != 0;
}

std::int16_t ToInt16(const std::string& text) {
  return Vb::CInt(Variant(text));
}

std::shared_ptr<Parameter> ReadTemplate(pugi::xml_node attr) {
  auto p = std::make_shared<Parameter>();
  p->ZorName = Required(attr, "Name");
  p->DefaultVal = Variant(Required(attr, "DefVal"));
  p->Labels = std::make_shared<const ParamLabels>(
      ParamLabels{Required(attr, "Label1"), Required(attr, "Label2"), Required(attr, "Label3")});
  p->Visible = ToInt16(Required(attr, "Visible"));
  p->UnitDependent = ToBool(Required(attr, "UnitDep"));
  if (const pugi::xml_attribute out = attr.attribute("OutName")) p->TrnName = out.value();
  const auto choices = Elements(attr, "ValueList");
  // With no "ValueList" children, no list is made for the parameter.
  if (!choices.empty()) {
    p->CmbxValList = std::make_shared<ValueList>();
    for (pugi::xml_node c : choices) {
      std::string name = Required(c, "Name");
      p->CmbxValList->add(std::move(name), ToInt16(Required(c, "Index")));
    }
  }
  return p;
}

// A missing "OutName" stays missing: only files that carry one show a custom name.
void WriteDefaults(pugi::xml_node attr, const Parameter& param) {
  SetAttribute(attr, "DefVal", Vb::CStr(param.DefaultVal));
  if (pugi::xml_attribute out = attr.attribute("OutName")) out.set_value(param.TrnName.c_str());
}

void ReplaceChoices(pugi::xml_node attr, const ValueList& choices) {
  // The old choices are gathered into a vector first, so removing them does not disturb the loop.
  // The new ones are appended after every other child.
  for (pugi::xml_node old : Elements(attr, "ValueList")) attr.remove_child(old);
  for (const auto& entry : choices) {
    pugi::xml_node c = attr.append_child("ValueList");
    c.append_attribute("Name").set_value(entry->ValueName.c_str());
    c.append_attribute("Index").set_value(static_cast<int>(entry->ValueIndex));
  }
}

}  // namespace

IXMLIni::IXMLIni() = default;
IXMLIni::~IXMLIni() = default;

bool IXMLIni::LoadXMLIni() {
  return LoadOutcome() == IniLoad::Loaded;
}

bool IXMLIni::LoadXMLIni(const std::filesystem::path& iPath) {
  return LoadOutcome(iPath) == IniLoad::Loaded;
}

IniLoad IXMLIni::LoadOutcome() {
  // Cleared first, so a failed load leaves no document, and writers and GetVersion then fail.
  doc_.reset();
  const std::string folder =
      Registry::GetRegString(Registry::Hive::LocalMachine, Registry::kHostKey, "LocalDataDir")
          .value_or("");
  std::error_code ec;
  // An empty or all-blank value skips the check. With an error code, exists does not throw; an
  // error reads as a missing folder.
  if (folder.find_first_not_of(' ') != std::string::npos && !std::filesystem::exists(folder, ec)) {
    return IniLoad::NoFolder;
  }
  // An empty value names the file in the root folder, as appending to it always did.
  return LoadOutcome(std::filesystem::path(folder.empty() ? "/" : folder) / "SPVIni.xml");
}

IniLoad IXMLIni::LoadOutcome(const std::filesystem::path& iPath) {
  doc_.reset();
  path_ = iPath;
  auto doc = std::make_unique<pugi::xml_document>();
  // Comments, declaration and processing instructions are kept so that a save loses nothing.
  const pugi::xml_parse_result result = doc->load_file(iPath.c_str(), pugi::parse_full);
  // A file that cannot be read is reported the same as one that is absent.
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error) {
    return IniLoad::MissingFile;
  }
  if (!result || !WellFormed(*doc)) return IniLoad::Malformed;
  // Kept so that Rewrite saves in the encoding the file was read in.
  encoding_ = result.encoding;
  doc_ = std::move(doc);
  // The document stays loaded even on WrongVersion, so readers and writers still work; only
  // LoadXMLIni reports that outcome as failure.
  return GetVersion() == "1.0" ? IniLoad::Loaded : IniLoad::WrongVersion;
}

bool IXMLIni::GetParamList(EDMElementType iElemType, ParamArray& oParamArr) const {
  // Unlike Rewrite, this accepts eltpReportVals.
  if (!doc_ || iElemType < eltpWorkPiece || iElemType > eltpReportVals) return false;
  try {
    const auto attrs = Elements(Group(*doc_, iElemType), "Attr");
    if (attrs.empty()) return false;
    ParamArray params;
    // Templates are built in a local array, so a throw part way through leaves oParamArr
    // untouched.
    for (pugi::xml_node attr : attrs) params.push_back(ReadTemplate(attr));
    oParamArr = std::move(params);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class Edit>
bool IXMLIni::Rewrite(EDMElementType iElemType, Edit edit) {
  // eltpReportVals is left out, so that group is never written.
  if (!doc_ || iElemType < eltpWorkPiece || iElemType > eltpLocation) return false;
  try {
    auto work = std::make_unique<pugi::xml_document>();
    // Deep copy: a failing edit or write leaves doc_ exactly as it was.
    work->reset(*doc_);
    const pugi::xml_node group = Group(*work, iElemType);
    // An edit that returns false stops before anything is written.
    if (!group || !edit(group)) return false;
    std::ostringstream bytes;
    work->save(bytes, "\t", pugi::format_default, static_cast<pugi::xml_encoding>(encoding_));
    if (!AtomicTextFile::WriteAtomically(path_, bytes.str())) {
      return false;
    }
    // The edited copy replaces the document only after the file has been written.
    doc_ = std::move(work);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool IXMLIni::SaveDefaults(const ParamList& iParamName, EDMElementType iElemType) {
  return Rewrite(iElemType, [&](pugi::xml_node group) {
    for (pugi::xml_node attr : Elements(group, "Attr")) {
      const std::string name = Required(attr, "Name");
      // An "Attr" with an empty Name is skipped.
      if (!name.empty()) WriteDefaults(attr, *iParamName.Item(name));
    }
    return true;
  });
}

bool IXMLIni::SaveDefaultsValeuLst(const Parameter& iParamName, EDMElementType iElemType) {
  return Rewrite(iElemType, [&](pugi::xml_node group) {
    for (pugi::xml_node attr : Elements(group, "Attr")) {
      const std::string name = Required(attr, "Name");
      // The name match ignores letter case, and the break means only the first matching "Attr" is
      // written.
      if (name.empty() || !EqualsNoCase(name, iParamName.ZorName)) continue;
      SetAttribute(attr, "DefVal", Vb::CStr(iParamName.DefaultVal));
      // A list that has no choices in the file is not given any.
      if (FirstElement(attr, "ValueList")) {
        // Choices in the file but none on the parameter make the whole rewrite fail.
        if (!iParamName.CmbxValList) return false;
        ReplaceChoices(attr, *iParamName.CmbxValList);
      }
      break;
    }
    return true;
  });
}

bool IXMLIni::SaveDefaultsCustomize(const ParamList& iParamLst, EDMElementType iElemType) {
  return Rewrite(iElemType, [&](pugi::xml_node group) {
    for (pugi::xml_node attr : Elements(group, "Attr")) {
      const std::string name = Required(attr, "Name");
      // Matching ignores letter case, and the parameter is looked up by the spare's spelling, not
      // the file's.
      for (std::string_view spare : kSpareParamNames) {
        if (EqualsNoCase(name, spare)) {
          WriteDefaults(attr, *iParamLst.Item(spare));
          break;
        }
      }
    }
    return true;
  });
}

std::string IXMLIni::GetVersion() const {
  if (!doc_) return {};
  // pugixml gives empty nodes and attributes, so a missing "Version" or "Val" yields "".
  return FirstElement(doc_->document_element(), "Version").attribute("Val").value();
}

bool IXMLIni::SaveVisibility(EDMElementType iElemType) {
  return Rewrite(iElemType, [&](pugi::xml_node group) {
    // Rewrite already limits iElemType to 0 to 2, the size of this array.
    const ParamArray* levels[] = {&gWorkPieceParams, &gElectrodeParams, &gLocationParams};
    const ParamArray& templates = *levels[iElemType];
    // Elements and templates match by position: both come from the same "Attr" list.
    std::size_t i = 0;
    for (pugi::xml_node attr : Elements(group, "Attr")) {
      if (!Required(attr, "Name").empty()) {
        // A missing template aborts the whole rewrite.
        if (i >= templates.size() || !templates[i]) return false;
        SetAttribute(attr, "Visible", std::to_string(templates[i]->Visible));
      }
      ++i;
    }
    return true;
  });
}

}  // namespace sparvo
