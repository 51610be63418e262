#pragma once

#include "audit/lists/list_audits.h"
#include "common/audit_marks.h"
#include "common/media_lines.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "support/invoice_lines.h"

namespace audit {

/// A business, and the audit of one kind of its lists.
class ListsFixture : public testing::Test, public support::DatabaseSandbox {
protected:
    using Step = void (*)(const QString& folder, const QStringList& bans);

    ListsFixture(Step step, common::AuditedFile kind, const QString& extension)
        : listName_(support::kBan + extension), step_(step), kind_(kind) {
        AddBusiness();
        AddTrack("AB", {"21", "31"});
    }

    void PutAuditedInvoices(const std::vector<support::Invoice>& invoices) {
        Write(invoiceName_, support::InvoiceFileContent(invoices));
        common::MarkAudited(support::kBan, common::AuditedFile::Invoice, Path(invoiceName_));
    }

    /// "passed", "warned" (a failure with a mark) or "failed". What was shown before the summary is left in
    /// `messages_`.
    std::string AuditContent(const QByteArray& content, const QStringList& bans = {support::kBan}) {
        Write(listName_, content);
        prompter.shownFiles.clear();
        step_(Path("."), bans);
        messages_ = prompter.TakeTexts();
        summary_ = messages_.takeLast();
        EXPECT_FALSE(prompter.waiting);
        if (summary_.contains("異常件數0家")) {
            return IsMarked() ? "passed" : "passed without a mark";
        }
        return IsMarked() ? "warned" : "failed";
    }

    bool IsMarked() const { return common::IsUnchangedSinceAudit(support::kBan, kind_, Path(listName_)); }
    /// The error list that the last run showed.
    QStringList List() const {
        return prompter.shownFiles.isEmpty() ? QStringList()
                                             : common::LoadUtf8Lines(prompter.shownFiles.last());
    }
    QStringList Entries() const { return List().filter(QRegularExpression("^    [+ ] [0-9]{4}")); }

    const QString invoiceName_ = QString(support::kBan) + ".TXT";
    const QString listName_;
    QStringList messages_;
    QString summary_;

private:
    Step step_;
    common::AuditedFile kind_;
};

}  // namespace audit
