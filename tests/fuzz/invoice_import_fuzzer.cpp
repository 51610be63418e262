// Whatever an invoice file holds, its import stores rows or is refused in words and changes nothing; the
// row counts agree with the rows either way; and the rows it stores, written out and read in again, are the
// same rows and are written out the same way, but for where the blanks of a malformed customs certificate
// stand.

#include <cstdlib>

#include "platform/files.h"
#include "platform/log_prompter.h"
#include "support/database_sandbox.h"
#include "transfer/export/media_export.h"
#include "transfer/import/import_kinds.h"
#include "transfer/tables.h"

namespace {

using namespace transfer;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

/// A made-up installation with the business whose file is imported, and a partner that has basic data
/// too, whose records that file leaves out.
class Installation : public support::DatabaseSandbox {
public:
    Installation() {
        AddBusiness();
        AddBusiness(support::kAgentBan, {{"VAT_LOSN_X9", "876543210"}});
        platform::MakeFolder(Path("in/"));
        platform::MakeFolder(Path("out/"));
    }

    /// The stored invoices in a fixed order, each without its serial number, which every import gives anew.
    /// A customs certificate is written with its head where the import looks for it, so the blanks of one
    /// that has any, which the audit refuses, need not come back where they stood: it is compared without
    /// them.
    std::vector<QString> Invoices() {
        std::vector<QString> rows;
        for (database::SqlRow& row : Period().Query(QString("SELECT * FROM ") + kInvoiceTable)) {
            row.Set("SERIAL_NO_N7", {});
            if (!row.IsNull("CS_COLL_VAT_NO")) {
                row.Set("CS_COLL_VAT_NO", row.Text("CS_COLL_VAT_NO").remove(u' '));
            }
            QStringList values;
            for (const QString& name : row.Names()) {
                values << name + '=' + (row.Value(name).IsNull() ? "-" : row.Text(name));
            }
            rows.push_back(values.join('|'));
        }
        std::ranges::sort(rows);
        return rows;
    }

    /// A customs certificate with a blank in it is stored.
    bool HasBlankCertificate() {
        return Period().Exists(QString("SELECT 1 FROM ") + kInvoiceTable +
                               " WHERE CS_COLL_VAT_NO CONTAINING ' '");
    }
};

struct Outcome {
    std::optional<ImportResult> result;
    QString failure;  ///< What the import threw.
    QStringList told;
};

/// Imports the file of `support::kBan` in `folder`, in place of the rows there are.
Outcome Import(const QString& folder) {
    Outcome outcome;
    platform::LogPrompter prompter([&outcome](const QString& text) { outcome.told << text; });
    const platform::PrompterScope scope(prompter);
    ReplaceAnswers answers{{support::kBan, ReplaceAnswer::Replace}};
    try {
        outcome.result = ImportFile(kInvoiceImport, folder, support::kBan, answers);
    } catch (const platform::Error& error) {
        outcome.failure = error.Message();
    }
    return outcome;
}

QByteArray Export(const QString& folder) {
    const QString path = folder + support::kBan + ".TXT";
    QFile::remove(path);
    ExportInvoicesAndLists({.folder = folder}, support::kBan, {});
    return platform::FileExists(path) ? platform::ReadFile(path) : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Installation installation;
    static const QString in = installation.Path("in/");
    static const QString out = installation.Path("out/");
    // What the exports tell is not kept: the sandbox's own prompter would keep it for the whole run.
    platform::LogPrompter quiet([](const QString&) {});
    const platform::PrompterScope scope(quiet);
    platform::WriteFile(in + support::kBan + ".TXT",
                        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const std::vector<QString> before = installation.Invoices();
    const Outcome first = Import(in);
    const std::vector<QString> stored = installation.Invoices();
    Require(support::WrongRowCounts(installation.Period()).isEmpty());
    if (!first.result || first.result->outcome != ImportOutcome::Stored) {
        // Refused: in words, and nothing changed.
        Require(stored == before);
        Require(!first.failure.isEmpty() || (first.result && !first.told.isEmpty()));
        return 0;
    }
    Require(std::ssize(stored) == first.result->storedRows);
    const QByteArray written = Export(out);
    Require(written.count('\n') == std::ssize(stored));
    if (stored.empty()) {
        return 0;  // An empty file would be refused: there is nothing to read in again.
    }
    const bool blankCertificate = installation.HasBlankCertificate();
    const Outcome second = Import(out);
    Require(second.result && second.result->outcome == ImportOutcome::Stored && second.told.isEmpty());
    Require(installation.Invoices() == stored);
    Require(blankCertificate || Export(out) == written);
    return 0;
}
