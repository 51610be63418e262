/*
 * Runs the upload, batch and re-issue steps end to end against a filing server inside the test,
 * then checks what the server received, what stayed on disk and what the user was told. The
 * fixture is the steps' own user interface: its overrides feed answers from its fields and write
 * what the run reports back into other fields. A test first adds filings and scripts answers,
 * payment codes and server rules, then starts a run. That order matters, because the step asks its
 * questions while it runs and nothing can be supplied in between.
 */
#include "upload/steps/steps.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QRegularExpression>

#include "common/audit_marks.h"
#include "common/base64_files.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "support/certificates.h"
#include "support/held_work.h"
#include "support/made_up_filing.h"
#include "support/real_box.h"
#include "support/scripted_payments.h"
#include "support/scripted_upload_dialogs.h"
#include "support/server/filing_server.h"
#include "support/windows.h"
#include "upload/engine.h"
#include "upload/exchanged_files.h"
#include "upload/last_upload.h"
#include "upload/packages/application_record.h"
#include "upload/payment/payment_methods.h"
#include "upload/work_files.h"

namespace upload {
namespace {

using platform::Button;
using rules::FormKind;
using support::kAccountPassword;
using support::kAgentBan;
using support::kBan;
using support::MadeUpBan;
using support::MadeUpFiling;
using testing::ElementsAre;
using testing::IsEmpty;

// The card test expects a masked message that ends in the last four digits of this number, so the
// two have to change together. The full number is also what that test searches the files for.
constexpr char kCardNumber[] = "4000123456789017";

/// Whole steps, from media files to receipts, against the filing server.
class UploadStepsTest : public testing::Test,
                        public support::DatabaseSandbox,
                        private StepDialogs,
                        private audit::ReturnReports {
protected:
    // The client has to point at this server before a step runs, so this is done at construction
    // and no test needs to do it.
    UploadStepsTest() { server.ConfigureClient(); }
    // Checked here so that a request the server objected to fails a test that never looks at
    // complaints itself. It has to be EXPECT, since the ASSERT macros return from the function and
    // cannot be used in a destructor.
    ~UploadStepsTest() override { EXPECT_THAT(server.Complaints(), IsEmpty()); }

    /// An audited filing of form 401 with a tax of 3,000, chosen for the next step.
    MadeUpFiling Add(const QString& ban, std::optional<PayWay> way = PayWay::NotYetPaid) {
        // The fixture itself is the sandbox that the filing is written into, so the files and rows
        // are there for the step that runs afterwards.
        MadeUpFiling filing(*this, FormKind::Form401, ban);
        filing.WriteAudited();
        // An empty `way` leaves the business without a saved payment method, which is a different
        // case from one saved as not yet paid.
        if (way) {
            SavePaymentMethod({ban}, {*way});
        }
        // The order of the Add calls is the order of the selection, and the tests compare their
        // states in that order. A second Add for the same number would select it twice.
        chosen.bans << ban;
        return filing;
    }

    // Passes the fixture twice, as the dialogs and as the audit reports. Both bases are private,
    // so this conversion compiles inside the fixture but not in a test body, which is a derived
    // class; tests have to come through here.
    StepContext Context() { return {*this, engineDialogs, *this, payments}; }

    // Runs the single upload for the whole selection. The first OK answers the notice that opens
    // the step, so `furtherAnswers` begins with the question after it. Clearing the texts first
    // means that a second Upload in one test sees its own messages alone.
    void Upload(std::initializer_list<Button> furtherAnswers = {}) {
        // One password for each selected filing. The list is replaced rather than extended, so
        // answers left over from an earlier run cannot shift the new ones.
        engineDialogs.passwords = QStringList(chosen.bans.size(), kAccountPassword);
        prompter.TakeTexts();
        prompter.Answer(Button::OK);
        prompter.Answer(furtherAnswers);
        RunQav250(Context(), StartedFrom::AuditProgram);
    }

    // One password serves the whole batch. Unlike Upload, this neither answers the opening
    // question nor clears the earlier texts, so callers pass the first OK themselves and read the
    // newest message from the end of the list.
    void UploadBatch(std::initializer_list<Button> answers) {
        engineDialogs.passwords = {kAccountPassword};
        prompter.Answer(answers);
        RunQav280(Context());
    }

    /// Why the re-issue was refused; empty when the server was asked.
    QString Reissue(const QString& ban = kBan) {
        // A refusal shows as its messages joined by line breaks. An empty result alone does not
        // prove that a receipt came, which is why the tests that expect success also read the
        // receipt or the slip.
        engineDialogs.passwords = {kAccountPassword};
        prompter.TakeTexts();
        return RunReissue(Context(), ban, chosen.folder) ? QString() : prompter.Texts().join('\n');
    }

    // The name carries the month after the period: for 11302 and 12345675 the receipt is
    // 11302/1234567511303.b64, and the ending "b.b64" gives the slip beside it.
    QString PrintFile(const QString& ban, const QString& ending = ".b64") const {
        return Home() + "/UpLoad/ApplyTET/11302/" + ban + "11303" + ending;
    }
    // A conversion that fails reads as an empty string, so a test can state that no receipt
    // arrived by comparing with "".
    QString Receipt(const QString& ban = kBan) const {
        return common::ConvertBase64File(PrintFile(ban), {}, common::Base64Mode::Decode).value_or(QString());
    }

    /// What a run has left in the temporary folder.
    static QStringList LeftInTemporaryFolder() { return QDir(common::gTempPath).entryList(QDir::Files); }

    // Walks the sandbox and the temporary folder with their subfolders. The search is for the
    // plain bytes of the secret, so it works on binary files as well, but an encoded copy would
    // not match.
    void ExpectInNoFile(const QByteArray& secret) const {
        for (const QString& folder : {Path(""), common::gTempPath}) {
            for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
                const QString file = files.next();
                EXPECT_FALSE(platform::ReadFile(file).contains(secret)) << file.toStdString();
            }
        }
    }

