#pragma once

#include <QTreeWidget>
#include <functional>

namespace upload {

/// The businesses that have something to print, each with a check box. A click on the header reverses the
/// order.
class ReceiptList : public QTreeWidget {
public:
    enum Column { kNumber, kBan, kLosn, kName, kUploadTime };

    ReceiptList();

    /// Lists these businesses. Those that were ticked stay ticked.
    void Fill(const QStringList& bans, const std::function<QString(const QString& ban)>& uploadTime);
    void SortBy(Column column);
    void TickAll(bool ticked);
    /// In list order.
    QStringList TickedBans() const;

private:
    void keyPressEvent(QKeyEvent* event) override;
    void Sort();

    Column sortColumn_ = kBan;
    bool descending_ = false;
};

}  // namespace upload
