#pragma once

#include "audit/audit_run.h"
#include "audit/invoices/business_audit.h"
#include "audit/returns/filing.h"

// What the audits of the zero-rate and the fixed-asset refund lists share.
namespace audit {

/// One run over the lists of one kind.
class ListRun {
public:
    /// `subject` names the kind in the messages: "零稅率資料".
    ListRun(QString subject, QString folder) : subject_(std::move(subject)), folder_(std::move(folder)) {}

    /// Audits the businesses until the run is ended, counts them, and writes the run log.
    void ForEachBusiness(const QStringList& bans, const std::function<Verdict(const QString& ban)>& audit);
    const AuditRun& Result() const { return run_; }

    /// Nothing, after a message, for a business without basic data.
    std::optional<Filing> OpenFiling(const QString& ban) const;

    QString WaitText(const QString& ban) const { return subject_ + "[" + ban + "]審核中..."; }

    /// Tells the user that the invoices have to be audited first, and ends the run.
    Verdict RefuseUnauditedInvoices(const QString& ban) const;

    /// True once: a wrong county is usually wrong on every line, so a run reports only the first.
    bool IsFirstWrongCounty() { return !std::exchange(sawWrongCounty_, true); }

private:
    QString subject_;
    QString folder_;
    AuditRun run_;
    bool sawWrongCounty_ = false;
};

/// Fails the business in progress and leaves the later ones unaudited. It sets `platform::gStopFlag`.
Verdict EndRun();

/// The worst that the records of one list have shown so far.
class ListVerdict {
public:
    void Warn() { verdict_ = std::max(verdict_, Verdict::Warnings); }
    void Block() { verdict_ = Verdict::Blocked; }
    /// Blocks the list for a fault that the error list cannot show, and tells the user at once.
    void Refuse(const QString& message);

    Verdict Value() const { return verdict_; }

private:
    Verdict verdict_ = Verdict::Clean;
};

// The ends of the messages about a record that does not belong to the business.

/// `fileName` says where the expected BAN comes from.
QString OtherBanText(QStringView found, const QString& fileName, const QString& ban);
QString NotAsRegisteredText(const QString& label, QStringView found, const QString& registered);

/// Several texts as one key of an index.
QString IndexKey(std::initializer_list<QStringView> parts);

}  // namespace audit
