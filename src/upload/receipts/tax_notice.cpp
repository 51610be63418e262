/*
 * Decides whether a receipt calls for a letter about unpaid tax and gathers the texts of that
 * letter. What was filed, such as period, amount and receipt number, comes from the receipt
 * record; names, address and agent come from the database as it stands now, so a reprint may show
 * newer data. MakeTaxNotice does not repeat the test in NeedsTaxNotice, so the caller has to ask
 * first.
 */
#include "upload/receipts/tax_notice.h"

#include "common/amounts.h"
#include "common/period.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "database/letterhead.h"
#include "rules/declaration/boxes.h"
#include "upload/receipts/receipt_texts.h"

namespace upload {
namespace {

// Expects YYYMMDD and checks nothing; 1130315 gives "113 年 03 月 15 日".
QString SpacedDate(const QString& date) {
    return QString("%1 年 %2 月 %3 日").arg(date.left(3), date.mid(3, 2), date.mid(5, 2));
}

QString AgentName(const QString& agentId) {
    // A business without an agent skips the lookup, and an ID that finds nobody also leaves the
    // name empty.
    const auto agent = agentId.isEmpty() ? std::nullopt : database::FilterAgentContactByIdn(agentId);
    return agent ? agent->Text("AGENT_BAN_NM") : QString();
}

}  // namespace

bool NeedsTaxNotice(const components::Record& receipt) {
    return receipt["ID_TP"].AsString() == "W" && receipt["FLG_TAX_S10"].AsInteger() != 0;
}

TaxNotice MakeTaxNotice(const QString& ban, const components::Record& receipt) {
    const database::SqlRow business = database::ApplyerOrBlank(ban);
    const QString period = receipt["DATA_YYMM_X5"].AsString();
    // Tax is due on the 15th of the month after the period, so 11302 gives 113 年 03 月 15 日; the
    // extended period 11004 gives 110 年 05 月 31 日 instead. The agent's ID is trimmed before the
    // lookup so that one made of blanks counts as none.
    return {
        .office = database::FullOfficeName(receipt["HSN_CD"].AsString(), receipt["VAT_LOSN_X9"].AsString()),
        .period = PeriodText(receipt),
        .ban = business.Text("BAN"),
        .formName = rules::GetDeclFormName(rules::FormKindOf(receipt["DATA_TP"].PlainText())),
        .businessName = business.Text("BAN_NM_X30").trimmed(),
        .receiptNumber = ReceiptNumber(receipt),
        .taxRegistrationNo = business.Text("VAT_LOSN_X9"),
        .filingDate = FilingDateText(receipt),
        .responsiblePerson = business.Text("RESP_NM_X30"),
        .filingCount = receipt["FLG_TMS_X2"].AsString(),
        .agentName = AgentName(business.Text("AGENT_BAN_IDN").trimmed()),
        .address =
            database::GetCodeDescription("CT", business.Text("HSN_CD")) + business.Text("BAN_ADDR_X100"),
        .dueDate = SpacedDate(common::AddMonths(period, 1) + (period == kExtendedPeriod ? "31" : "15")),
        .tax = common::FormatAmount(receipt["FLG_TAX_S10"].AsInteger()),
        .printDate = SpacedDate(common::GetRocToday()),
    };
}

}  // namespace upload
