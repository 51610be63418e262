/*
 * Tests an agent's ID and two telephone numbers and gathers one finding for each that fails, under
 * its column's name, instead of stopping at the first.
 */
#include "basicdata/agent_checks.h"

#include "common/identity.h"
#include "database/codes.h"

namespace basicdata {

Findings CheckAgent(const platform::SqlRow& agent) {
    Findings findings;
    // Tested even when blank, unlike the agent's ID in an applicant's row, which may be left out.
    if (!common::CheckBanOrIdNo(agent.Text("AGENT_BAN_IDN"))) {
        findings.push_back({"AGENT_BAN_IDN", database::GetErrorText("ERR2116")});
    }
    for (const char* column : {"AGENT_BANTEL_NO", "AGENT_CONTACTTEL_NO"}) {
        if (!common::IsPhoneText(agent.Text(column))) {
            findings.push_back({column, database::GetErrorText("ERR2006")});
        }
    }
    return findings;
}

}  // namespace basicdata
