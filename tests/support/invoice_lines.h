#pragma once

#include "support/database_sandbox.h"

namespace support {

/// A made-up line of an invoice file. As it stands it is a correct purchase of `kBan` in `kPeriod`, given
/// that track AB is assigned.
struct Invoice {
    QString format = "21";
    QString number = "AB00000001";
    int64_t amount = 1000;
    int64_t tax = 50;
    QString levy = "1";
    /// The other party; on a summary, the count of purchases or the last number of the sales.
    QString partner = kAgentBan;
    QString summary = " ";
    QString deduction = "1";  ///< Written for purchases only.
    QString specialRate = " ";
    QString customsMode = " ";
    QString ban = kBan;
    QString losn = kLosn;
    QString period = kPeriod;

    QString Line(int serial) const;
};

/// The content of an invoice file, its lines numbered from 1.
QByteArray InvoiceFileContent(const std::vector<Invoice>& invoices);

/// "AB" and `number` in eight digits.
QString InvoiceNo(int number);

/// A line of a used-vehicle file of `kBan`: bought for 105000 and sold for 200000 plus tax on `invoiceNo`.
QString UsedVehicleLine(const QString& invoiceNo);

/// A line of an auction file of `kBan`: goods bought for 1000 plus tax.
QString AuctionLine(const QString& deductionCode = "1");

}  // namespace support
