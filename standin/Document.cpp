/*
 * Loads a document: the text is parsed into an ordered JSON tree while a parser callback refuses
 * nesting past 64 levels and notes the first key given twice. A Reader then checks format,
 * version, the optional fields, the geometry declarations and the node tree, throwing
 * DocumentError with the file and the field path at fault. The JSON stays the store: each TreeNode
 * reaches its own object through its parent and index, caching the pointer until the document's
 * layout generation moves. Attribute writes change the JSON, move the generation and mark the
 * document modified, and Save writes it back.
 */
#include "standin/Document.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

#include "standin/geometry/Geometry.h"
#include "util/KeyedCollection.h"
#include "util/TextFile.h"

namespace sparvo::standin {

namespace {

using Json = nlohmann::ordered_json;

// Load requires exactly these two top-level values; any other format or version is refused.
constexpr std::string_view kFormat = "torvelin-e-document";
constexpr int kVersion = 1;

// Field paths in messages: tree.ucs[0].electrodes[1].attributes["RAVODAV::NOTE"].
std::string Member(const std::string& path, std::string_view key) {
  // A key is plain when it is non-empty, not led by a digit, and made only of letters, digits and
  // "_". "electrodes" turns "tree.ucs[0]" into "tree.ucs[0].electrodes", while "RAVODAV::NOTE" has
  // colons and becomes attributes["RAVODAV::NOTE"], quoted and escaped by the JSON dump. A plain
  // key on an empty path stands alone, as the top-level fields do.
  bool plain = !key.empty() && !std::isdigit(static_cast<unsigned char>(key.front()));
  for (char c : key) {
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  }
  if (plain) return path.empty() ? std::string(key) : path + "." + std::string(key);
  return path + "[" + Json(std::string(key)).dump() + "]";
}

std::string Element(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Names a value's type for "expected X, found Y" messages; every type not listed, the integer and
// floating numbers among them, reads as "a number".
std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::string:
      return "text";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    default:
      return "a number";
  }
}

// Location, and any level not listed, falls to "locations"; a Location is never a parent, so this
// key serves electrodes.
const char* ChildrenKey(Level level) {
  switch (level) {
    case Level::Component:
      return "ucs";
    case Level::Ucs:
      return "electrodes";
    default:
      return "locations";
  }
}

// No assembly nests deeper than this; a deeper document is refused before it is built.
constexpr std::size_t kMaxNesting = 64;

// Kept apart from the JSON library's exceptions so that Load reports it without the "not valid
// JSON" wording.
class TooDeep : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tracks where the parser is, to name a key that appears twice in one object: the parser would
// otherwise keep one of the two values without a word. Each level keeps only its own keys and
// position; a field path is put together only for a message.
class DuplicateKeyCheck {
 public:
  // The parser calls this for every event. Returning true keeps every value, so the check only
  // observes, apart from the depth throw, which ends the parse.
  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // With 64 levels already open, the next container would be the 65th, so it is refused with
        // the path where it starts.
        if (frames_.size() == kMaxNesting) {
          throw TooDeep(PathOf(frames_.size()) + ": nested deeper than " +
                        std::to_string(kMaxNesting) + " levels");
        }
        frames_.push_back({event == Json::parse_event_t::object_start, {}, {}, 0});
        break;
      case Json::parse_event_t::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        // Only the first duplicate is kept. Parsing goes on, and Load reports the duplicate only
        // after the parse succeeds, so a syntax error later in the file is reported instead. For
        // {"a":1,"a":2}, the second "a" fails to insert and the path is "a".
        if (!top.keys.insert(top.key).second && duplicate_.empty()) {
          duplicate_ = PathOf(frames_.size());
        }
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // A closed container counts as one element of the array holding it, just as a scalar value
        // does. In [1,{...}] the object starts while the count is 1, so its path ends in "[1]".
        frames_.pop_back();
        CountElement();
        break;
      case Json::parse_event_t::value:
        CountElement();
        break;
    }
    return true;
  }

  const std::string& duplicate() const { return duplicate_; }

 private:
  struct Frame {
    bool object;
    std::string key;  // the member being read
    std::set<std::string> keys;
    std::size_t count;  // elements of an array read so far
  };

  // The path of the value that starts now inside the first `levels` open levels.
  std::string PathOf(std::size_t levels) const {
    // Each open level adds its current key or element count. Because an object level holds the
    // member being read, on a key event the path names that member.
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
      const Frame& frame = frames_[i];
      path = frame.object ? Member(path, frame.key) : Element(path, frame.count);
    }
    return path;
  }

  // Only arrays count elements; the members of an object are named by key.
  void CountElement() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().count;
  }

  std::vector<Frame> frames_;
  std::string duplicate_;
};

