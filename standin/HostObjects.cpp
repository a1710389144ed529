/*
 * Implements the host's non-geometry objects over one shared HostState: electrode tree nodes, the
 * application and document chain, services, suites, entity lists and the class factory the add-in
 * creates objects through. Calls like GetActiveDocument or DM make a new wrapper around the same
 * HostState each time, so shared state lives there and not in the wrappers. Tree objects instead
 * wrap a TreeNode by reference, and one template serves all four tree levels, refusing other
 * levels' members at call time. HostSession creates the state, seeds an empty selection and builds
 * the factory, whose registry maps case-folded program identifiers to makers.
 */
#include "standin/HostObjects.h"

#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "standin/GeometryObjects.h"
#include "util/KeyedCollection.h"

namespace sparvo::standin {

namespace {

// Every level check in TreeObject ends here; the message names the member, e.g. "BurnUCS is not a
// member of this object" for a Location node.
[[noreturn]] void NotAMember(const char* member) {
  throw HostError(std::string(member) + " is not a member of this object");
}

// A host object that answers from what the open document's objects share.
class HoldsState {
 public:
  explicit HoldsState(std::shared_ptr<HostState> state) : state_(std::move(state)) {}

 protected:
  // Shared, so every wrapper made from the same session sees one prompt, selection and tool stack.
  std::shared_ptr<HostState> state_;
};

class PositionObject final : public IZorTreePosition {
 public:
  // Copies the placement, so a later change to the node does not move a position object already
  // handed out.
  explicit PositionObject(const Placement& placement) : placement_(placement) {}
  HostPoint GetOrigin() override { return placement_.origin; }
  HostMatrix GetMatrix() override { return placement_.matrix; }

 private:
  Placement placement_;
};

class MotionStepObject final : public IZorTreeMotionStep {
 public:
  explicit MotionStepObject(const MotionStep& step) : step_(step) {}
  double GetAngle() override { return step_.angle; }
  HostPoint GetOffset() override { return step_.offset; }

 private:
  MotionStep step_;
};

// Turns an absent optional into a HostError naming it, e.g. "the object has no burn UCS"; a
// present value is returned by reference into the node.
template <class T>
const T& Present(const std::optional<T>& value, const char* what) {
  if (!value) throw HostError(std::string("the object has no ") + what);
  return *value;
}

std::shared_ptr<IZorTreePosition> MakePosition(const std::optional<Placement>& placement,
                                               const char* what) {
  return std::make_shared<PositionObject>(Present(placement, what));
}

// One tree object; Interface is the interface of its level. Members of other levels fail as a
// late-bound call of a missing member does.
template <class Interface>
class TreeObject final : public Interface {
 public:
  // node_ is held by reference; document_ is kept so the document the node came from stays alive
  // as long as this object.
  TreeObject(std::shared_ptr<Document> document, TreeNode& node)
      : document_(std::move(document)), node_(node) {}

  std::string GetName() override { return node_.name; }
  std::string Name() override { return node_.name; }
  std::int32_t GetCount() override { return static_cast<std::int32_t>(node_.children.size()); }
  std::shared_ptr<IZorTreeNode> GetItem(std::int32_t iIndex) override {
    // Zero-based: with three children, 0 to 2 are valid, and 3 or -1 throw.
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= node_.children.size()) {
      throw HostError("GetItem: no item " + std::to_string(iIndex));
    }
    // Each call builds a new wrapper typed by the child's level, so two GetItem calls for one
    // index return different objects over the same node.
    return MakeTreeObject(document_, *node_.children[static_cast<std::size_t>(iIndex)]);
  }
  bool IsMarked() override { return node_.marked; }
  Variant Selected() override { return node_.selected; }

  Variant GetNamedValue(const std::string& iName) override { return node_.GetNamedValue(iName); }
  void SetNamedValue(const std::string& iName, const Variant& iValue) override {
    // AttributeError from the node is rethrown as HostError carrying the value's name; other
    // exceptions pass through unchanged.
    try {
      node_.SetNamedValue(iName, iValue);
    } catch (const AttributeError& e) {
      throw HostError("SetNamedValue " + iName + ": " + e.what());
    }
  }

