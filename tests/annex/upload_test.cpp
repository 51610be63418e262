/*
 * Uploads the attached files to a local server and looks at both sides: what the server received,
 * in which order, and what the program reports, backs up and cleans away. Upload attaches
 * everything and gives the server rules that match the filing; a test then alters the rules, the
 * login or a single reply. A run that fails has to stop at once, give one message and not count as
 * uploaded. The last test covers the file made for load tests.
 */
#include "annex/attach_client.h"
#include "annex/filed_return.h"
#include "annex/load_test_file.h"
#include "annex/upload_run.h"
#include "common/settings_files.h"
#include "platform/files.h"

namespace annex {
namespace {

using support::WebReply;

class Upload : public FiledReturn {
protected:
    Upload() {
        AttachEverything();
        server.SetRules(KnownFiling());
    }

    bool Send() {
        // The callback leaves the latest count of accepted files, so after a full run accepted is
        // the total.
        return UploadAttachments(kBan, *this, [this](int done) { accepted = done; });
    }

    void ExpectFailure(const std::string& message) {
        EXPECT_FALSE(Send()) << message;
        // Taking the texts empties the list, so the next failure is again measured against exactly
        // one message.
        const QStringList texts = prompter.TakeTexts();
        EXPECT_EQ(texts.size(), 1) << message;
        EXPECT_THAT(texts.value(0).toStdString(), testing::HasSubstr(message));
        EXPECT_FALSE(IsUploaded(kBan));
    }

