/*
 * Sends applicants and agents out to bar-separated files and back, and feeds the import files that
 * are empty, faulty or of an older layout. A test puts or exports a file into the fixture's
 * folder, runs the import on that folder, and then looks at the rows of the main database, the
 * messages that the prompter recorded, or both. Answers to the question whether to replace a
 * stored business are queued before the import that asks it. Messages pile up until they are
 * taken, so tests with several imports take them in between where they check them.
 */
#include "transfer/import/basic_data_import.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

constexpr char kApplicantFile[] = "QAVDBT_APPLYER.DXT_U";

// Everything but number, name and mark is fixed, and tests rely on some of the fixed values:
// ABadFileChangesNothing replaces 123412345, and FollowsTheAnswersAndMapsRetiredCodes checks what
// becomes of the L and the 證1.
QString ApplicantLine(const QString& ban, const QString& name, const QString& mark = "1") {
    return ban + '|' + name + "|123412345|1|0|N||王虛構|L|測試路1號|||||N||1000101|" + mark +
           "|||02|證1|2345678|9";
}

class BasicData : public TransferTest {
protected:
    // The order by BAN fixes the place of each business in the expected lists.
    QStringList Applicants(const QString& expression) {
        return Main().Texts("SELECT " + expression + " FROM QAVDB1_APPLYER ORDER BY BAN");
    }

    /// Every value as text, but for the one column that the files do not carry.
    QStringList Values(const QString& table) {
        QStringList values;
        for (SqlRow row : Main().Query("SELECT * FROM " + table + " ORDER BY 1")) {
            row.Remove("REFU_ACC_MK");
            for (const database::SqlValue& value : row.Values()) {
                values << value.Text();
            }
        }
        return values;
    }
};

TEST_F(BasicData, ArrivesUnchangedInAnEmptyInstallation) {
    AddBranch(kBan, kOtherBan, "no check");
    AddAgent();
    const QStringList before = Values(kApplicantTable) + Values(kAgentTable);
    WriteApplicantFile(folder, {kOtherBan, kBan});
    WriteAgentFile(folder, {support::kAgentBan});
    Main().Execute("DELETE FROM QAVDB1_APPLYER");
    Main().Execute("DELETE FROM QAVDB1_AGENTCONTACT");
    ImportApplicants(folder);
    ImportAgents(folder);

    EXPECT_EQ(Values(kApplicantTable) + Values(kAgentTable), before);
    EXPECT_THAT(prompter.Texts(), ElementsAre("營業人基本資料轉出完成.", "代理人基本資料轉出完成.",
                                              "營業人基本資料轉入成功！共轉入2筆。",
                                              "代理申報人基本資料轉入成功！共轉入1筆。"));
}

// A rare character of a name takes two units of a text: these sixty characters are sixty-one units, and
// travel whole, neither cut by the export nor refused by the import.
TEST_F(BasicData, ANameWithARareCharacterTravelsWhole) {
    const QString name = "𠀀" + QString(59, u'名');
    Main().Execute("UPDATE QAVDB1_APPLYER SET BAN_NM_X30 = ?", {name});
    WriteApplicantFile(folder, {kBan});
    Main().Execute("DELETE FROM QAVDB1_APPLYER");
    ImportApplicants(folder);
    EXPECT_THAT(Applicants("BAN_NM_X30 || ':' || CHAR_LENGTH(BAN_NM_X30)"), ElementsAre(name + ":60"));
}

TEST_F(BasicData, AFileWithoutRowsIsNoSuccess) {
    for (const bool installed : {false, true}) {
        if (!installed) {
            Main().Execute("DELETE FROM QAVDB1_APPLYER");
        }
        // Blank lines, which the loader would refuse for want of a "|", hold no record either.
        for (const QStringList& lines : {QStringList(), QStringList{"", " "}}) {
            Put(kApplicantFile, lines);
            ImportApplicants(folder);
            EXPECT_THAT(prompter.TakeTexts(),
                        ElementsAre(Has("中沒有任何資料（0筆），未匯入，原有資料未變動。")))
                << installed;
        }
    }
}

