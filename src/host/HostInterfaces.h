#pragma once

// The host's programming interface, as the add-in uses it. The host implements these classes;
// the add-in holds its objects by std::shared_ptr, and nullptr is "no object". A host call that
// fails throws HostError. An object answers every interface it derives from: "taking an object
// as" another interface is std::dynamic_pointer_cast, and a failed cast means the object does not
// offer it. All interfaces share IZorObject as a virtual base, so one host object may implement
// several of them (a document is also its model holder and its tool stack).
//
// Counting: tree children and assembly instances from 0, entity lists from 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostError.h"
#include "util/Variant.h"

namespace sparvo {

using HostPoint = std::array<double, 3>;  // X, Y, Z in host units
// A placement matrix; m[i][j] is element A(i, j), both indexes from 0.
using HostMatrix = std::array<std::array<double, 3>, 3>;

class SPARVO_HOST_API IZorObject {
 public:
  virtual ~IZorObject() = default;
};

// ---------------------------------------------------------------------------------------------
// Object creation by programmatic identifier.

inline constexpr std::string_view kProgIdSuiteDM = "ZorESuite.ZorSuiteDM";
inline constexpr std::string_view kProgIdSuiteSketcher = "ZorESuite.ZorSuiteSketcher";
inline constexpr std::string_view kProgIdSuitePickTool = "ZorESuite.ZorSuitePickTool";
inline constexpr std::string_view kProgIdSuiteCommands = "ZorESuite.ZorSuiteCommands";
inline constexpr std::string_view kProgIdSuite = "ZorESuite.ZorSuite";
// Classes the add-in creates that have no identifier of their own in the host's type library.
inline constexpr std::string_view kProgIdAppAccess = "ZorESuite.ZorAppAccess";    // IZorAppAccess
inline constexpr std::string_view kProgIdEntityList = "ZorESuite.ZorEntityList";  // IZorEntityList
inline constexpr std::string_view kProgIdDataFolder = "ZorESuite.ZorDataFolder";  // IZorDataFolder

// The host's class registry. The host hands it to the add-in when it creates the reporter
// (host/ZorJqReporter.h).
class SPARVO_HOST_API IZorObjectFactory {
 public:
  virtual ~IZorObjectFactory() = default;
  // A new object of the class registered under the identifier; throws HostError when none is
  // registered or the object cannot be created.
  virtual std::shared_ptr<IZorObject> CreateObject(std::string_view iProgId) = 0;
};

// Creates by identifier and takes the object as T; throws HostError when it is no T.
template <class T>
std::shared_ptr<T> CreateHostObject(IZorObjectFactory& iFactory, std::string_view iProgId) {
  auto object = std::dynamic_pointer_cast<T>(iFactory.CreateObject(iProgId));
  if (!object) throw HostError("the object " + std::string(iProgId) + " has the wrong interface");
  return object;
}

// The object as T; throws HostError naming what it is when it is no T.
template <class T>
std::shared_ptr<T> HostCast(const std::shared_ptr<IZorObject>& object,
                            std::string_view what = "the host object") {
  auto cast = std::dynamic_pointer_cast<T>(object);
  if (!cast) throw HostError(std::string(what) + " lacks an interface it needs");
  return cast;
}

// ---------------------------------------------------------------------------------------------
// The electrode tree.

class SPARVO_HOST_API IZorTreePosition : public virtual IZorObject {
 public:
  virtual HostPoint GetOrigin() = 0;
  virtual HostMatrix GetMatrix() = 0;
};

// One step of a location's burn motion.
class SPARVO_HOST_API IZorTreeMotionStep : public virtual IZorObject {
 public:
  virtual double GetAngle() = 0;      // exactly 0 for a linear step
  virtual HostPoint GetOffset() = 0;  // the move of a linear step
};

// Every tree object (component, UCS, electrode, location) answers the members of IZorTreeNode;
// the four level interfaces below tell the levels apart. The members marked "level" exist only
// on some levels; on the others they throw HostError, as a late-bound call of a missing member
// fails.
class SPARVO_HOST_API IZorTreeNode : public virtual IZorObject {
 public:
  virtual std::string GetName() = 0;
  virtual std::int32_t GetCount() = 0;                                     // children
  virtual std::shared_ptr<IZorTreeNode> GetItem(std::int32_t iIndex) = 0;  // from 0
  virtual bool IsMarked() = 0;
  // Stores the value with its type under the name.
  virtual void SetNamedValue(const std::string& iName, const Variant& iValue) = 0;

