#pragma once

#include "basicdata/finding.h"
#include "widgets/form/entry_form.h"

namespace basicdata {

/// The fields of a telephone number, which stand in one cell as area - number # extension.
struct PhoneFields {
    widgets::Field area;
    widgets::Field number;
    widgets::Field extension;
};

/// What the screens of businesses and of agents have in common.
class BasicDataForm : public widgets::EntryForm {
protected:
    BasicDataForm(const QString& title, widgets::HelpTopic help);

    /// The code box of the counties. Like the next, it fills in what `field` leaves open.
    widgets::TRDXCodeComboBox* AddCounty(widgets::FieldGrid& grid, widgets::Field field) const;
    static void AddPhone(widgets::FieldGrid& grid, PhoneFields phone);
    /// A grid column with the name of the county whose code is in `column`.
    widgets::GridColumn CountyColumn(const QString& column, const QString& title) const;
    QString CountyName(const QString& code) const { return widgets::NameOfCode(counties_, code); }

    /// Shows each finding and leaves the focus on the last one's field; true when there is none.
    bool Passes(const Findings& findings);

private:
    std::vector<widgets::CodeEntry> counties_ = widgets::CodesOfKind("CT");
};

}  // namespace basicdata
