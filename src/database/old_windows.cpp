/*
 * Recognises old Windows releases by their version text and warns their users, with a notice that
 * the clock chooses. The system is tested before the date, so on other systems no message appears.
 */
#include "database/old_windows.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/prompter.h"

namespace database {
namespace {

constexpr const char* kOldReleases[] = {"1-4.0.950",  "1-4.10.2222", "2-5.1.2600", "2-5.2.3790",
                                        "2-6.0.6000", "2-6.0.6001",  "2-6.0.6002", "2-6.1.7106"};

constexpr char kRefusedNotice[] =
    "　　配合國際標準組織對網路傳輸安全要求及提供您安心之網路傳輸環境，"
    "網路申報於107年8月20日8時起全面停用TLS1.0及3DES加密通訊協定，"
    "您的電腦作業系統已不符合網路傳輸安全規範，建議將作業系統升級至Windows 7(含)以上版本。 ";

constexpr char kAdvanceNotice[] =
    "※配合國際標準組織對網路傳輸安全要求及提供您安心之網　路傳輸環境，"
    "網路申報將於107年8月20日8時起全面停用　　TLS1.0及3DES加密通訊協定，"
    "如您仍使用Windows XP、　　Vista(含)以下版本，"
    "建議您將電腦升級至Windows 7(含)以上　版本，以免無法完成網路申報作業。";

}  // namespace

bool FnIfSpecificOS(const QString& system) {
    // The release may stand anywhere in the text: "1-4.10.2222 A" matches through "1-4.10.2222".
    return std::ranges::any_of(kOldReleases,
                               [&system](const char* release) { return system.contains(release); });
}

bool FnOverDay20180820AM08() {
    return platform::Now() >= QDateTime(QDate(2018, 8, 20), QTime(8, 1));
}

bool FnChkOSandIfOverDay20180820AM08(const QString& system) {
    if (!FnIfSpecificOS(system)) {
        return false;
    }
    // Read once, so that the notice and the result agree even if the deadline passes while the
    // message is open.
    const bool refused = FnOverDay20180820AM08();
    platform::MsgWarning(refused ? kRefusedNotice : kAdvanceNotice, "注意");
    return refused;
}

}  // namespace database