  virtual std::string Name() = 0;
  // The attribute's value with its type; Empty when the object has no such attribute.
  virtual Variant GetNamedValue(const std::string& iName) = 0;
  // Whether the object is selected in the host: a Boolean, or Null.
  virtual Variant Selected() = 0;

  // Level: component and electrode (1.0 = millimetres).
  virtual double Units();
  // Level: electrode. The burn UCS; throws when the electrode has none.
  virtual std::shared_ptr<IZorTreePosition> BurnUCS();
  // Level: electrode. Throw when absent.
  virtual HostPoint BlankPosition();
  virtual HostPoint BurnAreaPosition();
  // Level: UCS. The UCS's own placement.
  virtual std::shared_ptr<IZorTreePosition> Transform();
  // Level: location. Position and GetPosition give the same placement.
  virtual std::shared_ptr<IZorTreePosition> Position();
  virtual std::shared_ptr<IZorTreePosition> GetPosition();
  virtual std::shared_ptr<IZorTreePosition> GetBurnPosition();
  // Level: location. Fills the steps in host order and the base point; false when the motion is
  // not valid (the steps and base may still be given).
  virtual bool GetMotion(std::vector<std::shared_ptr<IZorTreeMotionStep>>& oSteps,
                         HostPoint& oBase);
};

inline double IZorTreeNode::Units() {
  throw HostError("Units is not a member of this object");
}
inline std::shared_ptr<IZorTreePosition> IZorTreeNode::BurnUCS() {
  throw HostError("BurnUCS is not a member of this object");
}
inline HostPoint IZorTreeNode::BlankPosition() {
  throw HostError("BlankPosition is not a member of this object");
}
inline HostPoint IZorTreeNode::BurnAreaPosition() {
  throw HostError("BurnAreaPosition is not a member of this object");
}
inline std::shared_ptr<IZorTreePosition> IZorTreeNode::Transform() {
  throw HostError("Transform is not a member of this object");
}
inline std::shared_ptr<IZorTreePosition> IZorTreeNode::Position() {
  throw HostError("Position is not a member of this object");
}
inline std::shared_ptr<IZorTreePosition> IZorTreeNode::GetPosition() {
  throw HostError("GetPosition is not a member of this object");
}
inline std::shared_ptr<IZorTreePosition> IZorTreeNode::GetBurnPosition() {
  throw HostError("GetBurnPosition is not a member of this object");
}
inline bool IZorTreeNode::GetMotion(std::vector<std::shared_ptr<IZorTreeMotionStep>>&, HostPoint&) {
  throw HostError("GetMotion is not a member of this object");
}

class SPARVO_HOST_API IZorTreeRoot : public IZorTreeNode {};       // the component
class SPARVO_HOST_API IZorTreeUcs : public IZorTreeNode {};        // a UCS of the component
class SPARVO_HOST_API IZorTreeElectrode : public IZorTreeNode {};  // an electrode of a UCS
class SPARVO_HOST_API IZorTreeLocation : public IZorTreeNode {};   // a burn location

// ---------------------------------------------------------------------------------------------
// Entities and their geometry.

class IZorModel;

class SPARVO_HOST_API IZorEntity : public virtual IZorObject {
 public:
  // The geometry, taken as IZorCurveGeometry for a curve.
  virtual std::shared_ptr<IZorObject> GetGeometry() = 0;
  virtual std::shared_ptr<IZorModel> GetModel() = 0;
};

// A face's text; kind 2 is its faceted text (vertex and facet records).
class SPARVO_HOST_API IZorEntityText : public virtual IZorObject {
 public:
  virtual std::string GetText(std::int32_t iKind) = 0;
};

class SPARVO_HOST_API IZorEntityList : public virtual IZorObject {
 public:
  virtual std::int32_t GetCount() = 0;
  virtual std::shared_ptr<IZorEntity> GetItem(std::int32_t iIndex) = 0;  // from 1
  virtual void Add(const std::shared_ptr<IZorEntity>& iEntity) = 0;
};

class SPARVO_HOST_API IZorEntityFilter : public virtual IZorObject {};

// Entity types: 2 contour, 3 face, 4 curve, 7 datum plane.
class SPARVO_HOST_API IZorTypeFilter : public IZorEntityFilter {
 public:
  virtual void AddType(std::int32_t iType) = 0;
};

// Offered by models and by procedures (their results).
class SPARVO_HOST_API IZorEntityQuery : public virtual IZorObject {
 public:
  // Kind 3 gives an IZorTypeFilter.
  virtual std::shared_ptr<IZorEntityFilter> CreateFilter(std::int32_t iKind) = 0;
  virtual void SetFilter(const std::shared_ptr<IZorEntityFilter>& iFilter) = 0;
  virtual std::shared_ptr<IZorEntityList> GetEntities() = 0;
};

class SPARVO_HOST_API IZorCurveGeometry : public virtual IZorObject {
 public:
  virtual std::array<double, 2> GetRange() = 0;  // start and end parameter
  // Sample points from t0 to t1 at the tolerance: X, Y, Z of each point in a row.
  virtual std::vector<double> GetPoints(double iT0, double iT1, double iTolerance) = 0;
};

class SPARVO_HOST_API IZorPlaneGeometry : public virtual IZorObject {
 public:
  virtual std::array<double, 6> GetAxes() = 0;  // the plane's two axes, X, Y, Z each
};

class SPARVO_HOST_API IZorDatumPlane : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorPlaneGeometry> GetPlane() = 0;
};

