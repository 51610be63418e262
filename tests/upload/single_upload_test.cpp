/*
 * Drives one business through whole runs of the upload engine and checks what goes to the server
 * and what is left on disk, in the database and on screen. A run makes the info query, sends the
 * .CSV archive in the first upload and the .PZF archive in the second, then writes receipt and
 * slip. The tests cover password, diskette and card, refusals before and during the exchange,
 * corrections and the reissue. They follow QRY_SEN in the last-upload row: it is 1 while a filing
 * may stand at the server without its receipt here.
 */
#include "common/settings_files.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/system_info.h"
#include "support/certificates.h"
#include "support/tools.h"
#include "upload/engine_fixture.h"
#include "upload/exchanged_files.h"
#include "upload/receipts/receipt_files.h"

namespace upload {
namespace {

using platform::Button;
using support::kBan;
using support::kFirstUploadPath;
using support::kInfoQueryPath;
using support::kSecondUploadPath;
using Delivery = support::WebReply::Delivery;

// Period 11302, BAN 12345675, nine digits, the tax as ten digits (1234 becomes 0000001234), the
// check code CHK1234567, the date 1130315 and one blank.
constexpr char kSlip[] = "11302123456751234123450000001234CHK12345671130315 \r\n";
constexpr char kThanks[] = "申報成功，煩請列印並保留收執聯";

class SingleUploadTest : public EngineFixture {
protected:
    SingleUploadTest() { Prepare(kBan); }

    QByteArray Work(const char* ending) const { return platform::ReadFile(WorkFile(kBan, ending)); }

    /// The archive that was sent of a prepared file, made again: the run has removed its own.
    QByteArray Archived(const char* ending) const {
        const QString archive = Path(QString("sent") + ending + ".zip");
        // The comparison with what was sent works only because ZipPackage gives the same bytes for
        // the same file, whatever the archive is called.
        ZipPackage(WorkFile(kBan, ending), archive);
        return platform::ReadFile(archive);
    }

    /// What the openssl program makes of CMS data, trusting only the test authority.
    QByteArray OpenWithOpenssl(const QStringList& operation, const QByteArray& der) const {
        const auto result =
            support::RunTool("openssl", QStringList{"cms", "-inform", "DER", "-binary"} + operation, der);
        EXPECT_EQ(result.exitCode, 0) << result.errors.constData();
        return result.output;
    }