  double Units() override {
    // The one level-bound member shared by two levels: Component and Electrode.
    if (!Is(Level::Component) && !Is(Level::Electrode)) NotAMember("Units");
    return node_.units;
  }
  std::shared_ptr<IZorTreePosition> BurnUCS() override {
    if (!Is(Level::Electrode)) NotAMember("BurnUCS");
    return MakePosition(node_.burnUcs, "burn UCS");
  }
  HostPoint BlankPosition() override {
    if (!Is(Level::Electrode)) NotAMember("BlankPosition");
    return Present(node_.blankPosition, "blank position");
  }
  HostPoint BurnAreaPosition() override {
    if (!Is(Level::Electrode)) NotAMember("BurnAreaPosition");
    return Present(node_.burnAreaPosition, "burn-area position");
  }
  std::shared_ptr<IZorTreePosition> Transform() override {
    if (!Is(Level::Ucs)) NotAMember("Transform");
    return MakePosition(node_.transform, "transform");
  }
  // Position and GetPosition are two names for the same location placement.
  std::shared_ptr<IZorTreePosition> Position() override {
    if (!Is(Level::Location)) NotAMember("Position");
    return MakePosition(node_.position, "position");
  }
  std::shared_ptr<IZorTreePosition> GetPosition() override {
    if (!Is(Level::Location)) NotAMember("GetPosition");
    return MakePosition(node_.position, "position");
  }
  std::shared_ptr<IZorTreePosition> GetBurnPosition() override {
    if (!Is(Level::Location)) NotAMember("GetBurnPosition");
    return MakePosition(node_.burnPosition, "burn position");
  }
  bool GetMotion(std::vector<std::shared_ptr<IZorTreeMotionStep>>& oSteps,
                 HostPoint& oBase) override {
    if (!Is(Level::Location)) NotAMember("GetMotion");
    // oSteps is emptied first, so a caller's old steps never survive, even when the node has no
    // motion.
    oSteps.clear();
    // Without a motion, oBase becomes the position's origin if there is one and is otherwise left
    // as the caller passed it; the result is false either way.
    if (!node_.motion) {
      // A location without a motion sits where it is placed.
      if (node_.position) oBase = node_.position->origin;
      return false;
    }
    for (const MotionStep& step : node_.motion->steps) {
      oSteps.push_back(std::make_shared<MotionStepObject>(step));
    }
    oBase = node_.motion->base;
    // With a motion, the return is its valid flag, so steps and base can be filled while the call
    // still reports false.
    return node_.motion->valid;
  }

 private:
  bool Is(Level level) const { return node_.level == level; }

  std::shared_ptr<Document> document_;
  TreeNode& node_;
};

class EntityListObject final : public IZorEntityList {
 public:
  std::int32_t GetCount() override { return static_cast<std::int32_t>(entities_.size()); }
  std::shared_ptr<IZorEntity> GetItem(std::int32_t iIndex) override {
    // Unlike tree items, entity lists are one-based: with two entities, 1 and 2 are valid, and 0
    // or 3 throw.
    if (iIndex < 1 || static_cast<std::size_t>(iIndex) > entities_.size()) {
      throw HostError("GetItem: no entity " + std::to_string(iIndex));
    }
    return entities_[static_cast<std::size_t>(iIndex) - 1];
  }
  void Add(const std::shared_ptr<IZorEntity>& iEntity) override {
    // A null entity is refused, so GetItem never returns null.
    if (!iEntity) throw HostError("Add: no entity");
    entities_.push_back(iEntity);
  }