TEST_F(BasicData, FollowsTheAnswersAndMapsRetiredCodes) {
    Put(kApplicantFile, {ApplicantLine(kBan, "甲"), ApplicantLine("20000001", "乙", ""),
                         ApplicantLine("20000002", "丙", "3")});
    // Only the stored business is asked about.
    prompter.Answer({Button::No});
    ImportApplicants(folder);
    EXPECT_TRUE(prompter.AskedAsDestructive("是否覆蓋"));
    // In the new rows the L of the line is stored as B, the mark 3 as 2, and the empty mark as an
    // empty text: a null would have made the whole joined value null. The first business keeps its
    // old name, as the answer was No.
    EXPECT_THAT(Applicants("BAN_NM_X30 || HSN_CD || DECL_MK"),
                ElementsAre("虛構測試股份有限公司A1", "乙B", "丙B2"));
    EXPECT_EQ(Applicants("DECLNT_CER || UPD_DATE").last(), "證11130310");
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre(Has(kBan), Has("申辦情形"),
                            "營業人基本資料轉入成功！共轉入2筆。另有1筆已存在，依您的選擇保留原資料。"));

    // All three are stored now. Yes replaces the first, and NoToAll, given at the second, settles
    // the third as well: one taken, two not.
    prompter.Answer({Button::Yes, Button::NoToAll});
    ImportApplicants(folder);
    EXPECT_THAT(Applicants("BAN_NM_X30"), ElementsAre("甲", "乙", "丙"));
    EXPECT_FALSE(prompter.Saw("成功"));
    EXPECT_TRUE(prompter.Saw("營業人基本資料已轉入1筆，其餘2筆未轉入。"));

    // Escape, or closing the question, cancels the whole import without a word, also what the answers
    // before it took.
    Put(kApplicantFile, {ApplicantLine(kBan, "丁"), ApplicantLine("20000001", "戊")});
    prompter.TakeTexts();
    prompter.Answer({Button::Yes, Button::Cancel});
    ImportApplicants(folder);
    EXPECT_THAT(Applicants("BAN_NM_X30"), ElementsAre("甲", "乙", "丙"));
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("是否覆蓋"), Has("是否覆蓋")));
}

TEST_F(BasicData, ABadFileChangesNothing) {
    AddAgent();
    const QStringList before = Values(kApplicantTable) + Values(kAgentTable);
    const QString other = ApplicantLine(kOtherBan, "乙");
    const std::pair<QString, QString> faults[] = {
        {Replaced(other, "123412345", "1234x2345"), "稅籍編號或縣市別異常"},
        {other.left(40), "欄位數量不正確"},
        {Replaced(other, "乙", QString(61, u'乙')), "長度不正確"},
        {ApplicantLine(kBan, "丙"), "重複（第1筆與第2筆）"},
    };
    for (const auto& [line, text] : faults) {
        // The sound line goes first and has a new name for the stored business, so an import that
        // took lines up to the fault would show in the final comparison. The single message also
        // shows that the file is checked before the question about replacing is asked.
        Put(kApplicantFile, {ApplicantLine(kBan, "甲"), line});
        ImportApplicants(folder);
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has(text)));  // once, and never as unknown
    }
    // No agent file exists yet, which gives the first message; the file put next has "?" where the
    // county belongs and gives the second.
    ImportAgents(folder);
    Put("QAVDBT_AGENTCONTACT.DXT_U", {"87654322|丁|?|||||||||||"});
    ImportAgents(folder);
    EXPECT_THAT(prompter.Texts(), ElementsAre(Has("並無代理申報人基本資料轉出檔案"), Has("縣市別有誤")));
    EXPECT_EQ(Values(kApplicantTable) + Values(kAgentTable), before);
}

TEST_F(BasicData, OnlyLinesOfTheOldLayoutAreWidenedAndNeverOnDisk) {
    const auto filled = [](int width) { return QString(width, u'甲'); };
    const QString current = "12345675|" + filled(40) + "|123412345|1|0|N||" + filled(50) + "|A|" +
                            filled(100) + '|' + filled(50) + "||||N|||1||" + filled(50) + "||" + filled(20) +
                            "||";
    ASSERT_EQ(current.size(), 356);
    // Number and name take 8 + 31 = 39 characters here, the name being padded with blanks that the
    // import has to drop. Both lines are 356 characters long, so length alone does not tell the
    // layouts apart.
    const QString old =
        (kBan + QString("|乙").leftJustified(31) + "|123412345|1|0|N||王虛構|A|").leftJustified(356);
    for (const QString& line : {current, old}) {
        Put(kApplicantFile, {line});
        prompter.Answer(Button::Yes);
        ImportApplicants(folder);
        EXPECT_EQ(Get(kApplicantFile), Bytes({line}));
        EXPECT_THAT(Applicants("BAN_NM_X30"), ElementsAre(line == old ? QString("乙") : filled(40)));
    }
}

}  // namespace
}  // namespace transfer