// ---------------------------------------------------------------------------------------------
// Procedures (features). Execute throws HostError when the procedure fails; a procedure's
// results are read through its IZorEntityQuery.

class SPARVO_HOST_API IZorProcedure : public virtual IZorObject {
 public:
  virtual void Execute() = 0;
};

// Kind 20.
class SPARVO_HOST_API IZorIntersectProcedure : public virtual IZorObject {
 public:
  virtual void SetFaces(const std::shared_ptr<IZorEntityList>& iFaces) = 0;
  virtual void SetPlanes(const std::shared_ptr<IZorEntityList>& iPlanes) = 0;
};

// Kind 31.
class SPARVO_HOST_API IZorContourProcedure : public virtual IZorObject {
 public:
  virtual void SetCurves(const std::shared_ptr<IZorEntityList>& iCurves) = 0;
};

// Kind 42: executes without error when the face lies on one of the targets.
class SPARVO_HOST_API IZorFaceOnFaceProcedure : public virtual IZorObject {
 public:
  virtual void SetTargets(const std::shared_ptr<IZorEntityList>& iTargets) = 0;
  virtual void SetFace(const std::shared_ptr<IZorEntity>& iFace) = 0;
};

// Kind 45.
class SPARVO_HOST_API IZorBoundedFaceProcedure : public virtual IZorObject {
 public:
  virtual void SetBoundary(const std::shared_ptr<IZorEntity>& iBoundary) = 0;
};

// Kind 5, created on the assembly.
class SPARVO_HOST_API IZorBoxProcedure : public virtual IZorObject {
 public:
  virtual void SetOption(std::int32_t iOption) = 0;
  virtual void SetSwitch(bool iSwitch) = 0;
  virtual void SetUcs(const std::shared_ptr<IZorObject>& iUcs) = 0;
  virtual void SetEntities(const std::shared_ptr<IZorEntityList>& iEntities) = 0;
};

// Offered by part models.
class SPARVO_HOST_API IZorProcedureFactory : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t iKind) = 0;
  virtual void DeleteProcedure(const std::shared_ptr<IZorProcedure>& iProcedure) = 0;
  // The model's own coordinate system, for IZorMeasureService::GetBox and SetUcs.
  virtual std::shared_ptr<IZorObject> GetModelUcs() = 0;
};

// ---------------------------------------------------------------------------------------------
// Models, instances, assemblies.

