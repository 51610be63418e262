#include "common/settings_files.h"
#include "platform/encoding.h"
#include "support/certificates.h"
#include "upload/engine_fixture.h"
#include "upload/receipts/receipt_writer.h"

namespace upload {
namespace {

using platform::Button;
using support::kAgentBan;
using support::kBatchCheckPath;
using support::kSecondUploadPath;

class BatchUploadTest : public EngineFixture {
protected:
    UploadOutcome SendBatch(CertKind kind = CertKind::Password, const QString& agent = kAgentBan) {
        QString list = "*****" + agent + ".000\r\n" + agent + ",虛構事務所\r\n*****" + agent + ".001\r\n";
        for (const QString& ban : bans) {
            list += Prepare(ban) + "\r\n";
        }
        platform::WriteFile(WorkFile(agent, ".lst"), list.toUtf8());
        return Send(kind, UploadMode::Batch, agent);
    }

    static QString MessageFile(int batch = 1) {
        return platform::FromCp950(
            platform::ReadFile(common::gLogPath + kAgentBan + QString("_%1.TXT").arg(batch)));
    }

    QStringList WithReceipt() const {
        QStringList found = bans;
        found.removeIf([this](const QString& ban) { return Receipt(ban).isEmpty(); });
        return found;
    }

    const QStringList bans{support::MadeUpBan(0), support::MadeUpBan(1), support::MadeUpBan(2)};
};

TEST_F(BatchUploadTest, OneOfThreeRefusedGivesTwoReceipts) {
    common::WriteOwnerPathKey("WriteUploadText", "1");
    server.Change([this](support::FilingRules& rules) { rules.refusedInBatch[bans[1]] = "2209"; });
    prompter.Answer(Button::OK);
    ASSERT_EQ(SendBatch(), UploadOutcome::Succeeded) << qPrintable(TakeShown());

    const QString counts =
        "本次申報審核成功可上傳件數：3\r\n主機端核對代理資料與繳稅資料失敗件數：1\r\n大包上傳成功件數：2\r\n";
    EXPECT_THAT(TakeShown(), Mentions(counts));
    EXPECT_THAT(MessageFile(), Mentions(counts));
    EXPECT_THAT(MessageFile(), Mentions("統一編號：" + bans[1] + "      (ERR2209)申報資料檢查未通過"));
    EXPECT_EQ(WithReceipt(), QStringList({bans[0], bans[2]}));
    EXPECT_THAT(Slip(bans[2]), Mentions(bans[2]));
    EXPECT_EQ(LastUploadValue("UPD_SUCCESS_NO", bans[2]), "0000000002");
    EXPECT_EQ(prompter.shownFiles.size(), 1);
    EXPECT_TRUE(platform::FileExists(WorkFile("BH_first", ".txt")));
    ExpectNowhereOnDisk("Test1234");
}

TEST_F(BatchUploadTest, ANewReceiptTakesAwayTheSlipOfTheFilingBefore) {
    platform::WriteFile(PaymentSlipFile(bans[0]), QByteArray("the earlier tax").toBase64());
    WritePrintFiles({.ban = bans[0], .declaration = {"1|"}}, {}, {});
    EXPECT_EQ(Slip(bans[0]), "");
}

TEST_F(BatchUploadTest, AReceiptThatCannotBeWrittenStopsTheBatchAsFiledAndKeepsTheSlip) {
    platform::MakeFolder(PrintFile(bans[0], ".b64"));  // where the receipt belongs: a device that refuses it
    EXPECT_EQ(SendBatch(), UploadOutcome::Failed);

    EXPECT_THAT(TakeShown(), testing::AllOf(Mentions(bans[0] + "】異動序號：【0000000001】申報成功"),
                                            Mentions("「申報書收執聯補發」"),
                                            testing::Not(Mentions("重新執行申報上傳作業"))));
    EXPECT_THAT(Slip(bans[0]), Mentions(bans[0]));
    EXPECT_NE(Decoded(common::gBackUpPath + bans[0] + "11303.b64"), "");
    EXPECT_EQ(LastUploadValue("QRY_SEN", bans[0]), "1");
}

TEST_F(BatchUploadTest, ACitizenCardSignsTheWholeBatchWithOnePin) {
    support::CardReader reader(*this);
    reader.Insert(server.Ca().IssueHolder("王虛構", "6789"));
    dialogs.pins = {support::kCardPin};
    prompter.Answer(Button::Cancel);
    EXPECT_EQ(SendBatch(CertKind::CitizenCard, "A123456789"), UploadOutcome::Succeeded)
        << qPrintable(TakeShown());
    EXPECT_EQ(WithReceipt(), bans);
    EXPECT_EQ(dialogs.pinQuestions, 1);
}

TEST_F(BatchUploadTest, WhatTheServerDidNotRecordIsNotCounted) {
    server.RefuseNext(kSecondUploadPath, 1);
    server.RefuseNext(kSecondUploadPath, 7);
    prompter.Answer(Button::Cancel);
    SendBatch();
    EXPECT_EQ(WithReceipt(), QStringList{bans[2]});
    EXPECT_THAT(MessageFile(), testing::AllOf(Mentions("將不予紀錄"), Mentions("申報失敗。(錯誤碼:7)"),
                                              Mentions("大包上傳成功件數：1")));
}

TEST_F(BatchUploadTest, AFailedLargePackageStopsTheBatch) {
    server.RefuseNext(kSecondUploadPath, -748, "磁碟已滿");
    EXPECT_EQ(SendBatch(), UploadOutcome::Failed);
    EXPECT_EQ(TakeShown(), "申報單位[統一編號" + bans[0] + "]之大包資料傳輸失敗，\r原因：磁碟已滿");
    EXPECT_THAT(MessageFile(), Mentions("資料上傳失敗原因：上傳資料寫入資料庫失敗"));

    server.FailNext(kSecondUploadPath, {.delivery = support::WebReply::Delivery::Dropped});
    EXPECT_EQ(SendBatch(), UploadOutcome::Failed);
    EXPECT_THAT(MessageFile(2), Mentions("連線中斷"));
    EXPECT_EQ(LastUploadValue("QRY_SEN", bans[0]), "1");
    EXPECT_EQ(server.Paths().count(kSecondUploadPath), 2);
}

TEST_F(BatchUploadTest, SendsOnlyWhatIsListedAndAccepted) {
    Prepare(support::kBan);
    const std::pair<QByteArray, const char*> cases[] = {
        {"result_id=0 result_data=123456750000000001../../ab0000000002 result_seq=1", "大包上傳成功件數：0"},
        {"result_id=0 result_data=" + bans[0].toUtf8() + "0000000001 result_seq=/../x", "整批序號不正確"},
        {"result_id=-555 result_data= result_errdata=" + bans[0].toUtf8() + "2209x", "失敗件數：1"},
        {"result_id=-744 result_data=密碼有誤", "密碼有誤(錯誤碼:-744)"},
    };
    prompter.Answer(Button::Cancel);
    for (const auto& [reply, message] : cases) {
        server.FailNext(kBatchCheckPath, {reply});
        EXPECT_EQ(SendBatch(), UploadOutcome::Failed);
        EXPECT_THAT(TakeShown(), Mentions(message));
    }
    EXPECT_FALSE(server.Paths().contains(kSecondUploadPath));
}

}  // namespace
}  // namespace upload
