#pragma once

#include <QStringList>
#include <array>
#include <exception>

#include "components/record_layout.h"

// What the exports and the imports have to agree on.
namespace transfer {

inline constexpr qsizetype kTrackLength = 2;
/// The part of a customs certificate number that stands at the end of P_FIELD2.
inline constexpr qsizetype kCustomsHeadLength = 4;
/// The number of invoices in a purchase summary, at the start of P_FIELD2.
inline constexpr qsizetype kSummaryCountLength = 4;
/// The fields of the declaration file that share the column DECLNT_TEL, each blank-filled to its width.
inline constexpr std::array kTelephoneFields = {"DECLNT_TEL_H", "DECLNT_TEL", "DECLNT_TEL_E"};

/// The caption of the boxes that tell of missing or wrong data.
inline constexpr char kErrorCaption[] = "錯誤訊息";

/// The file of one business. Throws unless `ban` is eight digits, so that no stored text becomes a path.
QString MediaPath(const QString& folder, const QString& ban, const components::RecordLayout& layout);

/// The businesses that share the invoice and voucher files of `ban`: itself and, when it files for its
/// branches, those.
QStringList FilingGroup(const QString& ban);

inline bool IsPurchase(QStringView format) {
    return format.startsWith(u'2');
}

inline bool IsSale(QStringView format) {
    return format.startsWith(u'3');
}

/// A purchase whose tax the customs collected.
inline bool IsCustomsPurchase(QStringView format) {
    return format == u"28" || format == u"29";
}

inline bool IsSummary(QStringView SUMY_MK) {
    return SUMY_MK == u"A" || SUMY_MK == u"a";
}

/// The error box of a file that could not be transferred; none for a line that the loader has refused, and
/// shown, already. `headline` stands over a failure of no known kind.
void ReportFailure(const QString& headline, const std::exception& error);

}  // namespace transfer