    support::AttachmentServer server;
    int accepted = 0;
};

TEST_F(Upload, SendsEachCategorysFilesAndThenItsIndex) {
    platform::MakeFolder(AttachBackupPath() + kBan);
    // A leftover of an earlier upload; the backup must end with this run's six files and not
    // seven.
    platform::WriteFile(AttachBackupPath() + kBan + "/earlier.pdf", "old");
    ASSERT_TRUE(Send()) << server.Complaints().join(';').toStdString();
    QStringList order;
    for (const auto& file : server.Received()) {
        order << file.fields["fileCd"] + ':' + file.fields["fileNum1"] + file.fields["fileNum2"];
        EXPECT_EQ(file.fields["fileTotal"], "10");
    }
    // An index has no file numbers, so nothing follows its colon. It comes after the files of its
    // category, which makes 6 + 4 = 10.
    EXPECT_EQ(order.join(' '), "02:000100 02:000200 02:000201 02: 08:000100 08: 14:000100 14: 16:000100 16:");
    EXPECT_EQ(server.Received()[2].content, platform::ReadFile(Path("scans/b.pdf")));
    EXPECT_EQ(accepted, 10);
    EXPECT_TRUE(IsUploaded(kBan));
    EXPECT_EQ(platform::ListFiles(AttachBackupPath() + kBan, "*").size(), 6);
    EXPECT_TRUE(platform::ListFiles(AnnexTmpPath(), "*").isEmpty());
    EXPECT_FALSE(platform::ReadFile(common::gLogFileName).contains(support::kAccountPassword));
}

TEST_F(Upload, ACardSignsEveryFileAfterOnePin) {
    support::CardReader reader(*this);
    reader.Insert(server.Ca().IssueHolder("測試商行", kBan));
    certKind = upload::CertKind::BusinessCard;
    // Keeps the upload files that are otherwise removed, so all ten can be counted after the run.
    common::WriteOwnerPathKey("DeleteUploadFile", "0");
    EXPECT_TRUE(Send()) << server.Complaints().join(';').toStdString();
    EXPECT_EQ(pinQuestions, 1);
    EXPECT_EQ(platform::ListFiles(AnnexTmpPath(), "*").size(), 10);
}

TEST_F(Upload, NothingIsSentWithoutTheServersLeave) {
    const support::AttachmentRules known = KnownFiling();
    // Each case changes one value of the known filing: a limit of no uploads, another serial, or
    // one of the two checksums.
    const std::pair<support::AttachmentRules, const char*> cases[] = {
        {{known.filingSerial, known.t02Crc, known.t08Crc, 0}, "已超過每日上傳最大次數 ( 0次)"},
        {{"778", known.t02Crc, known.t08Crc}, "申報成功序號與DB查詢之序號不一致"},
        {{known.filingSerial, "1", known.t08Crc}, "(BAN.T02)"},
        {{known.filingSerial, known.t02Crc, "1"}, "(BAN.T08)"},
    };
    for (const auto& [rules, message] : cases) {
        server.SetRules(rules);
        ExpectFailure(message);
    }
    server.FailAfter(0, {"<html><title>系統維護中</title></html>"});
    ExpectFailure("系統維護中");
    // The code reports success but the reply has none of the expected details, so it must not pass
    // as permission.
    server.FailAfter(0, {"<TAX><Code>0</Code><Msg>成功</Msg></TAX>"});
    ExpectFailure("附件尚未上傳");
    password = "Wrong1234!";
    ExpectFailure("密碼錯誤");
    password.reset();
    EXPECT_FALSE(Send());
    // Four rules, two prepared replies and the wrong password take one request each; without a
    // password nothing is sent.
    EXPECT_EQ(server.RequestCount(), 7);
}

TEST_F(Upload, AFailedFileEndsTheRunAndCountsAsNotUploaded) {
    support::AttachmentRules rules = KnownFiling();
    // Several runs follow one another here, so the daily limit must not be what stops them.
    rules.uploadsPerDay = 9;
    server.SetRules(rules);
    // One query, then a check and a transfer for the first file, make three requests before this
    // check; one more skips ahead to the second file's transfer.
    constexpr int kCheckOfSecondFile = 3;
    const std::tuple<int, WebReply, const char*> cases[] = {
        {kCheckOfSecondFile, {"VERSION"}, "連線失敗，請確認網路連線是否正常!"},
        {kCheckOfSecondFile + 1, {"<TAX><Code>9</Code><Msg>檔案有毒</Msg></TAX>"}, "檔案有毒"},
        {kCheckOfSecondFile + 1, {"<TAX><Code>0</Code>"}, "格式錯誤"},
        {kCheckOfSecondFile + 1, {""}, "資料傳輸失敗"},
        {kCheckOfSecondFile + 1, {.delivery = WebReply::Delivery::Dropped}, "連線已中斷"},
    };
    for (const auto& [skipped, reply, message] : cases) {
        const qsizetype before = server.RequestCount();
        server.FailAfter(skipped, reply);
        ExpectFailure(message);
        // With 3 skipped the fourth request fails, and no fifth may follow, neither a retry nor
        // the next file.
        EXPECT_EQ(server.RequestCount() - before, skipped + 1);
    }
    // The server did take the first file, so its summary exists but has to show that files are
    // missing.
    EXPECT_TRUE(AttachClient(kBan, *this).QueryAttachResult().value().summary.LacksFiles());
    EXPECT_TRUE(BusinessesWithReceipts().isEmpty());
}

using LoadTest = FiledReturn;

TEST_F(LoadTest, HasASealedLineForEachBusiness) {
    MakeLoadTestFiles(Write("bans.txt", "11111111,5\r\n22222222\r\n"), {"11302", "AB", "11302", "02000100"},
                      *this, [](qsizetype, qsizetype) {});
    const QByteArrayList lines = platform::ReadFile(Path("qavLoadTestPass.txt")).trimmed().split('\n');
    // One line comes before the two businesses, so lines[1] belongs to 11111111.
    ASSERT_EQ(lines.size(), 3);
    // The fifth column is Base64 of the plain values. The 5 comes from the input line, and the
    // name joins 11302, 11111111 and 02000100.
    EXPECT_EQ(QByteArray::fromBase64(lines[1].split(',')[4]),
              "20240310093000,11111111,11302,5,AB,,113021111111102000100,pdf");
}

}  // namespace
}  // namespace annex
