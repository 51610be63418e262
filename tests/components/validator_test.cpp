/*
 * Tests the message catalogue, then the validator that runs rules over parser records and words
 * its results with that catalogue. The fixture wires a parser, a source that reads it, a catalogue
 * and one rule, so a run goes from record to rule handler to message text. Other tests check
 * single values before storage, save rules to a file and estimate the time left.
 */
#include "components/validator.h"

#include "record_fixtures.h"
#include "support/sandbox.h"

namespace components {
namespace {

TEST(MessagesManager, FormatsOnlyWithArgumentsAndFollowsTheChain) {
    TMessagesManager first;
    TMessagesManager last;
    first.SetMsgForward(&last);
    last.SetMsgText("TAXE01", "%-3s|%4.3d\\n100%%");
    // Without arguments only the line break is translated and %% stays doubled; formatting happens
    // only when arguments are given.
    EXPECT_EQ(first.GetMsg(" taxe01"), "%-3s|%4.3d\r\n100%%");
    // A %d inside an argument is not formatted again. It is padded to 3 characters, and -7 becomes
    // -007 through the precision of 3.
    EXPECT_EQ(first.GetMsg("TAXE01", {"%d", -7}), "%d |-007\r\n100%");
    EXPECT_THROW(first.GetMsg("TAXE01", {"a"}), platform::Error);
    EXPECT_THROW(first.GetMsg("TAXE01", {"a", "b"}), platform::Error);

    EXPECT_EQ(first.GetMsg("X"), "");
    last.RaiseExceptionIfNotFound = true;
    EXPECT_EQ(FailureOf([&] { first.GetMsg("X"); }), "訊息MsgID=\"X\"不存在.");
    // Forwarding back to first would close a loop, and a lookup of an unknown id would never end.
    EXPECT_THROW(last.SetMsgForward(&first), platform::Error);
    EXPECT_THROW(last.SetMsgID("TAXE01", "taxe01"), platform::Error);
}

TEST(MessagesManager, BothLoadersReadWhatIsSaved) {
    const support::Sandbox box;
    TMessagesManager saved;
    // The id ends at a bar or a blank, and ids ignore case, so the third line adds to A. The text
    // stops at an unquoted blank, and a line with only an id is skipped.
    saved.LoadFromCSVFile(box.Write("old", "A|一\\N二 ignored\r\nalone\r\na \"say \"\"hi\"\" | bye\"\r\n"));
    ASSERT_EQ(saved.MsgItems().size(), 1U);
    EXPECT_EQ(saved.GetMsg("A"), "一\r\n二\r\nsay \"hi\" | bye");
    saved.SaveToCSVFile(box.Path("saved"), TextEncoding::Utf8, true);

    TMessagesManager loaded;
    loaded.LoadFromCSVFile(box.Path("saved"));
    EXPECT_EQ(loaded.GetMsg("A"), saved.GetMsg("A"));
    // Emptied so that the text compared next can come only from the second loader.
    loaded.Clear();
    loaded.LoadFromNewCSVFile(box.Path("saved"), TextEncoding::Utf8, u'|');
    EXPECT_EQ(loaded.GetMsg("A"), saved.GetMsg("A"));
}

class ValidatorTest : public testing::Test, public support::Sandbox {
protected:
    ValidatorTest() {
        parser.CommonName = "存貨";
        parser.Attach({"A1|tea|5", "B2|nut|0", "C3|oat|0"});
        messages.SetMsgText("TAXE01", "%s不可為零");
        validator.MessagesManager = &messages;
        validator.ValidateItems.push_back({.ValidateID = "NotZero",
                                           .DefaultMsgID = "TAXE01",
                                           .FieldNames = {"AMOUNT", "NAME"},
                                           .source = &source,
                                           .OnRunValidate = NotZero});
    }

    static bool NotZero(const RuleCall& call) {
        // The last value is AMOUNT in the rule's default mode, but NAME, the last listed field, in
        // Record mode.
        const TValidateData& data = call.values.back();
        if (data.Value == "0") {
            // With no message id given, the text comes from DefaultMsgID, and the label fills its
            // %s.
            call.validator.AddResult(call.rule, {}, {data.DisplayLabel});
        }
        return data.Value != "0";
    }

