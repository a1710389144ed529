#pragma once

// The connection to the running host, the query for its active assembly, and the geometry
// queries the pages and the area measurement put to the host.

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/HostInterfaces.h"

namespace sparvo::Calculations {

// Creates the access object and the four service objects through gObjectFactory. False, after
// text 4503, when the access object cannot be created (the objects held before stay), or, after
// text 4504, when no host application runs (gHostApp is then empty). A service object that
// cannot be created throws HostError.
bool ConnectToHost();

// Drops the application and the four service objects.
void ReleaseHost();

// The model of the active document when that document is an assembly. Otherwise (also when there
// is no active document) shows text 4505, or 4506 when the document has no assembly model,
// releases the host connection and returns nullptr. Throws HostError without a connection.
std::shared_ptr<IZorAssembly> GetActiveAssembly();

// The folder of the active document, where the file dialogs open; "" without a connection, an
// active document or a path (a host call that fails counts as none).
std::string ActiveDocumentFolder();

// The box around the faces of the first component in its own coordinate system: two opposite
// corners, each value divided by gUnitFactor. False, with the box untouched and nothing shown,
// when it cannot be measured.
bool GetWorkpieceBox(std::array<double, 6>& oBox);

// Lets the user pick a point and gives it in the coordinates of the active model (not divided
// by the unit factor). False with the point untouched when the pick is given up, false with the
// point emptied when the pick selected nothing, false when the host connection is released.
bool PickPointInModel(std::optional<HostPoint>& oPoint);

// Creates and executes the host's box procedure around the faces of the first component (faces
// that cannot be seen in the assembly are left out); the caller removes it. nullptr on failure.
std::shared_ptr<IZorProcedure> CreateWorkpieceBoxFeature();

// Every tab of the text becomes a blank.
void TabsToBlanks(std::string& ioText);

// A faceted text the host's faces give that cannot be read.
class FacetTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sum of the areas of the triangles of a face's faceted text, in the host's units. Vertex
// records ("vertex", found in any case, also inside a word, then seven fields: X, Y, Z are the
// fifth to seventh) come first; facet records ("facet", then five fields: the third to fifth
// name vertices counted from 0) are read after the last vertex record. A field ends at a blank
// or a line end. Throws FacetTextError for a field not ended so or a vertex number with no
// vertex, Vb::VbError for a field that is not a number.
double ComputeFacetTextArea(std::string iText);

}  // namespace sparvo::Calculations