    // Gives the signed content, and fails the test when the signer does not chain to the test
    // authority.
    QByteArray Verified(const QByteArray& der) const {
        return OpenWithOpenssl({"-verify", "-CAfile", platform::ProgramFile("test-ca.pem")}, der);
    }
};

TEST_F(SingleUploadTest, FilesWithAPasswordAndWritesReceiptSlipAndBackUps) {
    // Makes the run write its request texts, such as _first_post_data.txt, so that the masking of
    // the password can be checked in them.
    common::WriteOwnerPathKey("WriteUploadText", "1");
    // TakeShown() runs only when the assertion fails, so after a success the texts are still there
    // for the check near the end.
    ASSERT_EQ(Send(), UploadOutcome::Succeeded) << qPrintable(TakeShown());

    // With a password the seal is just the Base64 text of the archive and a line end, all
    // percent-encoded.
    const auto seal = [this](const char* ending) {
        return Archived(ending).toBase64().toPercentEncoding() + "%0D%0A";
    };
    const QByteArray system = "ostp=" + platform::GetOSVersionShort().toUtf8().toPercentEncoding() +
                              "&ostp2=" + platform::GetOSVersionShort2().toUtf8().toPercentEncoding();
    ASSERT_EQ(server.Paths(), QStringList({kInfoQueryPath, kFirstUploadPath, kSecondUploadPath}));
    const QList<support::WebRequest> requests = server.Requests();
    EXPECT_EQ(requests[0].body, "ban=12345675&yearMon=11302&hsnCd=A");
    EXPECT_EQ(requests[1].body, "ban=12345675&certtp=1&debugMode=0&version=1.0.0&passwd=Test1234%21&" +
                                    system + "&seal=" + seal(".CSV"));
    EXPECT_EQ(requests[2].body,
              "seq_no=0000000001&certtp=1&bhseq=&bhsnd=0&debugMode=0&ban=12345675&version=1.0.0&seal=" +
                  seal(".PZF"));

    // The receipt is the declaration with further columns appended: the time 1130310 093000
    // becomes 1130310093000, 001 is the count of filings, W the PAY_MODE and 3 the FAR_APLY_NUMS
    // that Prepare() set.
    EXPECT_EQ(Receipt(),
              Declaration(kBan) + "|||0|1130310093000|001|1130310||2|0|0|0|CHK1234567|W|0|0|0|0|3|0\r\n");
    EXPECT_EQ(Slip(), kSlip);
    EXPECT_EQ(Decoded(common::gBackUpPath + "1234567511303.b64"), Receipt());
    EXPECT_EQ(Decoded(common::gBackUpPath + "1234567511303b.b64"), kSlip);
    const ReceiptFolder printing(ReceiptFolder::DefaultPath());
    EXPECT_EQ(printing.LoadReceipts(kBan).value()[0]["FAR_APLY_NUMS"].AsInteger(), 3);
    EXPECT_EQ(printing.LoadPayment(kBan).value()[0]["FLG_TAX_N10"].AsInteger(), kTax);
    EXPECT_EQ(LastUploadValue("UPD_SUCCESS_NO"), "0000000001");
    EXPECT_EQ(LastUploadValue("QRY_SEN"), "0");
    EXPECT_EQ(filed, QStringList{kBan});
    EXPECT_THAT(TakeShown(), Mentions(kThanks));
    EXPECT_FALSE(prompter.waiting);
    EXPECT_THAT(Work("_first_post_data.txt"), Mentions("passwd=***"));
    ExpectNowhereOnDisk("Test1234");
    EXPECT_THAT(ExchangedFilesLeft(), testing::IsEmpty());
    EXPECT_TRUE(platform::FileExists(WorkFile(kBan, ".PKT_U")))
        << "the program that the user works in removes it";
}

TEST_F(SingleUploadTest, SealsWithTheDisketteSoThatOpensslOpensIt) {
    support::InsertDiskette(server.Ca().IssueHolder("虛構測試", kBan));
    dialogs.passwords = {support::kDiskettePassword};
    ASSERT_EQ(Send(CertKind::Diskette), UploadOutcome::Succeeded) << qPrintable(TakeShown());

    // A diskette's fields travel inside the seal, around the Base64 text of the envelope.
    const QList<support::WebRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].FieldNames(), QStringList({"ban", "certtp", "debugMode", "version", "seal"}));
    EXPECT_EQ(requests[2].FieldNames(), QStringList{"seal"});
    // Field() has undone the outer encoding, so the ampersands inside the seal are plain text here
    // and not separators.
    const QString first = requests[1].Field("seal");
    const QString second = requests[2].Field("seal");
    const QString head = "ban=12345675&certtp=0&passwd=&seal=";
    const QString tail = "&seq_no=0000000001&certtp=0\r\n";
    ASSERT_TRUE(first.startsWith(head) && first.endsWith("\r\n")) << qPrintable(first.left(60));
    ASSERT_TRUE(second.startsWith("seal=") && second.endsWith(tail)) << qPrintable(second.right(60));
    const QString key = Write("server.key", server.SealingIdentity().key);
    // Undoes the layers from the outside in: decrypts with the server's key, then verifies the
    // signature inside.
    const auto opened = [&](const QString& base64) {
        return Verified(
            OpenWithOpenssl({"-decrypt", "-inkey", key}, QByteArray::fromBase64(base64.toLatin1())));
    };
    // Cuts off the head and the two characters of the line end, which leaves pure Base64. On the
    // next line, 5 is the length of "seal=".
    EXPECT_EQ(opened(first.mid(head.size()).chopped(2)), Archived(".CSV"));
    EXPECT_EQ(opened(second.mid(5).chopped(tail.size())), Archived(".PZF"));
    EXPECT_EQ(Slip(), kSlip);
    ExpectNowhereOnDisk(support::kDiskettePassword);
}

