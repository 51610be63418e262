#pragma once

#include <deque>
#include <functional>

#include "components/validation_source.h"

namespace components {

class TValidator;
struct TValidateItem;

/// When a rule runs: around a whole run, around each source, for each record, or only when called by its ID.
enum class TValidateMode { FullBefore, FullAfter, TableBefore, TableAfter, Record, Field, Value };

/// What a rule's handlers are given.
struct RuleCall {
    const TValidateItem& rule;
    TValidator& validator;
    const TValidateDatas& values;
    QString refence;
};

/// One rule. Its logic is `OnRunValidate`, which answers whether the values pass.
struct TValidateItem {
    QString ValidateID;
    QString DefaultMsgID;
    bool Enabled = true;
    TValidateMode ValidateMode = TValidateMode::Field;
    /// A record rule without names sees all fields; a field rule sees its first one only.
    QStringList FieldNames;
    QString DefaultRefence;
    QString Description;
    TParsingDataMode ParsingDataMode = TParsingDataMode::AsString;
    ValidationSource* source = nullptr;  ///< not owned; none: the rule runs for every source

    std::function<bool(const RuleCall&)> OnRunValidate;
    std::function<void(const RuleCall&)> OnBeforeValidate;
    std::function<void(const RuleCall&, bool pass)> OnAfterValidate;
};

using TValidateItems = std::deque<TValidateItem>;

/// Rule files are comma-separated CP950 text under a header line; sources and handlers are not restored.
/// The loader also reads UTF-8, and files without the header and its table column.
void SaveRuleFile(const TValidateItems& rules, const QString& path);
TValidateItems LoadRuleFile(const QString& path);

/// One finding.
struct TValidateResult {
    QString MsgID;
    QString MsgText;
    QString TableCommonName;
    int RecNo = 0;
    QStringList FieldNames;
    QString FieldDisplayLabel;
    QString FieldData;
    QStringList Extension;  ///< free for the handlers
};

struct TValidateResults {
    /// The index of the first finding with that ID, or -1.
    int Find(const QString& msgId) const;
    /// Counts the findings of one kind, which is the fourth character of their ID.
    int CalcTypeCount(QChar msgType) const;
    /// Every finding's text, followed by CR LF.
    QString Text() const;
    void SaveToCSVFile(const QString& path) const;

    std::deque<TValidateResult> items;
};

}  // namespace components
