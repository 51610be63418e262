#pragma once

#include <QStringList>

// Tracks, new serial numbers and other small look-ups of the entry forms.
namespace database {

/// The track was assigned, in any period, to one of `formats`.
bool IsInvoiceTrackKnown(const QString& track, const QStringList& formats);

/// The track was assigned to `format` for the filing period of `month` or the next one; for a business that
/// files monthly, for `month` or the month after. False for a BAN without basic data.
bool Check_TRACK_NO(const QString& month, const QString& track, const QString& format, const QString& ban);

/// The serial number of the business's next invoice or used-vehicle voucher; its first is 0.
int64_t GetBuySaleNewSeqNo(const QString& ban);
int64_t GetMotoPrsNewSeqNo(const QString& ban);

/// The `ITEM_NO` of the next row of a list table of the period database, counted over all businesses from 1.
int64_t GetMaxItemNo(const char* table);

/// The zero-tax-rate list has a row with this number.
bool CheckItemNo(int64_t itemNo);

/// A column of the seller's first zero-rated invoice; "No_Data" when there is none.
QString Get_Value_From_BuySale(const QString& ban, const QString& column);

/// The business's name; empty without basic data.
QString Get_BAN_NAME(const QString& ban);

}  // namespace database
