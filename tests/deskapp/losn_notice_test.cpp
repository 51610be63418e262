/*
 * Checks the notice that follows a changed tax registration number: confirming it rewrites the
 * number on the stored entries, while refusing on the page or at the later question leaves them
 * alone. The fixture stores one entry with the old number, and the tests read it back after the
 * notice has closed. Page handlers are queued in the order in which the pages appear.
 */
#include "deskapp/losn_notice.h"

#include <QLabel>

#include "support/database_sandbox.h"
#include "support/windows.h"

namespace deskapp {
namespace {

using platform::Button;
using support::kBan;

// Joins the texts of the labels at any depth of the page, one per line, so a test can search the
// page without knowing its layout.
QString LabelTexts(const QWidget& page) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts.join('\n');
}

class LosnNotice : public testing::Test, protected support::DatabaseSandbox {
protected:
    // The business already has the new number, ending in 6, while its entry still has the old one,
    // ending in 5.
    LosnNotice() {
        AddBusiness(kBan, {{"VAT_LOSN_X9", "420112346"}, {"HSN_CD", "H"}});
        Period().Insert(
            "QAVDB1_BUYSALE",
            {{"BAN", kBan}, {"SERIAL_NO_N7", 0}, {"FORMAT_CD", "21"}, {"VAT_LOSN_X9", "420112345"}});
    }

    QString StoredLosn() { return Period().Texts("SELECT VAT_LOSN_X9 FROM QAVDB1_BUYSALE").value(0); }

    // Needs the namespace, because inside this class the bare name means the fixture.
    const basicdata::LosnNotice notice{.ban = kBan,
                                       .year = "113",
                                       .month = "02",
                                       .county = "H 桃園市",
                                       .losn = "420112346",
                                       .name = "虛構測試股份有限公司"};
};

TEST_F(LosnNotice, AConfirmedChangeRewritesTheDataAndLeadsToTheExports) {
    QString question;
    support::OnNextDialog([&](QWidget& page) {
        question = LabelTexts(page);
        support::Snapshot(page, "losn_notice");
        support::Click(page, "是(&Y)");
    });
    QString done;
    // Serves the second page, which appears only after the change has been made.
    support::OnNextDialog([&](QWidget& page) {
        done = LabelTexts(page);
        support::Snapshot(page, "losn_notice_done");
        support::Click(page, "關閉視窗");
    });
    // Answers the extra question that comes between the two pages.
    prompter.Answer(Button::OK);

    EXPECT_TRUE(ShowLosnChangeNotice(false, notice));
    EXPECT_EQ(StoredLosn(), "420112346");
    EXPECT_THAT(prompter.Texts(), testing::ElementsAre("請確認是否進行修改？", "處理成功"));
    EXPECT_TRUE(prompter.AskedAsDestructive("請確認是否進行修改"));  // it rewrites every stored entry
    for (const char* line : {"※修改「基本資料」之稅籍編號：完成", "所屬年月:113年02月",
                             "營業地址縣市:H 桃園市　稅籍編號:420112346"}) {
        EXPECT_TRUE(question.contains(line)) << line;
    }
    EXPECT_TRUE(done.contains("所屬年月:113年02月　統一編號:12345675"));
}

TEST_F(LosnNotice, NoOrCancelChangesNothing) {
    support::OnNextDialog([](QWidget& page) {
        // With true as first argument the page says what has to be finished first; with false, in
        // the test above, it reports that step as done.
        EXPECT_TRUE(LabelTexts(page).contains("請先完成"));
        support::Click(page, "否(&N)");
    });
    EXPECT_FALSE(ShowLosnChangeNotice(true, notice));

    support::OnNextDialog([](QWidget& page) { support::Click(page, "是(&Y)"); });
    // Yes on the page is not enough: Cancel at the question still stops the change, and the entry
    // keeps the number ending in 5.
    prompter.Answer(Button::Cancel);
    EXPECT_FALSE(ShowLosnChangeNotice(true, notice));
    EXPECT_EQ(StoredLosn(), "420112345");
}

}  // namespace
}  // namespace deskapp
