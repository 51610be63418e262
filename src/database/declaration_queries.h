#pragma once

#include <QString>

// Questions about a business's declarations, deduction schedule and payment in the period database.
namespace database {

/// `DATA_TP` of a declaration of the business that is not of kind `dataTp`; empty when there is none.
QString GetOtherTaxRtnDataTp(const QString& ban, const QString& dataTp);

int64_t CountTaxRtn(const QString& ban);
int64_t CountTaxRtnByPaidMk(const QString& ban, const QString& totalPaidMk, const QString& dataTp);

/// Deletes the first such declaration, if there is one.
void DropTaxRtnByPaidMk(const QString& ban, const QString& totalPaidMk);

/// The non-deductible rate of the deduction schedule in per cent; -1 when there is no schedule.
int64_t GetNoCreditRate(const QString& ban, int64_t tms);
void DeleteDeduct(const QString& ban, int64_t tms);

/// The tax payable of the declaration; 0 when there is none.
int64_t FnGetFLG_TAX_S10(const QString& ban, const QString& period);

/// The registered way of paying; empty when there is none.
QString FnGetPAY_MODE(const QString& ban, const QString& period);

/// There is tax to pay, and it is paid by card, by account or over the internet.
bool FnIfUsePaytax(const QString& ban, const QString& period);

}  // namespace database
