#pragma once

#include <QStringList>
#include <functional>

namespace launch {

/// The messages of one update run.
class UpdateLog {
public:
    void WriteLog(const QString& message);
    void Clear() { lines_.clear(); }

    /// Replaces the file of the current hour in the folder Log. A failure is shown.
    void SaveUpdateLog() const;

    std::function<void(const QString& time, const QString& message)> onRow;

private:
    QStringList lines_;
};

}  // namespace launch
