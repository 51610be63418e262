#pragma once

#include <optional>
#include <vector>

#include "reports/document.h"
#include "rules/declaration/boxes.h"

namespace reports {

/// Why a declaration is printed.
enum class SheetPurpose {
    /// The taxpayer's copy of a filed declaration.
    Receipt,
    /// A copy of what was keyed in, for checking.
    CheckCopy,
    /// The audit's findings. Amounts print as plain digits, as they stand in the declaration file.
    AuditFindings,
};

/// Who files the declaration.
struct Declarant {
    /// Otherwise an agent files.
    bool selfFiling = true;
    QString name;
    /// The whole ID number; the form masks it.
    QString idNumber;
    QString areaCode;
    QString telephone;
    QString extension;
    /// The agent's registration number.
    QString registration;
};

/// What only the tax office's receipt knows.
struct ReceiptFacts {
    struct Fact {
        QString caption;
        QString value;
        QString unit;
    };
    std::vector<Fact> facts;
    /// The texts of the stamp.
    QString office;
    QString stampDate;
};

/// All that one paper form 401, 403 or 404 shows.
struct DeclarationSheet {
    rules::FormKind form = rules::FormKind::Form401;
    SheetPurpose purpose = SheetPurpose::CheckCopy;
    /// Small print above the form, at the left and at the right: report code, version, date.
    QString leftNote;
    QString rightNote;

    QString ban;
    QString businessName;
    QString taxRegistrationNo;
    QString responsiblePerson;
    QString address;
    /// Follows "所屬年月份：".
    QString period;
    QString invoiceCopies;
    /// "2" ticks monthly filing.
    QString VAT_FLG_MODE;
    /// 1 ticks the consolidated return, 2 the return of each unit.
    int TOTAL_PAID_MK = 0;

    rules::Columns columns;
    /// These boxes print in red, followed by "*".
    std::vector<int> wrongBoxes;

    std::optional<Declarant> declarant;
    /// Without it the form leaves room for the stamps of a paper filing.
    std::optional<ReceiptFacts> receipt;
};

/// One A4 landscape page for each sheet. There must be at least one, of form 401, 403 or 404.
Document DeclarationForms(const std::vector<DeclarationSheet>& sheets);

}  // namespace reports
