#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/form/text_filter.h"

namespace widgets {

/// The answer of a field check. A text converts to it: empty passes, anything else is the message of a
/// failure.
struct CheckResult {
    CheckResult() = default;
    CheckResult(QString text) : failed(!text.isEmpty()), message(std::move(text)) {}
    CheckResult(const char* text) : CheckResult(QString(text)) {}

    /// A failure that shows no message, because the check has spoken to the user itself.
    static CheckResult Refused() {
        CheckResult result;
        result.failed = true;
        return result;
    }

    bool failed = false;
    QString message;
};

/// An entry of a code box. Two entries may share an id; `tag` tells them apart for the screen.
struct CodeEntry {
    QString id;
    QString name;
    QString tag;
};

/// The `caption` of a control that goes without one although it has a label.
inline constexpr char kNoCaption[] = " ";

/// The declaration of one entry control. Name only what differs from the defaults, in this order.
struct Field {
    QString name;     ///< the control's object name; by default its column
    QString column;   ///< none for a control that is neither loaded, stored nor searched
    QString label;    ///< names the field in messages and grid titles; a leading "*" shows in red
    QString caption;  ///< what stands beside the control, when that is not the label

    int maxLength = 0;                 ///< never more than the column holds; 0 takes the column's size
    std::optional<TextFilter> filter;  ///< by default signed digits for a number column, else anything
    /// Mask edit: e.g. "999年99月". 0 and 9 take a digit, L a letter, A either, C anything; ">" makes
    /// capitals. Only what is typed is stored, not the literals.
    QString mask;
    QString checkMask;   ///< edit: see MatchesCheckMask
    bool money = false;  ///< edit: right-aligned, with thousands separators while it has no focus
    int decimals = 0;    ///< of the money display

    std::vector<CodeEntry> codes;  ///< code box
    bool mustInCodes = true;       ///< code box: refuse a code that is not listed

    QString checkedValue = "Y";          ///< check box and radio button
    QString uncheckedValue;              ///< check box
    std::optional<QString> grayedValue;  ///< check box: gives it a third state
    bool defaultChecked = false;         ///< the state after a clear and for a value that no state stands for

    bool required = false;     ///< a blank value fails the check
    bool checkAlways = false;  ///< also check when the user leaves the control, and warn beside it
    bool allowUpdate = true;   ///< false: shown and searched, but never stored
    bool emptyIsNull = false;  ///< an empty value is stored as NULL, as for a box that may stay hidden
    bool readOnly = false;     ///< also no tab stop; a code box keeps its list

    int width = 0;  ///< in digits; 0 fits the maximum length or fills the cell
    int span = 1;   ///< cells of the field grid
    QString hint;   ///< goes to the status bar when the control is entered

    /// The screen's own check, run once the checks above have passed.
    std::function<CheckResult(const QString& value)> check;
};

/// What can be wrong with a field; combine with `|`.
enum FieldFault : unsigned { kEmptyField = 1, kBadFormat = 2, kDuplicateField = 4 };

/// E.g. "【統一編號】不可為空白，請重新輸入！".
QString MakeFieldErrorText(const QString& caption, unsigned faults);

}  // namespace widgets
