/*
 * Imports invoice tracks from text files and exports them again to see what is stored. An import
 * replaces the whole list or, if a line is refused, changes nothing. The exported text is
 * therefore compared with the one taken before the refused files.
 */
#include "basicdata/invoice_tracks.h"

#include "platform/encoding.h"
#include "platform/files.h"
#include "support/database_sandbox.h"

namespace basicdata {
namespace {

class InvoiceTracks : public testing::Test, protected support::DatabaseSandbox {
protected:
    QByteArray Exported() {
        // The earlier export is deleted first, so the text read back comes from this call.
        platform::RemoveFile(Path("INVO.txt"));
        ExportInvoiceTracks(Path("INVO.txt"));
        return platform::ReadFile(Path("INVO.txt"));
    }
};

TEST_F(InvoiceTracks, AFileReplacesAllTracksOrNone) {
    AddTrack("ZZ", {"31"});
    // Bare line feeds and an empty last line are accepted. The export comes out ordered by period,
    // with CRLF, and without the earlier track ZZ.
    EXPECT_EQ(ImportInvoiceTracks(Write("good.txt", "11302,AB,1,31,1\n11301,CD,1,21,1\n\n")), 2);
    const QByteArray stored = "11301,CD,1,21,1\r\n11302,AB,1,31,1\r\n";
    EXPECT_EQ(Exported(), stored);

    // Each bad second line, and what the refusal says of it.
    const std::pair<const char*, const char*> badLines[] = {
        {"11302,EF,1", "第 2 行欄位不足"},
        {"11302,EF,1,31,1,9", "第 2 行欄位過多"},
        {"11302,XY,1,31,1", "第 2 行與第 1 行重複"},
        {"11302,LONG,1,31,1", "第 2 行第2欄字軌「LONG」應為兩個大寫英文字母"},
        {"11302,中文,1,31,1", "第2欄字軌「中文」"},
        {"11302,ab,1,31,1", "第2欄字軌「ab」"},
        {"11302,,1,31,1", "第2欄字軌「」"},
        {"11313,EF,1,31,1", "第1欄年月「11313」"},
        {"1130,EF,1,31,1", "第1欄年月「1130」"},
        {"11302,EF,甲,31,1", "第3欄發票種類「甲」"},
        {"11302,EF,1,39,1", "第4欄格式代號「39」"},
        {"11302,EF,1,3A,1", "第4欄格式代號「3A」"},
        {"11302,EF,1,31,X", "第5欄發票類別「X」"},
    };
    for (const auto& [second, refusal] : badLines) {
        // The first line is good each time, so an import that stored line by line would leave XY
        // behind and fail the last comparison.
        const QString bad = Write("bad.txt", QByteArray("11302,XY,1,31,1\r\n") + second);
        EXPECT_THAT([&] { ImportInvoiceTracks(bad); },
                    testing::ThrowsMessage<platform::Error>(testing::HasSubstr(refusal)))
            << second;
    }
    for (const QByteArray& empty : {QByteArray(), QByteArray("\r\n \r\n")}) {
        EXPECT_THAT([&] { ImportInvoiceTracks(Write("empty.txt", empty)); },
                    testing::ThrowsMessage<platform::Error>(
                        testing::HasSubstr("中沒有任何資料（0筆），未匯入，原有資料未變動。")));
    }
    EXPECT_EQ(Exported(), stored);
}

TEST_F(InvoiceTracks, AFileThatIsNotUtf8TextIsRefusedAsSuch) {
    AddTrack("ZZ", {"31"});
    const QByteArray stored = Exported();
    const QString line = "11302,AB,1,31,1\r\n";
    // The raw memory of the string, two bytes to a character. Without a byte order mark this is
    // ASCII with zero bytes between, which would even decode as UTF-8, so the refusal cannot rest
    // on decoding errors alone.
    const QByteArray utf16(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    const QByteArray files[] = {platform::ToCp950(u"11302,中文,1,31,1\r\n"), "\xFF\xFE" + utf16, utf16};
    for (const QByteArray& content : files) {
        EXPECT_THAT([&] { ImportInvoiceTracks(Write("other.txt", content)); },
                    testing::ThrowsMessage<platform::Error>(testing::HasSubstr("不是UTF-8編碼的文字")));
    }
    EXPECT_EQ(Exported(), stored);
}

TEST_F(InvoiceTracks, ARefusedLineOfMegabytesIsQuotedByItsHead) {
    const QString line = Write("one line.txt", QByteArray(4'000'000, '7'));
    try {
        ImportInvoiceTracks(line);
        // Reached only if the import did not throw.
        ADD_FAILURE() << "imported";
    } catch (const platform::Error& refusal) {
        EXPECT_LT(refusal.Message().size(), 200);
        // The quote is cut after 80 characters and marked with an ellipsis, which keeps the whole
        // message under 200.
        EXPECT_TRUE(refusal.Message().endsWith(QString(80, '7') + u'…'));
    }
}

}  // namespace
}  // namespace basicdata
