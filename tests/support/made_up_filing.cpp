/*
 * Makes a business with a small set of invoices and writes the filing files that go with them,
 * derived from the same list. The constructor stores the business and picks invoices by form; a
 * test may then alter the list or the entered boxes before it calls a Write method. WriteAudited
 * chains the steps: invoice file, statistics in the period database, audit mark, then the return
 * computed from what is stored. Change edits a file already written.
 */
#include "support/made_up_filing.h"

#include "common/audit_marks.h"
#include "common/layouts/adjustment.h"
#include "common/layouts/declaration.h"
#include "common/layouts/deduction.h"
#include "common/layouts/invoice.h"
#include "common/period.h"
#include "common/work_period.h"
#include "components/record_builder.h"
#include "components/record_file.h"
#include "database/codes.h"
#include "platform/files.h"
#include "rules/declaration/from_statistics.h"
#include "rules/declaration/settlement.h"
#include "rules/declaration/tolerance.h"

namespace support {
namespace {

using common::gWorkPeriod;
using components::RecordBuilder;
using components::RecordLayout;
using database::SqlRow;
using rules::Columns;
using rules::FormKind;

// Far up the ascending run of MadeUpBan, so the partner is none of the businesses made with
// smaller indexes.
constexpr int kPartnerIndex = 900'000;

bool IsSale(const MadeUpInvoice& invoice) {
    return invoice.format.startsWith('3');
}

QString TrackOf(const QString& format) {
    // Gives each format its own track: 21 becomes ZA, 31 becomes ZK and 37 becomes ZQ. Formats
    // from 21 to 46 stay within the letters.
    return QString("Z") + QChar('A' + format.toInt() - 21);
}

int64_t TaxOf(const MadeUpInvoice& invoice) {
    return rules::PercentOf(invoice.amount, database::GetTaxRate(invoice.levy, invoice.specialRate));
}

QString FilingCount(const QString& TOTAL_PAID_MK) {
    return TOTAL_PAID_MK == "1" ? "5" : "1";
}

QString DeclarationLine(const SqlRow& business, FormKind kind, const QString& TOTAL_PAID_MK,
                        const Columns& columns) {
    RecordBuilder line(common::kDeclarationLayout);
    // These columns bear the same name in the business record and in the layout; the telephone
    // columns below do not, so they are set one by one.
    for (const char* column :
         {"BAN", "VAT_LOSN_X9", "VAT_FLG_MODE", "HSN_CD", "DECL_MK", "DECLNT_IDN", "DECLNT", "DECLNT_CER"}) {
        line.Set(column, business.Text(column));
    }
    line.Set("DATA_TP", rules::DataTpOf(kind))
        .Set("VAT_PFN_X8", "00000000")
        .Set("DATA_YYMM_X5", gWorkPeriod)
        .Set("FLG_TMS", FilingCount(TOTAL_PAID_MK))
        .Set("TOTAL_PAID_MK", TOTAL_PAID_MK)
        .Set("USE_INVO_COPY_N10", 2)
        .Set("DECLNT_TEL_H", business.Text("DECLNT_TEL_AREA_NO"))
        .Set("DECLNT_TEL", business.Text("DECLNT_TEL_NO"))
        .Set("DECLNT_TEL_E", business.Text("DECLNT_TEL_EXT_NO"));
    for (const rules::Box& box : rules::BoxesOf(kind)) {
        line.Set(box.column, columns[box.number]);
    }
    return line.Line();
}

/// Every purchase serves taxable and exempt sales alike, so the credit is that of the proportional method.
QString ScheduleLine(const SqlRow& business, const QString& TOTAL_PAID_MK, const Columns& columns) {
    const RecordLayout& layout = common::kDeductionLayout;
    RecordBuilder line(layout);
    line.Set("BAN", business.Text("BAN"))
        .Set("VAT_LOSN_X9", business.Text("VAT_LOSN_X9"))
        .Set("DATA_YYMM_X5", gWorkPeriod)
        .Set("FLG_TMS", FilingCount(TOTAL_PAID_MK))
        .Set("NO_CREDIT_RATE", columns[50])
        .Set("PT_CRD_PURCHS", columns[51]);
    for (const int box : {29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 79, 81}) {
        // The fields are reached by position from the total: the same amount again two further on,
        // then the creditable part and the rest. A field inserted among them in the layout would
        // shift these offsets.
        const int total = layout.FieldByName(rules::FindBox(FormKind::Form403, box)->column).Index;
        // With 2000 in the box and 13 in box 50, 87 percent or 1740 is creditable. The rest, 260,
        // is found by subtraction, so the two add up to the total however the percentage is
        // rounded.
        const int64_t creditable = rules::PercentOf(columns[box], 100 - columns[50]);
        line.Set(layout.FieldByNumber(total), columns[box])
            .Set(layout.FieldByNumber(total + 2), columns[box])
            .Set(layout.FieldByNumber(total + 3), creditable)
            .Set(layout.FieldByNumber(total + 4), columns[box] - creditable);
    }
    return line.Line();
}

}  // namespace

// Form 401 gets a taxable sale and a purchase, 403 adds an exempt sale and a special-rate sale,
// and 404 has the special-rate sale alone. No file is written yet.
MadeUpFiling::MadeUpFiling(DatabaseSandbox& sandbox, FormKind kind, const QString& ban, const SqlRow& changes)
    : sandbox_(sandbox), kind_(kind), ban_(ban), folder_(sandbox.Path("media") + "/") {
    sandbox.AddBusiness(ban, changes);
    platform::MakeFolder(folder_);
    if (kind != FormKind::Form404) {
        invoices.push_back({"31", 100'000});
        invoices.push_back({.format = "21", .amount = 40'000, .deduction = "1"});
    }
    if (kind == FormKind::Form403) {
        invoices.push_back({"31", 13'400, "3"});
    }
    if (kind != FormKind::Form401) {
        invoices.push_back({.format = "37", .amount = 20'000, .specialRate = "1"});
    }
}

void MadeUpFiling::WriteInvoices() const {
    QStringList lines;
    for (const MadeUpInvoice& invoice : invoices) {
        sandbox_.AddTrack(TrackOf(invoice.format), {invoice.format}, gWorkPeriod);
        const QString unit = UnitOf(invoice);
        const QString partner = MadeUpBan(kPartnerIndex);
        // lines.size() counts the lines before this one, so the first record gets serial 1 and
        // number 10000000, the second 2 and 10000001. Starting at ten million gives eight digits
        // without padding.
        lines << RecordBuilder(common::kInvoiceLayout)
                     .Set("FORMAT_CD", invoice.format)
                     .Set("VAT_LOSN_X9", database::LoadBanRec(unit)->LOSN)
                     .Set("SERIAL_NO_N7", lines.size() + 1)
                     .Set("DATA_YYMM_X5", gWorkPeriod)
                     .Set("P_FIELD1", IsSale(invoice) ? partner : unit)
                     .Set("P_FIELD2", IsSale(invoice) ? unit : partner)
                     .Set("P_FIELD3", TrackOf(invoice.format) + QString::number(10'000'000 + lines.size()))
                     .Set("SALE_AMT_N12", invoice.amount)
                     .Set("LEVY_TP", invoice.levy)
                     .Set("BUSI_TAX_N10", invoice.specialRate.isEmpty() ? TaxOf(invoice) : 0)
                     .Set("CREDIT_DED_CD", invoice.deduction)
                     .Set("SP_TAX_RATE", invoice.specialRate)
                     .Set("PCTS_MODE", invoice.customs)
                     .Line();
    }
    WriteLines(common::kInvoiceLayout, lines);
}

void MadeUpFiling::WriteAudited() const {
    // The order matters: the mark is set for the invoice file just written, and WriteReturn builds
    // its amounts on the statistics.
    WriteInvoices();
    StoreStatistics();
    common::MarkAudited(ban_, common::AuditedFile::Invoice, Path(".TXT"));
    WriteReturn();
}

void MadeUpFiling::StoreStatistics() const {
    const QString table = "QAVDB2_STAT";
    // The sums below add onto rows they find, so the old ones go first; otherwise a second call
    // would count the invoices twice.
    for (const QString& unit : database::GetBranchBans(ban_)) {
        sandbox_.Period().Delete(table, {{"BAN", unit}});
    }
    for (const MadeUpInvoice& invoice : invoices) {
        const SqlRow key{{"DATA_YYMM_X5", gWorkPeriod},        {"BAN", UnitOf(invoice)},
                         {"FORMAT_CD", invoice.format},        {"LEVY_TP", invoice.levy},
                         {"CREDIT_DED_CD", invoice.deduction}, {"SP_TAX_RATE", invoice.specialRate},
                         {"PCTS_MODE", invoice.customs},       {"INCLUDE_TAX", ""}};
        // Invoices equal in all key columns share one row: two of 1000 and 500 at levy 1 end as
        // INVO_NUMS 2 and TXL_S_AMT 1500.
        SqlRow row = sandbox_.Period().Find(table, key).value_or(key);
        const auto add = [&row](const char* column, int64_t amount) {
            row.Set(column, (row.Has(column) ? row.Int(column) : 0) + amount);
        };
        add("P_S_ITEM_NUMS", 1);
        add("INVO_NUMS", 1);
        add("TXL_S_AMT", invoice.levy == "1" ? invoice.amount : 0);
        add("ZTX_AMT", invoice.levy == "2" ? invoice.amount : 0);
        add("XMP_AMT", invoice.levy == "3" ? invoice.amount : 0);
        add("TXL_TAX", TaxOf(invoice));
        sandbox_.Period().Upsert(table, row, key.Names());
    }
}

Columns MadeUpFiling::ReturnColumns(const QString& TOTAL_PAID_MK) const {
    const rules::DeclarationFacts facts = rules::LoadDeclarationFacts(*database::LoadBanRec(ban_));
    Columns columns =
        rules::BuildDeclarationFromStat(kind_, TOTAL_PAID_MK == "1" ? facts.group : facts.own, facts.rates);
    // Entered amounts replace computed ones before the recalculation, so that the tax fields can
    // follow from them.
    for (const auto& [box, amount] : enteredBoxes) {
        columns[box] = amount;
    }
    rules::RecalcTaxFields(kind_, columns, facts.rates);
    // Cleared after the recalculation, so that nothing it puts into the settlement boxes remains.
    if (TOTAL_PAID_MK == "2") {
        for (int box = rules::kFirstSettlementBox; box <= rules::kLastSettlementBox; ++box) {
            columns[box] = 0;
        }
    }
    return columns;
}

void MadeUpFiling::WriteReturn() const {
    const SqlRow business = *database::FilterApplyerByBan(ban_);
    const QString ownMark = business.Text("TOTAL_PAID_MK");
    QStringList returns;
    QStringList schedules;
    for (const QString& paidMark : ownMark == "1" ? QStringList{"2", "1"} : QStringList{ownMark}) {
        const Columns columns = ReturnColumns(paidMark);
        returns << DeclarationLine(business, kind_, paidMark, columns);
        schedules << ScheduleLine(business, paidMark, columns);
    }
    WriteLines(common::kDeclarationLayout, returns);
    if (business.Text("DCRD_MK") == "Y") {
        WriteLines(common::kDeductionLayout, schedules);
    }
}

void MadeUpFiling::WriteAdjustment() const {
    const SqlRow business = *database::FilterApplyerByBan(ban_);
    // For period 11302 this is 11212, and each of the two gets a line.
    const QString begin = common::AddMonths(gWorkPeriod, -2);
    const bool direct = business.Text("DCRD_MK") == "Y";
    RecordBuilder line(common::kAdjustmentLayout);
    const auto setPeriod = [&line](const QString& prefix, const QString& period) {
        line.Set(prefix + "_YR", period.left(3)).Set(prefix + "_MM", period.right(2));
    };
    setPeriod("DATA_BG", begin);
    setPeriod("DATA_ED", gWorkPeriod);
    for (const char* column : {"BAN", "HSN_CD", "VAT_LOSN_X9"}) {
        line.Set(column, business.Text(column));
    }
    // 71 taxable and 29 exempt out of 100 make the rate of 29. DCRD_MK decides which column takes
    // the last amount.
    line.Set("DCRD_MK", direct ? "0" : "1")
        .Set("BEGIN_DATE", "1000101")
        .Set("NO_CREDIT_RATE", 29)
        .Set("ADJ_TAX", kAdjustmentTax)
        .Set("TXL_S_AMT", 71)
        .Set("XMP_S_AMT", 29)
        .Set("PT_CRD_PURCHS", 80)
        .Set(direct ? "SJXMP_FAX" : "RATIO_CRD_PURCHS", 100);
    QStringList lines;
    // One builder serves both lines; only the DATA year and month are set anew.
    for (const QString& month : {begin, gWorkPeriod}) {
        setPeriod("DATA", month);
        lines << line.Line();
    }
    WriteLines(common::kAdjustmentLayout, lines);
}

// Rewrites one field of a file written before; line counts from 0. In a fixed-width layout text
// must be as long as the field, since a shorter one would pull the later fields to the left.
void MadeUpFiling::Change(const RecordLayout& layout, const QString& field, const QString& text,
                          int line) const {
    const auto file = components::RecordFile::Load(Path(layout.Extension()), layout);
    QStringList lines = file.Lines();
    const components::TParsingFieldDef& def = layout.FieldByName(field);
    if (layout.IsDelimited()) {
        QStringList columns = lines[line].split(components::kColumnSeparator);
        columns[def.Index] = text;
        lines[line] = columns.join(components::kColumnSeparator);
    } else {
        lines[line].replace(def.StartPos, def.Size, text);
    }
    WriteLines(layout, lines);
}

// A scratch record with just this field set turns the amount into text the way the layout writes
// it.
void MadeUpFiling::Change(const RecordLayout& layout, const QString& field, int64_t amount, int line) const {
    const components::Record record(layout, RecordBuilder(layout).Set(field, amount).Line());
    Change(layout, field, record[field].PlainText().toString(), line);
}

void MadeUpFiling::WriteLines(const RecordLayout& layout, const QStringList& lines) const {
    platform::WriteFile(Path(layout.Extension()), components::EncodeRecordLines(lines));
}

}  // namespace support
