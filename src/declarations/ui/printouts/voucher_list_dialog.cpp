/*
 * Offers five lists of invoices and vouchers in a modal dialog and previews the chosen one. The
 * choice in `rgAskRPT_` drives the rest: it decides which sort orders are offered, which rows are
 * loaded and which report function lays them out. On execution the BAN gate and the date check
 * come first, then loading and layout run inside `ListUnderWait`, and the dialog closes only once
 * a report has been previewed.
 */
#include "common/period.h"
#include "declarations/ui/printouts/print_dialog.h"
#include "declarations/ui/printouts/reports.h"
#include "declarations/ui/printouts/screens.h"
#include "platform/prompter.h"
#include "reports/output.h"

namespace declarations {
namespace {

// Purchases and sales are laid out without the business row. Auctions leave the switch by `break`,
// so the function ends in a return for every value.
reports::Document ReportOf(VoucherList list, const platform::SqlRow& business, ListRows rows) {
    switch (list) {
        case VoucherList::Purchases:
            return PurchaseListReport(std::move(rows));
        case VoucherList::Sales:
            return SalesListReport(std::move(rows));
        case VoucherList::UsedVehicles:
            return UsedVehicleReport(business, std::move(rows));
        case VoucherList::BlankInvoices:
            return BlankInvoiceReport(business, std::move(rows));
        case VoucherList::Auctions:
            break;
    }
    return AuctionReport(business, std::move(rows));
}

/// Prints one of the lists of invoices and vouchers.
class TFrmQAVWS151 : public PrintDialog {
public:
    explicit TFrmQAVWS151(VoucherList preset) : PrintDialog("(QAVWS151)進銷項資料列印作業") {
        mskBAN_ = AddBanEdit("mskBAN");
        rgAskRPT_ = AddChoices("rgAskRPT", "表單",
                               {"進項扣抵清單", "銷項明細清單", "舊乘人小汽車及機車進項憑證清單",
                                "空白未使用之收銀機統一發票銷燬清冊", "法院拍賣申報進項憑證明細表"});
        rgAskDataYM_ = widgets::Named<EntryDateChoice>("rgAskDataYM", "列印範圍", "本期(月)全部資料");
        Body().addWidget(rgAskDataYM_);
        rgAskSorting_ =
            AddChoices("rgAskSorting", "列印順序", CaptionsOf(SortChoicesOf(VoucherList::Purchases)));
        rgAskSorting_->setMinimumSize(rgAskSorting_->sizeHint());

        // Each list has its own sort orders, so they are replaced whenever the list changes. Used
        // vehicles start on the second order (index 1), the others on the first.
        rgAskRPT_->onChanged = [this] {
            rgAskSorting_->SetChoices(CaptionsOf(SortChoicesOf(List())),
                                      List() == VoucherList::UsedVehicles ? 1 : 0);
            TabInLayoutOrder();
        };
        rgAskRPT_->SetIndex(static_cast<int>(preset));
    }

private:
    // The index is cast straight to the enum, and the constructor casts the other way, so the
    // captions of `rgAskRPT_` must stand in the order of the `VoucherList` values.
    VoucherList List() const { return static_cast<VoucherList>(rgAskRPT_->Index()); }

    // A range may be open at one end but not at both. A date that is filled in must have the full
    // `kRocDateLength`; an empty one passes the length test.
    bool CheckDates() const {
        const EntryDates dates = rgAskDataYM_->Dates();
        const auto incomplete = [](const QString& date) {
            return !date.isEmpty() && date.size() != common::kRocDateLength;
        };
        if (rgAskDataYM_->IsRange() && dates.from.isEmpty() && dates.to.isEmpty()) {
            platform::ShowMessage("[資料登入起訖日期]不得均為空白！");
            return false;
        }
        if (incomplete(dates.from) || incomplete(dates.to)) {
            platform::ShowMessage("日期格式不符!");
            return false;
        }
        return true;
    }

    void Execute() override {
        const std::optional<platform::SqlRow> business = mskBAN_->PassGate();
        if (!business || !CheckDates()) {
            return;
        }
        const std::optional<reports::Document> report = ListUnderWait(
            [&] {
                return LoadVoucherList(List(), mskBAN_->Ban(), rgAskDataYM_->Dates(), rgAskSorting_->Index());
            },
            [&](ListRows rows) { return ReportOf(List(), *business, std::move(rows)); });
        // Without a report the dialog stays open with the focus on the BAN, so that the user can
        // change the conditions and try again.
        if (!report) {
            const bool isSales = List() == VoucherList::Sales || List() == VoucherList::BlankInvoices;
            platform::ShowMessage(
                QString("無相關條件之%1資料！請確認列印範圍是否正確。").arg(isSales ? "銷項" : "進項"));
            mskBAN_->setFocus();
            return;
        }
        reports::Preview(*report);
        accept();
    }

    widgets::BanEdit* mskBAN_;
    widgets::RadioGroup* rgAskRPT_;
    EntryDateChoice* rgAskDataYM_;
    widgets::RadioGroup* rgAskSorting_;
};

}  // namespace

// The static keeps the last preset passed by a caller, not the list the user picks in the dialog.
// After a call with `Sales`, a call without a preset starts on `Sales` again.
void ShowVoucherListPrint(std::optional<VoucherList> preset) {
    static VoucherList lastPreset = VoucherList::Purchases;
    lastPreset = preset.value_or(lastPreset);
    TFrmQAVWS151(lastPreset).ShowModal();
}

}  // namespace declarations
