/*
 * Goes through an invoice file once, from the last record to the first, to build a lookup of its
 * sales and the totals by customs mode. FindSalesInvoice must make its key of the same six fields
 * in the same order as the constructor, or no record would match.
 */
#include "audit/lists/zero_rate_sales.h"

#include "audit/lists/list_run.h"
#include "common/layouts/invoice.h"

namespace audit {

using namespace common::invoice;

ZeroRateSales::ZeroRateSales(const components::RecordFile& invoices, const QString& ban)
    : invoices_(invoices) {
    // Backwards, so that the first of equal sales stays in the index.
    for (int line = invoices.RecordCount() - 1; line >= 0; --line) {
        const components::Record sale = invoices[line];
        const auto text = [&sale](const components::TParsingFieldDef& field) {
            return sale[field].PlainText();
        };
        if (!text(FORMAT_CD).startsWith(u'3')) {
            continue;
        }
        lines_.insert(IndexKey({text(DATA_YYMM_X5), text(P_FIELD3), text(P_FIELD1), text(P_FIELD2),
                                text(PCTS_MODE), text(SALE_AMT_N12)}),
                      line);
        // The lookup takes sales of every seller in the file, the totals only those of `ban` with
        // levy type "2", so a sale can be found without being counted.
        if (text(P_FIELD2) == ban && text(LEVY_TP) == u"2") {
            totals_.Add(text(PCTS_MODE), sale[SALE_AMT_N12].AsInteger());
        }
    }
}

std::optional<components::Record> ZeroRateSales::FindSalesInvoice(const ZeroTaxRecord& record) const {
    const auto line = lines_.constFind(IndexKey({record.INVO_YM, record.INVO_TRACK, record.BUYER_BAN,
                                                 record.BAN, record.PCTS_MODE, record.ZTX_S_AMT}));
    return line == lines_.cend() ? std::nullopt : std::optional(invoices_[*line]);
}

}  // namespace audit
