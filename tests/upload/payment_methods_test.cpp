/*
 * Tests the checks on payment input and the saving, listing and deleting of payment methods
 * against a sandboxed database. Saving touches both the rows, which Stored() reads back, and the
 * payment slip on disk, which has to stay until a change to another way is really stored.
 */
#include "upload/payment/payment_methods.h"

#include "platform/files.h"
#include "support/database_sandbox.h"
#include "upload/receipts/receipt_writer.h"

namespace upload {
namespace {

using support::kBan;
using support::MadeUpBan;
using testing::ElementsAre;

class PaymentMethodsTest : public testing::Test, public support::DatabaseSandbox {
protected:
    // Joins the columns in order of BAN, so CYN1130308999 reads as C, Y, N, the date 1130308 and
    // the bank 999.
    QStringList Stored() {
        return Period().Texts(
            "SELECT PAY_MODE || BILL_MK || INSTAL_MK || PAY_DATE || HEAD_BANK"
            " FROM QAVDB1_ATBANKPAY ORDER BY BAN");
    }
};

TEST_F(PaymentMethodsTest, ThePayDateMustLieWithinTheDaysOfFiling) {
    // Each case gives the period, the date and the first six characters of the complaint, empty
    // when the date is accepted. For period 11302, 1130317 passes and 1130318 does not; for 10912
    // the accepted date lies in the next year, 110.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"11302", "", "請輸入日期"},
                                                                       {"11302", "11303", "日期格式錯誤"},
                                                                       {"11302", "1130332", "日期輸入錯誤"},
                                                                       {"11302", "1130217", "繳款日期有誤"},
                                                                       {"11302", "1130318", "繳款日期有誤"},
                                                                       {"11302", "1130317", ""},
                                                                       {"10912", "1100105", ""},
                                                                       {"10508", "1050921", ""}};
    for (const auto& [period, date, complaint] : cases) {
        ChangePeriod(period);
        EXPECT_EQ(CheckPayDate(date).left(6), complaint) << date;
    }
}

TEST_F(PaymentMethodsTest, AHeadOfficeIsLookedUpOnceThereIsATable) {
    // With no rows in the table 998 passes; the first row turns the check on.
    EXPECT_EQ(CheckHeadBank("998"), "");
    Codes().Insert("QAVDB1_HEAD_BANK", {{"BANK_KIND", "B"}, {"HEAD_BANK", "999"}});
    EXPECT_EQ(CheckHeadBank("998"), "該總行代號未存在");
    EXPECT_EQ(CheckHeadBank("999"), "");
}

TEST_F(PaymentMethodsTest, SavesInsertsAndUpdatesTogetherAndListsTheUnpaidFirst) {
    const QStringList bans{MadeUpBan(0), MadeUpBan(1), MadeUpBan(2)};
    for (const QString& ban : bans) {
        AddBusiness(ban);
    }
    AddBranch(bans[0], MadeUpBan(3), "123412346");
    SavePaymentMethod({bans[0], bans[1]}, {PayWay::PaidAtBank, "1130308", {"B", "A", "999"}, true});
    // bans[1] is updated, bans[2] is inserted and kBan is skipped with a message, as it was not
    // added as a business. The date given is not kept for NotYetPaid: both rows read WYY.
    EXPECT_EQ(SavePaymentMethod({bans[1], kBan, bans[2]}, {PayWay::NotYetPaid, "1130308", {}, true}).size(),
              2);
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("沒有統一編號12345675請先建立營業人基本資料"));
    EXPECT_THAT(Stored(), ElementsAre("CYN1130308999", "WYY", "WYY"));

    std::vector<ListedPayment> listed = ListPaymentMethods(PaymentSorting::UnpaidFirst);
    const auto is = [&bans](int index) { return testing::Field(&ListedPayment::ban, bans[index]); };
    EXPECT_THAT(listed, ElementsAre(is(1), is(2), is(0)));
    // The lower-case ending must count too. The list is then cut down in place to the businesses
    // that have a file.
    Write("media/" + bans[2] + ".tet_u", "");
    KeepThoseInFolder(listed, Path("media"));
    EXPECT_THAT(listed, ElementsAre(is(2)));

    DeletePaymentMethods(bans.mid(1));
    EXPECT_THAT(Stored(), ElementsAre("CYN1130308999"));
}

TEST_F(PaymentMethodsTest, TheSlipGoesOnlyWithASavedChangeToAnotherWay) {
    AddBusiness();
    platform::WriteFile(PaymentSlipFile(kBan), "slip");
    SavePaymentMethod({kBan}, {PayWay::NotYetPaid});
    // The overlong date makes the update fail, so the slip must survive it.
    EXPECT_THAT(SavePaymentMethod({kBan}, {PayWay::PaidAtBank, "far too long a date"}),
                ElementsAre("選擇的統一編號更新失敗"));
    EXPECT_TRUE(platform::FileExists(PaymentSlipFile(kBan)));

    SavePaymentMethod({kBan}, {PayWay::CreditCard});
    EXPECT_FALSE(platform::FileExists(PaymentSlipFile(kBan)));
    EXPECT_THAT(Stored(), ElementsAre("RNN"));
}

}  // namespace
}  // namespace upload
