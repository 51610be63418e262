#pragma once

#include <QStringList>
#include <exception>
#include <span>

#include "common/rtn.h"

namespace rules {

using common::TRtn;

/// Each code once, at its first occurrence: what an entry form reports to the user.
TRtn UniqueRtn(const TRtn& codes);
inline constexpr auto& RemoveDuplicateCodes = UniqueRtn;

/// The codes that the tests of one record have found so far, in order and with repeats.
struct Findings {
    TRtn codes;

    template <typename... Codes>
    void Add(Codes... found) {
        (codes.push_back(found), ...);
    }

    template <typename... Codes>
    void AddIf(bool faulty, Codes... found) {
        if (faulty) {
            Add(found...);
        }
    }

    /// A test failed with `error`: logs it under `guard`, such as "[-9,-10]", and adds the codes named there.
    void AddFailure(const char* guard, const std::exception& error);
};

/// While one lives, the failures that the rules log on its thread are held in it instead of written, so that
/// records checked in several threads can have their lines written in the order of the records.
class HeldFailureLog {
public:
    HeldFailureLog();
    ~HeldFailureLog();
    HeldFailureLog(const HeldFailureLog&) = delete;
    HeldFailureLog& operator=(const HeldFailureLog&) = delete;

    /// The lines held since the last call.
    QStringList Take() { return std::exchange(lines_, {}); }

private:
    friend struct Findings;

    QStringList lines_;
    HeldFailureLog* outer_;
};

/// One named test of a rule. `guard` names the codes that stand for it when it cannot be carried out.
template <typename Check>
struct Test {
    void (*run)(Check&) = nullptr;
    const char* guard = "[-9999]";
};

/// Runs every test, whatever the earlier ones found. Only the user's cancel leaves the rule.
template <typename Check>
void RunTests(std::span<const Test<Check>> tests, Check& check) {
    for (const Test<Check>& test : tests) {
        try {
            test.run(check);
        } catch (const std::exception& error) {
            check.AddFailure(test.guard, error);
        }
    }
}

}  // namespace rules
