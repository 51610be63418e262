#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "upload/payment/pay_way.h"

// How each business pays the tax of the work period (QAVDB1_ATBANKPAY).
namespace upload {

/// The institution that collected a payment.
struct BankCodes {
    QString kind;
    QString county;
    QString headBank;
    QString branch;

    bool operator==(const BankCodes&) const = default;
};

inline constexpr int kHeadBankLength = 3;
inline constexpr int kBranchLength = 4;

/// The kind of institution that has no further codes.
inline constexpr char kConvenienceStore[] = "S";

struct PaymentMethod {
    PayWay way = PayWay::Internet;
    // Of PayWay::PaidAtBank.
    QString date;  ///< YYYMMDD
    BankCodes bank;
    /// Of PayWay::NotYetPaid: the business has asked to pay later or by instalments.
    bool instalments = false;
};

/// A business that settles its own tax. Without a registered method it has the default one.
struct ListedPayment {
    QString ban;
    QString losn;
    QString name;
    PaymentMethod method;
    QString bankName;
    // As stored.
    QString HSN_CD;
    QString PAY_MODE;
    QString UPD_DATE;
    QString BILL_MK = "N";
};

enum class PaymentSorting { ByBan, UnpaidFirst };

std::vector<ListedPayment> ListPaymentMethods(PaymentSorting sorting);

/// Drops the businesses that have no declaration file in the folder.
void KeepThoseInFolder(std::vector<ListedPayment>& businesses, const QString& folder);

// Each gives what is wrong; empty when nothing is.
QString CheckPayDate(const QString& date);
/// The code is looked up only once the table of institutions has been filled.
QString CheckHeadBank(const QString& code);
QString CheckBranch(const QString& code);

/// Registers the method for all these businesses, or for none, and deletes the payment slips that it makes
/// void. Gives the lines for the user's record of updates.
QStringList SavePaymentMethod(const QStringList& bans, const PaymentMethod& method);

/// Takes the businesses back to the default method. Gives the text for that record.
QString DeletePaymentMethods(const QStringList& bans);

struct BankBranch {
    BankCodes codes;
    QString name;
};

/// The branches of the kind, narrowed to the county and the head office where those are given.
std::vector<BankBranch> FindBranches(const BankCodes& filter);

}  // namespace upload
