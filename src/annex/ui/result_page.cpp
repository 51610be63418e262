#include "annex/attach_client.h"
#include "annex/ui/row_table.h"
#include "annex/ui/screen_parts.h"
#include "annex/ui/screens.h"
#include "common/identity.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace annex {
namespace {

using widgets::PlainLabel;

constexpr int kResultHelp = 3;

SqlRow ResultRow(const QString& line) {
    const TQryQAV001 file = ParseQueryFileLine(line);
    return {{"fileCd", GetAttachCategoryName(file.fileCd)},
            {"fileName", file.fileName},
            {"fileSubName", file.fileSubName},
            {"compressSize", file.compressSize.toLongLong()},
            {"receiveBeginTime", FormatReceiveTime(file.receiveBeginTime)},
            {"status", file.status}};
}

/// Asks the server for the state of each uploaded file of a business, and leads to the receipts.
class TfrmQAVATH201 : public PageScreen {
public:
    TfrmQAVATH201() : PageScreen("(QAVATH201)附件上傳結果查詢") {
        defaultButton_ = NewButton("查詢", "btnQuery", [this] { Query(); });
        defaultButton_->setDefault(true);
        body_->addLayout(Row({businessLine_, nullptr, PeriodLabel()}));
        body_->addLayout(Row({PlainLabel("統一編號"), ban_, defaultButton_,
                              NewButton("列印收執聯", "btnPrint", PrintAttachReceipts),
                              NewButton("離開", "btnExit", [this] { widgets::CloseScreen(*this); }), nullptr,
                              HelpButton("btnHelp", [] { widgets::ShowHelp(HelpOfStep(kResultHelp)); })}));
        body_->addWidget(results_, 1);
        body_->addWidget(PlainLabel("※上傳狀態為「主機作業處理完成(上傳成功)」且未缺檔時，將可列印收執聯。",
                                    widgets::kAlertRed));
        widgets::On(ban_, &QLineEdit::textEdited, [this] { OnBanEdited(); });
        OnBanEdited();
        setFocusProxy(ban_);
    }

private:
    void OnBanEdited() {
        results_->SetRows({});
        businessLine_->setText(BusinessLine({}));
        if (ban_->text().size() == common::kBanLength) {
            businessLine_->setText(BusinessLine(FindBanRec(ban_->text()).value_or(database::TBanRec())));
        }
    }

    void Query() {
        const std::optional<QString> ban = EnteredBan(*ban_);
        if (!ban) {
            return;
        }
        if (!FindBanRec(*ban)) {
            return;
        }
        results_->SetRows({});
        WindowDialogs dialogs;
        const AttachQueryList list =
            AttachClient(*ban, dialogs).QueryAttachResult().value_or(AttachQueryList());
        ShowLines(*ban, list.fileLines);
        if (list.summary.LacksFiles()) {
            platform::ShowMessage("申報上傳的檔案有缺，請重新上傳．");
        }
    }

    void ShowLines(const QString& ban, const QStringList& fileLines) {
        try {
            SaveAttachStatus(ban, fileLines);
            SqlRows rows;
            std::ranges::transform(LoadAttachStatus(ban), std::back_inserter(rows), ResultRow);
            results_->SetRows(std::move(rows));
        } catch (const platform::SqlError&) {
            platform::ShowMessage("資料庫異常");
        }
    }

    QLabel* businessLine_ = PlainLabel({}, widgets::kNavy);
    QLineEdit* ban_ = BanInput();
    RowTable* results_ = widgets::Named<RowTable>(
        "grdResults", std::vector<RowTable::Column>{{"fileCd", "附件類別"},
                                                    {"fileName", "附件名稱"},
                                                    {"fileSubName", "副檔名"},
                                                    {"compressSize", "附件大小(壓縮後)", true},
                                                    {"receiveBeginTime", "上傳時間"},
                                                    {"status", "上傳狀態"}});
};

}  // namespace

void OpenResultQuery() {
    widgets::CheckHelp(HelpOfStep(kResultHelp));
    widgets::CurrentShell().OpenMdiChild(std::make_unique<TfrmQAVATH201>());
}

}  // namespace annex
