/*
 * Builds the start page: a grid of large buttons for the steps, the notes below them and a row of
 * contacts. The step buttons call the functions that open the screens directly. The page refuses
 * to be closed, so its exit button runs the function given by the main window, which closes that
 * window instead.
 */
#include "annex/ui/flow_page.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "annex/ui/screen_parts.h"
#include "annex/ui/screens.h"
#include "appbase/main_window_parts.h"
#include "platform/settings.h"
#include "widgets/look.h"

namespace annex {
namespace {

using widgets::PlainLabel;

constexpr QSize kStepSize(230, 72);

constexpr char kNotes[] =
    "※附件上傳注意事項：\n"
    "　1.附件資料登錄前置作業\n"
    "　　>需先完成當期(月)營業稅網路申報上傳後，才可進行附件資料登錄。\n"
    "　　>本程式須與建檔程式安裝於同一部電腦，才能取得基本資料與相關設定。\n"
    "　2.若營業稅網路申報有進行更正申報，請重新進行附件資料登錄與附件資料上傳。\n"
    "　3.若有多種附件類別欲進行上傳，請備齊所有附件檔案後，一次上傳完畢。\n"
    "　4.若欲進行上傳資料的更正，需重新上傳所有附件檔案。\n"
    "　5.建議上傳附件檔案容量：單一檔案小於5MB，上傳總容量小於45MB。\n"
    "　　若超過系統設定的檔案容量，建議改採媒體檔申報方式。\n"
    "　6.附件檔案格式：請以PDF格式進行上傳，PDF影像以清晰可辨視為原則。";

QPushButton* StepButton(const QString& caption, const QString& name, std::function<void()> onClick) {
    QPushButton* button = NewButton(caption, name, std::move(onClick));
    button->setMinimumSize(kStepSize);
    button->setCursor(Qt::PointingHandCursor);
    // Outside a dialog a push button does not react to Enter by default; this lets the focused
    // step be started from the keyboard.
    button->setAutoDefault(true);
    widgets::SetTextColor(*button, widgets::kNavy);
    return button;
}

QGridLayout* Steps(const std::function<void()>& exitProgram) {
    auto* steps = new QGridLayout;
    steps->setSpacing(16);
    // The last four numbers are row, column, rows spanned and columns spanned. Step one covers
    // both rows, as does the exit, while the two ways to do step two lie between them, one in each
    // row.
    steps->addWidget(StepButton("步驟一\n附件資料登錄及上傳", "lb171", OpenAttachmentEntry), 0, 0, 2, 1);
    steps->addWidget(PlainLabel("網路上傳 →", widgets::kHintGrey), 0, 1);
    steps->addWidget(PlainLabel("改採媒體 →", widgets::kHintGrey), 1, 1);
    steps->addWidget(StepButton("步驟二\n附件上傳結果查詢", "lb201", OpenResultQuery), 0, 2);
    steps->addWidget(StepButton("步驟二\n媒體檔申報", "lb301", ShowMediaFiling), 1, 2);
    steps->addWidget(PlainLabel("→", widgets::kHintGrey), 0, 3, 2, 1);
    steps->addWidget(StepButton("離開", "lbClose", exitProgram), 0, 4, 2, 1);
    return steps;
}

QLabel* Contact(const QString& caption, const QString& key) {
    const QString value = platform::Setting("Contact", key);
    // A setting that is missing or empty gives an empty label, so that the caption never stands
    // without a value.
    return PlainLabel(value.isEmpty() ? QString() : caption + value);
}

}  // namespace

TfrmFlow::TfrmFlow(const std::function<void()>& exitProgram) {
    setWindowTitle("(frmFlow)營業稅附件上傳流程導引");
    setToolTip("請按照箭頭之指向為順序，執行步驟一至步驟二");
    setBackgroundRole(QPalette::Base);
    // A child widget does not paint a background of its own unless told to; without this the Base
    // role set above would not show.
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout;
    auto* page = new QHBoxLayout(this);
    page->addStretch();
    page->addLayout(column);
    page->addStretch();
    column->setSpacing(20);
    column->addStretch();
    column->addWidget(widgets::HeadingLabel("營業稅附件上傳流程"), 0, Qt::AlignHCenter);
    column->addLayout(Steps(exitProgram));
    column->addWidget(PlainLabel(kNotes));
    QPushButton* chat = NewButton("智慧客服", "Image_AI", appbase::OpenChat);
    chat->setToolTip("連線到智慧客服");
    column->addLayout(
        Row({chat, Contact("客服電話：", "Telephone"), Contact("客服信箱：", "Mail"), nullptr}));
    column->addStretch();
}

void TfrmFlow::closeEvent(QCloseEvent* event) {
    // An ignored close event leaves the widget open. Destroying the page is not affected.
    event->ignore();
}

}  // namespace annex
