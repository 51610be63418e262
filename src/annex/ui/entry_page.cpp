/*
 * Takes the user from a business number to a page that builds, edits, deletes and uploads the
 * attachment indexes of that business. OpenAttachmentEntry runs a modal question first; the record
 * found there is copied into the page, which then opens inside the shell. On the page a category
 * comes either from the combo box, which loads it from the declared file, or from the list, which
 * opens what is already stored. The list and listed_ show the same data and are refilled together
 * by ShowList, so editing or deleting an index has to end with that call.
 */
#include <QCloseEvent>
#include <QComboBox>

#include "annex/index_loader.h"
#include "annex/ui/index_screen.h"
#include "annex/ui/screens.h"
#include "annex/ui/upload_screen.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "widgets/choosers/folder_choice.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace annex {
namespace {

using widgets::Named;
using widgets::PlainLabel;

constexpr char kCaption[] = "附件資料登錄及上傳";
constexpr int kEntryHelp = 1;
constexpr int kUploadHelp = 21;

/// The categories of one business: their indexes are built, edited and cleared here, and then uploaded.
class TfrmQAVATH101 : public PageScreen {
public:
    explicit TfrmQAVATH101(database::TBanRec business)
        : PageScreen(kCaption), business_(std::move(business)) {
        // The items follow the order of kCategories, because EditChosen uses the index of the
        // combo box as a position in that array.
        for (const Category& category : kCategories) {
            category_->addItem(QString(category.code) + ' ' + GetAttachCategoryName(category.code));
        }
        // Adding the first item to an empty combo box selects it. Going back to -1 makes the user
        // choose, and EditChosen tests for that value.
        category_->setCurrentIndex(-1);
        LayOut();
        widgets::On(list_, &QTableView::activated, [this] { EditListed(); });
        ShowList();
        setFocusProxy(category_);
    }

private:
    void LayOut() {
        const auto help = [](const QString& name, int step) {
            // The step is captured by value, since the button keeps this function long after
            // LayOut has returned.
            return HelpButton(name, [step] { widgets::ShowHelp(HelpOfStep(step)); });
        };
        body_->addLayout(Row({PlainLabel(BusinessLine(business_), widgets::kNavy), nullptr, PeriodLabel(),
                              help("btnHelp", kEntryHelp)}));
        body_->addWidget(folder_);
        body_->addLayout(Row({PlainLabel("附件類別"), category_,
                              NewButton("附件索引編輯", "btnEdit", [this] { EditChosen(); }), nullptr}));
        QPushButton* remove = NewButton("索引資料整批刪除", "btnDelete", [this] { DeleteListed(); });
        remove->setToolTip("請於下方資料列選擇要刪除的資料");
        body_->addLayout(Row({PlainLabel("已設定的索引資料", widgets::kNavy),
                              PlainLabel("(欲維護已設定的資料，請以滑鼠雙擊資料列)", widgets::kHintGrey),
                              nullptr, remove}));
        body_->addWidget(list_, 1);
        defaultButton_ =
            NewButton("附件上傳", "btnUpload", [this] { TfrmQAVATH200(business_.BAN).ShowModal(); });
        defaultButton_->setDefault(true);
        body_->addLayout(
            Row({nullptr, defaultButton_, help("btnUploadHelp", kUploadHelp),
                 NewButton("離開", "btnExit", [this] { widgets::CloseScreen(*this); }), nullptr}));
    }

    /// Enter on the list has opened a category; it must not start the upload as well.
    void keyPressEvent(QKeyEvent* event) override {
        // A key that the list does not use travels up to this page. While the list has the focus
        // such a key stops here, whichever it is; from any other widget it goes on to the base
        // class.
        if (focusWidget() != list_) {
            PageScreen::keyPressEvent(event);
        }
    }

    void closeEvent(QCloseEvent* event) override {
        widgets::RunGuarded([&] {
            // The tests run from left to right and stop early: a page without indexes, or a
            // business already uploaded, closes without a question. Otherwise the answer decides,
            // and No keeps the page open. The folder is remembered with either answer.
            event->setAccepted(listed_.empty() || IsUploaded(business_.BAN) ||
                               platform::MsgYesNo("營業稅附件尚未上傳，是否離開？"));
            folder_->Remember();
        });
    }

    void ShowList() {
        // Row n of the table must stand for listed_[n], so both are filled from one pass in the
        // same order. Listed relies on this.
        listed_ = GetAttachCategories(business_.BAN);
        SqlRows rows;
        for (const Category& category : listed_) {
            const SqlRows files = AttachedFiles({business_.BAN, category});
            rows.push_back({{"NAME", GetAttachCategoryName(category.code)},
                            {"FILES", files.size()},
                            {"SIZE", TotalSize(files)}});
        }
        list_->SetRows(std::move(rows));
    }

    std::optional<Category> Listed() const {
        // An invalid index has row -1, which is how a table without a current row ends up as
        // nullopt instead of reaching at().
        const int row = list_->currentIndex().row();
        return row < 0 ? std::nullopt : std::optional(listed_.at(row));
    }

