/*
 * Holds the connection to the running host and the geometry queries that the pages put to it.
 * ConnectToHost fills gHostApp and four service globals through gObjectFactory, and ReleaseHost
 * empties them again. GetActiveAssembly needs gHostApp; when the active document is no assembly it
 * shows a text and releases the connection itself. FacesOfFirstComponent briefly activates the
 * first instance to query its faces and then restores the user's instance; both the box
 * measurement and the box procedure build on it. ComputeFacetTextArea parses a faceted text with
 * FacetReader and sums its triangle areas.
 */
#include "host/Calculations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "host/HostGlobals.h"
#include "model/Globals.h"
#include "platform/MessageService.h"
#include "util/Attempt.h"
#include "util/BMath.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::Calculations {

namespace {

void ShowText(std::int32_t number) {
  Messages().Show(LoadLocalization::Text(number), MsgButtons::OK, MsgIcon::None);
}

// Shows the text, drops the connection and returns nullptr, so that GetActiveAssembly can return
// its result directly.
std::shared_ptr<IZorAssembly> FailAssembly(std::int32_t number) {
  ShowText(number);
  ReleaseHost();
  return nullptr;
}

struct FirstComponent {
  std::shared_ptr<IZorAssembly> assembly;  // nullptr: the active document is no assembly
  std::shared_ptr<IZorInstance> instance;
  std::shared_ptr<IZorEntityList> faces;
  std::shared_ptr<IZorObject> ucs;
};

// The faces of the first component and its own coordinate system; the active instance is the
// same afterwards.
FirstComponent FacesOfFirstComponent() {
  FirstComponent first;
  first.assembly = GetActiveAssembly();
  // A null assembly means GetActiveAssembly has already shown a text and released the host; the
  // empty result is passed up.
  if (!first.assembly) return first;
  const auto saved = first.assembly->GetActiveInstance();
  const auto instances = first.assembly->GetInstances();
  // This throws before any instance is activated, so nothing needs restoring.
  if (instances.empty()) throw HostError("the assembly has no instance");
  first.instance = instances[0];
  // The model query below runs while the first instance is active.
  first.assembly->ActivateInstance(first.instance);
  std::shared_ptr<IZorModel> model;
  try {
    model = first.instance->GetModel();
    const auto query = HostCast<IZorEntityQuery>(model, "first component's model");
    const auto filter = HostCast<IZorTypeFilter>(query->CreateFilter(kFilterKindType), "filter");
    filter->AddType(kEntityTypeFace);
    query->SetFilter(filter);
    first.faces = query->GetEntities();
  } catch (const std::exception&) {
    // The user's active instance stays what it was, also after a failure.
    SkipOnFailure([&] { first.assembly->ActivateInstance(saved); });
    throw;
  }
  // The instance is restored on success as well; the UCS is then read from the model that is still
  // held.
  first.assembly->ActivateInstance(saved);
  first.ucs = HostCast<IZorProcedureFactory>(model, "first component's model")->GetModelUcs();
  return first;
}

// Reads the fields of the faceted text in one pass: each cut moves on, nothing is copied.
class FacetReader {
 public:
  explicit FacetReader(std::string_view text) : text_(text) {}

  // Moves past the next occurrence of the keyword (in any case); false when there is none.
  bool Skip(std::string_view keyword) {
    // The text character is lowered and the keyword character is not, so keywords must be
    // lowercase; "vertex" then matches "VERTEX" or "Vertex".
    const std::string_view rest = text_.substr(pos_);
    const auto found = std::search(rest.begin(), rest.end(), keyword.begin(), keyword.end(),
                                   [](char c, char k) { return Lower(c) == k; });
    if (found == rest.end()) return false;
    // This moves past the end of the match. For example, "xvertex 1" at pos_ 0 matches at 1, so
    // pos_ becomes 7.
    pos_ += static_cast<std::size_t>(found - rest.begin()) + keyword.size();
    return true;
  }

