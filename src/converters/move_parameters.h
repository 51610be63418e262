#pragma once

#include <QString>

namespace converters {

enum class MoveKind { Applicants, Agents };
enum class MoveMode { UpdateDuplicates = 0, KeepDuplicates = 1, EmptyFirst = 2, OnlyIntoEmpty = 9 };
enum class MoveBackup { Make, Skip };

/// The names that go with a kind of basic data.
struct MovedTable {
    const char* oldFile;
    const char* table;
    const char* key;
    const char* caption;
};

const MovedTable& TableOf(MoveKind kind);

/// What QavDbMove is asked to do.
struct MoveParameters {
    QString SourcePath;
    QString TargetPath;
    MoveKind Kind = MoveKind::Applicants;
    MoveMode ModeType = MoveMode::UpdateDuplicates;
    MoveBackup BackupType = MoveBackup::Make;

    /// Sets the kind ('k'), mode ('m') or backup ('b') from its number; false when that is not allowed.
    bool SetChoice(QChar letter, const QString& number);
    /// Gives an empty folder its default, and empties one that does not exist.
    void GetBothPath();

    /// The window's last values, from QavDbMove.ini.
    static MoveParameters Load();
    void Save() const;

    /// What is missing in the folder; empty when nothing is.
    QString SourceProblem() const;
    QString TargetProblem() const;
};

}  // namespace converters
