/*
 * Shows the rows of one index in an upper table and the files of its current row in a lower one.
 * ShowRows reads the store and fills the upper table; a change of the current row calls
 * ShowCurrentRow, which refreshes all that depends on it. Files that are browsed for wait in
 * chosen_ until Save attaches them to the current row and reads the rows again. Leaving goes
 * through reject, which decides whether the index is kept.
 */
#include "annex/ui/index_screen.h"

#include <QFileDialog>

#include "annex/attaching.h"
#include "common/amounts.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace annex {
namespace {

using widgets::Named;
using widgets::PlainLabel;
using Columns = std::vector<RowTable::Column>;

// The file count leads in each layout. A category that is neither of the two tested gets the last
// layout, whose two description columns are filled in by DescribeStatement.
Columns ColumnsOf(const Category& category) {
    const RowTable::Column fileCount{"FILE_COUNT", "附件檔案數", true};
    if (category == kZeroTaxSales) {
        return {fileCount,
                {"FILE_SEQ", "序號"},
                {"BAN", "銷售人\n統一編號"},
                {"HSN_CD", "銷售人\n縣市別"},
                {"VAT_LOSN_X9", "銷售人\n稅籍編號"},
                {"DATA_YYMM_X5", "資料\n所屬年月"},
                {"INVO_YM", "開立\n發票年月"},
                {"INVO_TRACK", "發票字軌號碼"},
                {"BUYER_BAN", "買受人\n統一編號"},
                {"EXPORT_MODE", "外銷\n方式"},
                {"PCTS_MODE", "通關\n方式"},
                {"BILL_OF_SIGHT_TP", "出口報單類別/\n證明文件名稱"},
                {"BILL_OF_SIGHT_NO", "出口報單號碼/\n證明文件號碼"},
                {"ZTX_S_AMT", "金額", true},
                {"FGN_EXCH_DATE", "輸出或\n結匯日期"}};
    }
    if (category == kFixedAssets) {
        return {fileCount,
                {"BL_YR", "所屬年度"},
                {"BL_MM", "所屬月份"},
                {"HSN_CD", "縣市別"},
                {"BAN", "統一編號"},
                {"VAT_LOSN_X9", "稅籍編號"},
                {"INVO_DATE", "統一發票日期"},
                {"INVO_TRACK_NO", "統一發票字軌號碼"},
                {"FA_REF_NM", "內容摘要名稱"},
                {"FA_REF_QTY", "內容摘要數量", true},
                {"FA_REF_AMT", "內容摘要金額", true},
                {"FA_REF_TAX", "內容摘要稅額", true},
                {"UES_NM", "用途"}};
    }
    return {fileCount,
            {"BAN", "統一編號"},
            {"DATA_YYMM_X5", "資料所屬年月"},
            {"HSN_CD", "縣市別"},
            {"VAT_LOSN_X9", "稅籍編號"},
            {"sTotalPaidMkDesc", "總繳註記"},
            {"sFlgTms_Desc", "申報資料(總繳、各單位分別申報)"}};
}

void DescribeStatement(SqlRow& row) {
    static const QMap<QString, QString> paying{
        {"0", "單一機構報繳"}, {"1", "總機構彙總報繳"}, {"2", "分支機構各別申報"}};
    static const QMap<QString, QString> filing{{"1", "總機構彙總報繳(各單位各別申報)"},
                                               {"5", "總機構彙總報繳(總繳)"}};
    // A code that is not in the map gives an empty text. For example, FLG_TMS \"5\" shows
    // 總機構彙總報繳(總繳), while \"2\" leaves the cell blank.
    row.Set("sTotalPaidMkDesc", paying.value(row.Text("TOTAL_PAID_MK")));
    row.Set("sFlgTms_Desc", filing.value(row.Text("FLG_TMS")));
}

QString SizeText(int64_t size) {
    return common::FormatAmount(size) + "(Bytes)";
}

}  // namespace

TfrmQAVATH102::TfrmQAVATH102(const database::TBanRec& business, const Category& category)
    : ModalScreen("(QAVATH102) 附件索引設定"),
      index_{business.BAN, category},
      rows_(Named<RowTable>("grdRows", ColumnsOf(category))),
      files_(Named<RowTable>("grdFiles", Columns{{"FILE_PATH_NM", "檔案路徑與檔名"},
                                                 {"FILE_NM", "上傳後之檔名"},
                                                 {"FILE_SIZE", "檔案大小(Bytes)", true}})) {
    LayOut(business);
    // The callback is set before the first filling, so that a change of row caused by ShowRows
    // already reaches ShowCurrentRow.
    rows_->onCurrentChanged = [this] { ShowCurrentRow(); };
    ShowRows();
    rows_->setFocus();
}