// Reads the document's fields, naming the first one at fault.
class Reader {
 public:
  Reader(std::string file, std::filesystem::path folder)
      : file_(std::move(file)), folder_(std::move(folder)) {}

  // Every reader error goes through here, so messages read "file: field: problem", with the file
  // as the caller gave it.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw DocumentError(file_ + ": " + field + ": " + problem);
  }

  [[noreturn]] void Expected(const std::string& field, const char* what, const Json& found) const {
    Fail(field, std::string("expected ") + what + ", found " + Describe(found));
  }

  // Gives a pointer into the JSON, or null for an absent key, so an optional field is tested and
  // read in one step.
  static const Json* Find(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  const Json& Required(const Json& object, const std::string& path, std::string_view key) const {
    const Json* v = Find(object, key);
    if (!v) Fail(Member(path, key), "missing");
    return *v;
  }

  const std::string& Text(const Json& v, const std::string& path) const {
    if (!v.is_string()) Expected(path, "text", v);
    return v.get_ref<const std::string&>();
  }

  double Number(const Json& v, const std::string& path) const {
    if (!v.is_number()) Expected(path, "a number", v);
    double d = v.get<double>();
    // Only finite values pass; an infinity or NaN is reported as out of range.
    if (!std::isfinite(d)) Fail(path, "the number is out of range");
    return d;
  }

  int WholeNumber(const Json& v, const std::string& path) const {
    if (!v.is_number_integer()) Expected(path, "a whole number", v);
    // is_number_integer holds for signed and unsigned integers alike, and the range is checked
    // before get<int> so nothing wraps. 3000000000 arrives unsigned and is refused, and 2.0 is a
    // float, refused as not whole.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                               : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
      Fail(path, "the number is out of range");
    }
    return v.get<int>();
  }

  bool Boolean(const Json& v, const std::string& path) const {
    if (!v.is_boolean()) Expected(path, "true or false", v);
    return v.get<bool>();
  }

  const Json& Object(const Json& v, const std::string& path) const {
    if (!v.is_object()) Expected(path, "an object", v);
    return v;
  }

  const Json& Array(const Json& v, const std::string& path) const {
    if (!v.is_array()) Expected(path, "an array", v);
    return v;
  }

  Vec3 Point(const Json& v, const std::string& path) const {
    // Exactly three elements, each checked under its own path, so a bad coordinate is named like
    // "tree.ucs[0].transform.origin[2]".
    if (!v.is_array() || v.size() != 3) Expected(path, "an array of 3 numbers", v);
    Vec3 p;
    for (std::size_t i = 0; i < 3; ++i) p[i] = Number(v[i], Element(path, i));
    return p;
  }

  Placement ReadPlacement(const Json& v, const std::string& path) const {
    Object(v, path);
    Placement placement;
    placement.origin = Point(Required(v, path, "origin"), Member(path, "origin"));
    const std::string matrixPath = Member(path, "matrix");
    const Json& matrix = Required(v, path, "matrix");
    // The matrix is first checked as three rows and then each row as a point, so a short row is
    // named matrix[1] and a bad entry matrix[1][2].
    if (!matrix.is_array() || matrix.size() != 3) {
      Expected(matrixPath, "an array of 3 rows of 3 numbers", matrix);
    }
    for (std::size_t i = 0; i < 3; ++i)
      placement.matrix[i] = Point(matrix[i], Element(matrixPath, i));
    return placement;
  }

  Motion ReadMotion(const Json& v, const std::string& path) const {
    Object(v, path);
    Motion motion;
    // "valid" and "steps" may be absent, leaving Motion's defaults; within a step, a missing angle
    // or offset keeps MotionStep's default.
    if (const Json* valid = Find(v, "valid")) motion.valid = Boolean(*valid, Member(path, "valid"));
    motion.base = Point(Required(v, path, "base"), Member(path, "base"));
    if (const Json* steps = Find(v, "steps")) {
      const std::string stepsPath = Member(path, "steps");
      Array(*steps, stepsPath);
      for (std::size_t i = 0; i < steps->size(); ++i) {
        const std::string stepPath = Element(stepsPath, i);
        const Json& s = Object((*steps)[i], stepPath);
        MotionStep step;
        if (const Json* a = Find(s, "angle")) step.angle = Number(*a, Member(stepPath, "angle"));
        if (const Json* o = Find(s, "offset")) step.offset = Point(*o, Member(stepPath, "offset"));
        motion.steps.push_back(step);
      }
    }
    return motion;
  }

  // Attributes are only checked here, not copied into the node, because GetNamedValue reads them
  // from the JSON later. Each must be a scalar, null included, and a number must be finite.
  void CheckAttributes(const Json& node, const std::string& path) const {
    const Json* attributes = Find(node, "attributes");
    if (!attributes) return;
    const std::string attributesPath = Member(path, "attributes");
    Object(*attributes, attributesPath);
    for (const auto& [name, value] : attributes->items()) {
      if (value.is_structured()) {
        Expected(Member(attributesPath, name), "text, a number, true/false or null", value);
      }
      if (value.is_number()) Number(value, Member(attributesPath, name));
    }
  }

  template <class T, class Read>
  void Optional(const Json& object, const std::string& path, std::string_view key,
                std::optional<T>& into, Read read) const {
    // The field is read through the given member function only when present, otherwise into stays
    // empty; the function gets the field's own path for its messages.
    if (const Json* v = Find(object, key)) into = (this->*read)(*v, Member(path, key));
  }

  // The tree node and, below it, its children: ucs, electrodes, locations in turn.
  void ReadNode(Json& json, const std::string& path, Level level, TreeNode& node) {
    Object(json, path);
    node.level = level;
    node.name = Text(Required(json, path, "name"), Member(path, "name"));
    // Units are read only for components and electrodes; a "units" key elsewhere is ignored, as is
    // any key this reader does not look for.
    if (level == Level::Component || level == Level::Electrode) {
      if (const Json* u = Find(json, "units")) node.units = Number(*u, Member(path, "units"));
    }
    if (const Json* m = Find(json, "marked")) node.marked = Boolean(*m, Member(path, "marked"));
    if (const Json* s = Find(json, "selected")) {
      // "selected" given as null becomes the Null variant; when absent, the node keeps its
      // default.
      node.selected =
          s->is_null() ? Variant::Null() : Variant(Boolean(*s, Member(path, "selected")));
    }
    CheckAttributes(json, path);

    // Each level reads its own fields. A Location has no children, so it returns before the
    // children are read.
    switch (level) {
      case Level::Component:
        ReadModelName(json, path, node);
        break;
      case Level::Ucs:
        Optional(json, path, "transform", node.transform, &Reader::ReadPlacement);
        break;
      case Level::Electrode:
        Optional(json, path, "burnUcs", node.burnUcs, &Reader::ReadPlacement);
        Optional(json, path, "blankPosition", node.blankPosition, &Reader::Point);
        Optional(json, path, "burnAreaPosition", node.burnAreaPosition, &Reader::Point);
        ReadModelName(json, path, node);
        break;
      case Level::Location:
        Optional(json, path, "position", node.position, &Reader::ReadPlacement);
        Optional(json, path, "burnPosition", node.burnPosition, &Reader::ReadPlacement);
        Optional(json, path, "motion", node.motion, &Reader::ReadMotion);
        return;
    }
    const char* childKey = ChildrenKey(level);
    // The children sit one level below, as Level numbers them: a component's "ucs" entries are
    // read as Ucs nodes, a Ucs's "electrodes" as Electrode nodes.
    const Level childLevel = static_cast<Level>(static_cast<int>(level) + 1);
    auto it = json.find(childKey);
    if (it == json.end()) return;
    const std::string childrenPath = Member(path, childKey);
    Array(*it, childrenPath);
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto child = std::make_unique<TreeNode>();
      // The recursion follows the JSON nesting, which the parser has already limited to 64 levels.
      ReadNode((*it)[i], Element(childrenPath, i), childLevel, *child);
      node.children.push_back(std::move(child));
    }
  }

  // Geometry is answered by the geometry services; here its declarations are read and checked so
  // that a document naming a missing file or model fails at load.
  GeometryDeclarations ReadGeometry(const Json& document) {
    GeometryDeclarations declared;
    const Json* geometry = Find(document, "geometry");
    // Geometry is optional. Models are read before faces, and before the tree, because every model
    // reference is checked against the names gathered in modelNames_.
    if (!geometry) return declared;
    Object(*geometry, "geometry");
    if (const Json* models = Find(*geometry, "models")) {
      const std::string modelsPath = "geometry.models";
      Object(*models, modelsPath);
      for (const auto& [name, model] : models->items()) {
        const std::string path = Member(modelsPath, name);
        Object(model, path);
        const Json* step = Find(model, "step");
        const Json* shape = Find(model, "shape");
        // A model needs a "step", a "shape" or both.
        if (!step && !shape) Fail(path, "needs \"step\" or \"shape\"");
        if (step) {
          std::filesystem::path file = Text(*step, Member(path, "step"));
          // A relative step path is taken from the document's folder, not the working directory:
          // "parts/a.step" next to /docs/x.json is /docs/parts/a.step, which must be an existing
          // regular file.
          if (file.is_relative()) file = folder_ / file;
          if (!std::filesystem::is_regular_file(file)) {
            Fail(Member(path, "step"), "file not found: " + file.lexically_normal().string());
          }
        }
        if (shape) {
          try {
            // The shape check names its own field path; the file name is added in front to match
            // the other messages.
            geometry::CheckShapeDescription(*shape, Member(path, "shape"));
          } catch (const geometry::GeometryError& e) {
            throw DocumentError(file_ + ": " + e.what());
          }
        }
        GeometryDeclarations::Model& declaredModel = declared.models.emplace_back();
        declaredModel.name = name;
        // The model's whole JSON object is kept as its description.
        declaredModel.description = model;
        if (const Json* p = Find(model, "placement")) {
          declaredModel.placement = ReadPlacement(*p, Member(path, "placement"));
        }
        modelNames_.insert(name);
      }
    }
    // A face names a declared model and a point near it; points and datum planes need only their
    // point or placement.
    ForEachNamed(
        *geometry, "faces",
        [&](const std::string& name, const Json& face, const std::string& path) {
          declared.faces.push_back(
              {name, CheckModelReference(Required(face, path, "model"), Member(path, "model")),
               Point(Required(face, path, "near"), Member(path, "near"))});
        });
    ForEachNamed(*geometry, "points",
                 [&](const std::string& name, const Json& point, const std::string& path) {
                   declared.points.push_back(
                       {name, Point(Required(point, path, "point"), Member(path, "point"))});
                 });
    ForEachNamed(
        *geometry, "datumPlanes",
        [&](const std::string& name, const Json& plane, const std::string& path) {
          declared.datumPlanes.push_back(
              {name, ReadPlacement(Required(plane, path, "placement"), Member(path, "placement"))});
        });
    return declared;
  }

 private:
  // Each element of the array geometry.<key>: an object with a "name".
  template <class Check>
  void ForEachNamed(const Json& geometry, const char* key, Check check) const {
    const Json* list = Find(geometry, key);
    // An absent list is allowed; a present one must be an array of objects, each with a text
    // "name".
    if (!list) return;
    const std::string listPath = Member("geometry", key);
    Array(*list, listPath);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string path = Element(listPath, i);
      Object((*list)[i], path);
      check(Text(Required((*list)[i], path, "name"), Member(path, "name")), (*list)[i], path);
    }
  }

  void ReadModelName(const Json& json, const std::string& path, TreeNode& node) {
    if (const Json* m = Find(json, "model")) {
      node.model = CheckModelReference(*m, Member(path, "model"));
    }
  }

  std::string CheckModelReference(const Json& v, const std::string& path) const {
    const std::string& name = Text(v, path);
    // The name must have been declared under geometry.models, so this works only after
    // ReadGeometry has filled modelNames_.
    if (!modelNames_.count(name)) Fail(path, "no model \"" + name + "\" under geometry.models");
    return name;
  }

  std::string file_;
  std::filesystem::path folder_;
  std::set<std::string> modelNames_;
};