    // Members are built after the base classes and destroyed before them, so the sandbox exists
    // for the whole life of the server.
    support::FilingServer server;
    support::ScriptedUploadDialogs engineDialogs;
    support::ScriptedPayments payments;
    // Both choosing dialogs return this same selection, so a test that runs twice files the same
    // businesses again unless it edits the list in between.
    ChosenFilings chosen{Path("media") + '/', {}, kAgentBan};
    /// The answer to the certificate question; nothing for 取消.
    std::optional<CertKind> kind = CertKind::Password;
    // Counts how often the certificate question was put. Zero shows that the payment method had
    // already settled the kind of certificate.
    int kindQuestions = 0;
    // Entered one after another each time the card form is shown, so a test sets the list anew
    // before a second run.
    QList<CardEntry> cards;
    /// What the list of the run was told.
    QStringList states;
    // How many times the closing summary was shown. It stays at one for a run in which businesses
    // fail or which stops early.
    int summaries = 0;

private:
    std::optional<ChosenFilings> ChooseFilings() override { return chosen; }
    std::optional<ChosenFilings> ChooseBatch(int) override { return chosen; }
    std::optional<CertKind> AskCertType(bool) override {
        ++kindQuestions;
        return kind;
    }
    // Goes on to the next card whatever the last one gave, as a user does who tries again in the
    // same form. The replies go into `states`, ahead of the pay state that follows them.
    void ShowCreditCardForm(CreditCardPayment& payment) override {
        for (const CardEntry& card : cards) {
            states << payment.PayWithCard(card);
        }
    }
    // The list is opened at the start of a run, so clearing here leaves `states` with the latest
    // run alone.
    void ShowUploadState(const QStringList&) override { states.clear(); }
    void LocateUploadStateBan(const QString&) override {}
    void SetPayState(const QString&, const QString& text) override { states << text; }
    // Goes into the same list as the pay texts. A pay text followed by a number is a filing that
    // went through; a pay text with nothing after it is one that was prepared but not filed.
    void MarkFiled(const QString& ban) override { states << ban; }
    void ShowUploadStateModal() override { ++summaries; }

