#include "host/LocationPositions.h"

#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "host/ItemWalk.h"
#include "util/Attempt.h"

namespace sparvo::Utils {
namespace {

using detail::SetParam;

constexpr double kAxisTolerance = 1e-6;
// A stored end further than this from the host's, in document units, means the location moved.
constexpr double kMovedTolerance = 0.001;
// The degree conversion has always used this value; it shows in the fifth decimal place.
constexpr double kPi = 3.14159265;

// The names by axis, X, Y, Z and then the C angle where a name has one.
constexpr std::array<std::string_view, 4> kEnd = {"SPARVO::EndX", "SPARVO::EndY", "SPARVO::EndZ",
                                                  "SPARVO::EndCAng"};
constexpr std::array<std::string_view, 4> kStart = {"SPARVO::StartX", "SPARVO::StartY",
                                                    "SPARVO::StartZ", "SPARVO::StartCAng"};
constexpr std::array<std::string_view, 3> kIni = {"SPARVO::IniX", "SPARVO::IniY", "SPARVO::IniZ"};
constexpr std::array<std::string_view, 4> kMakinoDelta = {
    "SPV::MKNO_DeltaX", "SPV::MKNO_DeltaY", "SPV::MKNO_DeltaZ", "SPV::MKNO_DeltaCAng"};
constexpr std::size_t kAxes = 3;

void CopyParam(const SPVItem& item, std::string_view from, std::string_view to) {
  const Parameter* source = ParamOrNull(item, from);
  if (source) SetParam(item, to, source->Value);
}

// A value read as a number; one that is not a number counts as 0.
double NumberOrZero(const Variant& v) {
  return Vb::NumericValue(v).value_or(0);
}

struct Motion {
  std::optional<HostPoint> base;
  HostPoint end{};  // where the linear steps lead from the base
  std::vector<MotionEntry> entries;
};

Motion ReadMotion(IZorTreeNode& host) {
  Motion motion;
  std::vector<std::shared_ptr<IZorTreeMotionStep>> steps;
  HostPoint base{};
  bool valid = false;
  try {
    valid = host.GetMotion(steps, base);
  } catch (const std::exception&) {
    // Without a base point the positions cannot be computed.
    return motion;
  }
  motion.base = base;
  HostPoint previous = base;
  for (const auto& step : steps) {
    try {
      if (!step) throw HostError("no motion step");
      const double angle = step->GetAngle();
      if (angle == 0) {
        const HostPoint offset = step->GetOffset();
        const HostPoint next = {previous[0] + offset[0], previous[1] + offset[1],
                                previous[2] + offset[2]};
        if (valid) motion.entries.push_back({previous, next, 0});
        previous = next;
      } else if (valid) {
        motion.entries.push_back({{}, {}, angle});
      }
    } catch (const std::exception&) {
      // A step the host cannot describe is left out.
    }
  }
  motion.end = previous;
  return motion;
}

std::optional<double> ReadCAngle(IZorTreeNode& host) {
  try {
    auto placement = host.GetPosition();
    if (!placement) return std::nullopt;
    return CAngle(placement->GetMatrix());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The stored end differs from the host's by more than the tolerance in an axis, or is no number.
bool EndMoved(const SPVItem& location, const HostPoint& end) {
  for (std::size_t i = 0; i < kAxes; ++i) {
    const Parameter* stored = ParamOrNull(location, kEnd[i]);
    if (!stored) continue;
    const std::optional<double> value = Vb::NumericValue(stored->Value);
    if (!value) return true;
    const double now = detail::Round4(end[i] / gUnitFactor);
    if (std::abs(*value - now) > kMovedTolerance) return true;
  }
  return false;
}

}  // namespace

double CAngle(const HostMatrix& iMatrix) {
  const double x = iMatrix[0][0];
  const double y = iMatrix[0][1];
  if (std::abs(x) < kAxisTolerance) return y > 0 ? 90 : -90;
  if (std::abs(y) < kAxisTolerance) return x > 0 ? 0 : 180;
  double angle = std::atan(y / x) * 180 / kPi;
  if (x < 0) angle += y < 0 ? -180 : 180;
  return angle;
}

bool ComputeLocationPositions(SPVItem& ioLocation) {
  SPVItem& L = ioLocation;
  bool isNew = false;
  if (const Parameter* flag = ParamOrNull(L, "RAVODAV::FLAG_NEW")) {
    SkipOnFailure([&] { isNew = Vb::CLng(flag->Value) == 0; });
  }

  Motion motion;
  std::optional<double> cAngle;
  if (L.IThis) {
    cAngle = ReadCAngle(*L.IThis);
    motion = ReadMotion(*L.IThis);
  }
  L.MotionList = motion.entries;

  if (motion.base) {
    SkipOnFailure([&] { isNew = isNew || EndMoved(L, motion.end); });
    for (std::size_t i = 0; i < kAxes; ++i) {
      SkipOnFailure([&] { SetParam(L, kEnd[i], detail::Fmt4(motion.end[i] / gUnitFactor)); });
    }
  }
  if (cAngle) SetParam(L, "SPARVO::EndCAng", detail::Fmt4(*cAngle));

  if (isNew) {
    // Without a base point the stored start and initial positions stay.
    if (motion.base) {
      for (std::size_t i = 0; i < kAxes; ++i) {
        SkipOnFailure(
            [&] { SetParam(L, kStart[i], detail::Fmt4((*motion.base)[i] / gUnitFactor)); });
        CopyParam(L, kStart[i], kIni[i]);
      }
    }
    CopyParam(L, "SPARVO::EndCAng", "SPARVO::StartCAng");
    CopyParam(L, "SPARVO::StartCAng", "SPARVO::IniCAng");
  }

  if (Parameter* endZ = ParamOrNull(L, "SPV::MTSB_EndZ");
      endZ && detail::IsEmptyValue(endZ->Value)) {
    CopyParam(L, "SPARVO::BottomZ", "SPV::MTSB_EndZ");
  }
  if (Parameter* aDeg = ParamOrNull(L, "SPV::DPC_A_DEG");
      aDeg && detail::IsEmptyValue(aDeg->Value)) {
    CopyParam(L, "SPARVO::EndCAng", "SPV::DPC_A_DEG");
  }

  // The initial position never lies below the start.
  const Parameter* iniZ = ParamOrNull(L, "SPARVO::IniZ");
  const Parameter* startZ = ParamOrNull(L, "SPARVO::StartZ");
  if (iniZ && startZ) {
    SkipOnFailure([&] {
      if (NumberOrZero(iniZ->Value) < NumberOrZero(startZ->Value)) {
        CopyParam(L, "SPARVO::StartZ", "SPARVO::IniZ");
      }
    });
  }

  // Makino travel per axis; a value that is not a number keeps the loaded delta.
  for (std::size_t i = 0; i < kMakinoDelta.size(); ++i) {
    const Parameter* end = ParamOrNull(L, kEnd[i]);
    const Parameter* start = ParamOrNull(L, kStart[i]);
    if (!end || !start) continue;
    const std::optional<double> endValue = Vb::NumericValue(end->Value);
    const std::optional<double> startValue = Vb::NumericValue(start->Value);
    if (!endValue || !startValue) continue;
    SkipOnFailure([&] { SetParam(L, kMakinoDelta[i], std::abs(*endValue - *startValue)); });
  }

  SetParam(L, "RAVODAV::FLAG_NEW", "1");
  return true;
}

}  // namespace sparvo::Utils
