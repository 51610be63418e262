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

/// An invoice file of `count` made-up invoices of `kBan`, numbered from 1, with amounts that differ.
QByteArray ManyInvoicesFileContent(int count);

/// "AB" and `number` in eight digits.
QString InvoiceNo(int number);

/// A line of a used-vehicle file of `kBan`: bought for 105000 and sold for 200000 plus tax on `invoiceNo`.
QString UsedVehicleLine(const QString& invoiceNo);

/// A line of an auction file of `kBan`: goods bought for 1000 plus tax.
QString AuctionLine(const QString& deductionCode = "1");

/// A made-up line of a zero-rate list. As it stands it is a correct export of `kBan` that bypassed customs.
struct ZeroTaxSale {
    QString number = "AB00000001";
    int64_t amount = 1000;
    QString customsMode = "1";
    QString ground = "1";
    QString month = kPeriod;
    QString buyer;
    QString declarationType;
    QString declarationNo;
    QString date = "1130215";
    QString ban = kBan;
    QString county = "A";
    QString losn = kLosn;
    QString period = kPeriod;

    QString Line() const;
    /// The record of the invoice file that it matches.
    Invoice ToInvoice() const;
};

/// A made-up line of a fixed-asset refund list. As it stands it claims all of `Invoice{.deduction = "2"}`.
struct FixedAssetClaim {
    QString number = "AB00000001";
    int64_t amount = 1000;
    int64_t tax = 50;
    QString date = "1130215";
    QString name = "機器";
    QString quantity = "1";
    QString use = "生產";
    QString ban = kBan;
    QString county = "A";
    QString losn = kLosn;
    QString period = kPeriod;

    QString Line() const;
};

/// The content of a file of `ZeroTaxSale`s or `FixedAssetClaim`s.
template <typename Row>
QByteArray ListFileContent(const std::vector<Row>& rows) {
    QByteArray content;
    for (const Row& row : rows) {
        content += row.Line().toUtf8() + "\r\n";
    }
    return content;
}

}  // namespace support