    // The printed error lists are dropped. Tests recognise a failed audit by the message in the
    // prompter instead.
    void PrtRtnError(const components::Record&, const rules::Columns&, const std::vector<int>&) override {}
    void PrtDEDUError(const components::Record&, const QSet<QString>&) override {}
    void PrintError230(const components::Record&, const audit::Comparison&) override {}
};

TEST_F(UploadStepsTest, AnUnpaidFilingGoesFromMediaFilesToReceiptAndSlip) {
    const MadeUpFiling filing = Add(kBan);
    // A payment file left from earlier, with a number that is easy to recognise. The receipt is
    // checked further down for not containing it.
    platform::WriteFile(WorkFile(kBan, ".PAID"), "999999\r\n");
    Upload();

    // ElementsAre compares order and count, so an extra, missing or repeated request fails here,
    // including the two version checks at the start.
    EXPECT_THAT(server.Paths(),
                ElementsAre(support::kVersionPath, support::kVersionPath, support::kInfoQueryPath,
                            support::kFirstUploadPath, support::kSecondUploadPath));
    // This must be ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_EQ(server.Filings().size(), 1);
    const support::RecordedFiling sent = server.Filings().front();
    // Taken from the files on disk, so the expected line follows their content and need not be
    // edited when the made-up filing changes.
    const auto crc = [&](const char* ending) {
        return components::TCRC32::CalcFileByName(filing.Path(ending));
    };
    EXPECT_THAT(sent.smallPackage.lines["12345675.001"],
                ElementsAre("A,11302,12345675,123412345,40,1,1,2,0,1130310,3000,0,,0,1," + common::gVersion +
                            ",李聯絡,02  00000001        ,,N,0,W,,,,,,0," + crc(".TXT") + ',' +
                            crc(".TET_U") + ",1,A123456789,陳申報,02,00000002,,,0,0,0,0,0,0,,"));
    EXPECT_THAT(sent.largePackage.names,
                ElementsAre("12345675.TET_U", "12345675.TXT", "12345675.PAY", "12345675.BAN"));
    // Splitting into lines dropped the last line break, so it is added back before the comparison.
    // The package has to carry the audited file byte for byte.
    EXPECT_EQ((sent.largePackage.lines["12345675.TXT"].join("\r\n") + "\r\n").toUtf8(),
              platform::ReadFile(filing.Path(".TXT")));
    // The blanks are part of the record: 15 characters, 17 blanks, 12 zeros, 30 blanks and the
    // final N make 75. A lost blank would move what follows it.
    EXPECT_THAT(sent.largePackage.lines["12345675.PAY"],
                ElementsAre("11302A12345675W" + QString(17, ' ') + "000000000000" + QString(30, ' ') + 'N'));
    EXPECT_THAT(sent.largePackage.lines["12345675.BAN"],
                ElementsAre("12345675|123412345|1|0|王虛構|A||N|N|02  00000001        |李聯絡|"
                            "虛構測試股份有限公司|虛構區測試路1號"));

    EXPECT_TRUE(Receipt().contains("|CHK1234567|W|"));
    EXPECT_FALSE(Receipt().contains("999999"));
    EXPECT_TRUE(platform::FileExists(PrintFile(kBan, "b.b64")));
    // Two copies, one of the receipt and one of the slip.
    EXPECT_EQ(platform::ListFiles(common::gBackUpPath, "*.b64").size(), 2);
    EXPECT_THAT(states, ElementsAre("尚未繳納", kBan));
    const QString ban = kBan;
    // The expected order is alphabetical because entryList sorts by name unless told otherwise.
    EXPECT_THAT(LeftInTemporaryFolder(),
                ElementsAre(ban + ".CSV", ban + ".PAY", ban + ".PKT_U", ban + ".PZF", ban + ".UTET"))
        << "what QavSend sends, without what the exchange wrote";
    // A filing that got its receipt must not be open to a re-issue, and the refusal comes before
    // the server is asked.
    EXPECT_EQ(Reissue(), "無申報失敗紀錄，無須補發。");
    ExpectInNoFile(kAccountPassword);
}

TEST_F(UploadStepsTest, QavSendFilesWhatTheStepPreparedWhileTheProgramRuns) {
    Add(kBan);
    // Calls the step directly, since Upload would script a password and the filing would go out at
    // once.
    prompter.Answer(Button::OK);
    RunQav250(Context(), StartedFrom::AuditProgram);  // no password given: the user files from the browser
    // Without this check the later success could be that of a filing the step had already sent.
    ASSERT_THAT(server.Filings(), IsEmpty());

    // What QavSend does with the browser's file, while QavDesk is still open.
    engineDialogs.passwords = {kAccountPassword};
    EXPECT_EQ(TDMQAVWD240(engineDialogs).RunQAV240({.ban = kBan}), UploadOutcome::Succeeded)
        << prompter.Texts().join('\n').toStdString();
    EXPECT_TRUE(Receipt().contains("|CHK1234567|W|"));
    EXPECT_THAT(ExchangedFilesLeft(), IsEmpty());
}

TEST_F(UploadStepsTest, AHeadOfficeFilesTheTaxOfItsConsolidatedReturnWithItsSchedules) {
    // Built by hand because Add always writes form 401 and this case needs form 403 with the head
    // office fields set.
    MadeUpFiling filing(*this, FormKind::Form403, kBan,
                        {{"TOTAL_PAID_MK", "1"}, {"PS_TO_HEAD_MK", "Y"}, {"DCRD_MK", "Y"}});
    filing.WriteAudited();
    chosen.bans = {kBan};
    SavePaymentMethod({kBan}, {PayWay::PaidAtBank, "1130308", {"B", "A", "999", "0001"}});
    Upload();

    ASSERT_EQ(server.Filings().size(), 1) << prompter.Texts().join('\n').toStdString();
    QStringList values;
    // The values are read by field name and joined in this order. The tax comes out as 8500, the
    // figure of the consolidated return, and the bank values 999 and 0001 are those saved with the
    // payment method above.
    for (const char* field : {"SUBTAX_CD", "TAX_RETURN_NUMS", "DCRD_NUMS", "FLG_TAX_N10", "FLG_TMS_X2",
                              "P_S_SUMY_FLG_MK", "PAY_MODE", "PAY_DATE", "HEAD_BANK", "BRANCH_BAN"}) {
        values << server.Filings().front().application.Field(field);
    }
    EXPECT_EQ(values.join(' '), "3 2 2 8500 5 Y C 1130308 999 0001");
}

TEST_F(UploadStepsTest, ABusinessThatFailsIsSkippedAndTheOthersAreFiled) {
    // Selected without a filing or a master record behind it, which is the first of three ways to
    // fail here.
    chosen.bans << MadeUpBan(0);
    // The extra line break comes after the audit, so the file is no longer the one that was marked
    // as audited. The filing returned by Add is a temporary, used just for its path.
    platform::AppendToFile(Add(MadeUpBan(1)).Path(".TXT"), "\r\n");
    platform::WriteFile(Add(MadeUpBan(2)).Path(".T08_U"), {});
    Add(kBan);
    Upload();

    EXPECT_TRUE(prompter.Saw("統編：" + MadeUpBan(0) + "\r營業人基本資料檔找不到"));
    EXPECT_TRUE(prompter.Saw("媒體檔[" + MadeUpBan(1) + "]審核錯誤."));
    EXPECT_TRUE(prompter.Saw("媒體檔[" + MadeUpBan(2) + "]審核錯誤."));
    // Four businesses were selected and one gets through. The three that fail leave no state at
    // all, not even a pay text.
    EXPECT_THAT(states, ElementsAre("尚未繳納", kBan));
    EXPECT_EQ(summaries, 1);
}

TEST_F(UploadStepsTest, TheRecordCountsTheListsThatApplyAndOnlyAnAuditedZeroRateList) {
    MadeUpFiling filing = Add(kBan);
    // A third invoice beside the two that a made-up filing starts with, so the first count below
    // becomes 3. The audit is run again afterwards because the files have changed.
    filing.invoices.push_back({.format = "31", .amount = 5000, .levy = "2", .customs = "1"});
    filing.WriteAudited();
    // Each list gets three lines. The zero-rate list .T02 is overwritten after its audit, which is
    // why the first count is refused.
    for (const char* ending : {".T02", ".T03_U", ".T04", ".T07", ".T08_U", ".T09_U"}) {
        platform::WriteFile(filing.Path(ending), "one\r\ntwo\r\nthree\r\n");
    }
    const auto counts = [this] {
        // The master record is loaded afresh on each call, so the update of the head office fields
        // below reaches the next count. No record gives an empty string, which cannot be mistaken
        // for a row of zeros.
        const auto record = CreateApplyRecA(audit::Filing(chosen.folder, *database::LoadBanRec(kBan)));
        QString text;
        for (const char* field : {"P_S_ITEM_NUMS", "ZTX_S_ITEM_NUM", "MOTO_PS_NUMS", "REFUND_NUMS",
                                  "ADJU_TAX_NUMS", "FAR_APLY_NUMS", "AUC_APLY_NUMS"}) {
            text += record ? (*record)[field].AsString() : QString();
        }
        return text;
    };
    EXPECT_EQ(counts(), "");
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("零稅率資料檔已被修改,請重新產生."));