  // The text up to the next blank or line end, which is passed over (CR LF as one).
  std::string_view Field() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
    if (pos_ == text_.size())
      throw FacetTextError("a field of the faceted text is not ended by a blank");
    const std::string_view field = text_.substr(start, pos_ - start);
    // A lone CR, a lone LF or a blank is one separator; CR LF is passed over as a single one.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    return field;
  }

  // Passes over n fields and answers the last.
  std::string_view FieldAfter(int n) {
    // FieldAfter(1) is just Field(). FieldAfter(5) reads five fields and returns the fifth.
    for (int i = 1; i < n; ++i) Field();
    return Field();
  }

 private:
  // Only ASCII letters are lowered.
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  static bool IsSeparator(char c) { return c == ' ' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Throws Vb::VbError for text that Vb::CDbl cannot convert.
double Number(std::string_view field) {
  return Vb::CDbl(Variant(std::string(field)));
}

}  // namespace

bool GetWorkpieceBox(std::array<double, 6>& oBox) {
  try {
    const FirstComponent first = FacesOfFirstComponent();
    if (!first.assembly) return false;
    std::array<double, 6> box = first.assembly->GetMeasureService()->GetBox(first.faces, first.ucs);
    // Converts from host units. For example, with gUnitFactor 25.4, a corner value of 254 becomes
    // 10.
    for (double& v : box) v /= gUnitFactor;
    // oBox is written only after every step has succeeded.
    oBox = box;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool PickPointInModel(std::optional<HostPoint>& oPoint) {
  try {
    // These globals are emptied by ReleaseHost, so after a release the pick is refused.
    if (!gCommands || !gPickTool || !gSuiteDM) return false;
    // Clearing first means the selected-entity count below reflects only this pick.
    gCommands->ExecuteCommand("&Edit", "Clear Selection");
    double x = 0, y = 0, z = 0;
    // When the user gives up the pick, oPoint stays untouched.
    if (!gPickTool->PickPointByFilter(2, x, y, z)) return false;
    std::shared_ptr<IZorEntityList> list;
    std::int16_t count = 0;
    gPickTool->SelectedEntityList(list, count);
    if (count <= 0) {
      oPoint.reset();
      return false;
    }
    const auto model = gSuiteDM->GetActiveModel();
    if (!model) throw HostError("no active model");
    oPoint = model->TransformPoint({x, y, z});
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::shared_ptr<IZorProcedure> CreateWorkpieceBoxFeature() {
  try {
    const FirstComponent first = FacesOfFirstComponent();
    if (!first.assembly) return nullptr;
    const auto inContext = CreateHostObject<IZorEntityList>(*gObjectFactory, kProgIdEntityList);
    // Host lists count from 1 up to GetCount inclusive.
    for (std::int32_t i = 1; i <= first.faces->GetCount(); ++i) {
      try {
        // Only HostError is caught per face; any other exception reaches the outer catch and
        // yields nullptr.
        inContext->Add(first.assembly->GetEntityInContext(first.faces->GetItem(i), first.instance));
      } catch (const HostError&) {
        // A face the assembly cannot show is left out of the box.
      }
    }
    auto procedure = first.assembly->CreateProcedure(kProcedureKindBox);
    const auto box = HostCast<IZorBoxProcedure>(procedure, "box procedure");
    box->SetOption(1);
    box->SetSwitch(true);
    box->SetUcs(first.ucs);
    box->SetEntities(inContext);
    procedure->Execute();
    return procedure;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TabsToBlanks(std::string& ioText) {
  std::replace(ioText.begin(), ioText.end(), '\t', ' ');
}

// The text is taken by value, so the tab replacement changes only this copy. For example, "vertex
// 3 0 0 1.5 2 0" gives the fields "", "3", "0", "0", "1.5", "2", "0", so X=1.5, Y=2, Z=0.
double ComputeFacetTextArea(std::string iText) {
  TabsToBlanks(iText);
  FacetReader reader(iText);
  std::vector<std::array<double, 3>> vertices;
  // A failed Skip leaves pos_ where it was, so the facet search starts after the fields of the
  // last vertex record.
  while (reader.Skip("vertex")) {
    std::array<double, 3> v{};
    v[0] = Number(reader.FieldAfter(5));
    v[1] = Number(reader.Field());
    v[2] = Number(reader.Field());
    vertices.push_back(v);
  }
  // Vertex numbers count from 0 in the order the records were read. A number outside that range
  // throws rather than reading past the vector.
  const auto vertex = [&](std::string_view field) -> const std::array<double, 3>& {
    const std::int32_t n = Vb::CLng(Variant(std::string(field)));
    if (n < 0 || static_cast<std::size_t>(n) >= vertices.size()) {
      throw FacetTextError("the faceted text names no vertex " + std::to_string(n));
    }
    return vertices[static_cast<std::size_t>(n)];
  };
  double sum = 0;
  while (reader.Skip("facet")) {
    // As with vertices, the first field is the rest of the keyword's word, so the third field
    // names the first corner.
    const auto& a = vertex(reader.FieldAfter(3));
    const auto& b = vertex(reader.Field());
    const auto& c = vertex(reader.Field());
    double ab[3], ac[3], cross[3];
    BMath::VectorDifference(b, a, ab);
    BMath::VectorDifference(c, a, ac);
    BMath::CrossProduct(ab, ac, cross);
    // The triangle's area is half the length of the cross product of its two edges from a; the
    // sign of the edges does not matter. For example, a=(0,0,0), b=(2,0,0), c=(0,3,0) gives a
    // cross product of length 6 and an area of 3.
    sum += BMath::VectorLength(cross) / 2;
  }
  return sum;
}

bool ConnectToHost() {
  std::shared_ptr<IZorAppAccess> access;
  try {
    // A missing factory is handled like an access object that cannot be created.
    if (!gObjectFactory) throw HostError("the host gave no object factory");
    access = CreateHostObject<IZorAppAccess>(*gObjectFactory, kProgIdAppAccess);
  } catch (const HostError&) {
    ShowText(kTextNoHostAccess);
    return false;
  }
  // gHostApp is set even when it is empty, so after this false return it holds nothing.
  gHostApp = access->GetApplication();
  if (!gHostApp) {
    ShowText(kTextNoHostApplication);
    return false;
  }
  // The access object is only needed to reach the application.
  access.reset();

  // A HostError here is not caught; service objects created before it stay set.
  gSuiteDM = CreateHostObject<IZorSuiteDM>(*gObjectFactory, kProgIdSuiteDM);
  gSketcher = CreateHostObject<IZorSuiteSketcher>(*gObjectFactory, kProgIdSuiteSketcher);
  gPickTool = CreateHostObject<IZorSuitePickTool>(*gObjectFactory, kProgIdSuitePickTool);
  gCommands = CreateHostObject<IZorSuiteCommands>(*gObjectFactory, kProgIdSuiteCommands);
  return true;
}

void ReleaseHost() {
  gHostApp.reset();
  gPickTool.reset();
  gSketcher.reset();
  gCommands.reset();
  gSuiteDM.reset();
}

std::string ActiveDocumentFolder() {
  try {
    // A missing connection or document gives "", and so does a HostError from either host call.
    const auto document = gHostApp ? gHostApp->GetActiveDocument() : nullptr;
    if (!document) return {};
    // For example, "/work/a.asm" gives "/work"; an empty path name gives "".
    return std::filesystem::path(document->GetPathName()).parent_path().string();
  } catch (const HostError&) {
    return {};
  }
}

std::shared_ptr<IZorAssembly> GetActiveAssembly() {
  if (!gHostApp) throw HostError("not connected to the host");
  auto document = gHostApp->GetActiveDocument();
  // No active document is no assembly document either.
  if (!document || document->GetDocumentType() != kDocumentTypeAssembly)
    return FailAssembly(kTextNotAnAssembly);
  // The document must also be a model holder; if it is not, or its model is no assembly, text
  // kTextNoAssemblyModel is shown.
  const auto holder = std::dynamic_pointer_cast<IZorDocumentModel>(document);
  auto assembly = holder ? std::dynamic_pointer_cast<IZorAssembly>(holder->GetModel()) : nullptr;
  if (!assembly) return FailAssembly(kTextNoAssemblyModel);
  return assembly;
}

}  // namespace sparvo::Calculations
