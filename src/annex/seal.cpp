/*
 * Builds the comma-separated text that ties a request to a filing and turns it into a seal, by
 * plain Base64 for a password and by the card's signature otherwise.
 */
#include "annex/seal.h"

#include "annex/store.h"
#include "common/work_period.h"
#include "platform/clock.h"

namespace annex {

SealFacts SealFacts::OfLastFiling(const QString& ban) {
    return {.ban = ban,
            .period = common::gWorkPeriod,
            .filingSerial = LastUploadValue(ban, "UPD_SUCCESS_NO"),
            .t02Crc = GetLastUploadCrc({ban, kZeroTaxSales}),
            .t08Crc = GetLastUploadCrc({ban, kFixedAssets})};
}

QString SealFacts::Text(const QStringList& file) const {
    const QStringList values{
        platform::Now().toString("yyyyMMddhhmmss"), ban, period, filingSerial, t02Crc, t08Crc};
    // The six leading values are joined even when empty, so that a file's name and extension stay
    // in seventh and eighth place.
    return (values + file).join(',');
}

Sealer::Sealer(upload::CertKind kind, AnnexDialogs& dialogs)
    : kind_(kind), card_([&dialogs] { return dialogs.AskPin(); }) {}

std::optional<QString> Sealer::Seal(const QString& text) {
    const QString seal =
        kind_ == upload::CertKind::Password ? text.toUtf8().toBase64() : card_.SignText(text);
    return seal.isEmpty() ? std::nullopt : std::optional(seal);
}

}  // namespace annex