TEST_F(SingleUploadTest, SignsWithTheCardAskingOncePerTypedPin) {
    common::WriteOwnerPathKey("LogTAXCHT", "1");
    support::CardReader reader(*this);
    reader.Insert(server.Ca().IssueHolder("虛構測試", kBan));
    // The first PIN is wrong and must be asked for again. The right one then serves both
    // signatures, which makes two questions and not three.
    dialogs.pins = {"000000", support::kCardPin};
    ASSERT_EQ(Send(CertKind::BusinessCard), UploadOutcome::Succeeded) << qPrintable(TakeShown());

    EXPECT_EQ(dialogs.pinQuestions, 2);
    EXPECT_EQ(prompter.Texts().front(), "[56]PIN 錯誤");
    const QList<support::WebRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].FieldNames(),
              QStringList({"ban", "certtp", "debugMode", "version", "passwd", "ostp", "ostp2", "seal"}));
    EXPECT_EQ(requests[1].Field("passwd"), "");
    // A card's seal is signed but not encrypted, and the signed content is the Base64 text of the
    // archive. The diskette signs the archive itself.
    const auto signedBy = [this](const support::WebRequest& request) {
        return Verified(QByteArray::fromBase64(request.Field("seal").toLatin1()));
    };
    EXPECT_EQ(signedBy(requests[1]), Archived(".CSV").toBase64());
    EXPECT_EQ(signedBy(requests[2]), Archived(".PZF").toBase64());
    ExpectNowhereOnDisk(support::kCardPin);

    // The next upload asks again, and a cancelled PIN must not send what the last one left behind.
    prompter.Answer(Button::Yes);
    // The Yes agrees to file again, as the first run was accepted. The scripted PINs are used up,
    // which counts as a cancelled dialog.
    EXPECT_EQ(Send(CertKind::BusinessCard), UploadOutcome::Failed);
    EXPECT_EQ(prompter.Texts().back(), "使用者取消");
    // The info query comes before the PIN, so it is the last request; neither upload may follow
    // it.
    EXPECT_EQ(server.Paths().back(), kInfoQueryPath);
    EXPECT_THAT(ExchangedFilesLeft(), testing::IsEmpty());
}

