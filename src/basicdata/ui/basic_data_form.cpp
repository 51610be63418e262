/*
 * Builds the pieces that derived entry forms share. The county box and the county column both draw
 * on `counties_`, so the codes offered and the names shown come from one list.
 */
#include "basicdata/ui/basic_data_form.h"

#include "platform/prompter.h"

namespace basicdata {

using namespace widgets;

namespace {

constexpr int kCountyNameDigits = 6;

}  // namespace

BasicDataForm::BasicDataForm(const QString& title, HelpTopic help)
    : EntryForm({.title = title,
                 .help = std::move(help),
                 .duplicateKeyText = "鍵值重複.\r此筆資料可能已經存在,\r請執行修改功能修改該筆資料"}) {}

TRDXCodeComboBox* BasicDataForm::AddCounty(FieldGrid& grid, Field field) const {
    // These four settings replace whatever the caller put there; the rest of `field` stays as
    // given.
    field.filter = kCapitals;
    field.codes = counties_;
    field.required = true;
    field.hint = "營業人所屬稽徵機關所在縣市";
    return grid.Add<TRDXCodeComboBox>(std::move(field));
}

void BasicDataForm::AddPhone(FieldGrid& grid, PhoneFields phone) {
    phone.area.filter = phone.number.filter = phone.extension.filter = kDigits;
    phone.area.required = phone.number.required = true;
    phone.number.caption = "-";
    phone.extension.caption = "#";
    grid.Add<TRDXEdit>(std::move(phone.area));
    grid.Join<TRDXEdit>(std::move(phone.number));
    grid.Join<TRDXEdit>(std::move(phone.extension));
}

GridColumn BasicDataForm::CountyColumn(const QString& column, const QString& title) const {
    // The lambda copies `column` but holds only a pointer to the form, so the column must not be
    // used after the form is gone.
    return {.title = title, .width = kCountyNameDigits, .text = [this, column](const platform::SqlRow& row) {
                return CountyName(row.Text(column));
            }};
}

bool BasicDataForm::Passes(const Findings& findings) {
    for (const Finding& finding : findings) {
        platform::MsgError(finding.message);
        Panel().Control(finding.column).Focus();
    }
    return findings.empty();
}

}  // namespace basicdata
