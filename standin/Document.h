#pragma once

// The stand-in host's assembly document: the electrode tree with its attributes, placements and
// motions, read from one JSON file (docs/document-format.md) and saved back atomically.
//
// Attributes are kept inside the loaded JSON itself, so a save writes back their order and every
// key the host does not model exactly as they were loaded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/Variant.h"

namespace sparvo::standin {

using Vec3 = std::array<double, 3>;
// matrix[i][j] is A(i, j), both indexes from 0.
using Matrix3 = std::array<Vec3, 3>;

struct Placement {
  Vec3 origin{};
  Matrix3 matrix{};
};

struct MotionStep {
  double angle = 0;  // 0: a linear step by offset
  Vec3 offset{};
};

struct Motion {
  bool valid = true;
  Vec3 base{};
  std::vector<MotionStep> steps;
};

enum class Level { Component, Ucs, Electrode, Location };

// What the document's "geometry" object declares, read and checked at load.
struct GeometryDeclarations {
  struct Model {
    std::string name;
    nlohmann::ordered_json description;  // its object under geometry.models: "shape" or "step"
    std::optional<Placement> placement;
  };
  struct DatumPlane {
    std::string name;
    Placement placement;
  };
  struct NamedFace {
    std::string name;
    std::string model;
    Vec3 near;  // the face of the model nearest to this point
  };
  struct NamedPoint {
    std::string name;
    Vec3 point;
  };
  std::vector<Model> models;
  std::vector<DatumPlane> datumPlanes;
  std::vector<NamedFace> faces;
  std::vector<NamedPoint> points;
};

// A document that cannot be loaded: the message names the file and the field.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value the document cannot hold (not finite, not UTF-8 text).
class AttributeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Document;

// One node of the electrode tree. Optional members are absent when the document lacks the key;
// the host member that reads them then fails.
struct TreeNode {
  Level level = Level::Component;
  std::string name;
  double units = 1.0;  // component and electrode
  bool marked = false;
  Variant selected = false;               // true, false or null
  std::optional<Placement> transform;     // UCS
  std::optional<Placement> burnUcs;       // electrode
  std::optional<Vec3> blankPosition;      // electrode
  std::optional<Vec3> burnAreaPosition;   // electrode
  std::optional<std::string> model;       // electrode: a name under geometry.models
  std::optional<Placement> position;      // location
  std::optional<Placement> burnPosition;  // location
  std::optional<Motion> motion;           // location
  std::vector<std::unique_ptr<TreeNode>> children;

  // Empty when the attribute is absent; text, double, boolean or null otherwise. A value set in
  // this session reads back with the type it was set with.
  Variant GetNamedValue(std::string_view attribute) const;
  // Stores the value with its type; an empty value removes the attribute. Marks the document
  // modified only when the stored JSON value changes. Throws AttributeError for a value the
  // document cannot hold.
  void SetNamedValue(std::string_view attribute, const Variant& value);

 private:
  friend class Document;
  nlohmann::ordered_json& json() const;
  // The attribute's position among the node's attributes, or -1.
  std::ptrdiff_t AttributePosition(const nlohmann::ordered_json& attributes,
                                   std::string_view attribute) const;
  Document* document_ = nullptr;
  const TreeNode* parent_ = nullptr;
  std::size_t index_ = 0;  // position under the parent
  std::map<std::string, Variant, std::less<>> setInSession_;
  // Open addressing over the attributes' positions plus one, by the hash of their names: the
  // document keeps them in file order, where a search compares every name. Made at the first
  // read, dropped when an attribute is set or removed.
  mutable std::vector<std::uint32_t> attributeSlots_;
  mutable std::size_t attributeCursor_ = 0;  // the position after the last attribute found
  // Where json() found the node, and in which layout generation of the document.
  mutable nlohmann::ordered_json* place_ = nullptr;
  mutable std::uint64_t placeGeneration_ = 0;
  // The node's attributes object (null without one), found in that generation.
  mutable const nlohmann::ordered_json* attributes_ = nullptr;
  mutable std::uint64_t attributesGeneration_ = 0;
};

class Document {
 public:
  // Throws DocumentError naming the file and the field at fault.
  static std::shared_ptr<Document> Load(const std::filesystem::path& file);

  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Absolute path of the document file.
  const std::filesystem::path& path() const { return path_; }
  int documentType() const { return documentType_; }
  // Absolute, without a trailing separator.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Empty when the document has no "geometry".
  const GeometryDeclarations& geometry() const { return geometry_; }
  TreeNode& root() { return root_; }
  const TreeNode& root() const { return root_; }

  // An attribute changed since the load or the last save.
  bool modified() const { return modified_; }
  // Rewrites the document file atomically; throws std::runtime_error, leaving the file as it was.
  void Save();

 private:
  Document() = default;
  friend struct TreeNode;

  nlohmann::ordered_json json_;
  std::filesystem::path path_;
  std::filesystem::path dataFolder_;
  int documentType_ = 2;
  TreeNode root_;
  GeometryDeclarations geometry_;
  bool modified_ = false;
  // Counts the changes that may move members of the JSON: a node's place found before one is
  // looked up again.
  std::uint64_t layoutGeneration_ = 1;
};

// The text of the document with the same formatting the host saves it with.
std::string SerializeDocument(const nlohmann::ordered_json& json);

}  // namespace sparvo::standin
