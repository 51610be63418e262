/*
 * Gives each test a database sandbox holding one business, set as the current one, with the means
 * to fill its tables, script a dialog and look into what was previewed. A test usually stores its
 * rows, scripts the dialog with Choose and only then opens the screen, because the script waits
 * for the next dialog to come. The documents gather in `caught` in the order of their previews,
 * and ExpectPrinted picks them from there by index. GoogleTest builds the fixture anew for each
 * test, so neither previews nor row numbers carry over.
 */
#pragma once

#include "common/settings_files.h"
#include "support/caught_reports.h"
#include "support/database_sandbox.h"
#include "support/test_shell.h"
#include "support/windows.h"

// A business with no data of its own yet, whose printouts are caught as they are previewed.
namespace declarations {

inline constexpr char kInvoices[] = "QAVDB1_BUYSALE";

class Printouts : public testing::Test {
protected:
    Printouts() {
        sandbox.AddBusiness();
        common::SetCurrBan(support::kBan);
    }

    /// Stores `count` rows of the business, numbered on in whatever way the table numbers them.
    void Add(const QString& table, platform::SqlRow row, int count = 1) {
        row.Set("BAN", support::kBan);
        // The last column of the primary key is taken as the running number. A row that already
        // sets it keeps its value, so a `count` above 1 would then store the same key twice.
        const QString key = sandbox.Period().PrimaryKey(table).last();
        const bool numbered = !row.Has(key);
        // The rows are committed together after the last one, so an insert that throws leaves the
        // commit undone.
        platform::SqlTransaction transaction(sandbox.Period());
        for (int index = 0; index < count; ++index) {
            if (numbered) {
                // The numbers run on over calls and tables: after 47 invoices, the next row
                // numbered here gets 48.
                row.Set(key, ++serial);
            }
            sandbox.Period().Insert(table, row);
        }
        transaction.Commit();
    }

    void AddInvoices(const QString& format, int count, platform::SqlRow row = {}) {
        const platform::SqlRow usual{{"FORMAT_CD", format},
                                     {"LEVY_TP", "1"},
                                     {"INVO_TRACK", "AB"},
                                     {"INVO_B_NO", "10000001"},
                                     {"SALE_AMT_N12", 1000},
                                     {"BUSI_TAX_N10", 50},
                                     {"DATA_YYMM_X5", "11302"},
                                     {"CREATE_DATE", "1130305"},
                                     {"VAT_LOSN_X9", support::kLosn},
                                     {"BUYER_BAN", support::kAgentBan},
                                     {"SELLER_BAN", support::kBan}};
        for (const QString& column : usual.Names()) {
            // A column given as an empty text counts as set, so a caller blanks a usual value by
            // passing it empty.
            if (!row.Has(column)) {
                row.Set(column, usual.Value(column));
            }
        }
        Add(kInvoices, row, count);
    }

    /// Stores `count` zero-rate sales of 1,000 each, exported by `provision` through `customs`.
    void AddZeroTaxSales(const platform::SqlValue& provision, const char* customs, int count) {
        Add("QAVDB1_ZTX_S_AMT",
            {{"EXPORT_MODE", provision},
             {"PCTS_MODE", customs},
             {"ZTX_S_AMT", 1000},
             {"INVO_YM", "11302"},
             {"INVO_TRACK", "AB"},
             {"INVO_NO", "10000001"},
             {"BUYER_NM", "Example Ltd"},
             {"GDSV_NM", "螺絲"},
             {"GDSV_QTY", "12"},
             {"CERT_DOCU_NM", "水單"},
             {"CERT_DOCU_NO", "N-1"},
             {"FGN_EXCH_DATE", "1130220"},
             {"REMARK", "備"}},
            count);
    }

    /// Stores the months of an annual adjustment from 112/12 to 113/02, each by both methods.
    void AddAdjustmentMonths(const QStringList& months) {
        for (const QString& month : months) {
            for (const char* method : {"0", "1"}) {
                // A month such as "11302" splits into year "113" and month "02". The bounds of the
                // adjustment stay the same whichever months are passed.
                Add("QAVDB1_ADJU_TAX", {{"DCRD_MK", method},
                                        {"DATA_YR", month.left(3)},
                                        {"DATA_MM", month.mid(3)},
                                        {"DATA_BG_YR", "112"},
                                        {"DATA_BG_MM", "12"},
                                        {"DATA_ED_YR", "113"},
                                        {"DATA_ED_MM", "02"},
                                        {"BEGIN_DATE", "1121201"},
                                        {"TXL_S_AMT", 8000},
                                        {"XMP_S_AMT", 2000},
                                        {"RATIO_CRD_PURCHS", 1000},
                                        {"PT_CRD_PURCHS", 300},
                                        {"SJXMP_FAX", 100}});
            }
        }
    }

    /// In the next dialog: clicks these choices, executes, and leaves if it is still open.
    static void Choose(const QStringList& choices = {}, const QString& snapshot = {}) {
        // The lambda takes copies, since it runs only when the dialog opens, after Choose has
        // returned.
        support::OnNextDialog([=](QWidget& window) {
            for (const QString& choice : choices) {
                support::Click(window, choice);
            }
            if (!snapshot.isEmpty()) {
                support::Snapshot(window, snapshot);
            }
            support::Click(window, "執行");
            // A dialog that stays open, as after a refusal, would keep the call that opened it
            // from returning.
            window.close();
        });
    }

    /// Expects a previewed document to be A4 landscape, and pdftotext to find each piece in it.
    void ExpectPrinted(size_t index, const QString& name, const QStringList& pieces) {
        // An index without a preview throws here, which ends the test instead of reading past the
        // list.
        const reports::Document& document = caught.previewed.at(index);
        support::Snapshot(document, name);
        const QByteArray pdf = reports::RenderPdf(document);
        EXPECT_TRUE(support::RunTool("pdfinfo", {"-"}, pdf).output.contains("842 x 595 pts (A4)"));
        // Blanks go from both sides, so a piece can be written with its cells parted: "2,220 1 50"
        // is sought as "2,220150".
        const QString text = support::PdfText(pdf).simplified().remove(' ');
        for (QString piece : pieces) {
            EXPECT_TRUE(text.contains(piece.remove(' '))) << piece << " in " << text;
        }
    }

    // Members are built in this order, before the constructor's body runs, and destroyed in
    // reverse, so the sandbox outlasts the shell and the caught reports.
    support::DatabaseSandbox sandbox;
    support::TestShell shell;
    support::CaughtReports caught;
    int serial = 0;
};

}  // namespace declarations