std::string ReadDocumentText(const std::filesystem::path& file) {
  std::error_code ec;
  // exists and is_directory take an error code, so a path that cannot be examined is reported as
  // missing rather than throwing a filesystem error.
  if (!std::filesystem::exists(file, ec)) throw DocumentError(file.string() + ": no such file");
  if (std::filesystem::is_directory(file, ec)) {
    throw DocumentError(file.string() + ": is a folder, not a document");
  }
  int error = 0;
  std::string text = ReadWholeFile(file, error);
  // ReadWholeFile reports failure through error, and any non-zero value counts as a read failure.
  if (error != 0) throw DocumentError(file.string() + ": cannot be read");
  return text;
}

Json ToJson(const Variant& value) {
  switch (value.type()) {
    // Empty and Null are both stored as JSON null.
    case Variant::Type::Empty:
    case Variant::Type::Null:
      return nullptr;
    case Variant::Type::Text: {
      Json text = value.text();
      // Dumping once makes the JSON library check the text: invalid UTF-8 throws type_error there
      // and is reported as an AttributeError before anything is stored.
      try {
        (void)text.dump();
      } catch (const Json::type_error&) {
        throw AttributeError("the text is not UTF-8");
      }
      return text;
    }
    case Variant::Type::Int16:
    case Variant::Type::Int32:
      // Whole-number types are stored as JSON integers, so 7 is written "7", not "7.0".
      return static_cast<std::int64_t>(value.number());
    case Variant::Type::Double:
      // JSON has no infinity or NaN, so such a double is refused.
      if (!std::isfinite(value.number())) throw AttributeError("the number is not finite");
      return value.number();
    case Variant::Type::Bool:
      return value.boolean();
  }
  return nullptr;
}

