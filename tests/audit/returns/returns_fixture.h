#pragma once

#include "audit/returns/cross_check.h"
#include "audit/returns/declaration_audit.h"
#include "common/layouts/declaration.h"
#include "support/made_up_filing.h"

namespace audit {

/// A sandbox for one made-up filing that keeps the reports the audit would show.
class ReturnsTest : public testing::Test, public support::DatabaseSandbox, private ReturnReports {
protected:
    support::MadeUpFiling& Make(rules::FormKind kind, const database::SqlRow& changes = {}) {
        return made.emplace(*this, kind, support::kBan, changes);
    }
    Filing Open(const QString& ban = support::kBan) const {
        return {made->Folder(), *database::LoadBanRec(ban)};
    }
    ReturnReports& Reports() { return *this; }
    bool Audit() { return AuditDeclaration(Open(), *this); }

    /// The endings of the filing's files, as ".TET_U .TXT .PAY"; empty when the cross-check fails.
    QString CrossChecked(const QString& ban = support::kBan) {
        QStringList endings;
        for (const QString& path : CrossCheck(Open(ban), *this)) {
            endings << path.mid(path.lastIndexOf('.'));
        }
        return endings.join(' ');
    }

    template <typename Value>
    void Declare(const QString& field, const Value& value, int line = 0) const {
        made->Change(common::kDeclarationLayout, field, value, line);
    }

    /// Whether a message since the last call held `piece`.
    testing::AssertionResult Told(const QString& piece) {
        const QString texts = prompter.TakeTexts().join("\n");
        return testing::AssertionResult(texts.contains(piece))
               << piece.toStdString() << " in " << texts.toStdString();
    }

    std::optional<support::MadeUpFiling> made;
    std::vector<std::vector<int>> reportedBoxes;
    QSet<QString> reportedFields;
    /// The starred figures of each comparison report.
    std::vector<std::vector<int>> reportedFigures;

private:
    void PrtRtnError(const components::Record&, const rules::Columns&,
                     const std::vector<int>& boxes) override {
        reportedBoxes.push_back(boxes);
    }
    void PrtDEDUError(const components::Record&, const QSet<QString>& fields) override {
        reportedFields = fields;
    }
    void PrintError230(const components::Record&, const Comparison& comparison) override {
        std::vector<int>& starred = reportedFigures.emplace_back();
        for (const auto& [number, amount] : comparison) {
            if (amount.differs) {
                starred.push_back(number);
            }
        }
    }
};

}  // namespace audit
