/*
 * Checks how a reply message is bound to a structure: values are found by exact name at their own
 * level, and text that is not one complete message throws.
 */
#include "common/tax_reply_xml.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace common {
namespace {

TEST(TaxReplyXml, FindsValuesByTheirExactNameInAnyOrder) {
    // The line break before the XML declaration is forbidden in strict XML, yet it must be
    // accepted here.
    const TaxReplyXml reply = BindTaxReplyXml(R"(
        <?xml version="1.0" encoding="Big5"?><TAX Name="n">
        <UpdateList><CRC>0A</CRC><Version>9</Version><Name>a</Name></UpdateList><UpdateList/>
        <DataList><Data Name="list">1</Data><Other/><Data Name="list">2</Data></DataList>
        <Msg>甲&amp;乙</Msg><Msg>second</Msg><code>0</code><Extra><Code>0</Code></Extra></TAX>)");
    EXPECT_EQ(reply.Msg, "甲&乙");
    // Neither the lower-case code nor the Code inside Extra counts as acceptance.
    EXPECT_FALSE(reply.IsAccepted());
    EXPECT_EQ(reply.Version, "");
    EXPECT_EQ(reply.DataByName("list"), "1");
    EXPECT_FALSE(reply.DataByName("List"));
    // Stops the test before indexing a list that came out too short.
    ASSERT_EQ(reply.UpdateList.size(), 2);
    EXPECT_EQ(reply.UpdateList[0].Name + reply.UpdateList[0].Version + reply.UpdateList[0].CRC, "a90A");
}

TEST(TaxReplyXml, RefusesWhatIsNoWholeMessage) {
    for (const char* text : {"", "busy", "<tax/>", "<TAX><Code>0</Code>", "<TAX/><TAX/>",
                             R"(<!DOCTYPE TAX [<!ENTITY a "0">]><TAX><Code>&a;</Code></TAX>)"}) {
        EXPECT_THROW(BindTaxReplyXml(text), platform::Error) << text;
    }
}

}  // namespace
}  // namespace common