class SPARVO_HOST_API IZorModel : public virtual IZorObject {
 public:
  virtual std::string GetName() = 0;
  // A point of the model in the coordinates of the active context.
  virtual HostPoint TransformPoint(const HostPoint& iPoint) = 0;
  // The procedures that made the entity, the first one being its own.
  virtual std::vector<std::shared_ptr<IZorProcedure>> GetCreators(
      const std::shared_ptr<IZorEntity>& iEntity) = 0;
};

class SPARVO_HOST_API IZorInstance : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorModel> GetModel() = 0;
};

class SPARVO_HOST_API IZorMeasureService : public virtual IZorObject {
 public:
  // Two opposite corners, X, Y, Z each, of the box around the entities in the given UCS.
  virtual std::array<double, 6> GetBox(const std::shared_ptr<IZorEntityList>& iEntities,
                                       const std::shared_ptr<IZorObject>& iUcs) = 0;
};

// The model of an assembly document.
class SPARVO_HOST_API IZorAssembly : public virtual IZorObject {
 public:
  virtual std::vector<std::shared_ptr<IZorInstance>> GetInstances() = 0;  // 0: first component
  virtual std::shared_ptr<IZorInstance> GetActiveInstance() = 0;
  virtual void ActivateInstance(const std::shared_ptr<IZorInstance>& iInstance) = 0;
  // The instance holding the entity; nullptr when it lies in none.
  virtual std::shared_ptr<IZorInstance> GetInstanceOf(
      const std::shared_ptr<IZorEntity>& iEntity) = 0;
  virtual std::shared_ptr<IZorInstance> GetRootInstance() = 0;
  // The entity of the instance's model as seen in the assembly.
  virtual std::shared_ptr<IZorEntity> GetEntityInContext(
      const std::shared_ptr<IZorEntity>& iEntity,
      const std::shared_ptr<IZorInstance>& iInstance) = 0;
  virtual std::shared_ptr<IZorMeasureService> GetMeasureService() = 0;
  virtual std::shared_ptr<IZorProcedure> CreateProcedure(std::int32_t iKind) = 0;
  virtual void RemoveProcedure(const std::shared_ptr<IZorProcedure>& iProcedure) = 0;
};

// The host's codes for entity types (IZorTypeFilter::AddType, PickEntitiesByFilter), for the
// kind of filter IZorEntityQuery::CreateFilter makes, and for the procedures CreateProcedure
// makes: the box on an assembly, the others on a part model.
inline constexpr std::int32_t kEntityTypeContour = 2;
inline constexpr std::int32_t kEntityTypeFace = 3;
inline constexpr std::int32_t kEntityTypeCurve = 4;
inline constexpr std::int32_t kEntityTypeDatumPlane = 7;
inline constexpr std::int32_t kFilterKindType = 3;
inline constexpr std::int32_t kProcedureKindBox = 5;
inline constexpr std::int32_t kProcedureKindIntersection = 20;
inline constexpr std::int32_t kProcedureKindContour = 31;
inline constexpr std::int32_t kProcedureKindFaceOnFace = 42;
inline constexpr std::int32_t kProcedureKindBoundedFace = 45;

// ---------------------------------------------------------------------------------------------
// Application and documents.

inline constexpr std::int32_t kDocumentTypeAssembly = 2;

class SPARVO_HOST_API IZorDocument : public virtual IZorObject {
 public:
  virtual std::int32_t GetDocumentType() = 0;  // kDocumentTypeAssembly for an assembly
  virtual std::string GetPathName() = 0;       // the document file's absolute path
};

// Offered by documents.
class SPARVO_HOST_API IZorDocumentModel : public virtual IZorObject {
 public:
  // The document's model (an IZorAssembly for an assembly); nullptr when it has none.
  virtual std::shared_ptr<IZorModel> GetModel() = 0;
};

// The active document seen as a file.
class SPARVO_HOST_API IZorDocumentFile : public virtual IZorObject {
 public:
  virtual std::string GetFullPath() = 0;
};

// Offered by the application (4: IZorPromptLine) and by the result of SetModelContainer
// (2: a new FeatureGuide).
class SPARVO_HOST_API IZorServiceProvider : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorObject> GetService(std::int32_t iService) = 0;
};

class SPARVO_HOST_API IZorPromptLine : public virtual IZorObject {
 public:
  virtual void SetText(const std::string& iText) = 0;
};

