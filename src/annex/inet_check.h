#pragma once

#include <QStringList>

namespace annex {

/// How far this machine gets; each step includes those before it.
enum class TINetResult { Nothing, NetworkReady, InternetConnected, TargetConnected };

/// Tests whether the Internet, or one address in it, can be reached.
struct TINetCheck {
    QStringList CheckURLList;
    TINetResult CheckResult = TINetResult::Nothing;

    /// Whether the target answers or, without one, any address of the list. Throws when both are empty.
    bool Check(const QString& targetUrl = {});
    /// Any answer counts, an error page too.
    static bool TestURL(const QString& url);
};

}  // namespace annex
