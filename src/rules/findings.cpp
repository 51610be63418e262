/*
 * Gathers result codes and turns a failed test into codes plus a log line, which goes to the
 * thread's innermost HeldFailureLog or else straight to the log.
 */
#include "rules/findings.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/exceptions.h"
#include "common/log.h"

namespace rules {

namespace {

thread_local HeldFailureLog* heldLog = nullptr;

}  // namespace

HeldFailureLog::HeldFailureLog() : outer_(std::exchange(heldLog, this)) {}

HeldFailureLog::~HeldFailureLog() {
    // Nested holders have to end in reverse order, or this restores the wrong one.
    heldLog = outer_;
}

TRtn UniqueRtn(const TRtn& codes) {
    TRtn unique;
    for (const int64_t code : codes) {
        // Zeros are dropped too: -5, 0, -3, -5 gives -5, -3.
        if (code != 0 && std::ranges::find(unique, code) == unique.end()) {
            unique.push_back(code);
        }
    }
    return unique;
}

void Findings::AddFailure(const char* guard, const std::exception& error) {
    // Comes first so that a cancel adds no code and no line.
    if (const auto* cancel = dynamic_cast<const common::EQavCancel*>(&error)) {
        throw *cancel;
    }
    static const QRegularExpression kNumber("[0-9]+");
    const QString tag(guard);
    // The pattern leaves out the minus sign, so each number is negated again.
    for (const QRegularExpressionMatch& number : kNumber.globalMatch(tag)) {
        Add(-number.captured().toInt());
    }
    const QString line = tag + platform::ClassNameOf(error) + ":" + platform::MessageOf(error);
    if (heldLog) {
        heldLog->lines_ << line;
    } else {
        common::WriteLog(line);
    }
}

}  // namespace rules