    // Marks the list as it now stands, after which the same files are counted. In the order of the
    // fields above, 3330033 means three each for all but REFUND_NUMS and ADJU_TAX_NUMS.
    common::MarkAudited(kBan, common::AuditedFile::ZeroTax, filing.Path(".T02"));
    EXPECT_EQ(counts(), "3330033");
    Main().Update("QAVDB1_APPLYER", {{"TOTAL_PAID_MK", "2"}, {"PS_TO_HEAD_MK", "Y"}}, {{"BAN", kBan}});
    // After the change of the two marks, ZTX_S_ITEM_NUM and FAR_APLY_NUMS keep their 3 and the
    // other five fall to 0, although the files are still there.
    EXPECT_EQ(counts(), "0300030");
}

TEST_F(UploadStepsTest, AFileThatCannotBeCountedIsNotFiledAsEmpty) {
    platform::WriteFile(Add(kBan).Path(".T03_U"), "\xff\xfe\r\n");
    // A list that cannot be read has to end the record altogether. A count of 0 would file the
    // business as having no such list.
    EXPECT_FALSE(CreateApplyRecA(audit::Filing(chosen.folder, *database::LoadBanRec(kBan))));
    EXPECT_TRUE(prompter.Saw("無法計算媒體檔筆數"));
    EXPECT_FALSE(platform::FileExists(WorkFile(kBan, ".PKT_U")));
}