// Every JSON number comes back as a double, so a stored 7 reads as 7.0. Null and any structured
// value read as Null.
Variant FromJson(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>();
  return Variant::Null();
}

}  // namespace

// Inserting a key into an object may move its members: a place found before a change to the
// document's JSON is found again.
nlohmann::ordered_json& TreeNode::json() const {
  // The cached pointer holds while the generation is unchanged. Otherwise the place is found again
  // from the root, through the parent's JSON, its children key and this node's index, with the
  // root's place being the "tree" member. at() throws if a member or element is gone.
  if (place_ && placeGeneration_ == document_->layoutGeneration_) return *place_;
  place_ = parent_ ? &parent_->json().at(ChildrenKey(parent_->level)).at(index_)
                   : &document_->json_.at("tree");
  placeGeneration_ = document_->layoutGeneration_;
  return *place_;
}

Variant TreeNode::GetNamedValue(std::string_view attribute) const {
  // A value set during this session comes back exactly as set, so an Int16 stays an Int16 instead
  // of the double the JSON would give.
  if (auto it = setInSession_.find(attribute); it != setInSession_.end()) return it->second;
  // The "attributes" object is looked up again only after the generation moves. A missing or
  // non-object member means no attributes, and a missing name reads as Empty.
  if (attributesGeneration_ != document_->layoutGeneration_) {
    const Json& json = this->json();
    auto found = json.find("attributes");
    attributes_ = found != json.end() && found->is_object() ? &*found : nullptr;
    attributesGeneration_ = document_->layoutGeneration_;
  }
  const Json* attributes = attributes_;
  if (!attributes) return {};
  const std::ptrdiff_t position = AttributePosition(*attributes, attribute);
  if (position < 0) return {};
  // An ordered_json object is a vector of pairs in document order, so the position indexes it
  // directly.
  const auto& members = attributes->get_ref<const Json::object_t&>();
  return FromJson((members.begin() + position)->second);
}

