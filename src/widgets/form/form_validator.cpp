#include "widgets/form/form_validator.h"

#include "widgets/form/kernel.h"

namespace widgets {
namespace {

CheckResult ResultOf(const components::Verdict& verdict, const QString& label) {
    if (verdict.pass) {
        return {};
    }
    return verdict.MsgText.isEmpty() ? MakeFieldErrorText(label, kEmptyField | kBadFormat) : verdict.MsgText;
}

}  // namespace

FormValidator::FormValidator(TRDXKernel& kernel, components::TValidator& validator) : kernel_(kernel) {
    kernel.ValidateFieldValue = [this, &validator](const QString& column, const QString& value) {
        const std::optional<components::TValidateData> field = Field(column, {});
        return field ? ResultOf(validator.ValidateField(*this, column, value), field->DisplayLabel)
                     : CheckResult();
    };
    kernel.ValidateRecordValues = [this, &validator](const platform::SqlRow& entered) {
        QMap<QString, QString> values;
        for (const QString& column : entered.Names()) {
            values.insert(column, entered.Text(column));
        }
        return ResultOf(validator.ValidateRecord(*this, values), CommonName());
    };
}

FormValidator::~FormValidator() {
    kernel_.ValidateFieldValue = nullptr;
    kernel_.ValidateRecordValues = nullptr;
}

QString FormValidator::CommonName() const {
    return kernel_.window()->windowTitle();
}

QStringList FormValidator::FieldNames() const {
    return kernel_.Rows().Current().Names();
}

int FormValidator::RecordCount() const {
    return kernel_.RecordCount();
}

void FormValidator::MoveTo(int index) {
    kernel_.SetRecNo(index);
}

int FormValidator::RecNo() const {
    return kernel_.RecNo() + 1;
}

std::optional<components::TValidateData> FormValidator::Field(const QString& name,
                                                              components::TParsingDataMode) const {
    const platform::SqlColumn* column = kernel_.Rows().Column(name.toUpper());
    if (!column) {
        return std::nullopt;
    }
    const DataControl* control = kernel_.FindControl(column->name);
    return components::TValidateData{.FieldName = column->name,
                                     .Value = kernel_.GetFieldText(column->name),
                                     .DisplayLabel = control ? control->Spec().label : column->name,
                                     .Size = column->size};
}

}  // namespace widgets