TEST_F(UploadStepsTest, ANewerVersionStopsBothUploads) {
    Add(kBan);
    server.Change([](support::FilingRules& rules) { rules.version = "99.0"; });
    RunQav250(Context(), StartedFrom::AuditProgram);
    RunQav280(Context());
    EXPECT_EQ(prompter.Texts(), QStringList(2, "版本過舊，請更新申報軟體版本(最新版為：99.0)"));
    // One version request for each run and nothing after it, so neither step went on to audit or
    // send.
    EXPECT_EQ(server.Paths(), QStringList(2, support::kVersionPath));
}

TEST_F(UploadStepsTest, AChangedCountyKeepsOneRowOfTheLastUpload) {
    Add(kBan);
    // The row of an earlier upload under county F. The new upload belongs to county A, so a row
    // matched by county would be left standing beside the new one.
    Period().Insert("QAVDB1_LAST_UPLOAD",
                    {{"BAN", kBan}, {"DATA_YYMM_X5", support::kPeriod}, {"HSN_CD", "F"}, {"QRY_SEN", "1"}});
    server.RefuseNext(support::kFirstUploadPath, -6, "拒收");
    Upload();
    // One row, read as county A, QRY_SEN 1 and 2 items. It is there although the server refused
    // the first upload, so it is written without waiting for a success.
    EXPECT_THAT(Period().Texts("SELECT HSN_CD || QRY_SEN || P_S_ITEM_NUMS FROM QAVDB1_LAST_UPLOAD"),
                ElementsAre("A12"));
    EXPECT_THAT(states, ElementsAre("尚未繳納"));
    EXPECT_EQ(Receipt(), "");
}

TEST_F(UploadStepsTest, WithoutAProviderOnlyAFilingWithNothingToPayGoesOnline) {
    payments.available = false;
    Add(MadeUpBan(0), std::nullopt);
    Add(MadeUpBan(1), PayWay::CreditCard);
    Add(MadeUpBan(2), PayWay::AccountDebit);
    MadeUpFiling nothingDue = Add(kBan, std::nullopt);
    // The smaller amount leaves no tax to pay. Add has already written the files with a tax of
    // 3,000, so they have to be written and audited again.
    nothingDue.invoices.front().amount = 40'000;
    nothingDue.WriteAudited();
    Upload();

    // One message for each filing with tax due, whether its method is unsaved, a credit card or an
    // account debit.
    EXPECT_EQ(prompter.Texts().filter("財金繳稅元件初始失敗").size(), 3);
    EXPECT_FALSE(prompter.Saw("ERR2209"));
    EXPECT_EQ(kindQuestions, 1);
    EXPECT_THAT(states, ElementsAre("無應納稅額", kBan));
}

TEST_F(UploadStepsTest, OnlinePaymentNeedsTheServersPeriod) {
    Add(kBan, PayWay::Internet);
    server.Change([](support::FilingRules& rules) { rules.payYearMonth = "11304"; });
    Upload();
    // The opening notice is skipped with mid(1), so this is the single message of the run. No
    // order reaches the payment provider.
    EXPECT_THAT(prompter.Texts().mid(1), ElementsAre("申報年期與繳稅年期不一致，無法進行線上繳稅"));
    EXPECT_THAT(payments.orders, IsEmpty());
}

