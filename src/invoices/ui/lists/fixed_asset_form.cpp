#include "invoices/ui/lists/fixed_asset_form.h"

#include "common/period.h"
#include "common/text.h"
#include "invoices/lists/fixed_asset_list.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;
using common::IsBlank;
using common::IsInStrArray;

namespace {

constexpr int kCellsPerRow = 3;
constexpr int kAmountDigits = 12;
constexpr int kTaxDigits = 10;
constexpr int kUseLength = 300;

/// Returns, allowances and refunds buy no asset.
VoucherFormats AssetFormats() {
    VoucherFormats formats = PurchaseFormats();
    std::erase_if(formats, [](const VoucherFormat& format) {
        return IsInStrArray(format.code, {u"23", u"24", u"29"});
    });
    return formats;
}

QString UseLengthText(qsizetype length) {
    return QString("(最多%1個字)\n已輸入%2個字").arg(kUseLength).arg(length);
}

}  // namespace

TfrmQAVWS201::TfrmQAVWS201(rules::RuleContext context)
    : ListForm({.title = "(QAVWS201)固定資產退稅資料登錄",
                .help = {"FaRD", "固定資產退稅資料檔填寫說明檔"},
                .countCaption = "固定資產總筆數"},
               std::move(context)) {
    AddPeriodReadout();
    AddVoucherFields();
    AddAssetFields();
    AddGrid({{"FORMAT_CD"},
             {"INVO_YMD"},
             {"INVO_TRACK"},
             {"INVO_NO"},
             {"OTH_VOUCH_NO"},
             {"CS_COLL_VAT_NO"},
             {"FIXED_ASSETS_NM"},
             {"FIXED_ASSETS_QTY"},
             {"FIXED_ASSETS_AMT"},
             {"FIXED_ASSETS_TAX"},
             {"FIXED_ASSETS_USE"}});
    Panel().AfterAppend = [this] { StartNextRow(); };
    OpenRows(kFixedAssetTable, {"CREATE_DATE", "ITEM_NO"});
}

Verdict TfrmQAVWS201::CheckEntry(bool /*isNew*/) {
    return CheckFixedAssetRow(Panel().EnteredRow(), Context());
}

void TfrmQAVWS201::Stamp(platform::SqlRow& row, bool isNew) {
    StampFixedAssetRow(row, Context());
    if (isNew) {
        row.Set("ITEM_NO", itemNumbers_.Next());
    }
}

void TfrmQAVWS201::ShowFields() {
    ShowFieldsByFormat(format_->Text());
    ResetTrackList();
    ShowUseLength();
}

void TfrmQAVWS201::AddVoucherFields() {
    FieldGrid& grid = AddGroup("進項憑證", kCellsPerRow);
    format_ = FormatBox::AddTo(grid, AssetFormats(), kCellsPerRow);
    format_->Spec().required = false;  // Imported rows have none.
    date_ = grid.Add<TRDXMaskEdit>(
        {.name = "edINVO_YMD", .column = "INVO_YMD", .label = "開立年月日", .mask = kListDateMask});
    track_ = TrackBox::AddTo(grid);
    track_->setObjectName("cbINVO_TRACK");
    number_ = grid.Add<TRDXEdit>(
        {.name = "edINVO_NO", .column = "INVO_NO", .label = "發票號碼", .filter = kDigits});
    customsNo_ = AddCustomsNumber(grid);
    otherVoucher_ = grid.Add<TRDXEdit>({.name = "cedtOTH_VOUCH_NO",
                                        .column = "OTH_VOUCH_NO",
                                        .label = "其他憑證號碼",
                                        .caption = "其他憑證",
                                        .filter = kSmallLettersAndDigits});

    format_->OnChange = [this] {
        track_->Clear();
        number_->Clear();
        ShowFields();
    };
    date_->OnChange = [this] { ResetTrackList(); };
}

void TfrmQAVWS201::AddAssetFields() {
    FieldGrid& grid = AddGroup("固定資產", kCellsPerRow);
    const auto addNumber = [&](const QString& column, const QString& label, int digits) {
        grid.Add<TRDXEdit>({.name = "cded" + column,
                            .column = column,
                            .label = label,
                            .maxLength = digits,
                            .filter = kDigits,
                            .money = true});
    };
    grid.Add<TRDXEdit>({.name = "cdedFIXED_ASSETS_NM",
                        .column = "FIXED_ASSETS_NM",
                        .label = "內容摘要名稱",
                        .span = kCellsPerRow});
    addNumber("FIXED_ASSETS_QTY", "內容摘要數量", kAmountDigits);
    addNumber("FIXED_ASSETS_AMT", "內容摘要金額", kAmountDigits);
    addNumber("FIXED_ASSETS_TAX", "內容摘要稅額", kTaxDigits);
    use_ = grid.Add<TRDXMemo>({.name = "DBMemoFIXED_ASSETS_USE",
                               .column = "FIXED_ASSETS_USE",
                               .label = "用途",
                               .maxLength = kUseLength,
                               .span = kCellsPerRow});
    useLength_ = PlainLabel(UseLengthText(kUseLength), kHintGrey);
    useLength_->setMinimumWidth(useLength_->sizeHint().width());  // The memo must not shift as it fills.
    useLength_->setObjectName("lbUseLength");
    grid.Join(useLength_);
    use_->OnChange = [this] { ShowUseLength(); };
}

void TfrmQAVWS201::ShowFieldsByFormat(const QString& format) {
    if (format.isEmpty()) {
        ShowFieldsByValues();
    } else if (format_->IDPass()) {  // Half a code changes nothing yet.
        const bool customs = format == u"28";
        date_->SetShown(true);
        track_->SetShown(!customs);
        number_->SetShown(!customs);
        customsNo_->ShowOrClear(customs);
        otherVoucher_->ShowOrClear(IsInStrArray(format, {u"22", u"27"}));
    }
}

/// For a row without a format, as an imported one is.
void TfrmQAVWS201::ShowFieldsByValues() {
    const bool noInvoice = IsBlank(QString(date_->Text() + track_->Text() + number_->Text()));
    const bool customs = noInvoice && !IsBlank(customsNo_->Text());
    const bool other = noInvoice && !customs && !IsBlank(otherVoucher_->Text());
    for (DataControl* control : std::initializer_list<DataControl*>{date_, track_, number_}) {
        control->SetShown(!customs && !other);
    }
    customsNo_->SetShown(customs);
    otherVoucher_->SetShown(other);
}

void TfrmQAVWS201::ResetTrackList() {
    track_->Offer(PurchaseTracks(format_->Text(), date_->Text().left(common::kPeriodLength)));
}

void TfrmQAVWS201::ShowUseLength() {
    useLength_->setText(UseLengthText(use_->Text().size()));
}

}  // namespace invoices