 private:
  std::vector<std::shared_ptr<IZorEntity>> entities_;
};

// The active document: also its model holder, its file and its view's tool stack.
class DocumentObject final : public IZorDocument,
                             public IZorDocumentModel,
                             public IZorDocumentFile,
                             public IZorToolStack,
                             HoldsState {
 public:
  using HoldsState::HoldsState;
  std::int32_t GetDocumentType() override { return state_->document->documentType(); }
  std::string GetPathName() override { return state_->document->path().string(); }
  std::string GetFullPath() override { return state_->document->path().string(); }
  std::shared_ptr<IZorModel> GetModel() override {
    // Always the assembly, built on first use by AssemblyOf, which throws HostError when the
    // geometry cannot be built; the active model from SuiteDMObject may differ.
    return std::dynamic_pointer_cast<IZorModel>(AssemblyOf(*state_));
  }
  // Qualified to reach the free function of the same name rather than recurse into this member.
  void PushTool(const std::shared_ptr<ITool>& iTool) override { standin::PushTool(*state_, iTool); }
};

class PromptLineObject final : public IZorPromptLine, HoldsState {
 public:
  using HoldsState::HoldsState;
  void SetText(const std::string& iText) override { state_->prompt = iText; }
};

// The only service identifier GetService answers; any other throws.
constexpr std::int32_t kServicePromptLine = 4;

class ApplicationObject final : public IZorApplication, public IZorServiceProvider, HoldsState {
 public:
  using HoldsState::HoldsState;
  std::shared_ptr<IZorDocument> GetActiveDocument() override {
    // Both getters return a new DocumentObject over the same state, not a cached one.
    return std::make_shared<DocumentObject>(state_);
  }
  std::shared_ptr<IZorDocumentFile> GetActiveDocumentFile() override {
    return std::make_shared<DocumentObject>(state_);
  }
  std::shared_ptr<IZorObject> GetService(std::int32_t iService) override {
    if (iService == kServicePromptLine) return std::make_shared<PromptLineObject>(state_);
    throw HostError("GetService: no service " + std::to_string(iService));
  }
};

class AppAccessObject final : public IZorAppAccess, HoldsState {
 public:
  using HoldsState::HoldsState;
  std::shared_ptr<IZorApplication> GetApplication() override {
    return std::make_shared<ApplicationObject>(state_);
  }
};

class DataFolderObject final : public IZorDataFolder, HoldsState {
 public:
  using HoldsState::HoldsState;
  std::string GetFolder() override { return state_->document->dataFolder().string(); }
};

class SuiteDMObject final : public IZorSuiteDM, HoldsState {
 public:
  using HoldsState::HoldsState;
  // Unlike the document's GetModel, this follows the active instance and is the assembly only
  // while its root instance is active.
  std::shared_ptr<IZorModel> GetActiveModel() override { return ActiveModelOf(*state_); }
  std::shared_ptr<IZorDocument> GetActiveDoc() override {
    return std::make_shared<DocumentObject>(state_);
  }
  std::shared_ptr<IZorObject> SetModelContainer() override { return MakeModelContainer(state_); }
};

class SuiteGeneralObject final : public IZorSuiteGeneral, HoldsState {
 public:
  using HoldsState::HoldsState;
  void SetPrompt(const std::string& iText) override { state_->prompt = iText; }
  // The list is shared, not copied: entities the add-in later adds to it show in the host's
  // selection.
  void SetSelectionList(std::shared_ptr<IZorEntityList>& ioList) override {
    if (!ioList) throw HostError("SetSelectionList: no list");
    state_->selection = ioList;
  }
};

class SuiteObject final : public IZorSuite, HoldsState {
 public:
  using HoldsState::HoldsState;
  std::shared_ptr<IZorSuiteDM> DM() override { return std::make_shared<SuiteDMObject>(state_); }
  std::shared_ptr<IZorSuiteGeneral> General() override {
    return std::make_shared<SuiteGeneralObject>(state_);
  }
};

class CommandsObject final : public IZorSuiteCommands, HoldsState {
 public:
  using HoldsState::HoldsState;
  void ExecuteCommand(const std::string& iMenu, const std::string& iCommand) override {
    // The only command answered; menu and command compare without case, so "&EDIT" and "clear
    // selection" also match.
    if (EqualsNoCase(iMenu, "&Edit") && EqualsNoCase(iCommand, "Clear Selection")) {
      // Clearing swaps in a new empty list rather than emptying the old one, so a list the add-in
      // still holds keeps its entities.
      state_->selection = std::make_shared<EntityListObject>();
      return;
    }
    throw HostError("ExecuteCommand: no command \"" + iCommand + "\" in the menu \"" + iMenu +
                    "\"");
  }
  // Stored as given, with no range check.
  void SetSelectionMode(std::int16_t iMode) override { state_->selectionMode = iMode; }
};

// Object creation by programmatic identifier; identifiers compare without regard to case.
class ObjectFactory final : public IZorObjectFactory, HoldsState {
 public:
  explicit ObjectFactory(std::shared_ptr<HostState> state) : HoldsState(std::move(state)) {
    Register<AppAccessObject>(kProgIdAppAccess);
    Register<SuiteDMObject>(kProgIdSuiteDM);
    Register<SuiteObject>(kProgIdSuite);
    Register<CommandsObject>(kProgIdSuiteCommands);
    Register<DataFolderObject>(kProgIdDataFolder);
    // The sketcher and the pick tool come from factory functions rather than constructors, so they
    // use the second Register overload.
    Register(kProgIdSuiteSketcher, &MakeSketcher);
    Register(kProgIdSuitePickTool, &MakePickTool);
    Register<EntityListObject>(kProgIdEntityList);
  }

