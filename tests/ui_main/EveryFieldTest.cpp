// Every field of every machine page, generated from the page tables and the control inventory:
// for each family, level and row a distinct valid value is given by mouse and keys, the page is
// left for another node and shown again (the value comes back), OK writes the document; then each
// row's attribute holds the value in its save form, no other attribute of any node changed, and
// the job file written afterwards prints the new values where it printed the old ones.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/Globals.h"
#include "output/Output.h"
#include "pages/AgiePages.h"
#include "pages/CharmillesDpcPages.h"
#include "pages/FieldRules.h"
#include "pages/IngersollPages.h"
#include "pages/MakinoPages.h"
#include "pages/MitsubishiPages.h"
#include "pages/PageBinding.h"
#include "pages/PositionList.h"
#include "ui/form/Form.h"
#include "ui_main/WindowFixture.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;
using ui::ControlRef;
using ui::Kind;
using ui::PageBinding;
using ui::Save;

enum Level { kComponentLevel, kElectrodeLevel, kLocationLevel };
constexpr const char* kLevelNames[] = {"component", "electrode", "location"};

// A field stored beside the tables: the Manual box's state.
constexpr Save kCheckState = static_cast<Save>(1000);

// Fields that are no table row but stored the same way, by family and level.
struct ExtraField {
  ControlRef control;
  std::string_view attribute;
  Save save;
  // The writer reads the value as a number: one of the list's entries is typed.
  bool entryTyped;
};
constexpr ExtraField kCharmillesLocExtras[] = {
    {{"chkCharm"}, "SPV::CHRM_Manual", kCheckState, false},
    {{"cmbCharm", 0}, "SPV::CHRM_ProgName", Save::TypedText, false},
};
constexpr ExtraField kDpcElecExtras[] = {
    {{"cmbCharm", 1}, "SPV::DPC_MATERIAL", Save::TypedText, true},
    {{"cmbCharm", 2}, "SPV::DPC_APPLICATION", Save::TypedText, true},
    {{"cmbCharm", 3}, "SPV::DPC_CYCLE", Save::TypedText, true},
};

// Fields whose value a later field's load presets: they store what they show, but the user's
// own choice in them does not survive the next load.
constexpr std::string_view kPresetOnLoad[] = {
    "cmbxAGEl_OrbitTp",  // the space-track type's preset, applied after the orbit type loads
};
// Fields that choose which kind of job file is written: kept, so that the file written after the
// edits compares line by line with the one before.
constexpr std::string_view kFileKind[] = {"cmbxMTBSWP_Ver"};
// Boxes that take any text but whose value the writer reads as a number: given numbers.
constexpr std::string_view kWriterNumbers[] = {"txtSprLoc"};

// The grids, edited through their cell editors and row menus.
enum class GridKind { None, Positions, DpcParts, DpcTools, DpcCavity };

struct LevelPages {
  LevelPages() = default;
  LevelPages(std::vector<std::span<const PageBinding>> tables,
             std::span<const ExtraField> extras = {}, GridKind grid = GridKind::None)
      : tables(std::move(tables)), extras(extras), grid(grid) {}
  std::vector<std::span<const PageBinding>> tables;
  std::span<const ExtraField> extras;
  GridKind grid = GridKind::None;
};

struct Family {
  int machine;  // the position in the machine list
  const char* name;
  const char* jobFile;
  LevelPages levels[3];
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {6,
       "CHARMILLES - DPC",
       "job.xmlj",
       {{{ui::DpcCompRows()}, {}, GridKind::DpcParts},
        {{ui::DpcElecUndersizeRows(), ui::DpcElecShapeRows()}, kDpcElecExtras, GridKind::DpcTools},
        {{ui::DpcLocRows()}, {}, GridKind::DpcCavity}}},
      {1,
       "AGIE (WINSTAT)",
       "job.erp",
       {{{ui::AgieCompPage()}}, {{ui::AgieElecPage()}}, {{ui::AgieLocPage()}}}},
      {2,
       "MITSUBISHI",
       "job.epx",
       {{{ui::MitsubishiCompPage()}}, {{ui::MitsubishiElecPage()}}, {{ui::MitsubishiLocPage()}}}},
      {3,
       "INGERSOLL",
       "job.xml",
       {{{ui::IngersollCompPage()}, {}, GridKind::Positions},
        {{ui::IngersollElecPage()}},
        {{ui::IngersollLocPage()}}}},
      {4,
       "MAKINO",
       "job.epx",
       {{{ui::MakinoCompPage()}}, {{ui::MakinoElecPage()}}, {{ui::MakinoLocPage()}}}},
      {5, "CHARMILLES", "job.txt", {{}, {}, {{ui::CharmillesLocRows()}, kCharmillesLocExtras}}},
  };
  return families;
}

