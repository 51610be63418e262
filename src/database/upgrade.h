#pragma once

namespace database {

/// Brings the three open databases up to the present schema, keeping their rows. Every program calls it at
/// its start and after a period change; on databases that are up to date it changes nothing. What a large
/// import that was killed in the middle left in a database goes, when no other program has it open.
void UpgradeDatabases();

/// Names county H as it is called today.
void UpdateTaoyuanName();

/// In the periods in which counties were merged (`UpdateHSN_CD`) and offices renumbered (`UpdateLOSN`),
/// corrects the stored codes and tells the user. For interactive starts and period changes.
void ApplyPeriodCorrections();

}  // namespace database
