#pragma once

#include "components/validator.h"

namespace widgets {

class TRDXKernel;

/// A kernel's rows as a source for the validator's rules. For as long as it lives, the kernel runs the field
/// rules that name it with each control's check, and the record rules before each save.
class FormValidator : public components::ValidationSource {
public:
    FormValidator(TRDXKernel& kernel, components::TValidator& validator);
    ~FormValidator() override;
    Q_DISABLE_COPY_MOVE(FormValidator)

    QString CommonName() const override;
    QStringList FieldNames() const override;
    int RecordCount() const override;
    void MoveTo(int index) override;
    int RecNo() const override;
    std::optional<components::TValidateData> Field(const QString& name,
                                                   components::TParsingDataMode mode) const override;

private:
    TRDXKernel& kernel_;
};

}  // namespace widgets