TEST_F(UploadStepsTest, OnlyAChipCardPaymentThatSucceededIsFiled) {
    for (int index = 0; index < 6; ++index) {
        Add(MadeUpBan(index), PayWay::Internet);
    }
    // Five codes for six filings. The first two, 0 and -1, count as paid and are filed; the
    // remaining four filings are refused, which gives the four ERR2209 messages below.
    payments.codes = {0, -1, -2, 1, 4};
    payments.paidBefore = 1000;
    Upload();

    ASSERT_THAT(states, ElementsAre("繳稅完成", MadeUpBan(0), "繳稅完成", MadeUpBan(1)));
    for (const int index : {0, 1}) {
        const QString ban = MadeUpBan(index);
        // With 1000 paid before, the order is for 3000 - 1000 = 2000, and the record lists 3000,
        // 2000 and 1000. The `index` near the end is 0 for code 0 and 1 for code -1.
        EXPECT_THAT(
            server.Filings()[index].smallPackage.lines[ban + ".002"],
            ElementsAre(QString("0000042,15252,0000000007,202402,123412345,A,05,,%1,3000,2000,1000,%2,"
                                "20240315,REF")
                            .arg(ban)
                            .arg(index)));
        EXPECT_TRUE(Receipt(ban).contains("||3000|1130310"));
    }
    EXPECT_THAT(ExchangedFilesLeft(), IsEmpty()) << "neither of those filed nor of those refused";
    EXPECT_EQ(prompter.Texts().filter("ERR2209").size(), 4);
    EXPECT_EQ(prompter.Texts().filter("請確認讀卡機已安裝完成").size(), 1);
    EXPECT_FALSE(payments.cardLocked);
}

TEST_F(UploadStepsTest, AnAccountDebitNeedsTheBusinessesOwnCard) {
    support::CardReader reader(*this);
    // The card is issued to kBan, so the first business in the selection meets a card that is not
    // its own.
    reader.Insert(server.Ca().IssueHolder("Made-up business", kBan));
    Add(MadeUpBan(0), PayWay::AccountDebit);
    Add(kBan, PayWay::AccountDebit);
    payments.codes = {0};

    engineDialogs.pins = {support::kCardPin};
    // Refuses one signature check, so the first run files nothing. The payment code stays unused
    // for the second run, as no order is made before the check passes.
    server.RefuseNext(support::kSignCheckPath, 9, "憑證已廢止");
    Upload();
    EXPECT_TRUE(prompter.Saw("使用的工商憑證與選擇的證號不符"));
    EXPECT_TRUE(prompter.Saw("憑證已廢止"));
    // One question for two businesses: the card that belongs to another business is turned away
    // before its PIN is asked for.
    EXPECT_EQ(engineDialogs.pinQuestions, 1);
    EXPECT_THAT(payments.orders, IsEmpty());

    engineDialogs.pins = {support::kCardPin, support::kCardPin};
    Upload();
    ASSERT_THAT(states, ElementsAre("繳稅完成", kBan));
    EXPECT_EQ(server.Filings().front().certType, "2");
    // An account debit settles the kind of certificate, so the question is skipped even over two
    // runs.
    EXPECT_EQ(kindQuestions, 0);
    ExpectInNoFile(support::kCardPin);
}

TEST_F(UploadStepsTest, AReaderProgramThatCannotBeLoadedIsOneMessageAndStopsTheRun) {
    platform::WriteSetting("Certificates", "CardModule", Path("missing.so"));
    kind = CertKind::BusinessCard;
    Add(kBan);
    // An account debit needs the card reader as well, so this second business would repeat the
    // message if the run went on.
    Add(MadeUpBan(0), PayWay::AccountDebit);
    Upload();
    // After the notice that opens the step.
    const QStringList told = prompter.Texts().mid(1).filter(QRegularExpression("讀卡|DLL|憑證|審核"));
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told.front().startsWith("讀卡機的讀卡程式（PKCS#11 模組）無法載入："));
    EXPECT_TRUE(told.front().contains("[Certificates] CardModule"));
    EXPECT_FALSE(prompter.Saw("請插入工商憑證")) << "the second business was not started";
    EXPECT_THAT(server.Filings(), IsEmpty());
    EXPECT_EQ(summaries, 1);
}

TEST_F(UploadStepsTest, ACreditCardMustBeTheOwnersAndIsKeptNowhere) {
    Add(kBan, PayWay::CreditCard);
    server.Change([](support::FilingRules& rules) { rules.owners[kBan] = "A123456789"; });
    // The first holder is not the owner on the server's list and is refused. The second entry is
    // marked true and has no holder number, and its order carries the business's own number
    // instead.
    cards = {{false, {"B123456780", kCardNumber, "2612"}}, {true, {"", kCardNumber, "2612"}}};
    // Code 5 fails the one order of the first run, and 0 is left for the second run.
    payments.codes = {5, 0};
    Upload();
    EXPECT_EQ(states.value(0), "持卡人非負責人，請查明");
    // Two cards were entered but one order was made, so the holder is checked before the provider
    // is asked.
    ASSERT_EQ(payments.orders.size(), 1U);
    EXPECT_EQ(payments.orders.front().card.holderId, kBan);
    EXPECT_THAT(server.Filings(), IsEmpty());
    EXPECT_FALSE(prompter.Saw("ERR2209"));

    cards = {{false, {"A123456789", kCardNumber, "2612"}}};
    Upload();
    ASSERT_THAT(states, ElementsAre("交易成功。", "繳稅完成", kBan));
    EXPECT_TRUE(server.Filings().front().smallPackage.names.contains("12345675.002"));
    EXPECT_TRUE(prompter.Saw("信用卡卡號：************9017"));
    ExpectInNoFile(kCardNumber);
}

