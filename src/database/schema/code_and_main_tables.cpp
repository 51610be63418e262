/*
 * Describes the tables of two databases, one of code lists and one of businesses and filing
 * agents, as plain data for ApplySchema. Each function builds a new list on every call and touches
 * no database. A group such as "BAN HEAD_BAN" stands for two columns of the same type and size,
 * and key columns become NOT NULL without being marked Required.
 */
#include "database/schema/definition.h"

namespace database {

// In QAVDB1_ATH_CODE the repair runs before the key is made, because FILE_CD is that key and rows
// without a value would clash. A row with CODE_VALUE '3' and no FILE_CD gets '14'. The IN list
// must name the same values as DECODE: for a value that DECODE lacks, the result is NULL, and the
// row would meet the condition again on every run. The key of QAVDB1_AUC_CODE starts with CODE_2
// although CODE_1 is declared first, since the order of a key is its own.
Schema CodeSchema() {
    return {
        // Code lists, told apart by KIND. Some sales formats have two rows, hence SERIAL in the key.
        {.name = "QAVDB1_CODE",
         .key = {"KIND", "ID", "SERIAL"},
         .columns = {Text("KIND", 2), Text("ID", 5), Number("SERIAL"), Text("DESCRIPTION", 100),
                     Text("REFERENCE", 5), Text("DEFAULTVALUE", 10)}},

        // Message texts.
        {.name = "QAVDB1_ERROR",
         .key = {"ERR_CODE"},
         .columns = {Text("ERR_CODE", 10), Text("ERR_DESC", 200)}},

        // The invoice tracks issued for each month.
        {.name = "QAVDB1_INVOWORD",
         .key = {"INVO_YYMM", "INVO_TRACK", "INVO_KIND", "FORMAT_CD", "INVO_TYPE"},
         .columns = {Text("INVO_YYMM", 5), Text("INVO_TRACK FORMAT_CD", 2), Text("INVO_KIND INVO_TYPE", 1)},
         .indexes = {"INVO_TRACK, FORMAT_CD, INVO_YYMM", "INVO_TRACK, INVO_YYMM"},
         .keepsAnyKey = true},

        // Kinds of attachment.
        {.name = "QAVDB1_ATH_CODE",
         .key = {"FILE_CD"},
         .columns = {Required(Text("CODE", 8)), Required(Text("CODE_NM", 40)),
                     Required(Text("CODE_VALUE", 4)), Text("FILE_CD", 2)},
         .repairs = {{"FILE_CD = DECODE(CODE_VALUE, '1', '02', '2', '08', '3', '14', '4', '16')",
                      "COALESCE(FILE_CD, '') = '' AND CODE_VALUE IN ('1', '2', '3', '4')"}}},

        // Case words (CODE_1) of the courts and enforcement offices (CODE_2) that hold auctions.
        {.name = "QAVDB1_AUC_CODE",
         .key = {"CODE_2", "CODE_1"},
         .columns = {Text("CODE_1", 2), Text("CODE_1_NM", 12), Text("CODE_2", 3),
                     Text("CODE_2_NM ORG_NM", 30), Text("HSN_CD", 1), Integer("ORDER_TYPE ORDER_NO")}},

        // Institutions that collect tax.
        {.name = "QAVDB1_HEAD_BANK",
         .key = {"HEAD_BANK", "BANK_KIND"},
         .columns = {Text("BANK_KIND", 1), Text("HEAD_BANK", 3), Text("HEAD_BANKNM", 60)}},

        // Their branches.
        {.name = "QAVDB1_HBRANCH_BANK",
         .key = {"BANK_KIND", "BANK_HSN_CD", "HEAD_BANK", "BRANCH_BANK"},
         .columns = {Text("BANK_KIND BANK_HSN_CD", 1), Text("HEAD_BANK", 3), Text("BRANCH_BANK", 4),
                     Text("BANK_NAME", 60)}},
    };
}

// An upgrade widens columns before it looks at leftovers, so BAN_NM_X30 already holds 60
// characters when BAN_NM_X60 is copied into it. The copy fills only rows where BAN_NM_X30 is NULL,
// then the leftover column is dropped. The repair turns a DECL_MK of '3' or '4' into '2', which
// its condition no longer finds.
Schema MainSchema() {
    return {
        // Businesses. The columns ending in _X30 kept their names when they were widened.
        {.name = "QAVDB1_APPLYER",
         .key = {"BAN"},
         .columns = {Text("BAN HEAD_BAN", 8), Text("BAN_NM_X30", 60), Text("VAT_LOSN_X9", 9),
                     Text("BAN_ADDR_X100", 100), Text("RESP_NM_X30 AGENT_NM_X30 DECLNT DECLNT_CER", 50),
                     Text("HSN_CD VAT_FLG_MODE TOTAL_PAID_MK DCRD_MK PS_TO_HEAD_MK DECL_MK REFU_ACC_MK", 1),
                     Text("AGENT_BAN_IDN DECLNT_IDN", 10), Text("AGENT_TEL_AREA_NO DECLNT_TEL_AREA_NO", 4),
                     Text("AGENT_TEL_NO DECLNT_TEL_NO", 11), Text("AGENT_TEL_EXT_NO DECLNT_TEL_EXT_NO", 5),
                     Text("UPD_DATE", 13)},
         .indexes = {"HEAD_BAN"},
         .leftovers = {{"BAN_NM_X60", "BAN_NM_X30"},
                       {"RESP_NM_X50", "RESP_NM_X30"},
                       {"AGENT_NM_X50", "AGENT_NM_X30"},
                       {"DECLNT_X50", "DECLNT"}},
         .repairs = {{"DECL_MK = '2'", "DECL_MK IN ('3', '4')"}}},

        // Filing agents.
        {.name = "QAVDB1_AGENTCONTACT",
         .key = {"AGENT_BAN_IDN"},
         .columns = {Text("AGENT_BAN_IDN", 10), Text("AGENT_BAN_NM", 60), Text("AGENT_HSNCD", 1),
                     Text("AGENT_BANADDR", 100), Text("AGENT_CONTACTNAME", 50),
                     Text("AGENT_BANEMAIL AGENT_CONTACTEMAIL", 40),
                     Text("AGENT_BANTEL_AREA_NO AGENT_CONTACTTEL_AREA_NO", 4),
                     Text("AGENT_BANTEL_NO AGENT_CONTACTTEL_NO", 11),
                     Text("AGENT_BANTEL_EXT_NO AGENT_CONTACTTEL_EXT_NO", 5), Text("UPD_DATE", 13)},
         .leftovers = {{"AGENT_CONTACTNAME_X50", "AGENT_CONTACTNAME"}}},
    };
}

}  // namespace database
