#pragma once

#include <set>

#include "basicdata/ui/basic_data_form.h"
#include "basicdata/ui/screens.h"

namespace basicdata {

// Keys of the portal's pages in the settings.
inline constexpr char kHeadOfficeApprovalPage[] = "HeadOfficeApproval";
inline constexpr char kDirectRefundPage[] = "DirectRefund";

/// The basic data of businesses. Its fields are declared in applicant_fields.cpp.
class TFrmQAVWS101B : public BasicDataForm {
public:
    explicit TFrmQAVWS101B(LosnNoticeHandler showLosnNotice);

protected:
    bool CloseQuery() override;

private:
    void AddBusinessFields();
    void AddFilingFields(widgets::FieldGrid& grid);
    void AddDeclarantFields();
    void AddTools();
    void AddRows();
    void ConnectPanel();

    /// Shows the fields that go with what the controls hold.
    void FollowControls();
    void PaidMarkChanged();
    void ShowHeadOfficeNotice() const;
    void CopyContactToDeclarant();
    QString TakeOverHeadOffice(const QString& headBan);

    bool MaySave(bool isNew);
    void WarnOfUpdate();
    void OfferDirectRefund();
    void AfterSave();
    bool HasRenumberedRows(const QString& ban) const;
    void ShowHSN_LOSN(bool byLink) const;

    void ToggleSelected(const platform::SqlRow& row);
    void SelectAll(bool all);
    bool DeleteSelected();

    LosnNoticeHandler showLosnNotice_;
    /// The row as it was before the update in progress.
    std::optional<platform::SqlRow> oldRow_;
    /// The BANs that are ticked for deletion.
    std::set<QString> chkBanList_;

    widgets::TRDXEdit* name_ = nullptr;
    widgets::TRDXEdit* losn_ = nullptr;
    widgets::TRDXCodeComboBox* county_ = nullptr;
    widgets::TRDXCodeComboBox* paidMark_ = nullptr;
    widgets::TRDXEdit* headBan_ = nullptr;
    widgets::TRDXCheckBox* psToHead_ = nullptr;
    widgets::TRDXCheckBox* directRefund_ = nullptr;
    widgets::TRDXCodeComboBox* declarantMark_ = nullptr;
    widgets::TRDXEdit* certificate_ = nullptr;
    QAbstractButton* losnLink_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    widgets::RecordGrid* grid_ = nullptr;
};

}  // namespace basicdata
