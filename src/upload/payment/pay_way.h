#pragma once

#include <QString>
#include <array>

namespace upload {

/// How a business pays its tax. The numbers are those of the logs.
enum class PayWay { Internet = 1, PaidAtBank, NotYetPaid, CreditCard, AccountDebit };

struct PayWayInfo {
    PayWay way;
    const char* PAY_MODE;
    const char* name;
    /// The upload pays, and so no payment slip is printed.
    bool online;
};

inline constexpr std::array<PayWayInfo, 5> kPayWays{{
    {PayWay::Internet, "N", "網際網路繳稅", true},
    {PayWay::PaidAtBank, "C", "已赴代收稅款機構繳納", false},
    {PayWay::NotYetPaid, "W", "尚未繳納", false},
    {PayWay::CreditCard, "R", "信用卡繳稅", true},
    {PayWay::AccountDebit, "D", "活期(儲蓄)帳戶繳稅", true},
}};

constexpr const PayWayInfo& InfoOf(PayWay way) {
    return kPayWays.at(static_cast<size_t>(way) - 1);
}

/// Any unknown mode is the default, payment over the internet.
inline PayWay PayWayOf(const QString& PAY_MODE) {
    for (const PayWayInfo& info : kPayWays) {
        if (PAY_MODE == info.PAY_MODE) {
            return info.way;
        }
    }
    return PayWay::Internet;
}

}  // namespace upload