TEST_F(UploadStepsTest, ADroppedReplyIsMadeGoodByTheReissueOfUnchangedFiles) {
    const MadeUpFiling filing = Add(kBan);
    EXPECT_EQ(Reissue(), "無申報紀錄，無法補發。");
    // The reply is dropped on its way back, so the client cannot know whether the filing arrived.
    // This is the state that a re-issue is there for.
    server.FailNext(support::kSecondUploadPath, {.delivery = support::WebReply::Delivery::Dropped});
    Upload();
    EXPECT_EQ(Receipt(), "");
    ASSERT_TRUE(HasReissuableUpload());
    EXPECT_THAT(ExchangedFilesLeft(), IsEmpty()) << "after a dropped reply";

    EXPECT_EQ(Reissue(""), "\"統一編號\"不可空白！");
    EXPECT_EQ(Reissue(MadeUpBan(0)), "輸入的\"統一編號\"查無基本資料！");
    // Each file is tried missing, then one blank longer, and is then restored. Without the
    // restoring, the second round would fail on the first file and never reach its own message.
    for (const auto& [ending, name] : {std::pair{".TXT", "進銷項資料檔"}, {".TET_U", "申報書資料檔"}}) {
        const QByteArray sent = platform::ReadFile(filing.Path(ending));
        platform::RemoveFile(filing.Path(ending));
        EXPECT_EQ(Reissue(), QString("無%1，請重新確認位置。").arg(name));
        platform::WriteFile(filing.Path(ending), sent + ' ');
        EXPECT_TRUE(Reissue().startsWith(name + QString("已被異動")));
        platform::WriteFile(filing.Path(ending), sent);
    }

    // Stands for closing the certificate question. The cancelled request must leave no .RGD file
    // and must not use up the chance of a re-issue.
    kind = std::nullopt;
    Reissue();
    EXPECT_FALSE(platform::FileExists(WorkFile(kBan, ".RGD"))) << "the request of a re-issue cancelled";
    ASSERT_TRUE(HasReissuableUpload());

    kind = CertKind::Password;
    EXPECT_EQ(Reissue(), "");
    EXPECT_TRUE(Receipt().contains("|CHK1234567|W|"));
    EXPECT_TRUE(platform::FileExists(PrintFile(kBan, "b.b64")));
    // The chance is used up once the receipt has come.
    EXPECT_FALSE(HasReissuableUpload());
    EXPECT_THAT(ExchangedFilesLeft(), IsEmpty()) << "after the re-issue";
}

TEST_F(UploadStepsTest, AHeadOfficesReissuedSlipIsThatOfItsConsolidatedReturn) {
    MadeUpFiling(*this, FormKind::Form401, kBan, {{"TOTAL_PAID_MK", "1"}, {"PS_TO_HEAD_MK", "Y"}})
        .WriteAudited();
    chosen.bans = {kBan};
    SavePaymentMethod({kBan}, {PayWay::NotYetPaid});
    server.FailNext(support::kSecondUploadPath, {.delivery = support::WebReply::Delivery::Dropped});
    Upload();

    ASSERT_EQ(Reissue(), "");
    // The slip is one line of joined fields: period 11302, number 12345675, 123412345, the amount
    // 0000003000, the check code CHK1234567 and the due date padded with a blank.
    EXPECT_EQ(common::ConvertBase64File(PrintFile(kBan, "b.b64"), {}, common::Base64Mode::Decode),
              "11302123456751234123450000003000CHK12345671130315 \r\n");
}