std::ptrdiff_t TreeNode::AttributePosition(const Json& attributes,
                                           std::string_view attribute) const {
  const auto hash = [](std::string_view name) { return std::hash<std::string_view>{}(name); };
  const auto& members = attributes.get_ref<const Json::object_t&>();
  const auto at = [&](std::size_t i) -> const std::string& {
    return (members.begin() + static_cast<std::ptrdiff_t>(i))->first;
  };
  // Names are mostly asked for in the order the document holds them: the one after the last
  // found is tried first.
  if (attributeCursor_ < members.size() && at(attributeCursor_) == attribute) {
    // Moving the cursor past the hit keeps reads made in document order on this fast path.
    return static_cast<std::ptrdiff_t>(attributeCursor_++);
  }
  // The table is built on first need, with a power of two of at least 16 slots and at least twice
  // the member count. For example, 20 members give 64 slots, so at most half are used and each
  // probe reaches a free slot. A slot holds the member index plus one, so 0 marks it free.
  if (attributeSlots_.empty() && !members.empty()) {
    std::size_t size = 16;
    while (size < members.size() * 2) size *= 2;
    attributeSlots_.assign(size, 0);
    for (std::size_t i = 0; i < members.size(); ++i) {
      std::size_t s = hash(at(i)) & (size - 1);
      while (attributeSlots_[s] != 0) s = (s + 1) & (size - 1);
      attributeSlots_[s] = static_cast<std::uint32_t>(i + 1);
    }
  }
  const std::size_t mask = attributeSlots_.size() - 1;
  // With no members there is no table and the loop does not run, so the answer is -1.
  for (std::size_t s = attributeSlots_.empty() ? 0 : hash(attribute) & mask;
       !attributeSlots_.empty() && attributeSlots_[s] != 0; s = (s + 1) & mask) {
    const std::size_t i = attributeSlots_[s] - 1;
    if (at(i) == attribute) {
      // A hit found by hashing also sets the cursor, so the next name in document order takes the
      // fast path.
      attributeCursor_ = i + 1;
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

void TreeNode::SetNamedValue(std::string_view attribute, const Variant& value) {
  Json& json = this->json();
  auto attributes = json.find("attributes");
  const Json* old = nullptr;
  if (attributes != json.end()) {
    auto it = attributes->find(attribute);
    if (it != attributes->end()) old = &*it;
  }
  const std::string key(attribute);
  // A write may move or remove members, so the position table is dropped here and rebuilt on the
  // next lookup.
  attributeSlots_.clear();
  // Setting Empty removes the attribute: the session value goes, and so does the JSON member if
  // present, which moves the generation and marks the document modified. If the member is absent,
  // the file is left as it is.
  if (value.isEmpty()) {
    setInSession_.erase(key);
    if (old) {
      ++document_->layoutGeneration_;
      attributes->erase(key);
      document_->modified_ = true;
    }
    return;
  }
  // ToJson throws AttributeError for text that is not UTF-8 and for a non-finite double, before
  // the session value or the JSON is touched.
  Json stored = ToJson(value);
  setInSession_[key] = value;
  // Equal JSON (2 and 2.0 compare equal) keeps the old spelling, so an unchanged value leaves
  // the file untouched.
  if (old && *old == stored) return;
  // Adding the member, or the "attributes" object itself, inserts into this node's object and may
  // move members, so the generation moves and every node finds its cached place again.
  ++document_->layoutGeneration_;
  json["attributes"][key] = std::move(stored);
  document_->modified_ = true;
}

std::shared_ptr<Document> Document::Load(const std::filesystem::path& file) {
  const std::string text = ReadDocumentText(file);
  std::shared_ptr<Document> doc(new Document());
  // The path is kept absolute and normalised, for Save and as the base of relative paths, while
  // messages use the file as the caller gave it.
  doc->path_ = std::filesystem::absolute(file).lexically_normal();
  const std::string name = file.string();

  DuplicateKeyCheck duplicates;
  try {
    // std::ref keeps the callback's state in this function, so duplicate() can be read after the
    // parse.
    doc->json_ = Json::parse(text, std::ref(duplicates));
  } catch (const TooDeep& e) {
    throw DocumentError(name + ": " + e.what());
  } catch (const Json::exception& e) {  // parse errors and numbers out of range
    std::string what = e.what();
    // Strips the library's id prefix: "[json.exception.parse_error.101] parse error at ..."
    // becomes "parse error at ...".
    if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != what.npos) {
      what.erase(0, end + 2);
    }
    throw DocumentError(name + ": not valid JSON: " + what);
  }
  // A duplicate key is reported only once the whole text has parsed.
  if (!duplicates.duplicate().empty()) {
    throw DocumentError(name + ": " + duplicates.duplicate() + ": given twice");
  }

  Reader reader(name, doc->path_.parent_path());
  Json& json = doc->json_;
  // "(document)" stands for the top level, which has no field path.
  if (!json.is_object()) reader.Expected("(document)", "an object", json);
  if (reader.Text(reader.Required(json, "", "format"), "format") != kFormat) {
    reader.Fail("format", "expected \"" + std::string(kFormat) + "\"");
  }
  if (reader.WholeNumber(reader.Required(json, "", "version"), "version") != kVersion) {
    reader.Fail("version",
                "unsupported version; this host reads version " + std::to_string(kVersion));
  }
  if (const Json* type = Reader::Find(json, "documentType")) {
    doc->documentType_ = reader.WholeNumber(*type, "documentType");
  }
  doc->dataFolder_ = doc->path_.parent_path();
  // dataFolder defaults to the document's folder. A given one is taken relative to that folder,
  // and an absolute one replaces it, as filesystem::path's "/" does.
  if (const Json* folder = Reader::Find(json, "dataFolder")) {
    std::filesystem::path f = reader.Text(*folder, "dataFolder");
    doc->dataFolder_ = (doc->path_.parent_path() / f).lexically_normal();
  }
  // A trailing separator leaves an empty file name after normalising: "out/" gives "/docs/out/",
  // which is trimmed to "/docs/out". A bare root is left alone.
  if (doc->dataFolder_.has_relative_path() && !doc->dataFolder_.has_filename()) {
    doc->dataFolder_ = doc->dataFolder_.parent_path();
  }
  // Geometry is read first because the tree's model names are checked against the models it
  // declares.
  doc->geometry_ = reader.ReadGeometry(json);

  auto tree = json.find("tree");
  if (tree == json.end()) reader.Fail("tree", "missing");
  reader.ReadNode(*tree, "tree", Level::Component, doc->root_);

  // Each node finds its JSON through its parent and position.
  std::vector<TreeNode*> pending{&doc->root_};
  // ReadNode does not link nodes, so each node gets its document, parent and index here.
  // TreeNode::json needs all three to find its place.
  while (!pending.empty()) {
    TreeNode* node = pending.back();
    pending.pop_back();
    node->document_ = doc.get();
    for (std::size_t i = 0; i < node->children.size(); ++i) {
      node->children[i]->parent_ = node;
      node->children[i]->index_ = i;
      pending.push_back(node->children[i].get());
    }
  }
  return doc;
}

std::string SerializeDocument(const nlohmann::ordered_json& json) {
  // Two-space indent and a final line feed; ordered_json keeps members in the order they were read
  // or added.
  return json.dump(2) + "\n";
}

void Document::Save() {
  // The file is replaced atomically. On failure modified_ stays set and the error names the path.
  if (!AtomicTextFile::WriteAtomically(path_, SerializeDocument(json_))) {
    throw std::runtime_error("cannot save the document " + path_.string());
  }
  modified_ = false;
}

}  // namespace sparvo::standin
