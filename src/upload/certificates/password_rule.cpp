/*
 * Judges an account's password with the blanks at its ends cut off: the rules are tried in order,
 * the first broken one supplies the text, and an empty text means acceptance.
 */
#include "upload/certificates/password_rule.h"

#include <set>

#include "common/text.h"
#include "platform/prompter.h"

namespace upload {
namespace {

constexpr int kMinPasswordLength = 8;
constexpr size_t kMinClasses = 3;
constexpr char16_t kFirstNonAscii = 128;

/// Empty when the password is strong enough.
QString Weakness(const QString& password) {
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength) {
        return "密碼長度需為8~12碼";
    }
    // Each kind of character counts once, by its Unicode category, however often it occurs:
    // "Abcdef12" has upper case, lower case and digits and passes, while "abcdef12" has two kinds
    // and is refused.
    std::set<QChar::Category> classes;
    for (const QChar character : password) {
        if (character.unicode() >= kFirstNonAscii) {
            return "密碼不允許有全形字";
        }
        if (character.isLetterOrNumber()) {
            classes.insert(character.category());
        } else if (QStringView(u"!@#$^*()").contains(character)) {
            classes.insert(QChar::Symbol_Other);
        } else {
            return "密碼中有不允許的特殊符號";
        }
    }
    return classes.size() < kMinClasses ? "密碼強度不夠" : "";
}

}  // namespace

bool CheckPasswdStrength(const QString& password, bool notify) {
    const QString weakness = Weakness(common::Trim(password));
    if (notify && !weakness.isEmpty()) {
        platform::ShowMessage(weakness);
    }
    return weakness.isEmpty();
}

}  // namespace upload
