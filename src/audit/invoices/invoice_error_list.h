#pragma once

#include <QSet>

#include "audit/error_list.h"
#include "audit/invoices/record_audit.h"

namespace audit {

/// The error list of an invoice file, <BAN>.ERR: the records with findings, then those whose tax is only
/// slightly off, then the total. A wrong registration number is listed once and its repeats are counted.
class InvoiceErrorList {
public:
    InvoiceErrorList(const InvoiceFile& file, const rules::TBanRec& business);

    /// What the list takes of a record beside its findings. Any thread may work it out with `PartsOf`, while
    /// no other changes the list.
    struct ListedParts {
        bool callsForDeductionCodeNotice = false;
    };
    /// Also appends to `lines` the record's line in the list, in UTF-8 with its CR LF, unless it has no
    /// findings or only goes to a tax-difference list. `line` is the record at `position`.
    ListedParts PartsOf(const InvoiceLine& line, int position, const RecordFindings& findings,
                        QByteArray& lines) const;

    /// Call it for every position in turn, also for records without findings, with what the record's
    /// `PartsOf` gave. Lines that follow each other in memory are copied in one go: their bytes must stay
    /// until `CopyHeldLines`.
    void Add(int position, const RecordFindings& findings, QByteArrayView line,
             bool callsForDeductionCodeNotice);
    void CopyHeldLines() { list_.CopyHeldEntries(); }
    int RecordsWithFindings() const { return recordsWithFindings_; }

    /// Adds the lists of tax differences and the total, and writes the list out.
    void Finish();
    /// Then puts it in its place.
    void Save() { list_.Save(); }

private:
    void AppendListLine(QByteArray& lines, const InvoiceLine& line, int position,
                        const RecordFindings& findings) const;
    /// True when the record only repeats a registration number that is already listed.
    bool GroupRegNoError(const InvoiceLine& line);
    void FlushRegNoGroup();
    void AddTaxDifferences(const std::vector<int>& positions, int code, const char* title, int usedPlaces);

    const InvoiceFile& file_;
    const rules::TBanRec& business_;
    ErrorList list_;
    int recordsWithFindings_ = 0;
    bool deductionCodeNotice_ = false;
    std::vector<int> offByOne_;
    std::vector<int> offByTen_;

    /// A business's BAN and a registration number that is not its own.
    using Registration = std::pair<QString, QString>;
    QSet<Registration> listedRegistrations_;
    Registration omittedRegistration_;
    int omitted_ = 0;
};

}  // namespace audit