void TfrmQAVATH102::LayOut(const database::TBanRec& business) {
    const QString hint = "(於瀏覽視窗中，可按Ctrl/Shift鍵複選檔案)";
    browse_->setToolTip(hint);
    paths_->setReadOnly(true);
    // The box takes the focus by mouse, for copying a path, but is left out of the Tab order.
    paths_->setFocusPolicy(Qt::ClickFocus);
    paths_->setFixedHeight(4 * fontMetrics().lineSpacing());

    Body().addLayout(Row({PlainLabel(BusinessLine(business), widgets::kNavy), nullptr, PeriodLabel()}));
    Body().addWidget(PlainLabel("附件類別：" + GetAttachCategoryName(index_.category.code)));
    Body().addLayout(Row({PlainLabel("明細資料", widgets::kNavy), nullptr, rowCount_}));
    // The factors 2 here and 1 for the lower table share out spare height, so the rows get twice
    // as much of it as the files.
    Body().addWidget(rows_, 2);
    Body().addLayout(Row({PlainLabel("附件檔案："), browse_, save_, PlainLabel(hint, widgets::kHintGrey),
                          nullptr, rowSize_, totalSize_}));
    Body().addWidget(paths_);
    Body().addLayout(Row({PlainLabel("已設定的附件檔案", widgets::kNavy), clear_, nullptr}));
    Body().addWidget(files_, 1);
    AddRejectButton("離開");
    TabInLayoutOrder();
    resize(1320, 690);
    setWindowState(Qt::WindowMaximized);
}

QString TfrmQAVATH102::CurrentSeq() const {
    const std::optional<SqlRow> row = rows_->CurrentRow();
    // An empty text stands for no current row, and ShowCurrentRow tests for it.
    return row ? row->Text("FILE_SEQ") : QString();
}

void TfrmQAVATH102::ShowRows() {
    SqlRows rows = IndexRows(index_);
    if (index_.category.IsStatement()) {
        std::ranges::for_each(rows, DescribeStatement);
    }
    // The count is taken before the rows are moved into the table; after the move it could no
    // longer be relied on.
    rowCount_->setText("筆數：" + QString::number(rows.size()));
    rows_->SetRows(std::move(rows));
}

/// Drops a choice that has not been saved, so that it cannot land on another row than it was made for.
void TfrmQAVATH102::ShowCurrentRow() {
    const QString fileSeq = CurrentSeq();
    // Without a current row the store is not asked and the lower table is emptied.
    files_->SetRows(fileSeq.isEmpty() ? SqlRows() : AttachedFiles(index_, fileSeq));
    QStringList paths;
    for (const SqlRow& file : files_->Rows()) {
        paths << file.Text("FILE_PATH_NM");
    }
    ShowPaths(paths, TotalSize(files_->Rows()));
    // This total goes by the business number alone and so is not limited to this index, unlike the
    // size that ShowPaths shows for the row.
    totalSize_->setText("　檔案總容量：" + SizeText(SumAttachFileSize(index_.ban)));
    // The choice and the save button are reset together, because Save passes on chosen_ without
    // testing whether it is empty.
    chosen_.clear();
    save_->setEnabled(false);
    browse_->setEnabled(!fileSeq.isEmpty());
    clear_->setEnabled(!paths.isEmpty());
}

void TfrmQAVATH102::ShowPaths(const QStringList& paths, int64_t size) {
    paths_->setPlainText(paths.join('\n'));
    rowSize_->setText("檔案合計容量：" + SizeText(size));
}

void TfrmQAVATH102::Browse() {
    ChooseFiles(QFileDialog::getOpenFileNames(this, {}, gLastPdfPath, "PDF檔案 (*.pdf *.PDF)"));
}

void TfrmQAVATH102::ChooseFiles(const QStringList& paths) {
    // Any earlier choice is dropped first. If the user cancels, or the sizes are refused, the
    // screen is thus back at the files stored for the row.
    ShowCurrentRow();
    if (paths.isEmpty()) {
        return;
    }
    // The folder is kept even if the sizes are then refused, so the next browsing starts there:
    // D:/scan/a.pdf leaves D:/scan.
    gLastPdfPath = QFileInfo(paths.last()).path();
    if (!CheckFileSizes(paths)) {
        return;
    }
    // Sizes are added in 64 bits and shown before anything is saved; files of 1,000 and 2,500
    // bytes show as 3,500.
    int64_t size = 0;
    for (const QString& path : paths) {
        size += QFileInfo(path).size();
    }
    chosen_ = paths;
    ShowPaths(paths, size);
    save_->setEnabled(true);
    save_->setFocus();
}

void TfrmQAVATH102::Save() {
    // The files must be attached before ShowRows, since refreshing the current row empties
    // chosen_.
    widgets::RunGuarded([this] { AttachFiles(index_, CurrentSeq(), chosen_); });
    ShowRows();
    rows_->setFocus();
}

void TfrmQAVATH102::Clear() {
    if (platform::MsgYesCancelDestructive("確認清除附件檔案的路徑與檔名？")) {
        DeleteAttachedFiles(index_, CurrentSeq());
        ShowRows();
        rows_->setFocus();
    }
}

void TfrmQAVATH102::reject() {
    const auto lacksFiles = [](const SqlRow& row) { return row.Int("FILE_COUNT") == 0; };
    // One row without files is enough for the question; an index without rows passes unasked.
    // Cancel returns before anything is deleted.
    if (std::ranges::any_of(rows_->Rows(), lacksFiles) &&
        !platform::MsgYesCancelDestructive("尚有細項未設定附件檔案，確定離開？")) {
        return;
    }
    widgets::RunGuarded([this] {
        // The store is asked here, not the table. With counts 2, 0, 1 the user is warned but the
        // index stays; with 0, 0, 0 it is deleted once the warning is accepted.
        if (AttachedFiles(index_).empty()) {
            DeleteIndex(index_);
        }
    });
    ModalScreen::reject();
}

}  // namespace annex