bool Applies(ui::Machines machines, const std::string& family, bool nc) {
  switch (machines) {
    case ui::Machines::All:
      return true;
    case ui::Machines::NotAgie:
      return family != "AGIE (WINSTAT)";
    case ui::Machines::NotMitsubishi:
      return family != "MITSUBISHI";
    case ui::Machines::NotMitsubishiUnlessNc:
      return family != "MITSUBISHI" || nc;
    case ui::Machines::NotNcOutput:
      return !nc;
  }
  return false;
}

std::optional<double> Number(const std::string& text) {
  if (!ui::IsLocaleNumber(text)) return std::nullopt;
  return Vb::CDbl(Variant(text));
}

bool IsNumeric(const Variant& value) {
  return value.isNumber();
}

// What the document holds against what the row's save form gives.
bool SameStored(const Variant& stored, const Variant& expected) {
  if (IsNumeric(expected)) {
    return IsNumeric(stored) && std::abs(Vb::CDbl(stored) - Vb::CDbl(expected)) < 1e-9;
  }
  return !IsNumeric(stored) && Vb::CStr(stored) == Vb::CStr(expected);
}

// The same value whatever its type: the host keeps a number typed as text as a number.
bool SameValue(const Variant& a, const Variant& b) {
  const auto number = [](const Variant& v) -> std::optional<double> {
    if (v.isNumber()) return Vb::CDbl(v);
    if (v.isText()) return Number(Vb::CStr(v));
    return std::nullopt;
  };
  const auto x = number(a), y = number(b);
  if (x && y) return std::abs(*x - *y) < 1e-9;
  if (a.isEmpty() || b.isEmpty()) return a.isEmpty() == b.isEmpty() || Vb::CStr(a) == Vb::CStr(b);
  return Vb::CStr(a) == Vb::CStr(b);
}

std::string Show(const Variant& value) {
  if (value.isEmpty()) return "<empty>";
  return (IsNumeric(value) ? "number " : "text '") + Vb::CStr(value) +
         (IsNumeric(value) ? "" : "'");
}

// One field given a value: where, what it shows, and what each of its attributes must hold.
struct Edited {
  Level level;
  ControlRef control;
  std::string shown;  // a text, an entry, an option's index or a check state, as text
  std::vector<std::pair<std::string, Variant>> stored;
  std::string token;  // the value as typed, looked for in the job file
  std::string key;    // the item's
  // Other forms a writer prints a choice in: an entry's position, an option's code.
  std::vector<std::string> printedAs;
  // The rows that store the control, with the field after each (a count-and-information row's).
  std::vector<std::pair<const PageBinding*, std::optional<ControlRef>>> rows;
};

Edited MakeEdited(Level level, ControlRef control) {
  Edited edit;
  edit.level = level;
  edit.control = control;
  return edit;
}

class EveryFieldTest : public test::SampleWindowTest {
 protected:
  QTreeWidget* Tree() const { return window->Get<QTreeWidget>("tvElecTree"); }
  QTreeWidgetItem* Component() const { return Tree()->topLevelItem(0); }
  QTreeWidgetItem* Electrode(int n) const { return Component()->child(0)->child(n); }
  QTreeWidgetItem* Location(int n) const { return Electrode(0)->child(n); }
  QTreeWidgetItem* Node(Level level, bool other) const {
    switch (level) {
      case kComponentLevel:
        return other ? Electrode(0) : Component();
      case kElectrodeLevel:
        return Electrode(other ? 1 : 0);
      case kLocationLevel:
        return Location(other ? 1 : 0);
    }
    return nullptr;
  }
  std::string Key(Level level) const {
    switch (level) {
      case kComponentLevel:
        return gRootName;
      case kElectrodeLevel:
        return Electrode(0)->text(0).toStdString();
      case kLocationLevel:
        return Electrode(0)->text(0).toStdString() + ":" + Location(0)->text(0).toStdString();
    }
    return {};
  }

