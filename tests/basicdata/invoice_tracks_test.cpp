#include "basicdata/invoice_tracks.h"

#include "platform/files.h"
#include "support/database_sandbox.h"

namespace basicdata {
namespace {

class InvoiceTracks : public testing::Test, protected support::DatabaseSandbox {
protected:
    QByteArray Exported() {
        ExportInvoiceTracks(Path("INVO.txt"));
        return platform::ReadFile(Path("INVO.txt"));
    }
};

TEST_F(InvoiceTracks, AFileReplacesAllTracksOrNone) {
    AddTrack("ZZ", {"31"});
    EXPECT_EQ(ImportInvoiceTracks(Write("good.txt", "11302,AB,1,31,1\n11301,CD,1,21,1\n\n")), 2);
    const QByteArray stored = "11301,CD,1,21,1\r\n11302,AB,1,31,1\r\n";
    EXPECT_EQ(Exported(), stored);

    for (const char* second : {"11302,EF,1", "11302,XY,1,31,1", "11302,LONG,1,31,1"}) {
        const QString bad = Write("bad.txt", QByteArray("11302,XY,1,31,1\r\n") + second);
        EXPECT_THAT([&] { ImportInvoiceTracks(bad); },
                    testing::ThrowsMessage<platform::Error>(testing::HasSubstr("第 2 行")));
    }
    EXPECT_THROW(ImportInvoiceTracks(Write("empty.txt", "")), platform::Error);
    EXPECT_EQ(Exported(), stored);
}

TEST_F(InvoiceTracks, ARefusedLineOfMegabytesIsQuotedByItsHead) {
    const QString line = Write("one line.txt", QByteArray(4'000'000, '7'));
    try {
        ImportInvoiceTracks(line);
        ADD_FAILURE() << "imported";
    } catch (const platform::Error& refusal) {
        EXPECT_LT(refusal.Message().size(), 200);
        EXPECT_TRUE(refusal.Message().endsWith(QString(80, '7') + u'…'));
    }
}

}  // namespace
}  // namespace basicdata
