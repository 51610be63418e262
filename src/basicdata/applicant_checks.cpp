/*
 * Checks the basic data of a business, both by single fields and by whole rows. The functions for
 * single fields give a message that is empty when the value passes, and CheckApplicantNumbers
 * applies such checks to a row and gathers what failed. CheckApplicantIsComplete stops at its
 * first finding instead, and like CheckHeadOffice it also looks up stored rows.
 */
#include "basicdata/applicant_checks.h"

#include "common/identity.h"
#include "database/applicants.h"
#include "database/codes.h"

namespace basicdata {
namespace {

using database::GetErrorText;

// Gone through from top to bottom, so the order decides which blank field is reported first; the
// label opens the message.
constexpr std::pair<const char*, const char*> kRequiredFields[] = {
    {"BAN_NM_X30", "營業人名稱"},
    {"VAT_FLG_MODE", "申報種類"},
    {"TOTAL_PAID_MK", "總繳代號"},
    {"VAT_LOSN_X9", "營利事業稅籍編號"},
    {"RESP_NM_X30", "負責人姓名"},
    {"HSN_CD", "營業地址縣市"},
    {"BAN_ADDR_X100", "營業地址"},
    {"AGENT_NM_X30", "聯絡人姓名"},
    {"AGENT_TEL_AREA_NO", "聯絡人電話區碼"},
    {"AGENT_TEL_NO", "聯絡人電話"},
    {"DECL_MK", "自行或委託辦理申報註記"},
    {"DECLNT_CER", "委託申報證書(登錄)字號"},
    {"DECLNT", "申辦人姓名"},
    {"DECLNT_TEL_AREA_NO", "申辦人電話區碼"},
    {"DECLNT_TEL_NO", "申辦人電話"},
};

/// The length of the words with which the text of ERR2116 opens; beside the field, "代理人" stands in their
/// place.
constexpr int kWrongIdOpening = 4;

bool IsWrongAgentId(const QString& id) {
    return !common::IsBlank(id) && !common::CheckBanOrIdNo(id);
}

QString CheckPhone(const QString& number) {
    return common::IsPhoneText(number) ? QString() : GetErrorText("ERR2006");
}

}  // namespace

QString CheckApplicantBan(const QString& ban) {
    return common::CheckBan(ban) ? QString() : GetErrorText("ERR2102");
}

QString CheckAgentId(const QString& id) {
    return IsWrongAgentId(id) ? "代理人" + GetErrorText("ERR2116").mid(kWrongIdOpening) : QString();
}

QString CheckDeclarantId(const QString& id) {
    // Blank passes, and otherwise either kind of ID is enough; a business number isn't tried here
    // as it is for an agent.
    const bool valid = common::IsBlank(id) || common::CheckIdNo(id) || common::CheckForeignIdNo(id);
    return valid ? QString() : GetErrorText("ERR2115");
}

QString CheckCertificate(const QString& certificate, const QString& declarantMark) {
    // Every mark but "1" asks for the certificate, even an empty one, while
    // CheckApplicantIsComplete asks for it only at "2".
    const bool missing = declarantMark != kFilesItself && certificate.isEmpty();
    return missing ? "非自行申報者，代理申報人證書(登錄)字號不得為空白！" : QString();
}

HeadOfficeCheck CheckHeadOffice(const QString& headBan) {
    const auto failure = [](const char* code) { return "[總機構統編]" + GetErrorText(code); };
    if (headBan.isEmpty()) {
        return {failure("ERR2107")};
    }
    HeadOfficeCheck check{.headOffice = database::FilterApplyerByBan(headBan)};
    // The order picks the message: a BAN without a row gives ERR2100 before the number itself is
    // tested, and the row of a branch gives ERR2005. A row that was found stays in the result even
    // then, so it is the message that tells whether the check passed.
    if (!check.headOffice) {
        check.message = failure("ERR2100");
    } else if (check.headOffice->Text("TOTAL_PAID_MK") != kHeadOffice) {
        check.message = GetErrorText("ERR2005");
    } else if (!common::CheckBan(headBan)) {
        check.message = failure("ERR2102");
    }
    return check;
}

std::optional<Finding> CheckApplicantIsComplete(const platform::SqlRow& applicant, bool isNew) {
    for (const auto& [column, label] : kRequiredFields) {
        // Just DECLNT_CER is conditional. The QString makes this a comparison of text; two const
        // char pointers would be compared by address.
        const bool required =
            column != QString("DECLNT_CER") || applicant.Text("DECL_MK") == kFilesThroughAgent;
        // The name fields widen a typed blank, so the full-width one is blank too.
        if (required && applicant.Text(column).trimmed().isEmpty()) {
            return Finding{column, label + GetErrorText("ERR2107")};
        }
    }
    // Only for a new row, since an existing one would find itself.
    if (isNew && database::FilterApplyerByBan(applicant.Text("BAN"))) {
        return Finding{"BAN", "該筆資料已存在 ,請執行修改功能修改該筆資料"};
    }
    if (!database::IsValidVatLosn(applicant.Text("HSN_CD"), applicant.Text("VAT_LOSN_X9"))) {
        return Finding{"VAT_LOSN_X9", GetErrorText("ERR2103")};
    }
    return std::nullopt;
}

Findings CheckApplicantNumbers(const platform::SqlRow& applicant) {
    const bool wrongAgent = IsWrongAgentId(applicant.Text("AGENT_BAN_IDN"));
    // Every check leaves an entry here, with an empty message where it passed; erase_if then drops
    // those.
    Findings findings{
        {"BAN", CheckApplicantBan(applicant.Text("BAN"))},
        {"AGENT_TEL_NO", CheckPhone(applicant.Text("AGENT_TEL_NO"))},
        {"AGENT_BAN_IDN", wrongAgent ? "代理人" + GetErrorText("ERR2116") : QString()},
        {"DECLNT_IDN", CheckDeclarantId(applicant.Text("DECLNT_IDN"))},
        {"DECLNT_TEL_NO", CheckPhone(applicant.Text("DECLNT_TEL_NO"))},
    };
    std::erase_if(findings, [](const Finding& finding) { return finding.message.isEmpty(); });
    return findings;
}

bool CheckHSN_LOSN(const QString& county, const QString& losn) {
    // In county C, "011912345" gives "0119", which lies within 0117 to 0121, while "0122" lies
    // outside. Text compares in numeric order only between equal lengths, so losn needs at least
    // four digits.
    const QString district = losn.left(4);
    return (county == "H" && losn.startsWith("42")) ||
           (county == "C" && district >= "0117" && district <= "0121");
}

bool CheckHSN_LOSN2(const QString& county) {
    // The size is tested because contains would also accept an empty text or a run such as "FG".
    return county.size() == 1 && QStringView(u"CFGHJOUWZ").contains(county);
}

}  // namespace basicdata
