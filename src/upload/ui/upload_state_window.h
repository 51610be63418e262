#pragma once

#include <QTableWidget>

#include "widgets/dialog.h"

namespace upload {

/// Lists the businesses of an upload run with the state of their payment and of their filing.
class TWSUploadState : public widgets::Dialog {
public:
    enum class Field { PAY = 1, FINAL = 2 };

    /// Both states of every business start as "尚未完成".
    explicit TWSUploadState(const QStringList& bans);

    /// Shows the window at the screen's right edge, above the others, and returns.
    void ShowUploadState();
    /// Makes the business's row the current one.
    void LocateUploadStateBan(const QString& ban);
    /// Shows the change at once. A BAN that is not listed changes nothing.
    void SetUploadStateField(const QString& ban, Field field, const QString& text);
    /// For `UploadRequest::onFiled`.
    void MarkFiled(const QString& ban) { SetUploadStateField(ban, Field::FINAL, "申報完成"); }
    /// Shows the window as the run's summary, centred, until the user closes it.
    void ShowUploadStateModal();

private:
    void SetCell(int row, int column, const QString& text);

    QStringList bans_;
    QTableWidget* DBGrid1_ = widgets::Named<QTableWidget>("DBGrid1");
    QPushButton* btnClose_ = nullptr;
};

}  // namespace upload