  void OpenOn(const Family& family) {
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(family.machine));
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Tree()->expandAll();
    ASSERT_EQ(window->Get<QComboBox>("cmbxMachines")->currentText().toStdString(), family.name);
  }
  void ClickNode(QTreeWidgetItem* node) {
    Tree()->scrollToItem(node);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(node).center());
    ASSERT_EQ(Tree()->currentItem(), node);
  }
  // Brings the tab that holds the control to the front with the mouse.
  void ShowTabOf(QWidget* control) {
    auto* tabs = window->Get<QTabWidget>("SSTab1");
    for (QWidget* w = control; w && w != tabs; w = w->parentWidget()) {
      const int tab = tabs->indexOf(w);
      if (tab < 0) continue;
      if (tabs->currentIndex() != tab) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
      }
      return;
    }
  }
  // The control can take input: shown, enabled, open.
  QWidget* Reachable(ControlRef ref) {
    QWidget* control = window->Controls().Widget(ref.name, ref.index);
    ShowTabOf(control);
    if (!control->isVisible() || !control->isEnabled() || ui::IsLocked(control)) return nullptr;
    return control;
  }
  std::size_t Messages() const { return messages->shown().size(); }

  // Clicks into the box, replaces its text by typing and leaves it with Tab.
  void Type(QWidget* box, const std::string& text) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QWidget* editor = box;
    if (auto* combo = qobject_cast<QComboBox*>(box)) editor = combo->lineEdit();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
  }
  static std::string TextOf(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
      return text->toPlainText().toStdString();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText().toStdString();
    return {};
  }

  // A distinct value for the counter: a token of letters and digits, or a number.
  std::string Token() const { return "Q" + std::to_string(counter_) + "X"; }
  std::vector<std::string> Numbers() const {
    return {std::to_string(20 + counter_) + ".25", std::to_string(20 + counter_), "4", "3", "2"};
  }

  // Types the first of the candidates the field keeps; what it then shows, or nothing.
  std::optional<std::string> TypeAccepted(QWidget* box, const std::vector<std::string>& candidates,
                                          std::string& typed) {
    const std::string before = TextOf(box);
    for (const std::string& candidate : candidates) {
      if (candidate == before) continue;
      const std::size_t shown = Messages();
      Type(box, candidate);
      const std::string now = TextOf(box);
      const bool same = now == candidate || Vb::Trim(now) == candidate ||
                        (Number(candidate) && Number(now) && *Number(now) == *Number(candidate));
      if (Messages() == shown && same) {
        typed = candidate;
        return now;
      }
    }
    return std::nullopt;
  }

  static bool NumbersOnly(const PageBinding& row) {
    switch (row.load) {
      case ui::Load::Fixed4:
      case ui::Load::Fixed4OrDefault:
      case ui::Load::Fixed4OrDefaultCopied:
        return true;
      default:
        break;
    }
    switch (row.value) {
      case Save::Number:
      case Save::NumberOrEmpty:
      case Save::NumberUnlessEmpty:
      case Save::Integer16:
      case Save::Fixed4Text:
        return true;
      default:
        return false;
    }
  }

  // What a row stores of the field as it stands, in its save form.
  std::optional<Variant> SaveForm(Save save, QWidget* control, const std::string& text,
                                  const std::optional<ControlRef>& next) const {
    switch (save) {
      case Save::Text:
      case Save::TypedText:
        return Variant(text);
      case Save::TextTrimmed:
      case Save::ChosenEntryTrimmed:
        return Variant(Vb::Trim(text));
      case Save::ChosenEntry:
        return Variant(text);
      case Save::Number:
      case Save::NumberOrEmpty:
      case Save::NumberUnlessEmpty:
        if (text.empty()) return Variant(0.0);
        return Variant(*Number(text));
      case Save::Integer16:
        return Variant(static_cast<double>(std::nearbyint(*Number(text))));
      case Save::Fixed4Text:
        return Variant(ui::DisplayText(Variant(text), ui::DisplayFormat::Fixed4));
      case Save::ChosenIndex:
        return Variant(static_cast<double>(qobject_cast<QComboBox*>(control)->currentIndex()));
      case Save::CountAndInfo:
        return Variant(Vb::Trim(text) + "," +
                       Vb::Trim(TextOf(window->Controls().Widget(next->name, next->index))));
      default:
        return std::nullopt;
    }
  }

  // Gives the control a distinct value; nothing when it takes none.
  std::optional<Edited> EditControl(Level level, ControlRef ref, const PageBinding* row,
                                    int options) {
    Edited edit = MakeEdited(level, ref);
    if (options > 0) {
      const int now = window->Controls().Indexes(ref.name).empty() ? -1 : ChosenOption(ref.name);
      for (int k = options - 1; k >= 0; --k) {
        if (k == now) continue;
        QWidget* option = Reachable({ref.name, k});
        if (!option) continue;
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        if (ChosenOption(ref.name) != k) continue;
        edit.shown = std::to_string(k);
        edit.token = std::to_string(k);
        edit.printedAs = {std::to_string(k + 1)};
        return edit;
      }
      return std::nullopt;
    }
    QWidget* control = Reachable(ref);
    if (!control) return std::nullopt;
    const Kind kind = window->Controls().Row(ref.name, ref.index).kind;
    if (kind == Kind::CheckBox) {
      auto* box = qobject_cast<QCheckBox*>(control);
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      edit.shown = std::to_string(box->checkState() == Qt::Checked ? 1 : 0);
      edit.token = edit.shown;
      return edit;
    }
    if (kind == Kind::DropDownList) {
      auto* combo = qobject_cast<QComboBox*>(control);
      const int now = combo->currentIndex();
      int target = combo->count() - 1;
      if (target == now) --target;
      if (target < 0) return std::nullopt;
      combo->setFocus(Qt::TabFocusReason);
      while (combo->currentIndex() < target) QTest::keyClick(combo, Qt::Key_Down);
      while (combo->currentIndex() > target) QTest::keyClick(combo, Qt::Key_Up);
      QTest::keyClick(combo, Qt::Key_Tab);
      if (combo->currentIndex() != target) return std::nullopt;
      edit.shown = combo->currentText().toStdString();
      edit.token = edit.shown;
      edit.printedAs = {std::to_string(target), std::to_string(target + 1)};
      return edit;
    }
    std::vector<std::string> candidates;
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && entryTyped_) {
      for (int entry = combo->count() - 1; entry >= 0; --entry) {
        candidates.push_back(combo->itemText(entry).toStdString());
      }
    }
    const bool writerNumber = std::find(std::begin(kWriterNumbers), std::end(kWriterNumbers),
                                        ref.name) != std::end(kWriterNumbers);
    if ((!row || !NumbersOnly(*row)) && !writerNumber) candidates.push_back(Token());
    for (const std::string& number : Numbers()) candidates.push_back(number);
    const auto shown = TypeAccepted(control, candidates, edit.token);
    if (!shown) return std::nullopt;
    edit.shown = *shown;
    return edit;
  }

  int ChosenOption(std::string_view group) const {
    for (int index : window->Controls().Indexes(group)) {
      if (window->Get<QRadioButton>(group, index)->isChecked()) return index;
    }
    return -1;
  }

  // What the control shows now, in the form Edited::shown has.
  std::string ShownNow(const Edited& edit, bool option) const {
    if (option) return std::to_string(ChosenOption(edit.control.name));
    QWidget* control = window->Controls().Widget(edit.control.name, edit.control.index);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      return std::to_string(box->checkState() == Qt::Checked ? 1 : 0);
    }
    return TextOf(control);
  }
  static bool SameShown(const std::string& now, const std::string& then) {
    if (now == then) return true;
    const auto a = Number(now), b = Number(then);
    return a && b && *a == *b;
  }

  // Every attribute of every node as the document holds it, by item key; the attributes are
  // those of the items while the window is open (`names`, filled on the first call).
  using Where = std::pair<std::string, std::string>;
  std::map<Where, Variant> DocumentValues(std::map<std::string, std::vector<std::string>>& names) {
    std::map<Where, Variant> values;
    std::function<void(const standin::TreeNode&, const std::string&)> walk =
        [&](const standin::TreeNode& node, const std::string& electrode) {
          std::string key = node.name;
          if (node.level == standin::Level::Location) key = electrode + ":" + node.name;
          if (node.level != standin::Level::Ucs) {
            if (!names.count(key) && gItems) {
              if (const auto item = gItems->Find(key)) {
                for (const auto& parameter : *item->Params) {
                  names[key].push_back(parameter->ZorName);
                }
              }
            }
            for (const std::string& attribute : names[key]) {
              values[{key, attribute}] = node.GetNamedValue(attribute);
            }
          }
          for (const auto& child : node.children) {
            walk(*child, node.level == standin::Level::Electrode ? node.name : electrode);
          }
        };
    walk(document->root(), "");
    return values;
  }

  std::string WriteJob(const char* name) {
    const fs::path folder = install.path() / ("job" + std::to_string(++jobs_));
    fs::create_directories(folder);
    const fs::path file = folder / name;
    dialogs->Queue({file.string(), 1});
    const std::size_t shown = Messages();
    QTest::mouseClick(window->Get<QAbstractButton>("cmdOutput"), Qt::LeftButton);
    std::string said;
    for (std::size_t i = shown; i < Messages(); ++i) said += messages->shown()[i].text + "\n";
    EXPECT_TRUE(fs::exists(file)) << said;
    return test::ReadFile(file);
  }

  // Grid edits: an added row or a cell of the table, through the editor and the menus.
  QTableWidget* GridOf(GridKind kind) const {
    if (kind == GridKind::Positions) return window->Get<QTableWidget>("MSFG_Ing");
    const int index = kind == GridKind::DpcParts ? 1 : kind == GridKind::DpcTools ? 2 : 3;
    return window->Get<QTableWidget>("FlexGridDPC", index);
  }
  QPoint CellCentre(QTableWidget* grid, int row, int column) const {
    return grid->visualRect(grid->model()->index(row, column)).center();
  }
  void Menu(QTableWidget* grid, const char* item) {
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      QPoint(5, grid->viewport()->height() - 5));
    QMenu* menu = grid == GridOf(GridKind::Positions) ? window->findChild<QMenu*>("mnuPosLst")
                                                      : window->DpcGridPopup();
    ASSERT_TRUE(menu && menu->isVisible());
    ChooseMenuItem(menu, item);
  }
  void EditCell(GridKind kind, int row, int column, const std::string& text) {
    QTableWidget* grid = GridOf(kind);
    grid->scrollToItem(grid->item(row, column) ? grid->item(row, column) : nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
    if (kind == GridKind::Positions) {
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
    }
    auto* editor = kind == GridKind::Positions ? window->Get<QLineEdit>("txtIngr_Edit")
                                               : window->Get<QLineEdit>("txtSprLoc", 0);
    ASSERT_TRUE(editor->isVisible()) << row << "," << column;
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_FALSE(editor->isVisible());
  }
  std::string Cell(QTableWidget* grid, int row, int column) const {
    const QTableWidgetItem* cell = grid->item(row, column);
    return cell ? cell->text().toStdString() : std::string();
  }
  std::string GridList(QTableWidget* grid, bool positions) const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < grid->rowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < grid->columnCount(); ++c) row.push_back(Cell(grid, r, c));
      rows.push_back(row);
    }
    if (!positions) return ui::DpcGridListText(rows);
    std::vector<ui::PositionRow> cells;
    for (const auto& row : rows) {
      ui::PositionRow position;
      for (int c = 0; c < ui::kPositionCells; ++c) position[c] = row[c];
      cells.push_back(position);
    }
    return ui::PositionListText(cells).value_or("");
  }

  // The grid of the level: a new row (or the cavity's angles) given distinct values.
  std::vector<Edited> EditGrid(Level level, GridKind kind) {
    std::vector<Edited> edits;
    QTableWidget* grid = GridOf(kind);
    ShowTabOf(grid);
    if (!grid->isVisible()) {
      ADD_FAILURE() << "the grid is not shown";
      return edits;
    }
    const auto cell = [&](int row, int column, const std::string& text) {
      EditCell(kind, row, column, text);
      Edited edit = MakeEdited(level, {"cell", row * 100 + column});
      edit.shown = Cell(grid, row, column);
      edit.token = text;
      edits.push_back(edit);
    };
    ++counter_;
    const std::string number = std::to_string(30 + counter_) + ".5";
    switch (kind) {
      case GridKind::Positions:
        Menu(grid, "mnuAddPosLst");
        cell(grid->rowCount() - 1, 0, Token());
        for (int column = 1; column < ui::kPositionCells; ++column) {
          cell(grid->rowCount() - 1, column, std::to_string(30 + counter_ + column) + ".5");
        }
        break;
      case GridKind::DpcParts:
      case GridKind::DpcTools:
        Menu(grid, "mnuAddRow");
        // A part's name is text; the tool table's cells are numbers the writer reads.
        cell(grid->rowCount() - 1, 1, kind == GridKind::DpcParts ? Token() : number + "1");
        cell(grid->rowCount() - 1, 3, number);
        break;
      case GridKind::DpcCavity:
        cell(1, 5, number);
        cell(1, 6, std::to_string(40 + counter_));
        edits[0].stored.emplace_back("SPV::DPC_A_DEG", Variant(Cell(grid, 1, 5)));
        edits[1].stored.emplace_back("SPV::DPC_B_DEG", Variant(Cell(grid, 1, 6)));
        return edits;
      case GridKind::None:
        return edits;
    }
    const char* attribute = kind == GridKind::Positions  ? "SPV::INGR_POS_LIST"
                            : kind == GridKind::DpcParts ? "SPV::DPC_PART_LIST"
                                                         : "SPV::DPC_TOOL_LIST";
    edits.back().stored.emplace_back(attribute,
                                     Variant(GridList(grid, kind == GridKind::Positions)));
    return edits;
  }

  // Every row of the level's tables and its extra fields, in table order.
  std::vector<Edited> EditLevel(const Family& family, Level level, std::set<std::string>& skipped) {
    const LevelPages& pages = family.levels[level];
    std::vector<Edited> edits;
    const bool nc =
        ResultOr([] { return Output::GetMitsubishiOutputKind(); }, std::string()) == "*.NC";
    struct Bound {
      const PageBinding* row;
      std::optional<ControlRef> next;
    };
    // The rows the page stores, by control (a control may store more than one attribute).
    std::vector<std::pair<ControlRef, std::vector<Bound>>> controls;
    for (const std::span<const PageBinding> table : pages.tables) {
      for (std::size_t i = 0; i < table.size(); ++i) {
        const PageBinding& row = table[i];
        if (row.value == Save::NotSaved || !Applies(row.saveFor, family.name, nc)) continue;
        const ControlRef ref{row.control, IsOption(row) ? ui::kNoIndex : row.index};
        if (!gItems->Item(Key(level))->Params->Find(row.attribute)) {
          skipped.insert(ui::ControlName(ref.name, ref.index) + " (the node has no " +
                         std::string(row.attribute) + ")");
          continue;
        }
        std::optional<ControlRef> next;
        if (i + 1 < table.size()) next = ControlRef{table[i + 1].control, table[i + 1].index};
        auto found = std::find_if(controls.begin(), controls.end(),
                                  [&](const auto& entry) { return entry.first == ref; });
        if (found == controls.end()) {
          controls.push_back({ref, {}});
          found = controls.end() - 1;
        }
        found->second.push_back({&row, next});
      }
    }
    // Each control given a value; one that cannot take one yet (closed by another field's
    // choice) is tried again once the others are set.
    std::map<std::string, Edited> made;
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& [ref, rows] : controls) {
        const std::string id = ui::ControlName(ref.name, ref.index);
        if (made.count(id)) continue;
        ++counter_;
        const PageBinding& row = *rows.front().row;
        if (std::find(std::begin(kPresetOnLoad), std::end(kPresetOnLoad), ref.name) !=
                std::end(kPresetOnLoad) ||
            std::find(std::begin(kFileKind), std::end(kFileKind), ref.name) !=
                std::end(kFileKind)) {
          continue;
        }
        if (auto edit = EditControl(level, ref, &row, IsOption(row) ? row.index : 0)) {
          made.emplace(id, *edit);
        }
      }
    }
    // The focus leaves the last field, whose leaving may still format it.
    Tree()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The page stores what it shows: the edited fields and those the edits changed.
    for (const auto& [ref, rows] : controls) {
      const std::string id = ui::ControlName(ref.name, ref.index);
      const bool option = IsOption(*rows.front().row);
      Edited edit = MakeEdited(level, ref);
      if (made.count(id)) {
        edit = made.at(id);
        edit.shown = ShownNow(edit, option);
      } else {
        skipped.insert(id);
        edit.shown = ShownNow(edit, option);
        edit.token.clear();
      }
      for (const Bound& bound : rows) edit.rows.emplace_back(bound.row, bound.next);
      for (const Bound& bound : rows) {
        std::optional<Variant> stored;
        if (option) {
          const int chosen = ChosenOption(ref.name);
          if (chosen >= 0) {
            stored = Variant(
                static_cast<double>(chosen + (bound.row->value == Save::OptionCode1 ? 1 : 0)));
          }
        } else {
          stored = SaveForm(bound.row->value, window->Controls().Widget(ref.name, ref.index),
                            ShownNow(edit, false), bound.next);
        }
        if (stored) edit.stored.emplace_back(std::string(bound.row->attribute), *stored);
      }
      if (made.count(id) || !edit.stored.empty()) edits.push_back(edit);
    }
    for (const ExtraField& extra : pages.extras) {
      ++counter_;
      entryTyped_ = extra.entryTyped;
      auto edit = EditControl(level, extra.control, nullptr, 0);
      entryTyped_ = false;
      if (!edit) {
        skipped.insert(ui::ControlName(extra.control.name, extra.control.index));
        continue;
      }
      edit->stored.emplace_back(std::string(extra.attribute),
                                extra.save == kCheckState
                                    ? Variant(static_cast<double>(std::stoi(edit->shown)))
                                    : Variant(edit->shown));
      edits.push_back(*edit);
    }
    if (pages.grid != GridKind::None) {
      for (Edited& edit : EditGrid(level, pages.grid)) edits.push_back(std::move(edit));
    }
    return edits;
  }

  static bool IsOption(const PageBinding& row) {
    return row.value == Save::OptionCode0 || row.value == Save::OptionCode1;
  }

  template <class F, class T>
  static T ResultOr(F f, T otherwise) {
    try {
      return f();
    } catch (const std::exception&) {
      return otherwise;
    }
  }

  int counter_ = 0;
  int jobs_ = 0;
  bool entryTyped_ = false;
};