class SPARVO_HOST_API IZorApplication : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorDocument> GetActiveDocument() = 0;          // nullptr: none
  virtual std::shared_ptr<IZorDocumentFile> GetActiveDocumentFile() = 0;  // nullptr: none
};

// Created by kProgIdAppAccess.
class SPARVO_HOST_API IZorAppAccess : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorApplication> GetApplication() = 0;  // nullptr: not running
};

// Created by kProgIdDataFolder: the folder of the host's drawing data.
class SPARVO_HOST_API IZorDataFolder : public virtual IZorObject {
 public:
  virtual std::string GetFolder() = 0;  // no trailing separator
};

// ---------------------------------------------------------------------------------------------
// Service objects created by identifier.

// kProgIdSuiteDM, and IZorSuite::DM.
class SPARVO_HOST_API IZorSuiteDM : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorModel> GetActiveModel() = 0;
  virtual std::shared_ptr<IZorDocument> GetActiveDoc() = 0;  // also an IZorToolStack
  // Readies the active model for a feature guide; the result is an IZorServiceProvider.
  virtual std::shared_ptr<IZorObject> SetModelContainer() = 0;
};

class SPARVO_HOST_API IZorSuiteGeneral : public virtual IZorObject {
 public:
  virtual void SetPrompt(const std::string& iText) = 0;
  // Makes the list the host's selection; the host may hand back another list.
  virtual void SetSelectionList(std::shared_ptr<IZorEntityList>& ioList) = 0;
};

// kProgIdSuite.
class SPARVO_HOST_API IZorSuite : public virtual IZorObject {
 public:
  virtual std::shared_ptr<IZorSuiteDM> DM() = 0;
  virtual std::shared_ptr<IZorSuiteGeneral> General() = 0;
};

// kProgIdSuiteSketcher: draws a sketch on a plane in plane coordinates.
class SPARVO_HOST_API IZorSuiteSketcher : public virtual IZorObject {
 public:
  // Opens a sketch on the plane; the host may hand back another plane entity. False: refused.
  virtual bool NewSketch(std::shared_ptr<IZorEntity>& ioPlane) = 0;
  virtual void MoveTo(double iU, double iV) = 0;
  virtual void LineTo(double iU, double iV, bool iFlag) = 0;
  virtual std::shared_ptr<IZorEntity> CloseSketch() = 0;  // the sketch; nullptr: none
};

// kProgIdSuitePickTool: blocking picks in the host's view.
class SPARVO_HOST_API IZorSuitePickTool : public virtual IZorObject {
 public:
  // Lets the user pick a point (filter 2); false when the pick was refused or given up.
  virtual bool PickPointByFilter(std::int32_t iFilter, double& oX, double& oY, double& oZ) = 0;
  // Lets the user pick iCount entities of the entity type.
  virtual void PickEntitiesByFilter(std::int16_t iCount, std::int32_t iEntityType) = 0;
  // The entities of the last pick and their number.
  virtual void SelectedEntityList(std::shared_ptr<IZorEntityList>& oList, std::int16_t& oCount) = 0;
};

// kProgIdSuiteCommands.
class SPARVO_HOST_API IZorSuiteCommands : public virtual IZorObject {
 public:
  // A command of a host menu, e.g. ("&Edit", "Clear Selection").
  virtual void ExecuteCommand(const std::string& iMenu, const std::string& iCommand) = 0;
  virtual void SetSelectionMode(std::int16_t iMode) = 0;
};

// ---------------------------------------------------------------------------------------------
// Interactive tools, the feature guide and its stages. The add-in implements ITool,
// IToolEvents, IPickToolEvents, FeatureGuideStage and FeatureGuideEvents; the host calls them.

class ITool;

// Offered by documents: the stack of interactive tools of the host's view.
class SPARVO_HOST_API IZorToolStack : public virtual IZorObject {
 public:
  // The host answers with iTool->OnToolPushed before it returns.
  virtual void PushTool(const std::shared_ptr<ITool>& iTool) = 0;
};

// What the host hands a pushed tool.
class SPARVO_HOST_API IZorToolHelper : public virtual IZorObject {
 public:
  virtual void SetFilter(const std::shared_ptr<IZorEntityFilter>& iFilter, bool iEnablePoints) = 0;
};

