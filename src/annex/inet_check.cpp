/*
 * Tries the goals from the most to the least demanding, first the target, then the listed
 * addresses, then the system's own network state, and leaves the level reached in CheckResult.
 */
#include "annex/inet_check.h"

#include "platform/system_info.h"
#include "upload/sites.h"

namespace annex {

bool TINetCheck::Check(const QString& targetUrl) {
    CheckResult = TINetResult::Nothing;
    if (targetUrl.isEmpty() && CheckURLList.join("").trimmed().isEmpty()) {
        throw platform::Error("您必須設定CheckURLList.");
    }
    if (TestURL(targetUrl)) {
        CheckResult = TINetResult::TargetConnected;
        return true;
    }
    if (std::ranges::any_of(CheckURLList, TestURL)) {
        CheckResult = TINetResult::InternetConnected;
        // With a target given, an answer from the list still yields false; CheckResult then tells
        // that only the target failed.
        return targetUrl.isEmpty();
    }
    if (platform::IsInternetConnected()) {
        CheckResult = TINetResult::NetworkReady;
    }
    return false;
}

bool TINetCheck::TestURL(const QString& url) {
    try {
        platform::HttpClient(upload::ServerOptions(true)).Get(url.trimmed());
        return true;
    } catch (const platform::HttpError& error) {
        return error.Failure() == platform::HttpFailure::Status;
    }
}

}  // namespace annex