// Numbers of a line, as the writers print them: an optional sign, digits, and a fraction.
std::vector<double> NumbersIn(const std::string& line) {
  std::vector<double> numbers;
  const auto digit = [&line](std::size_t at) {
    return at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0;
  };
  for (std::size_t at = 0; at < line.size();) {
    std::size_t end = at;
    if ((line[end] == '-' || line[end] == '+') && digit(end + 1)) ++end;
    if (!digit(end)) {
      ++at;
      continue;
    }
    while (digit(end)) ++end;
    if (end < line.size() && line[end] == '.' && digit(end + 1)) {
      for (++end; digit(end);) ++end;
    }
    numbers.push_back(std::stod(line.substr(at, end - at)));
    at = end;
  }
  return numbers;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What a line prints its value under: the text up to "=", or an element's opening tag.
std::string KeyOf(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals != std::string::npos && equals > 0) return line.substr(0, equals);
  const std::size_t tag = line.find('>');
  if (line.find('<') != std::string::npos && tag != std::string::npos) {
    return line.substr(0, tag + 1);
  }
  return {};
}

// A line of the file's structure: a lone tag, or a key with an empty value (a new row's empty
// cells).
bool PrintsNoValue(const std::string& line) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t last = line.find_last_not_of(kBlanks);
  if (last == std::string::npos) return false;
  const std::string_view shown(line.data(), last + 1);
  if (shown.back() == '=') return last > 0 && shown.find_first_of("=<>") == last;
  const std::size_t first = shown.find_first_not_of(kBlanks);
  const std::string_view tag = shown.substr(first);
  return tag.size() >= 2 && tag.front() == '<' && tag.back() == '>' &&
         tag.substr(1, tag.size() - 2).find_first_of("<>") == std::string_view::npos;
}

