#include "annex/ui/upload_screen.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QTimer>

#include "annex/checks.h"
#include "annex/load_test_file.h"
#include "annex/upload_run.h"
#include "common/settings_files.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace annex {
namespace {

using widgets::PlainLabel;

QString Fraction(qsizetype done, qsizetype total) {
    return QString("%1/%2").arg(done).arg(total);
}

/// Asks for the values of a load-test file and writes it.
class TFrmQAVATHLoadTest : public ModalScreen {
public:
    TFrmQAVATHLoadTest() : ModalScreen("附件上傳壓測資料登錄") {
        const auto note = [](const QString& text) { return PlainLabel(text, widgets::kHintGrey); };
        auto* form = new QFormLayout;
        form->addRow("年月：", Row({period_, note("(YYYMM)"), nullptr}));
        form->addRow("CRC：", Row({crc_, note("(T02)"), nullptr}));
        form->addRow("檔名：", Row({prefix_, note("(年月--YYYMM)"), PlainLabel("--統編--"), suffix_,
                                    note("(類別2碼+序號6碼)")}));
        form->addRow("產檔進度：", status_);
        Body().addLayout(form);
        AddButton("產生檔案", "btnMake", [this] { Make(); })->setDefault(true);
        AddRejectButton("離 開");
        connect(period_, &QLineEdit::textChanged, prefix_, &QLineEdit::setText);
        period_->setFocus();
    }

private:
    static QLineEdit* Input(const QString& name, int length) {
        auto* input = widgets::Named<QLineEdit>(name);
        input->setMaxLength(length);
        return input;
    }

    static bool IsFilled(QLineEdit* input, const QString& complaint) {
        input->setText(input->text().trimmed());
        if (input->text().isEmpty()) {
            platform::ShowMessage(complaint);
            input->setFocus();
        }
        return !input->text().isEmpty();
    }

    void Make() {
        if (!IsFilled(period_, "請輸入年月") || !IsFilled(crc_, "請輸入CRC") ||
            !IsFilled(prefix_, "檔名不可為空") || !IsFilled(suffix_, "檔名不可為空")) {
            return;
        }
        const QString banList = QFileDialog::getOpenFileName(this, "選擇統編清單");
        if (banList.isEmpty()) {
            return;
        }
        WindowDialogs dialogs;
        MakeLoadTestFiles(banList, {period_->text(), crc_->text(), prefix_->text(), suffix_->text()}, dialogs,
                          [this](qsizetype done, qsizetype total) { Pause(done, total); });
    }

    /// A second between the lines gives every seal a time of its own.
    void Pause(qsizetype done, qsizetype total) {
        status_->setText(Fraction(done, total));
        QEventLoop pause;
        QTimer::singleShot(std::chrono::seconds(1), &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }

    QLineEdit* period_ = Input("edPeriod", 5);
    QLineEdit* crc_ = Input("edCrc", 8);
    QLineEdit* prefix_ = Input("edPrefix", 5);
    QLineEdit* suffix_ = Input("edSuffix", 8);
    QLabel* status_ = new QLabel;
};

}  // namespace

TfrmQAVATH200::TfrmQAVATH200(const QString& ban) : ModalScreen("(QAVATH201)附件上傳"), ban_(BanInput(ban)) {
    bar_->setTextVisible(false);
    Body().addWidget(PeriodLabel());
    Body().addLayout(Row({PlainLabel("統一編號："), ban_, nullptr}));
    Body().addLayout(Row({PlainLabel("傳檔進度："), bar_, status_}));
    Body().addWidget(counts_);
    const bool loadTests = common::ReadOwnerPathBool("ATTLOADTEST");
    if (loadTests) {
        AddButton("壓測資料", "btnLoadTest", [] { TFrmQAVATHLoadTest().ShowModal(); });
    }
    AddButton("執行上傳", "btnRun", [this] { Run(); });
    AddRejectButton("離開");
    setMinimumWidth(480);
    if (!loadTests) {  // a run closes the screen, and would leave no moment to press the third button
        WhenShown([this] { Run(); });
    }
}

void TfrmQAVATH200::Run() {
    const std::optional<QString> ban = EnteredBan(*ban_);
    if (!ban) {
        return;
    }
    setEnabled(false);
    widgets::RunGuarded([&] { Upload(*ban); });
    setEnabled(true);
    accept();
}

void TfrmQAVATH200::Upload(const QString& ban) {
    const UploadSize size = UploadSize::Of(ban);
    const auto showProgress = [&](int done) {
        bar_->setValue(done);
        status_->setText(Fraction(done, size.Total()));
    };
    bar_->setMaximum(std::max(size.Total(), 1));
    showProgress(0);
    WindowDialogs dialogs;
    if (FindBanRec(ban) && IsReadyForUpload(ban, dialogs)) {
        counts_->setText(
            QString("(%1個附件檔案；%2個索引檔案)").arg(size.attachedFiles).arg(size.indexFiles));
        UploadAttachments(ban, dialogs, showProgress);
    }
}

}  // namespace annex