    // The source refers to the parser and the validator points at the messages, so each is
    // declared after what it uses and destroyed before it.
    TStreamParsing parser{kDelimitedStock};
    ParsingSource source{parser};
    TMessagesManager messages;
    TValidator validator;
};

TEST_F(ValidatorTest, ARunReportsEveryFailingRecordWithItsPlace) {
    validator.ValidateItems.push_back(
        {.ValidateMode = TValidateMode::FullAfter, .OnRunValidate = [](const RuleCall&) { return true; }});
    EXPECT_FALSE(validator.Validate());
    EXPECT_EQ(validator.ResultMessages.CalcTypeCount(u'e'), 2);
    const TValidateResult& first = validator.ResultMessages.items.front();
    // RecNo counts from 0: B2, the first record with amount 0, is number 1.
    EXPECT_EQ(std::tuple(first.MsgText, first.TableCommonName, first.RecNo, first.FieldData),
              std::tuple("金額不可為零", "存貨", 1, "0"));
}

TEST_F(ValidatorTest, ARunCanBeStoppedAndEndsCleanlyOnAnError) {
    TValidateItem& rule = validator.Item("notzero");
    rule.OnAfterValidate = [](const RuleCall& call, bool pass) {
        if (!pass) {
            // Stops the run after B2, so C3 is not reported.
            call.validator.ValidateQuit();
        }
    };
    EXPECT_FALSE(validator.Validate());
    EXPECT_EQ(validator.ResultMessages.items.size(), 1U);

    std::optional<bool> reported;
    validator.OnAfterValidate = [&](bool result) { reported = result; };
    rule.FieldNames << "COLOUR";
    // Even when a run ends by an exception, OnAfterValidate is still called, with false, and
    // Running is reset.
    EXPECT_EQ(FailureOf([&] { validator.Validate(); }), "NotZero: 預計要驗證的欄位名稱[COLOUR]不存在.");
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(validator.Running());
}

TEST_F(ValidatorTest, ChecksNewValuesBeforeTheyAreStored) {
    EXPECT_EQ(validator.ValidateField(source, "amount", "0").MsgText, "金額不可為零");
    EXPECT_TRUE(validator.ValidateField(source, "NAME", "0").pass);
    // Checking single values returns the result to the caller and leaves the list of run results
    // untouched.
    EXPECT_TRUE(validator.ResultMessages.items.empty());

    validator.Item("NotZero").ValidateMode = TValidateMode::Record;
    EXPECT_TRUE(validator.ValidateRecord(source, {{"CODE", "0"}}).pass);
    EXPECT_FALSE(validator.ValidateRecord(source, {{"NAME", "0"}}).pass);

    EXPECT_EQ(validator.ImportItemsFromMessageManager(), 1);
    validator.Item("TAXE01").OnRunValidate = NotZero;
    EXPECT_FALSE(validator.ValidateValues("TAXE01", QStringList{"0"}));
    // An empty list has to pass without reaching NotZero, whose back() needs at least one value.
    EXPECT_TRUE(validator.ValidateValues("TAXE01", QStringList{}));
}

TEST_F(ValidatorTest, ARuleFileLoadsBackTheSame) {
    TValidateItem& rule = validator.Item("NotZero");
    rule.Enabled = false;
    rule.DefaultRefence = "it's";
    rule.Description = "金額, \"不可\"為零";
    SaveRuleFile(validator.ValidateItems, Path("rules"));
    // Compares what a rule file keeps; the source and the handlers are not part of it. The tuple
    // refers into the item, which must outlive it.
    const auto stored = [](const TValidateItem& item) {
        return std::tie(item.ValidateID, item.DefaultMsgID, item.Enabled, item.ValidateMode, item.FieldNames,
                        item.DefaultRefence, item.Description);
    };
    const TValidateItems loaded = LoadRuleFile(Path("rules"));
    ASSERT_EQ(loaded.size(), 1U);
    EXPECT_EQ(stored(loaded[0]), stored(rule));

    const TValidateItems plain =
        LoadRuleFile(Write("plain", "NotZero,taxe01,n,field,AMOUNT;NAME,it's\r\na,b,c"));
    ASSERT_EQ(plain.size(), 1U);
    rule.Description.clear();
    EXPECT_EQ(stored(plain[0]), stored(rule));
}

TEST_F(ValidatorTest, EstimatesTheRemainingTime) {
    // One of 100 steps took 37 seconds, so the whole takes 3700 seconds, or 1:01:40, and 3663
    // remain, or 1:01:03. The finishing time relies on a test clock that stands at 09:30:00.
    EXPECT_EQ(ProgressTimeText(1, 100, 37),
              "執行:37秒  預計:01時01分40秒  剩餘:01時01分03秒\n預計完成:2024/03/10 10:31:03");
}

}  // namespace
}  // namespace components
