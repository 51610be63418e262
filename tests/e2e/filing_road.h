#pragma once

#include "e2e/user.h"
#include "support/sandbox.h"
#include "support/server/filing_server.h"

namespace e2e {

/// Shows on QavDesk's flow guide, and nowhere else.
inline constexpr char kGuide[] = "進銷項、零稅率固定資產資料轉出";

/// A fresh installation, its filing server, and the stretches of the road that all filings share. Each of
/// them starts and ends on the flow guide. The period is that of examples/, 113/02.
class FilingRoad : public testing::Test {
protected:
    FilingRoad();

    /// Imports the tracks in QavAudit, then starts QavDesk.
    void Begin();
    void Leave();

    /// Copies files of examples/ into the folder that the choosers offer first.
    void Provide(const QStringList& examples) const;
    void ImportBasicData(const QString& choice);
    void ImportInvoices(const QStringList& bans);
    void ExportAndAuditInvoices(const QStringList& bans);

    /// `key` picks the form. It opens on the business that was last worked on, if there is one.
    void OpenReturn(const QString& key);
    /// Takes the boxes from the audit's statistics.
    void FillReturn(int invoicesUsed);
    /// `key` is F2 to add and F3 to change.
    void Save(const QString& shown, const QString& key);
    void Close(const QString& shown);
    void ExportAndAuditReturns(const QStringList& bans);

    void RecordNotYetPaid(const QStringList& bans);
    void Upload(const QString& ban);
    void Choose(const QString& chooser, const QStringList& bans);
    void LogIn(const QString& account);
    void SaveReceipts(const QStringList& bans);

    /// Expects that the server has the business's filing, and that receipt and slip name this tax ("5,000").
    void ExpectFiled(const QString& ban, const QString& form, const QString& tax) const;
    /// The text of a saved PDF, each run of blanks as one.
    QString SavedText(const QString& ban, const QString& title) const;

    support::Sandbox sandbox;
    support::FilingServer server;
    User user{sandbox.Path({})};

private:
    void Start(const QString& program);
    void Export(const QString& area, const QString& dialog);
    void Audit(const QString& area, const QString& chooser, const QStringList& bans);
};

}  // namespace e2e
