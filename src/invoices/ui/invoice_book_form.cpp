/*
 * Builds the screen that maintains the invoice books a business has bought. The constructor
 * creates the fields and the grid, attaches the handlers and then opens the table for this
 * business's BAN. Before a row is added or changed, MaySave gathers the boxes into an InvoiceBook
 * and lets CheckBook decide. ShowFormatOfRow works the other way: it finds the format to select
 * from the data of the row on show.
 */
#include "invoices/ui/invoice_book_form.h"

#include <QApplication>

#include "invoices/ui/business.h"
#include "invoices/voucher.h"
#include "platform/prompter.h"

namespace invoices {

using namespace widgets;

namespace {

constexpr int kCellsPerRow = 3;
// Leaves room for the name that overMonthText puts after the code.
constexpr int kOverMonthDigits = 14;

// An empty box stays empty instead of turning into number zero, so a missing number can still be
// noticed.
void FillWithZeros(TRDXEdit& number) {
    if (!number.Text().isEmpty()) {
        number.SetText(InvoiceNumber(number.Integer()));
    }
}

}  // namespace

TFrmQAVWS123::TFrmQAVWS123(database::TBanRec business)
    : EntryForm({.title = "[QAVWS123]營業人購買發票設定檔維護",
                 .help = {"INVO", "[QAVWS123]營業人購買發票設定檔維護操作說明檔"},
                 .actions = AllActions({TRDXActionType::cactQuery}),
                 .countCaption = "筆數"}),
      business_(std::move(business)) {
    SetHeading(BusinessHeading(business_));
    AddFields();
    // Reads overMonth_ when a cell is drawn, not now, so AddFields must have set it before any row
    // is shown.
    const auto overMonthText = [this](const platform::SqlRow& row) {
        return row.Text("OVER_MONTH") + " " + NameOfCode(overMonth_->Codes(), row.Text("OVER_MONTH"));
    };
    AddGrid({{"FORMAT_CD"},
             {"INVO_TRACK", "字軌"},
             {"INVO_B_NO"},
             {"INVO_E_NO"},
             {.column = "OVER_MONTH", .width = kOverMonthDigits, .text = overMonthText},
             {"PACK_NUM"}});
    // Both calls use the boxes made by AddFields, and both come before Open so that the handlers
    // are in place when rows are loaded.
    ConnectFields();
    ConnectPanel();
    Panel().Open(database::dmQAV().dbQavWin,
                 {.table = kBookTable, .fixed = {{"BAN", business_.BAN}}, .countedPrefix = ""});
}

void TFrmQAVWS123::AddFields() {
    FieldGrid& grid = AddGroup({}, kCellsPerRow);
    format_ = FormatBox::AddTo(grid, BookFormats(), kCellsPerRow);
    track_ = TrackBox::AddTo(grid);
    beginNo_ = grid.Add<TRDXEdit>({.column = "INVO_B_NO", .label = "發票起號", .filter = kDigits});
    endNo_ = grid.Add<TRDXEdit>({.column = "INVO_E_NO", .label = "發票訖號", .filter = kDigits});
    overMonth_ = grid.Add<TRDXCodeComboBox>({.column = "OVER_MONTH",
                                             .label = "跨月使用",
                                             .filter = kDigits,
                                             .codes = {{kBookUsedUp, "當(期)月用畢"},
                                                       {kBookNotUsedUp, "當月未用畢"},
                                                       {kBookCarriedOver, "延用上月"}},
                                             .required = true});
    bindingCount_ =
        grid.Add<TRDXEdit>({.column = "PACK_NUM", .label = "裝訂數量", .maxLength = 3, .filter = kDigits});
}

void TFrmQAVWS123::ConnectFields() {
    format_->OnChange = [this] {
        track_->Offer(BookTracks(format_->Format()));
        // Without a selected format, Format() gives a default VoucherFormat, whose binding count
        // should not replace the one on screen.
        if (format_->IDPass()) {
            bindingCount_->SetInteger(format_->Format().bindingCount);
        }
    };
    beginNo_->OnExit = [this] { FillWithZeros(*beginNo_); };
    endNo_->OnExit = [this] { FillWithZeros(*endNo_); };

    track_->Spec().check = [this](const QString& track) {
        return IsTrackOfSelectedType(format_->Format(), track) ? QString()
                                                               : MakeFieldErrorText("發票字軌", kBadFormat);
    };
    overMonth_->Spec().check = [this](const QString& code) {
        // The message speaks of businesses that do not file monthly, so APPY_MK "2" is taken as
        // monthly filing. It only informs: the same result is returned with or without it.
        if (business_.APPY_MK != u"2" && code != kBookUsedUp) {
            platform::ShowMessage("非按月申報營業人，購買發票需當期用畢！");
        }
        return CheckResult();
    };
}

void TFrmQAVWS123::ConnectPanel() {
    TRDXKernel& panel = Panel();
    WarnInStatusBar();
    // The fields only warn; CheckBook decides.
    panel.OnCheckErrorResult = [](DataControl*, const QString&) {
        QApplication::beep();
        return true;
    };
    panel.BeforeAppend = panel.BeforeUpdate = [this] { return MaySave(); };
    ConfirmDeleteTwiceAtEnds();
    panel.AfterAppend = [&panel] { panel.FocusFirst(); };
    panel.AfterResetData = [this] { ShowFormatOfRow(); };
    // Returns true only for a duplicate key, after telling the user which book it is. For other
    // errors it shows nothing and returns false.
    panel.OnError = [this](const std::exception& error) {
        const bool duplicate = dynamic_cast<const platform::DuplicateKey*>(&error) != nullptr;
        if (duplicate) {
            platform::MsgError(DuplicateBookText(EnteredBook()));
        }
        return duplicate;
    };
}

void TFrmQAVWS123::ShowFormatOfRow() {
    // The track is asked first, as it can settle the invoice type that the format code leaves
    // open.
    QString type = InvoiceTypeOfTrack(format_->Text(), track_->Text(), {}, overMonth_->Text());
    // For a track that the table does not know, the binding count tells a book from a roll.
    for (const VoucherFormat& format : format_->Formats()) {
        // The test for an empty type also ends the search: once a format has matched, later ones
        // cannot replace it.
        if (type.isEmpty() && format.code == format_->Text() &&
            format.bindingCount == bindingCount_->Integer()) {
            type = format.invoiceType;
        }
    }
    format_->SelectTag(type);
    // Has to follow SelectTag, because Format() reads the selection.
    track_->Offer(BookTracks(format_->Format()));
}

InvoiceBook TFrmQAVWS123::EnteredBook() const {
    InvoiceBook book{.ban = business_.BAN,
                     .format = format_->Format(),
                     .track = track_->Text(),
                     .beginNo = beginNo_->Text(),
                     .endNo = endNo_->Text(),
                     .overMonth = overMonth_->Text(),
                     .bindingCount = bindingCount_->Text()};
    // On a change, the book also carries the key of the row it replaces. That key comes from the
    // panel's row, not from the boxes, where track and number may have been edited already.
    if (Panel().State() == TRDXStateType::csttUpdate && !Panel().IsEmpty()) {
        book.replaces = BookKey{Panel().GetFieldText("INVO_TRACK"), Panel().GetFieldText("INVO_B_NO")};
    }
    return book;
}

bool TFrmQAVWS123::MaySave() {
    // Repeats the work of OnExit, which may not have run if saving starts while the cursor is
    // still in the box.
    FillWithZeros(*beginNo_);
    FillWithZeros(*endNo_);
    const Verdict verdict = CheckBook(EnteredBook());
    // The column is empty when the verdict points to no field, and then the focus stays where it
    // is.
    if (!verdict.column.isEmpty()) {
        Panel().Control(verdict.column).Focus();
    }
    return verdict.allowed;
}

}  // namespace invoices
