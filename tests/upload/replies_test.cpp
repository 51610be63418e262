/*
 * Tests how the server's text replies are split into values by key, and that a bad part does not
 * spoil the rest of an upload reply.
 */
#include "upload/protocol/replies.h"

#include <gmock/gmock.h>

#include "components/compression.h"
#include "support/printers.h"

namespace upload {
namespace {

TEST(RepliesTest, KeysNeedNoSeparatorAndMayBeMissing) {
    const QStringList keys{"result_id", "result_data", "url", "checkcode", "udrurl"};
    // A value runs up to the next key; blanks and line ends after it are dropped, while those
    // before it are kept, as in " a b". The url ahead of result_id is passed over in favour of the
    // later one.
    const std::pair<const char*, QStringList> cases[] = {
        {"result_id=0result_data=QQ==url=checkcode=Xudrurl=Y", {"0", "QQ==", "", "X", "Y"}},
        {"result_id=-1 \r\nresult_data= a b\r\n", {"-1", " a b", "", "", ""}},
        {"result_id=0 checkcode=X udrurl=Y", {"0", "", "", "X", "Y"}},
        {"url=early result_id=0 url=late", {"0", "", "late", "", ""}},
        {"", {"", "", "", "", ""}},
    };
    for (const auto& [reply, values] : cases) {
        EXPECT_EQ(SplitReply(reply, keys), values) << reply;
    }
}

TEST(RepliesTest, ADamagedInstalmentAddressCostsNothingElse) {
    // The word null as checkcode is to be read as no code at all.
    const QString head =
        "result_id=0 result_data=QQ== date_time=1 url= checkcode=null dueday=1130315 udrurl=";
    const UploadReply whole =
        ParseUploadReply(head + components::Deflate("https://a/b?c=d ").toBase64() + ';');
    EXPECT_EQ(whole.udrPage + '|' + whole.udrData, "https://a/b|c=d");

    const UploadReply damaged = ParseUploadReply(head + "QUJD;");
    EXPECT_EQ(damaged.Code(), 0);
    EXPECT_EQ(damaged.dueday, "1130315");
    EXPECT_EQ(damaged.checkcode + damaged.udrPage, "");
}

}  // namespace
}  // namespace upload