    static bool ConfirmReset(const Category& category) {
        // The category changes the wording alone: zero-tax sales puts 將 before 清除, the others put
        // nothing there. True means that the stored rows may be replaced.
        return platform::MsgYesNoDestructive(
            QString("附件類別 %1 已有設定的資料，是否重新設定? \r\r按 [Yes] 重新設定(%2清除已設定的資料)\r"
                    "按 [No] 不重新設定(顯示已設定的資料)")
                .arg(GetAttachCategoryName(category.code), category == kZeroTaxSales ? "將" : ""));
    }

    bool Rebuild(const Index& index, bool hadRows) {
        const Category& category = index.category;
        // The file is looked for before LoadIndex is called, so a wrong folder ends here with a
        // message and nothing has been loaded. The result tells EditChosen whether there is an
        // index to edit.
        if (!platform::FileExists(DeclaredFile(index, folder_->Folder()))) {
            platform::ShowMessage(QString("輸入的申報檔位置無%1 ( %2%3 )，請重新設定!")
                                      .arg(hadRows && category.IsStatement() ? "申報書檔案" : "申報檔案",
                                           index.ban, category.extension));
            return false;
        }
        return LoadIndex(index, folder_->Folder());
    }

    void EditChosen() {
        if (category_->currentIndex() < 0) {
            platform::ShowMessage("請選擇附件類別");
            return;
        }
        const Index index{business_.BAN, kCategories.at(category_->currentIndex())};
        const bool hasRows = !IndexRows(index).empty();
        // With stored rows and the answer No, the left side is true, Rebuild is skipped and the
        // stored rows are opened. With Yes, or without rows, Rebuild must succeed first; if it
        // fails, no edit screen appears.
        if ((hasRows && !ConfirmReset(index.category)) || Rebuild(index, hasRows)) {
            Edit(index.category);
        }
    }

    void EditListed() {
        if (const auto category = Listed()) {
            Edit(*category);
        }
    }

    void Edit(const Category& category) {
        // The first edit starts browsing in the folder of the declared file. Later ones keep the
        // folder that ChooseFiles last stored, whatever the folder field says by then.
        if (gLastPdfPath.isEmpty()) {
            gLastPdfPath = folder_->Folder();
        }
        TfrmQAVATH102(business_, category).ShowModal();
        // The screen just closed may have attached or cleared files, or have deleted the whole
        // index on leaving, so the counts and listed_ are read again.
        ShowList();
    }

    void DeleteListed() {
        const auto category = Listed();
        // Without a current row the test ends here, so neither the question nor the deletion is
        // reached.
        if (category &&
            platform::MsgYesCancelDestructive("將清除附件類別 " + GetAttachCategoryName(category->code) +
                                              " 已設定的索引資料，是否繼續? ")) {
            DeleteIndex({business_.BAN, *category});
            ShowList();
        }
    }

    database::TBanRec business_;
    std::vector<Category> listed_;
    widgets::FolderChoice* folder_ =
        new widgets::FolderChoice("申報檔位置", common::kUpLoadPathIndex, common::gDefaultPath);
    QComboBox* category_ = Named<QComboBox>("cbCategory");
    // The index file has one entry for each attached file, so the two counts agree.
    RowTable* list_ = Named<RowTable>("grdCategories",
                                      std::vector<RowTable::Column>{{"NAME", "附件類別"},
                                                                    {"FILES", "細項資料筆數", true},
                                                                    {"FILES", "附件檔案數", true},
                                                                    {"SIZE", "附件檔案容量(Bytes)", true}});
};

/// Asks for the business whose attachments are to be set up.
class TFrmQAVATH100 : public ModalScreen {
public:
    TFrmQAVATH100() : ModalScreen(kCaption) {
        Body().addLayout(Row({PlainLabel("統一編號"), ban_, nullptr}));
        AddButton("確定", "btnOk", [this] { Confirm(); })->setDefault(true);
        AddRejectButton("離 開");
        setMinimumWidth(340);
        ban_->setFocus();
    }

    // The record is handed out by value, so it outlives the dialog. A dialog left by any way other
    // than accept gives nullopt.
    std::optional<database::TBanRec> Ask() { return ShowModal() ? business_ : std::nullopt; }

private:
    void Confirm() {
        const std::optional<QString> ban = EnteredBan(*ban_);
        // Without a usable number the dialog stays open for another try.
        if (!ban) {
            return;
        }
        business_ = FindBanRec(*ban);
        // Accepting only with a record found means that Ask has a business to return whenever
        // ShowModal reports success.
        if (business_) {
            accept();
        }
    }

    QLineEdit* ban_ = BanInput();
    std::optional<database::TBanRec> business_;
};

}  // namespace

void OpenAttachmentEntry() {
    // The dialog is a temporary that is gone once this condition has been evaluated, so it no
    // longer exists when the page opens.
    if (const auto business = TFrmQAVATH100().Ask()) {
        widgets::CheckHelp(HelpOfStep(kEntryHelp));
        widgets::CurrentShell().OpenMdiChild(std::make_unique<TfrmQAVATH101>(*business));
    }
}

}  // namespace annex