TEST_F(SingleUploadTest, SendsNothingUnlessFilerAndPackageAreInOrder) {
    support::CardReader reader(*this);
    reader.Insert(server.Ca().IssueHolder("別家", support::kAgentBan));
    const std::tuple<CertKind, const char*, const char*> cases[] = {
        {CertKind::Password, "1234567", "Err BAN:1234567"},
        {CertKind::Password, "../12345675", "Err BAN:"},
        {CertKind::Password, " ", "找不到上傳統編"},
        {CertKind::CitizenCard, kBan, "不能使用所選的憑證種類"},
        {CertKind::BusinessCard, kBan, "憑證資料與申報資料統一編號不符"},
    };
    for (const auto& [kind, ban, message] : cases) {
        EXPECT_EQ(Send(kind, UploadMode::Single, ban), UploadOutcome::Failed);
        EXPECT_THAT(TakeShown(), Mentions(message));
    }
    platform::RemoveFile(WorkFile(kBan, ".UTET"));
    EXPECT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_THAT(TakeShown(), Mentions(".UTET"));
    // The .UTET file is still missing here, yet only the changed .PKT_U is reported: its CRC is
    // checked before the other file is looked for.
    platform::AppendToFile(WorkFile(kBan, ".PKT_U"), " ");
    EXPECT_EQ(Send(), UploadOutcome::Abandoned);
    EXPECT_EQ(TakeShown(), "上傳報表記錄檔被異動，無法啟動上傳程式！");
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(SingleUploadTest, ContentErrorsShowTheServersTextThenTheCodeThenEachCodesText) {
    // The data is a run of error codes of four digits each: 22099999 is 2209 and 9999. A code
    // without a known text still gets a line of its own.
    server.FailNext(kFirstUploadPath, {"result_id=-5 result_data=22099999"});
    EXPECT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_EQ(prompter.TakeTexts(), QStringList({"22099999", "22099999(錯誤碼:-5)",
                                                 "(ERR2209)申報資料檢查未通過，無法上傳，請更正後重新審核。",
                                                 "(ERR9999)錯誤代碼尚未建立"}));
}

TEST_F(SingleUploadTest, SendsNothingToAnUntrustedServer) {
    const auto expectRefused = [this] {
        EXPECT_EQ(Send(), UploadOutcome::Failed);
        EXPECT_THAT(TakeShown(), Mentions("網路發生異常: Http Request Error:"));
        EXPECT_TRUE(server.Requests().isEmpty());
        EXPECT_EQ(Receipt(), "");
    };
    // The server's certificate names 127.0.0.1, not the host that the settings name.
    const QString otherName = "localhost:" + server.Host().section(':', 1);
    platform::WriteSetting("Hosts", "Filing", otherName);
    platform::QavRegistry().Write("ssl_ip", otherName);
    expectRefused();

    // Restores the right host, so that the second refusal is due to CaFile alone.
    server.ConfigureClient();
    platform::WriteSetting("Network", "CaFile", "");
    expectRefused();
}

TEST_F(SingleUploadTest, GivesUpOnAStalledServer) {
    platform::WriteSetting("Network", "ResponseTimeoutMs", "50");
    server.FailNext(kInfoQueryPath, {.delivery = Delivery::Stalled});
    EXPECT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_EQ(TakeShown(), "網路發生異常: Http Request Error:連線逾時。");
    EXPECT_FALSE(prompter.waiting);
}

TEST_F(SingleUploadTest, ExplainsEveryBadReplyAndWritesNoReceipt) {
    // Wraps a receipt line as a success reply to the second upload, so that only the line itself
    // can be at fault.
    const auto accepted = [](const QByteArray& line) {
        return "result_id=0\nresult_data=" + line.toBase64() + "\ndate_time=1130310 093000\n";
    };
    struct Case {
        const char* path;
        support::WebReply reply;
        const char* message;
        // The QRY_SEN expected after the run. A clear refusal such as result_id=-6 leaves 0; an
        // answer to the second upload that is empty, unreadable, cut or lost gives 1, because the
        // filing may have been recorded.
        const char* awaitsReceipt = "0";
    };
    const Case cases[] = {
        {kInfoQueryPath, {""}, "伺服器無回傳值"},
        {kInfoQueryPath, {"result_id=-1 result_data=查無稅籍"}, "查無稅籍"},
        {kInfoQueryPath, {"", 307, "http://" + server.Host() + kInfoQueryPath}, "未加密的連線"},
        {kFirstUploadPath, {"<html>maintenance</html>"}, "伺服器無回傳值"},
        {kFirstUploadPath, {"result_id=0 result_data="}, "無法接收回傳檔案"},
        {kFirstUploadPath, {"result_id=-5 result_data=22099999x"}, "(ERR9999)錯誤代碼尚未建立"},
        {kFirstUploadPath, {"result_id=-745"}, "本日已上傳超過3次"},
        {kFirstUploadPath, {"result_id=100"}, "(錯誤碼:100)"},
        {kFirstUploadPath, {.status = 500}, "500( 伺服器內部發生錯誤！)"},
        {kSecondUploadPath, {""}, "伺服器無回傳值", "1"},
        {kSecondUploadPath, {"result_id=-6 result_data=轉入失敗"}, "轉入失敗"},
        {kSecondUploadPath,
         {"result_id=0 result_data=?? date_time=1130310 093000"},
         "申報失敗，請重新申報",
         "1"},
        {kSecondUploadPath, {accepted("87654322" + QByteArray(103, '1'))}, "申報失敗，請重新申報", "1"},
        {kSecondUploadPath, {accepted("12345675cut")}, "申報失敗，請重新申報", "1"},
        {kSecondUploadPath, {"result_id=1"}, "您的上傳資料將不予紀錄"},
        {kSecondUploadPath, {.delivery = Delivery::Dropped}, "網路發生異常", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body.constData());
        // Once the server holds a filing, the engine asks before it sends again, and without a Yes
        // the later cases would not get as far as their path.
        if (!server.Filings().isEmpty()) {
            prompter.Answer(Button::Yes);  // Yes, file again.
        }
        server.FailNext(c.path, c.reply);
        EXPECT_EQ(Send(), UploadOutcome::Failed);
        EXPECT_THAT(TakeShown(), testing::AllOf(Mentions(c.message), testing::Not(Mentions(kThanks))));
        EXPECT_EQ(server.Paths().back(), c.path);
        EXPECT_EQ(LastUploadValue("QRY_SEN"), c.awaitsReceipt);
        EXPECT_EQ(Receipt() + Slip(), "");
    }
    EXPECT_TRUE(filed.isEmpty());
    EXPECT_EQ(server.Complaints(), QStringList());
}

TEST_F(SingleUploadTest, OpensOnlyAWebAddressAsThePaymentPage) {
    // Both addresses end in the same outcome, but only the https one may reach the opener.
    for (const QByteArray url : {"file:///bin/sh", "https://pay.example/a"}) {
        server.FailNext(kFirstUploadPath, {"result_id=100 result_data= date_time= url=" + url});
        EXPECT_EQ(Send(), UploadOutcome::PaymentIncomplete);
    }
    EXPECT_THAT(TakeShown(), Mentions("繳稅作業尚未完成"));
    EXPECT_EQ(openedUrls, QList{QUrl("https://pay.example/a")});

    // Without a browser the refusal must not pass in silence.
    platform::SetExternalOpener([](const QUrl&) { return false; });
    server.FailNext(kFirstUploadPath, {"result_id=100 url=https://pay.example/a"});
    EXPECT_EQ(Send(), UploadOutcome::PaymentIncomplete);
    EXPECT_THAT(TakeShown(), Mentions("繳稅作業尚未完成"));
}

TEST_F(SingleUploadTest, AWrongPasswordOrCountIsRefusedByTheServer) {
    password = "Wrong123!";
    EXPECT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_THAT(TakeShown(), Mentions("帳號或密碼有誤"));

    password = support::kAccountPassword;
    // Makes three invoices where the record still says two. The engine sends the package on, and
    // the server compares the count.
    platform::AppendToFile(WorkFile(kBan, ".PZF"), "丙\r\n");
    EXPECT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_THAT(TakeShown(), Mentions("P_S_ITEM_NUMS"));
}

TEST_F(SingleUploadTest, ACorrectionAsksFirstAndReplacesReceiptAndSlip) {
    ASSERT_EQ(Send(), UploadOutcome::Succeeded);
    // Rewrites the work files with no tax, while the receipt, the slip and the server's record of
    // the first filing stay.
    Prepare(kBan, 0);
    // This amount turns up as the 500 in the second receipt, where the first had 0.
    platform::WriteFile(WorkFile(kBan, ".PAID"), "500\r\n");
    Period().Execute("UPDATE QAVDB1_ATBANKPAY SET INSTAL_MK = 'Y'");
    // The check code null must come out as an empty column. The address is split at its first
    // question mark only, so token=a?b stays whole.
    server.Change([](support::FilingRules& rules) {
        rules.checkcode = "null";
        rules.instalmentAddress = "https://portal.example/udr?token=a?b";
    });
    // One answer for each run: No stops the first before anything is replaced, Yes lets the second
    // through.
    prompter.Answer({Button::No, Button::Yes});

    EXPECT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_EQ(prompter.Texts().back(),
              "已於1130310完成第1次申報，本次申報內容會覆蓋前次申報內容，是否確定上傳？");
    EXPECT_EQ(Slip(), kSlip);

    EXPECT_EQ(Send(), UploadOutcome::Succeeded);
    EXPECT_EQ(Receipt(),
              Declaration(kBan, 0) + "|||500|1130310093000|002|1130310||2|0|0|0||W|0|0|0|0|3|0\r\n");
    EXPECT_EQ(Slip(), "");
    EXPECT_EQ(dialogs.shown, QStringList{"https://portal.example/udr token=a?b"});
}

TEST_F(SingleUploadTest, TheReissueFetchesWhatADroppedReplyLost) {
    common::WriteOwnerPathKey("WriteUploadText", "1");
    // The server records the filing and only its reply is lost, as the count of filings below
    // shows.
    server.FailNext(kSecondUploadPath, {.delivery = Delivery::Dropped});
    ASSERT_EQ(Send(), UploadOutcome::Failed);
    EXPECT_EQ(server.Filings().size(), 1);

    // Months later, with another period's declaration in the temporary folder.
    platform::FixClock(QDateTime({2024, 6, 2}, {8, 0}));
    // Carries tax 99, so a reissued receipt built from this file would differ from the expected
    // one, which has 1234.
    platform::WriteFile(WorkFile(kBan, ".UTET"), Declaration(kBan, 99).toUtf8());
    // Forces the question for the password. The first try is wrong, fails with -744 and must leave
    // QRY_SEN at 1.
    password.reset();
    dialogs.passwords = {"Wrong123!", support::kAccountPassword};
    EXPECT_EQ(Send(CertKind::Password, UploadMode::Reissue), UploadOutcome::Failed);
    EXPECT_THAT(TakeShown(), Mentions("(錯誤碼:-744)"));
    EXPECT_EQ(LastUploadValue("QRY_SEN"), "1");

    EXPECT_EQ(Send(CertKind::Password, UploadMode::Reissue), UploadOutcome::Succeeded);
    EXPECT_THAT(TakeShown(), Mentions("補發收執聯成功"));
    // Unlike a receipt from the upload, this one carries the date 1130310 and the tax 0000001234
    // up front, takes 1130602080000 from the clock (2024 is year 113) and leaves the last counts
    // empty.
    EXPECT_EQ(Receipt(), Declaration(kBan) +
                             "||1130310|0000001234|1130602080000|001|1130310||2|||0|CHK1234567|W||||||\r\n");
    EXPECT_EQ(Slip(), kSlip);
    EXPECT_EQ(LastUploadValue("QRY_SEN"), "0");
    EXPECT_THAT(Work("_last.txt"), Mentions("passwd=***"));
    ExpectNowhereOnDisk("Test1234");
    ExpectNowhereOnDisk("Wrong123");
}

TEST_F(SingleUploadTest, AReceiptThatCannotBeWrittenKeepsTheOtherCopiesAndPointsToTheReissue) {
    // A folder where the receipt belongs stands for a device that refuses it; the back-ups have room.
    platform::MakeFolder(PrintFile(kBan, ".b64"));
    // Failed here means that the receipt is missing, not that the filing was refused, so the texts
    // must not tell the user to upload again.
    EXPECT_EQ(Send(), UploadOutcome::Failed);

    const QString shown = TakeShown();
    EXPECT_THAT(shown, testing::AllOf(Mentions(kThanks), Mentions("1234567511303.b64"),
                                      Mentions("申報已完成，不需重新申報"), Mentions("「申報書收執聯補發」"),
                                      testing::Not(Mentions("重新執行申報上傳作業"))));
    const QString receipt =
        Declaration(kBan) + "|||0|1130310093000|001|1130310||2|0|0|0|CHK1234567|W|0|0|0|0|3|0\r\n";
    EXPECT_EQ(Decoded(common::gBackUpPath + "1234567511303.b64"), receipt);
    EXPECT_EQ(Slip(), kSlip);
    EXPECT_EQ(Decoded(common::gBackUpPath + "1234567511303b.b64"), kSlip);
    // Stays 1 because the receipt to print is missing, even though its back-up exists.
    EXPECT_EQ(LastUploadValue("QRY_SEN"), "1");
    // The callback runs all the same, as the server has accepted the filing.
    EXPECT_EQ(filed, QStringList{kBan});

    QDir(PrintFile(kBan, ".b64")).removeRecursively();
    EXPECT_EQ(Send(CertKind::Password, UploadMode::Reissue), UploadOutcome::Succeeded);
    EXPECT_NE(Receipt(), "");
    EXPECT_EQ(LastUploadValue("QRY_SEN"), "0");
}

}  // namespace
}  // namespace upload