TEST_F(UploadStepsTest, ABatchOfThreeWithOneRefusedGivesTwoReceipts) {
    AddAgent();
    for (int index = 0; index < 3; ++index) {
        Add(MadeUpBan(index));
    }
    // A fourth business whose file changes after its audit. It drops out before sending, so the
    // message counts three that can be uploaded, one refused and two sent.
    platform::AppendToFile(Add(MadeUpBan(3)).Path(".TXT"), "\r\n");
    platform::WriteFile(WorkFile(MadeUpBan(0), ".PAID"), "999999\r\n");
    server.Change([](support::FilingRules& rules) { rules.refusedInBatch[MadeUpBan(1)] = "2003"; });
    // The Cancel declines the message file offered at the end.
    UploadBatch({Button::OK, Button::Cancel});

    EXPECT_TRUE(
        prompter.Saw("可上傳件數：3\r\n主機端核對代理資料與繳稅資料失敗件數：1\r\n大包上傳成功件數：2"));
    ASSERT_EQ(server.Filings().size(), 2);
    const support::RecordedFiling first = server.Filings().front();
    EXPECT_THAT(
        first.smallPackage.lines["87654322.000"],
        ElementsAre("87654322,虛構記帳士事務所,A,虛構區測試路2號,02  00000003        ,office@example.com,"
                    "林代理,02  00000004        ,agent@example.com"));
    // Two files per business here, where the single upload also packs a .PAY and a .BAN file.
    EXPECT_THAT(first.largePackage.names, ElementsAre(first.ban + ".TET_U", first.ban + ".TXT"));
    EXPECT_FALSE(Receipt(MadeUpBan(0)).contains("999999"));
    EXPECT_EQ(Receipt(MadeUpBan(1)), "");
    EXPECT_TRUE(Receipt(MadeUpBan(2)).contains("|CHK1234567|W|"));
    EXPECT_FALSE(prompter.waiting);
    EXPECT_THAT(ExchangedFilesLeft(), IsEmpty());
    EXPECT_TRUE(platform::FileExists(WorkFile(kAgentBan, ".lst"))) << "for QavSend";
}

// The message file that the batch upload offers at its end opens inside the upload's own wait. A print in it
// leaves that wait hidden and the keyboard in the viewer, so that the upload ends.
TEST_F(UploadStepsTest, TheBatchsMessageFileTakesKeysAfterAPrintInsideTheUpload) {
    AddAgent();
    Add(MadeUpBan(0));
    const support::RealWaitWindow windows(prompter);
    const QString pdf = Path("messages.pdf");
    // Has to be registered before the batch starts, because the viewer opens inside UploadBatch
    // and this code runs while that call is still waiting.
    support::OnNextDialog([&pdf](QWidget& viewer) {
        EXPECT_EQ(viewer.windowTitle(), "整批申報訊息檔");
        auto& search = support::Child<QLineEdit>(viewer, "edtSearch");
        search.setFocus();
        const support::WaitWindowWatch watch(viewer, false);
        // Also registered ahead of its dialog: the key press below opens the print dialog and
        // returns after that dialog has closed.
        support::PrintToPdfInTheNextDialog(pdf);
        support::PressInWindow(viewer, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(watch.Seen());
        EXPECT_EQ(QApplication::activeModalWidget(), &viewer);
        support::PressInWindow(viewer, Qt::Key_X);
        EXPECT_EQ(search.text(), "x") << "the key did not reach the viewer";
        // Closes the viewer. Without it the upload would stay in its wait and UploadBatch would
        // not return.
        support::PressInWindow(viewer, Qt::Key_C, Qt::AltModifier);
    });
    UploadBatch({Button::OK, Button::OK});
    EXPECT_TRUE(prompter.Saw("大包上傳成功件數：1"));
    EXPECT_TRUE(platform::FileExists(pdf));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(UploadStepsTest, NoBatchIsSentThatIsTooLargeOrStoppedOrOfTheWrongFrequency) {
    // One more than the limit of 50. The same number repeated is enough, since the size is refused
    // before the filings are looked at.
    chosen.bans = QStringList(51, kBan);
    UploadBatch({Button::OK});
    EXPECT_TRUE(prompter.Saw("家數為【50】家"));

    chosen.bans.clear();
    Add(kBan);
    // Pressed ahead of the run, so the batch finds the cancel waiting and the Yes confirms it.
    prompter.PressCancel();
    UploadBatch({Button::OK, Button::Yes});
    EXPECT_EQ(prompter.TakeTexts().back(), "所有媒體檔審核失敗！");

    // The filing was written for 11302, so its frequency no longer fits the new period. The reason
    // goes to the message file, which is in code page 950.
    ChangePeriod("11303");
    UploadBatch({Button::OK});
    ASSERT_EQ(prompter.shownFiles.size(), 1);
    EXPECT_TRUE(platform::FromCp950(platform::ReadFile(prompter.shownFiles[0])).contains("按期按月註記錯誤"));
    // Three batches and three version requests: each was stopped before anything was sent.
    EXPECT_EQ(server.Paths(), QStringList(3, support::kVersionPath));
}

}  // namespace
}  // namespace upload
