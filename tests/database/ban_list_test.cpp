/*
 * Checks the numbered lines that show businesses in a list: how they are built, sorted, filtered
 * and removed. The functions change the list they are given, so filling it again adds to what is
 * there, and a test clears it when it wants a fresh one. Two businesses have basic data in the
 * database; a third, 33333333, appears only in the input and shows how a line without such data is
 * treated.
 */
#include "database/ban_list.h"

#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kAgentBan;
using support::MadeUpBan;

class BanListTest : public testing::Test, protected support::DatabaseSandbox {
protected:
    BanListTest() {
        // The VAT_LOSN_X9 values run against the bans, so a sort by the wrong column gives a
        // different order.
        AddBusiness("11111111", {{"BAN_NM_X30", "甲"}, {"VAT_LOSN_X9", "999999999"}});
        AddBusiness("22222222",
                    {{"BAN_NM_X30", "乙"}, {"VAT_LOSN_X9", "888888888"}, {"AGENT_BAN_IDN", kAgentBan}});
    }

    QStringList box;
};

TEST_F(BanListTest, BusinessesWithoutBasicDataComeLastAndNoLineTwice) {
    // 33333333 occurs twice and readme.txt holds no ban, so five names make three lines. The
    // second fill below must add none.
    const QStringList files{"33333333.TXT", "22222222.TXT", "readme.txt", "11111111.txt", "33333333.T02"};
    FillBanListBox(files, box);
    FillBanListBox(files, box);
    EXPECT_EQ(box, (QStringList{"   1 | 11111111 | 999999999 | 甲", "   2 | 22222222 | 888888888 | 乙",
                                "   3 | 33333333 |           |"}));
}

TEST_F(BanListTest, SortsByTheColumnOfTheMode) {
    // 11111111 has two dates and the later one counts: by 1130303 it comes before the 1130202 of
    // 22222222 when the latest is first. With 1130101 it would come after it. A missing date or
    // number sorts as the smallest.
    const QStringList inputs{"11111111,1130101", "22222222,1130202", "33333333", "11111111,1130303"};
    for (const auto& [mode, order] : {std::pair("sortByDateMaxToMin", "123"),
                                      {"sortByDateMinToMax", "321"},
                                      {"sortByBanMaxToMin", "321"},
                                      {"sortByLosnMinToMax", "321"},
                                      {"sortByLosnMaxToMin", "123"}}) {
        box.clear();
        FillBanListBox(inputs, box, mode);
        QString firstDigits;
        for (const QString& line : box) {
            firstDigits += BanOfLine(line).front();
        }
        EXPECT_EQ(firstDigits, order) << mode;
    }
    // This is the list of the last mode. The name is filled up with full-width blanks to 26
    // characters, and the later date follows it.
    EXPECT_EQ(box.first(), "   1 | 11111111  |999999999 |甲" + QString(25, u'　') + " | 1130303");
}

TEST_F(BanListTest, FiltersByTheReceiptsOfThisFiling) {
    // The name is the ban followed by a period. Only 11303 belongs to this filing, so the file of
    // 22222222 does not count as its receipt.
    Write("receipts/1111111111303.b64", "");
    Write("receipts/2222222211301.b64", "");
    const auto filtered = [this](const QString& folder, ReceiptFilter filter,
                                 const std::optional<QString>& agent = {}) {
        box.clear();
        FillBanListBox({"11111111", "22222222", "33333333"}, box);
        FilterBansByReceipts(box, Path(folder), filter, agent);
        return box;
    };
    EXPECT_EQ(filtered("receipts", ReceiptFilter::WithReceipt),
              QStringList{"   1 | 11111111  | 999999999 | 甲"});
    // 33333333 has no receipt either, but is left out, and the remaining line is numbered from 1
    // again.
    EXPECT_EQ(filtered("receipts", ReceiptFilter::WithoutReceipt),
              QStringList{"   1 | 22222222 | 888888888 | 乙"});
    // The business with a receipt has no such agent, and the agent's own business has no receipt
    // for this filing.
    EXPECT_EQ(filtered("receipts", ReceiptFilter::WithReceipt, kAgentBan), QStringList());
    // A missing folder leaves the list as it was and shows one message.
    EXPECT_EQ(filtered("missing", ReceiptFilter::WithReceipt).size(), 3);
    EXPECT_EQ(prompter.Texts(), QStringList{"目錄不存在, 無法讀取回執聯檔案列表."});
}

TEST_F(BanListTest, NumbersThousandsOfBusinessesStraightThrough) {
    QStringList bans;
    SqlTransaction transaction(Main());
    for (int i = 0; i < 1600; ++i) {
        bans.append(MadeUpBan(i));
        AddBusiness(bans.last());
    }
    // The rows are committed before the list looks them up.
    transaction.Commit();

    FillBanListBox(bans, box);
    // The number 1600 fills all four places, which smaller numbers pad with blanks.
    EXPECT_TRUE(box.last().startsWith("1600 | " + bans.last()));
    RemoveListedBans(box, {bans.first()});
    // Removing the first line moves the others up, so the last number falls from 1600 to 1599.
    EXPECT_TRUE(box.last().startsWith("1599 | " + bans.last()));
}

}  // namespace
}  // namespace database
