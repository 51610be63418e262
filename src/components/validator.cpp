/*
 * Runs the rules in `ValidateItems` and gathers what their handlers report. A full run goes from
 * `Validate` through `RunAll`, `RunTable` and `RunModes` to `RunItem`; the checks before storing
 * reach `RunItem` through `CheckBeforeStoring`. Handlers report through `AddResult`, which uses
 * `mode_` to decide how much of the position to fill in, so they must call it while their rule
 * runs. They must not add or remove rules during a run, because the list is being iterated.
 */
#include "components/validator.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include "components/time_estimate.h"
#include "platform/error.h"

namespace components {
namespace {

// A rule just loaded or imported has no logic yet and is skipped, since calling an empty
// `std::function` throws.
bool IsActive(const TValidateItem& rule, TValidateMode mode) {
    return rule.ValidateMode == mode && rule.Enabled && rule.OnRunValidate;
}

bool IsPerRecord(TValidateMode mode) {
    return mode == TValidateMode::Record || mode == TValidateMode::Field;
}

// The rule must have a source; callers check that first.
TValidateData FieldOf(const TValidateItem& rule, const QString& name) {
    if (auto data = rule.source->Field(name, rule.ParsingDataMode)) {
        return *data;
    }
    throw platform::Error(rule.ValidateID + ": 預計要驗證的欄位名稱[" + name + "]不存在.");
}

/// What the rule sees of its source's current record.
TValidateDatas ValuesFor(const TValidateItem& rule) {
    // Rules without a source, and rules around a run or a table, still run but get an empty list.
    if (!rule.source || !IsPerRecord(rule.ValidateMode)) {
        return {};
    }
    QStringList names = rule.FieldNames;
    // With the names A and B a field rule gets A only; without names it gets an empty list.
    if (rule.ValidateMode == TValidateMode::Field) {
        names = names.mid(0, 1);
    } else if (names.isEmpty()) {
        names = rule.source->FieldNames();
    }
    TValidateDatas values;
    for (const QString& name : names) {
        values.push_back(FieldOf(rule, name));
    }
    return values;
}

/// True when any value was replaced.
bool Replace(TValidateDatas& values, const QMap<QString, QString>& newValues) {
    bool replaced = false;
    for (TValidateData& data : values) {
        // The map's own lookup is case-sensitive, so each key is compared instead. If both "A" and
        // "a" are given, "a" wins because it comes later in key order.
        for (const auto& [name, value] : newValues.asKeyValueRange()) {
            if (data.FieldName.compare(name, Qt::CaseInsensitive) == 0) {
                data.Value = value;
                replaced = true;
            }
        }
    }
    return replaced;
}

}  // namespace

bool TValidator::Validate() {
    // Restored on every way out, including an exception, so that a failed run does not block later
    // field and record checks.
    const QScopedValueRollback running(running_, true);
    // Reset before the first handler, so a stop request made in `OnBeforeValidate` still counts.
    quit_ = false;
    bool result = true;
    const auto notify = [&result](const auto& handler) {
        if (handler) {
            handler(result);
        }
    };
    notify(OnBeforeValidate);
    try {
        // The rules run even if `OnBeforeValidate` has set the result to false, and their passing
        // does not turn it back to true.
        result &= RunAll();
    } catch (...) {
        // The closing handler hears of a run that broke off too, but what it sets is lost because
        // the exception goes on. The normal call stands outside the `try`, so an exception from
        // the handler does not make it run twice.
        result = false;
        notify(OnAfterValidate);
        throw;
    }
    notify(OnAfterValidate);
    return result;
}

Verdict TValidator::ValidateField(ValidationSource& source, const QString& fieldName, const QString& newValue,
                                  const QString& refence) {
    return CheckBeforeStoring(TValidateMode::Field, source, {{fieldName, newValue}}, refence);
}

Verdict TValidator::ValidateRecord(ValidationSource& source, const QMap<QString, QString>& newValues,
                                   const QString& refence) {
    return CheckBeforeStoring(TValidateMode::Record, source, newValues, refence);
}

bool TValidator::ValidateValues(const QString& validateId, const QStringList& texts, const QString& refence) {
    const TValidateItem& rule = Item(validateId);
    TValidateDatas values;
    for (const QString& text : texts) {
        values.push_back({.FieldName = QString::number(values.size()), .Value = text});
    }
    // No texts, a disabled rule, one of another mode or one without logic all count as passed;
    // only an unknown ID throws.
    return values.empty() || !IsActive(rule, TValidateMode::Value) || RunItem(rule, values, refence);
}

bool TValidator::ValidateValues(const QString& validateId, const TValidateDatas& values,
                                const QString& refence) {
    const TValidateItem& rule = Item(validateId);
    // `RunItem` takes on the rule's own mode, so findings of a record rule called this way carry
    // the current record number of its source.
    return !rule.OnRunValidate || RunItem(rule, values, refence);
}

TValidateResult& TValidator::AddResult(const QString& msgId, const QVariantList& args) {
    const QString id = NormalMsgID(msgId);
    // Without a catalogue the finding is still recorded, with an empty text. Adding to the end of
    // a deque keeps earlier references valid, so a handler may go on filling in a result after
    // adding another.
    ResultMessages.items.push_back({id, MessagesManager ? MessagesManager->GetMsg(id, args) : QString()});
    return ResultMessages.items.back();
}

TValidateResult& TValidator::AddResult(const TValidateItem& rule, const QString& msgId,
                                       const QVariantList& args) {
    TValidateResult& result = AddResult(msgId.isEmpty() ? rule.DefaultMsgID : msgId, args);
    if (IsPerRecord(mode_)) {
        result.FieldNames = rule.FieldNames;
    }
    // Relies on the order of `TValidateMode`: `TableBefore` to `Field` belong to a table, while
    // the two full modes before them and `Value` after them do not.
    if (!rule.source || mode_ < TValidateMode::TableBefore || mode_ > TValidateMode::Field) {
        return result;
    }
    result.TableCommonName = rule.source->CommonName();
    if (IsPerRecord(mode_)) {
        result.RecNo = rule.source->RecNo();
    }
    // Read as `AsString` even when the rule itself was given the plain text.
    const auto field = rule.source->Field(rule.FieldNames.value(0), TParsingDataMode::AsString);
    if (mode_ == TValidateMode::Field && field) {
        result.FieldDisplayLabel = field->DisplayLabel;
        result.FieldData = field->Value;
    }
    return result;
}

TValidateItem& TValidator::Item(const QString& validateId) {
    if (TValidateItem* rule = FindItem(validateId)) {
        return *rule;
    }
    throw platform::Error("檢核邏輯(ValidateID=" + validateId + ")不存在.");
}

int TValidator::ImportItemsFromMessageManager() {
    if (!MessagesManager) {
        return 0;
    }
    int added = 0;
    for (const TMessageItem& message : MessagesManager->MsgItems()) {
        // The search ignores case and also sees rules added in this loop, so two messages whose
        // IDs differ only in case give one rule.
        if (!FindItem(message.MsgID)) {
            ValidateItems.push_back({.ValidateID = message.MsgID,
                                     .DefaultMsgID = NormalMsgID(message.MsgID),
                                     .ValidateMode = TValidateMode::Value});
            ++added;
        }
    }
    return added;
}

TValidateItem* TValidator::FindItem(const QString& validateId) {
    const auto found = std::find_if(ValidateItems.begin(), ValidateItems.end(), [&](const auto& rule) {
        return rule.ValidateID.compare(validateId, Qt::CaseInsensitive) == 0;
    });
    return found == ValidateItems.end() ? nullptr : &*found;
}

bool TValidator::RunItem(const TValidateItem& rule, const TValidateDatas& values, const QString& refence) {
    // A handler may run another rule through `ValidateValues`; the rollback then gives the outer
    // rule its own mode back.
    const QScopedValueRollback mode(mode_, rule.ValidateMode);
    const RuleCall call{rule, *this, values, refence.isEmpty() ? rule.DefaultRefence : refence};
    if (rule.OnBeforeValidate) {
        rule.OnBeforeValidate(call);
    }
    const bool pass = rule.OnRunValidate(call);
    if (rule.OnAfterValidate) {
        rule.OnAfterValidate(call, pass);
    }
    return pass;
}

bool TValidator::RunAll() {
    // Sources are walked in the order in which rules first name them. Disabled rules count as
    // well, both for this list and for the check of field names.
    QList<ValidationSource*> sources;
    for (const TValidateItem& rule : ValidateItems) {
        if (!rule.source) {
            continue;
        }
        // A misspelt field name throws here, before any rule has run.
        for (const QString& name : rule.FieldNames) {
            FieldOf(rule, name);
        }
        if (!sources.contains(rule.source)) {
            sources << rule.source;
        }
    }
    bool pass = RunModes({TValidateMode::FullBefore}, nullptr);
    for (qsizetype index = 0; index < sources.size() && !quit_; ++index) {
        pass &= RunTable(*sources[index]);
    }
    // Runs after a stop request too, whereas the `TableAfter` rules are then left out.
    pass &= RunModes({TValidateMode::FullAfter}, nullptr);
    return pass;
}

bool TValidator::RunTable(ValidationSource& source) {
    bool pass = RunModes({TValidateMode::TableBefore}, &source);
    // Read once, so records added by handlers during the walk are not visited.
    const int total = source.RecordCount();
    for (int index = 0; index < total && !quit_; ++index) {
        source.MoveTo(index);
        // Both modes go into one call, so field and record rules run in their order in
        // `ValidateItems`, not all field rules first.
        pass &= RunModes({TValidateMode::Field, TValidateMode::Record}, &source);
        if (onProgress) {
            onProgress(index + 1, total);
        }
    }
    if (!quit_) {
        pass &= RunModes({TValidateMode::TableAfter}, &source);
    }
    return pass;
}

bool TValidator::RunModes(std::initializer_list<TValidateMode> modes, const ValidationSource* source) {
    bool pass = true;
    for (const TValidateItem& rule : ValidateItems) {
        // Rules without a source pass this test for each table: with sources of 10 and 5 records,
        // such a record rule runs 15 times.
        const bool otherSource = source && rule.source && rule.source != source;
        const auto isActive = [&rule](TValidateMode mode) { return IsActive(rule, mode); };
        if (otherSource || std::none_of(modes.begin(), modes.end(), isActive)) {
            continue;
        }
        const bool passed = RunItem(rule, ValuesFor(rule), {});
        pass &= passed;
        // After a stop request the rules around a run or a table go on until one fails.
        if (quit_ && (!passed || IsPerRecord(rule.ValidateMode))) {
            break;
        }
    }
    return pass;
}

Verdict TValidator::CheckBeforeStoring(TValidateMode mode, const ValidationSource& source,
                                       const QMap<QString, QString>& newValues, const QString& refence) {
    const bool oneField = mode == TValidateMode::Field;
    // The check empties `ResultMessages`, which would lose the findings of the run under way.
    if (running_) {
        throw platform::Error(QString("TValidator不允許在執行Validate()時，同時執行%1().")
                                  .arg(oneField ? "ValidateField" : "ValidateRecord"));
    }
    ResultMessages.items.clear();
    // Clears the list even when a handler throws; the verdict has its own copy of the text by
    // then.
    const QScopeGuard forgetFindings([this] { ResultMessages.items.clear(); });
    Verdict verdict;
    for (const TValidateItem& rule : ValidateItems) {
        // Rules without a source are left out here, unlike in a full run.
        if (rule.source != &source || !IsActive(rule, mode)) {
            continue;
        }
        TValidateDatas values = ValuesFor(rule);
        // `Replace` must stand first so that it also runs for record rules. A field rule is
        // skipped unless its field is the one being changed; a record rule runs even if none of
        // its fields has a new value.
        if (!Replace(values, newValues) && oneField) {
            continue;
        }
        verdict.pass &= RunItem(rule, values, refence);
        // Findings end the check even if the rule passed. A rule that fails without a finding
        // makes the verdict false but lets the next rules run.
        if (!ResultMessages.items.empty()) {
            verdict.MsgText = ResultMessages.Text().trimmed();
            break;
        }
    }
    return verdict;
}

QString ProgressTimeText(int done, int total, int64_t elapsedSeconds) {
    return TimeEstimateText(done, total, elapsedSeconds, "預計");
}

}  // namespace components