bool Prints(const std::string& line, const std::string& token) {
  if (line.find(token) != std::string::npos) return true;
  const auto value = Number(token);
  if (!value) return false;
  for (double n : NumbersIn(line)) {
    if (std::abs(n - *value) < 1e-9) return true;
  }
  return false;
}

TEST_F(EveryFieldTest, EveryRowOfEveryFamilyStoresWhatTheUserSetAndNothingElse) {
  std::ostringstream report;
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    // The same pages stored without an edit, as the comparison: a saver stores every field of
    // its page in its save form, and OK writes every attribute back.
    OpenOn(family);
    if (HasFatalFailure()) return;
    std::map<std::string, std::vector<std::string>> names;
    DocumentValues(names);
    for (const Level level : {kComponentLevel, kElectrodeLevel, kLocationLevel}) {
      ClickNode(Node(level, false));
      window->Controls().Widget("cmd_Array", 1)->setEnabled(true);
      ClickNode(Node(level, true));
    }
    const std::string before = WriteJob(family.jobFile);
    QTest::mouseClick(window->Get<QAbstractButton>("cmd_Array", 2), Qt::LeftButton);
    const auto original = DocumentValues(names);

    OpenOn(family);

    std::vector<Edited> edits;
    std::set<std::string> skipped;
    for (const Level level : {kComponentLevel, kElectrodeLevel, kLocationLevel}) {
      if (family.levels[level].tables.empty() && family.levels[level].grid == GridKind::None) {
        continue;
      }
      SCOPED_TRACE(kLevelNames[level]);
      ClickNode(Node(level, false));
      std::vector<Edited> made = EditLevel(family, level, skipped);
      for (Edited& edit : made) edit.key = Key(level);
      // Away and back: the page is stored and shown again.
      ClickNode(Node(level, true));
      ClickNode(Node(level, false));
      for (const Edited& edit : made) {
        if (edit.control.name == "cell") continue;
        SCOPED_TRACE(ui::ControlName(edit.control.name, edit.control.index));
        const bool option =
            window->Controls().Has(edit.control.name, 0) &&
            qobject_cast<QRadioButton*>(window->Controls().Widget(
                edit.control.name, window->Controls().Indexes(edit.control.name).front()));
        EXPECT_TRUE(SameShown(ShownNow(edit, option), edit.shown))
            << "shown again: '" << ShownNow(edit, option) << "', set: '" << edit.shown << "'";
      }
      // What is stored at the next switch is what the page shows now, loaded from the item:
      // a box that loads formatted keeps the value, in its loaded form.
      Tree()->setFocus(Qt::TabFocusReason);
      for (Edited& edit : made) {
        if (edit.rows.empty() || IsOption(*edit.rows.front().first)) continue;
        edit.stored.clear();
        for (const auto& [row, next] : edit.rows) {
          const auto stored =
              SaveForm(row->value, window->Controls().Widget(edit.control.name, edit.control.index),
                       ShownNow(edit, false), next);
          if (stored) edit.stored.emplace_back(std::string(row->attribute), *stored);
        }
      }
      edits.insert(edits.end(), made.begin(), made.end());
    }
    std::map<std::string, int> rowsByLevel;
    std::map<std::string, int> setByLevel;
    for (const Edited& edit : edits) {
      rowsByLevel[kLevelNames[edit.level]] += static_cast<int>(
          std::max<std::size_t>(edit.stored.size(), edit.control.name == "cell" ? 0 : 1));
      if (!edit.token.empty()) setByLevel[kLevelNames[edit.level]] += 1;
    }
    report << family.name << ": fields given a value by";
    for (const auto& [level, fields] : setByLevel) report << " " << level << " " << fields;
    report << "; attributes checked";
    for (const auto& [level, rows] : rowsByLevel) report << " " << level << " " << rows;
    report << "; not editable on the sample:";
    for (const std::string& name : skipped) report << " " << name;
    report << "\n";

    // Each page stored into its item holds the values in their save form.
    ClickNode(Node(kComponentLevel, true));
    ClickNode(Node(kComponentLevel, false));
    for (const Edited& edit : edits) {
      for (const auto& [attribute, value] : edit.stored) {
        const Variant& held = gItems->Item(edit.key)->Params->Item(attribute)->Value;
        EXPECT_TRUE(SameStored(held, value)) << edit.key << " " << attribute << ": the item holds "
                                             << Show(held) << ", expected " << Show(value);
      }
    }

    // OK writes every item back.
    QTest::mouseClick(window->Get<QAbstractButton>("cmd_Array", 2), Qt::LeftButton);
    ASSERT_FALSE(window->IsLoaded());
    const auto now = DocumentValues(names);
    std::map<std::pair<std::string, std::string>, Variant> expected = original;
    for (const Edited& edit : edits) {
      for (const auto& [attribute, value] : edit.stored) {
        expected[{edit.key, attribute}] = value;
      }
    }
    // A family name given to an electrode renames the machining of each of its locations.
    for (const Edited& edit : edits) {
      for (const auto& [attribute, value] : edit.stored) {
        if (attribute != "SPV::AGIE_FAMILYNAME") continue;
        for (auto& [where, name] : expected) {
          if (where.first.rfind(edit.key + ":", 0) != 0 || where.second != "SPV::AGIE_MACH_NAME") {
            continue;
          }
          const std::string old = Vb::CStr(name);
          name = Variant(Vb::CStr(value) + old.substr(old.rfind('_')));
        }
      }
    }
    for (const auto& [where, value] : expected) {
      const auto found = now.find(where);
      ASSERT_NE(found, now.end()) << where.first << " " << where.second;
      const bool edited = !SameValue(original.at(where), value);
      EXPECT_TRUE(SameValue(found->second, value))
          << where.first << " " << where.second << ": holds " << Show(found->second)
          << ", expected " << Show(value) << (edited ? " (edited)" : " (not edited)");
    }

    // The job file of the stored document: every changed line carries an edited value.
    OpenOn(family);
    const std::string after = WriteJob(family.jobFile);
    std::set<std::string> old, oldKeys;
    for (const std::string& line : Lines(before)) {
      old.insert(line);
      if (!KeyOf(line).empty()) oldKeys.insert(KeyOf(line));
    }
    std::set<std::string> printed;
    for (const std::string& line : Lines(after)) {
      if (old.count(line)) continue;
      bool carries = false;
      for (const Edited& edit : edits) {
        if (!edit.token.empty() && Prints(line, edit.token)) {
          carries = true;
          printed.insert(edit.token);
        }
        std::vector<std::string> forms = edit.printedAs;
        for (const auto& [attribute, value] : edit.stored) {
          forms.push_back(Vb::CStr(value));
          // A chosen position of two prints as a flag.
          if (value.isNumber() && (Vb::CDbl(value) == 0 || Vb::CDbl(value) == 1)) {
            forms.push_back(Vb::CDbl(value) == 1 ? "= T" : "= F");
          }
        }
        for (const std::string& form : forms) carries = carries || Prints(line, form);
      }
      // A line the old file had with another value follows from the edits too (a position
      // printed once its end differs from its start).
      EXPECT_TRUE(carries || oldKeys.count(KeyOf(line)) || PrintsNoValue(line))
          << "a changed line without an edited value: " << line;
    }
    EXPECT_FALSE(printed.empty()) << "the job file shows none of the edits";
    report << "  the job file prints " << printed.size() << " of " << edits.size()
           << " edited values\n";
    window.reset();
  }
  std::cout << report.str();
}

}  // namespace
}  // namespace sparvo