class SPARVO_HOST_API ITool : public virtual IZorObject {
 public:
  virtual void OnToolPushed(
      const std::shared_ptr<IZorObject>& iToolHelper) = 0;  // an IZorToolHelper
  virtual void OnToolPoped() = 0;
  virtual std::int32_t ToolLevel() = 0;
  virtual void ToolLevel(std::int32_t iLevel) = 0;
};

class SPARVO_HOST_API IToolEvents : public virtual IZorObject {
 public:
  virtual void OnMouseEvent(std::int32_t iType, std::int32_t iXPos, std::int32_t iYPos) = 0;
  virtual void OnKeyboardEvent(std::int32_t iChar, std::int32_t iRepCnt, std::int32_t iFlags) = 0;
  virtual std::shared_ptr<IZorObject> OnSetCursor(std::int32_t iXPos, std::int32_t iYPos) = 0;
  // A 32-bit Boolean: -1 true, 0 false.
  virtual std::int32_t OnBlockPop() = 0;
};

class SPARVO_HOST_API IPickToolEvents : public virtual IZorObject {
 public:
  virtual void OnEntityDraged(const std::shared_ptr<IZorEntity>& IEntity, std::int32_t iXPos,
                              std::int32_t iYPos) = 0;
  virtual void OnEntityHighlighted(const std::shared_ptr<IZorEntity>& IEntity, std::int32_t iXPos,
                                   std::int32_t iYPos) = 0;
  virtual void OnEntityPressed(const std::shared_ptr<IZorEntity>& IEntity, std::int32_t iXPos,
                               std::int32_t iYPos) = 0;
  virtual void OnEntityReleased(const std::shared_ptr<IZorEntity>& IEntity, std::int32_t iXPos,
                                std::int32_t iYPos) = 0;
  virtual void OnEntityPicked(const std::shared_ptr<IZorEntity>& IEntity) = 0;
  virtual void OnNoEntityPicked(std::int32_t iXPos, std::int32_t iYPos) = 0;
  virtual void OnClearSelection() = 0;
};

// A stage picture: Width x Height pixels, 0xAARRGGBB, row by row from the top.
struct HostPicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Pixels;
};

class SPARVO_HOST_API FeatureGuideStage : public virtual IZorObject {
 public:
  virtual std::int16_t Index() = 0;
  virtual void Index(std::int16_t iIndex) = 0;
  virtual std::int32_t Optional() = 0;  // a 32-bit Boolean
  virtual void Optional(std::int32_t iOptional) = 0;
  virtual std::string Tooltip() = 0;
  virtual void Tooltip(const std::string& iTooltip) = 0;
  virtual std::shared_ptr<HostPicture> Bitmap() = 0;
  virtual void Bitmap(const std::shared_ptr<HostPicture>& iBitmap) = 0;
};

// The guide's events, raised on the sink given to FeatureGuide::SetEventSink.
class SPARVO_HOST_API FeatureGuideEvents : public virtual IZorObject {
 public:
  virtual void OnOk() = 0;
  virtual void OnCancel() = 0;
  virtual void OnStagePressed(std::int16_t iStageIndex) = 0;
  virtual void OnStageReleased(std::int16_t iStageIndex) = 0;
};

// The host's modeless guide; from IZorServiceProvider::GetService(2). The host closes it itself
// after raising OnOk or OnCancel.
class SPARVO_HOST_API FeatureGuide : public virtual IZorObject {
 public:
  // The object whose events are handled; the guide does not keep it alive.
  virtual void SetEventSink(const std::weak_ptr<FeatureGuideEvents>& iSink) = 0;
  virtual void SetTitle(const std::string& iTitle) = 0;
  virtual void AddStage(const std::shared_ptr<FeatureGuideStage>& iStage) = 0;
  virtual void EnableStage(std::int16_t iStage, bool iEnable) = 0;
  virtual void EnableButton(std::int16_t iButton, bool iEnable) = 0;  // 1: OK
  virtual void Build() = 0;
  virtual void Display() = 0;  // shows the guide and returns at once
  virtual void NextStage() = 0;
};

}  // namespace sparvo
