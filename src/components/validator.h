#pragma once

#include <QMap>

#include "components/messages_manager.h"
#include "components/validation_rules.h"

namespace components {

/// The answer of a check made before a value or a record is stored.
struct Verdict {
    bool pass = true;
    QString MsgText;  ///< the findings of the first rule that had any
};

/// Runs rules over records and collects their findings.
class TValidator {
public:
    /// Runs every rule over every source; false when any failed. The findings stay in `ResultMessages`.
    bool Validate();
    /// Asks a running `Validate` to stop after the present rule.
    void ValidateQuit() { quit_ = true; }
    bool Running() const { return running_; }
    /// The mode of the rule that is running; `Value` outside any.
    TValidateMode CurrentValidateMode() const { return mode_; }

    /// Run the source's field or record rules on its current record, with the new values in place of the
    /// stored ones. Both throw during `Validate`, and leave `ResultMessages` empty.
    Verdict ValidateField(ValidationSource& source, const QString& fieldName, const QString& newValue,
                          const QString& refence = {});
    Verdict ValidateRecord(ValidationSource& source, const QMap<QString, QString>& newValues,
                           const QString& refence = {});

    /// Runs one enabled rule of the mode `Value` on texts, which are named "0", "1" and so on.
    bool ValidateValues(const QString& validateId, const QStringList& texts, const QString& refence = {});
    /// Runs one rule, whatever its mode and even when disabled.
    bool ValidateValues(const QString& validateId, const TValidateDatas& values, const QString& refence = {});

    /// Records a finding with the catalogue's text.
    TValidateResult& AddResult(const QString& msgId, const QVariantList& args = {});
    /// The same with the rule's table, record and field; an empty ID means the rule's default.
    TValidateResult& AddResult(const TValidateItem& rule, const QString& msgId = {},
                               const QVariantList& args = {});

    /// Throws when there is no such rule.
    TValidateItem& Item(const QString& validateId);
    /// Adds a `Value` rule for each message that has no rule of its ID yet, and returns how many.
    int ImportItemsFromMessageManager();

    TValidateItems ValidateItems;
    TValidateResults ResultMessages;
    const TMessagesManager* MessagesManager = nullptr;  ///< not owned
    /// Around a whole run; both may change its result.
    std::function<void(bool& result)> OnBeforeValidate;
    std::function<void(bool& result)> OnAfterValidate;
    /// After each record of a run; see `ProgressTimeText`.
    std::function<void(int done, int total)> onProgress;

private:
    TValidateItem* FindItem(const QString& validateId);
    bool RunItem(const TValidateItem& rule, const TValidateDatas& values, const QString& refence);
    bool RunAll();
    bool RunTable(ValidationSource& source);
    bool RunModes(std::initializer_list<TValidateMode> modes, const ValidationSource* source);
    Verdict CheckBeforeStoring(TValidateMode mode, const ValidationSource& source,
                               const QMap<QString, QString>& newValues, const QString& refence);

    TValidateMode mode_ = TValidateMode::Value;
    bool running_ = false;
    bool quit_ = false;
};

/// The time spent, expected and remaining, and the expected end, for a label beside a progress bar.
QString ProgressTimeText(int done, int total, int64_t elapsedSeconds);

}  // namespace components