  std::shared_ptr<IZorObject> CreateObject(std::string_view iProgId) override {
    // The identifier is folded the same way as at registration, so lookups ignore case.
    auto it = classes_.find(FoldKey(iProgId));
    if (it == classes_.end()) {
      throw HostError("no class registered as \"" + std::string(iProgId) + "\"");
    }
    // Calls the stored maker, so each CreateObject returns a new object.
    return it->second();
  }

 private:
  template <class T>
  void Register(std::string_view progId) {
    // The maker captures its own copy of state_, keeping the state alive as long as the factory;
    // emplace keeps the first entry for a key, so a repeated identifier leaves the earlier class.
    classes_.emplace(FoldKey(progId), [state = state_]() -> std::shared_ptr<IZorObject> {
      // Chosen at compile time: classes that hold the state are given it, and EntityListObject,
      // which has no such constructor, is made empty.
      if constexpr (std::is_constructible_v<T, std::shared_ptr<HostState>>) {
        return std::make_shared<T>(state);
      } else {
        return std::make_shared<T>();
      }
    });
  }

  void Register(std::string_view progId,
                std::shared_ptr<IZorObject> (*make)(std::shared_ptr<HostState>)) {
    classes_.emplace(FoldKey(progId), [state = state_, make] { return make(state); });
  }

  std::map<std::string, std::function<std::shared_ptr<IZorObject>()>> classes_;
};

}  // namespace

std::shared_ptr<IZorEntityList> MakeEntityList() {
  return std::make_shared<EntityListObject>();
}

std::shared_ptr<IZorTreeNode> MakeTreeObject(std::shared_ptr<Document> document, TreeNode& node) {
  // Picks the interface from the node's level; each case returns a TreeObject whose members for
  // other levels throw.
  switch (node.level) {
    case Level::Component:
      return std::make_shared<TreeObject<IZorTreeRoot>>(std::move(document), node);
    case Level::Ucs:
      return std::make_shared<TreeObject<IZorTreeUcs>>(std::move(document), node);
    case Level::Electrode:
      return std::make_shared<TreeObject<IZorTreeElectrode>>(std::move(document), node);
    case Level::Location:
      return std::make_shared<TreeObject<IZorTreeLocation>>(std::move(document), node);
  }
  // Reached only for a level value outside the four cases.
  return nullptr;
}

HostSession::HostSession(std::shared_ptr<Document> document)
    : state_(std::make_shared<HostState>()) {
  state_->document = std::move(document);
  // The session starts with an empty selection, and SetSelectionList refuses null, so the
  // selection stays non-null.
  state_->selection = std::make_shared<EntityListObject>();
  // The factory shares state_, so every object it creates answers from this document and
  // selection.
  factory_ = std::make_unique<ObjectFactory>(state_);
}

std::shared_ptr<IZorTreeRoot> HostSession::TreeRoot() const {
  // The cast succeeds only when the root node's level is Component, the level MakeTreeObject wraps
  // as IZorTreeRoot; otherwise it yields null.
  return std::dynamic_pointer_cast<IZorTreeRoot>(
      MakeTreeObject(state_->document, state_->document->root()));
}

}  // namespace sparvo::standin
