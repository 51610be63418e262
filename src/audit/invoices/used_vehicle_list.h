#pragma once

#include "audit/invoices/business_audit.h"
#include "common/rtn.h"

// The error list of the used-vehicle vouchers, <BAN>_T03.ERR.
namespace audit {

struct NetAndTax {
    int64_t net = 0;
    int64_t tax = 0;

    int64_t Gross() const { return net + tax; }
    NetAndTax& operator+=(const NetAndTax& other) {
        net += other.net;
        tax += other.tax;
        return *this;
    }
};

/// What the audit of a used-vehicle file has found.
struct UsedVehicleFindings {
    struct Voucher {
        QString county;
        common::TRtn codes;  ///< Of `rules::vehicle_code`.
    };

    std::vector<Voucher> vouchers;  ///< In file order.
    NetAndTax voucherSales;         ///< The sales as the vouchers state them.
    NetAndTax invoiceSales;         ///< The sales on the invoices that they name.
};

/// Whether the finding forbids statistics and audit mark.
bool IsVehicleCodeBlocking(int64_t code);

QString UsedVehicleListName(const BusinessAudit& audit);

void WriteUsedVehicleList(const BusinessAudit& audit, const components::RecordFile& records,
                          const UsedVehicleFindings& findings);

}  // namespace audit
