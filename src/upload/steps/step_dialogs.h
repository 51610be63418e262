#pragma once

#include <QStringList>
#include <optional>

#include "audit/returns/return_reports.h"
#include "upload/dialogs.h"
#include "upload/payment/credit_card.h"
#include "upload/request.h"

namespace upload {

/// Businesses whose media files lie in one folder.
struct ChosenFilings {
    QString folder;  ///< Ends in "/".
    QStringList bans;
    QString agent;  ///< Of a batch.
};

/// The windows of the upload steps. A question gives nothing when the user cancels.
class StepDialogs {
public:
    virtual ~StepDialogs() = default;

    virtual std::optional<ChosenFilings> ChooseFilings() = 0;
    /// An agent, and then some of its clients. The user is told of `limit`, but may exceed it.
    virtual std::optional<ChosenFilings> ChooseBatch(int limit) = 0;
    virtual std::optional<CertKind> AskCertType(bool offersCitizenCard) = 0;
    /// Returns when the user has paid or given up.
    virtual void ShowCreditCardForm(CreditCardPayment& payment) = 0;

    // The list that follows a run of single uploads, and sums it up at the end.
    virtual void ShowUploadState(const QStringList& bans) = 0;
    virtual void LocateUploadStateBan(const QString& ban) = 0;
    virtual void SetPayState(const QString& ban, const QString& text) = 0;
    virtual void MarkFiled(const QString& ban) = 0;
    virtual void ShowUploadStateModal() = 0;
};

/// What a step works with.
struct StepContext {
    StepDialogs& dialogs;
    UploadDialogs& engineDialogs;
    audit::ReturnReports& reports;
    PaymentProvider& payments;
};

}  // namespace upload
