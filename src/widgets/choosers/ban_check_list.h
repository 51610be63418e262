#pragma once

#include <QLabel>
#include <QListWidget>
#include <functional>

namespace widgets {

/// A list of businesses under a header bar, each line with a check box. A click anywhere on a line or the
/// space bar ticks it; a double click on the header inverts all.
class BanCheckList : public QWidget {
public:
    enum class Mode { Many, One };

    explicit BanCheckList(const QString& header, Mode mode = Mode::Many);

    /// Replaces the lines. Those that were ticked and are still there stay ticked.
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    QStringList TickedLines() const;
    /// The BANs of the ticked lines, in list order.
    QStringList TickedBans() const;
    int SelectedCount() const { return static_cast<int>(TickedLines().size()); }
    void InvertTicks();
    /// Ticks the line of this business; false when it has none.
    bool Tick(const QString& ban);

    /// Runs when the ticks may have changed.
    std::function<void()> onTicksChanged;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Toggle(QListWidgetItem* item);
    void Announce() const;

    Mode mode_;
    QLabel* header_;
    QListWidget* list_;
};

/// The BAN of a list line: "BAN | ..." or, in a numbered list, "   1 | BAN | ...".
QString BanOfListLine(const QString& line);

}  // namespace widgets
