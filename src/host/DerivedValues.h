#pragma once

// Values the tree load derives from the tree itself once every item is built: counts, the unit
// name, each electrode's UCS, the AGIE family and machine names, the Ingersoll identification
// name and the burn levels of every location. They land in the items' parameters like values
// read from the host and reach it only through the write-back. A parameter that an item lacks
// skips only the value it would hold.

namespace sparvo::Utils {

// Family names (new set-up only) and the locations' machine names "<family>_<n>".
void InitAgieNames();
// Electrode and location counts, "RAVODAV::UNIT" and each electrode's "RAVODAV::UCS".
void UpdateCountsAndUnits();
// The component's "SPV::INGR_IDNT_NAME" for a new set-up.
void InitIngersollIdentName();
// Each location's "SPARVO::TopZ", "SPARVO::BottomZ" and "SPARVO::Delta" (and the electrode's
// "SPV::DPC_DEPTH"), then its positions (ComputeLocationPositions).
void ComputeLocationZLevels();

}  // namespace sparvo::Utils
