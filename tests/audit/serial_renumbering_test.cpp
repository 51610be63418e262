/*
 * Runs the renumbering of serials over a made-up invoice file and compares its bytes before and
 * after. Renumber writes the original file anew for each call, so no call builds on the one
 * before.
 */
#include "audit/serial_renumbering.h"

#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/invoice_lines.h"

namespace audit {
namespace {

class SerialRenumbering : public testing::Test, public support::DatabaseSandbox {
protected:
    SerialRenumbering() { AddBusiness(); }

    QByteArray Renumber(std::optional<int> first) {
        const QString path = Write(QString(support::kBan) + ".txt", original_);
        RenumberInvoiceFiles(Path("."), {support::kBan}, [first] { return first; });
        return platform::ReadFile(path);
    }
    static bool LoggedSuccess() {
        return platform::FromCp950(platform::ReadFile(common::gLogFileName)).contains("流水號轉換成功");
    }

    const support::Invoice invoice_ = {.number = "車票"};
    // Starts with a byte order mark, has a bare \n and no closing line end. A successful run drops
    // the mark and ends each line with \r\n; one that gives up must leave all this alone.
    const QByteArray original_ = platform::kUtf8Bom + (invoice_.Line(7) + "\n" + invoice_.Line(7)).toUtf8();
};

TEST_F(SerialRenumbering, ChangesNothingButTheSerials) {
    EXPECT_EQ(Renumber(9999998),
              (invoice_.Line(9999998) + "\r\n" + invoice_.Line(9999999) + "\r\n").toUtf8());
    EXPECT_TRUE(LoggedSuccess());
}

TEST_F(SerialRenumbering, CancelOverflowAndStopLeaveTheFileAsItWas) {
    EXPECT_EQ(Renumber(std::nullopt), original_);
    EXPECT_EQ(prompter.TakeTexts().last(),
              QString("進銷項流水號未轉換任何檔案。\r已取消，檔案未變動：") + support::kBan);
    // The second line would need 10,000,000, so not even the first is changed.
    EXPECT_EQ(Renumber(9999999), original_);
    EXPECT_TRUE(prompter.Saw("將超過流水號上限"));
    EXPECT_EQ(prompter.TakeTexts().last(),
              QString("進銷項流水號未轉換任何檔案。\r未轉換，檔案未變動：") + support::kBan);

    prompter.PressCancel();
    prompter.Answer(platform::Button::Yes);
    EXPECT_EQ(Renumber(1), original_);
    EXPECT_EQ(prompter.Texts().last(), "進銷項流水號重整作業已被中斷!!");
    EXPECT_FALSE(LoggedSuccess());
}

}  // namespace
}  // namespace audit
