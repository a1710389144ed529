#pragma once

// SPVIni.xml: the parameter catalogue and the user's defaults, loaded once and kept in memory;
// every writer changes the loaded document and saves all of it to the file it came from.
//
// Every member reports failure by its result only (false, or empty text) and shows nothing:
// callers own the messages. A writer that fails leaves both the document and the file as they
// were before the call. Elements and attributes the system does not know survive a save.

#include <filesystem>
#include <memory>
#include <string>

#include "model/ItemModel.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace sparvo {

// The element groups of the file. A fixed type, so that any number is a value callers may pass.
enum EDMElementType : int {
  eltpWorkPiece = 0,   // "WorkPieceGroup"
  eltpElectrode = 1,   // "ElectrodeGroup"
  eltpLocation = 2,    // "LocationGroup"
  eltpReportVals = 3,  // "ReportVals", read only
};

// Why a load of the file gave false, or Loaded.
enum class IniLoad {
  Loaded,
  NoFolder,      // the registry names a folder that does not exist
  MissingFile,   // no file to read in the folder
  Malformed,     // not XML, or XML that the reader would misread
  WrongVersion,  // read, but its version is not "1.0"
};

class IXMLIni {
 public:
  IXMLIni();
  ~IXMLIni();
  IXMLIni(const IXMLIni&) = delete;
  IXMLIni& operator=(const IXMLIni&) = delete;

  // Loads SPVIni.xml from the folder named by the registry value "LocalDataDir" of the host's
  // machine key. False when that folder does not exist, the file is missing or malformed, or its
  // version is not "1.0"; LoadOutcome says which.
  bool LoadXMLIni();
  // The same for a file given directly (tests, tools).
  bool LoadXMLIni(const std::filesystem::path& iPath);
  // The loads themselves, with the reason of a failure.
  IniLoad LoadOutcome();
  IniLoad LoadOutcome(const std::filesystem::path& iPath);

  // The level's parameter templates in file order. On failure (no such group, no "Attr", a
  // required attribute missing or not convertible) oParamArr is left unchanged.
  bool GetParamList(EDMElementType iElemType, ParamArray& oParamArr) const;

  // Writes each named "Attr"'s "DefVal" and, where the element has one, "OutName" from the
  // parameter of that name in iParamName; every named "Attr" must have its parameter.
  bool SaveDefaults(const ParamList& iParamName, EDMElementType iElemType);
  // Writes the default of the parameter's "Attr" and, when that element already has choices,
  // replaces them by iParamName's value list. A parameter without an "Attr" still saves.
  bool SaveDefaultsValeuLst(const Parameter& iParamName, EDMElementType iElemType);
  // Writes "DefVal" and an existing "OutName" of the spare parameters "RAVODAV::SPARE_1" to
  // "RAVODAV::SPARE_5" from iParamLst.
  bool SaveDefaultsCustomize(const ParamList& iParamLst, EDMElementType iElemType);

  // "Val" of the "Version" element; empty when there is none.
  std::string GetVersion() const;

  // Writes "Visible" of each named "Attr" from the level's templates (gWorkPieceParams,
  // gElectrodeParams, gLocationParams), matched by position.
  bool SaveVisibility(EDMElementType iElemType);

  // Where the file was loaded from and is saved to.
  const std::filesystem::path& Path() const { return path_; }

 private:
  // Runs edit on a copy of the level's group, saves the copy and only then keeps it.
  template <class Edit>
  bool Rewrite(EDMElementType iElemType, Edit edit);

  std::unique_ptr<pugi::xml_document> doc_;
  int encoding_ = 0;  // the file's encoding (pugi::xml_encoding), kept when saving
  std::filesystem::path path_;
};

}  // namespace sparvo
