/*
 * Derives the schedule 1 column of an input-tax box from its column on form 403, so the box must
 * be one that this form has.
 */
#include "rules/declaration/apportionment_cells.h"

#include "rules/declaration/boxes.h"

namespace rules {

QString ApportionmentCell(int box, TaxUse use) {
    const QString& whole = FindBox(FormKind::Form403, box)->column;
    // Box 29, INVO_PE_TAX, gives INV_PE and so MJTXL_INV_PE_TAX; box 45, PE_TAX_TOT, gives PE.
    const QString stem = whole.left(whole.indexOf("_TAX")).replace("INVO", "INV");
    switch (use) {
        case TaxUse::All:
            break;
        case TaxUse::TaxableOnly:
            return "MJTXL_" + stem + "_TAX";
        case TaxUse::Shared:
            return "SJXMP_" + stem + (whole.endsWith("_TOT") ? "_TAX_TOT" : "_TOT");
        case TaxUse::SharedCreditable:
            return "SJXMP_" + stem + "_TAX";
        case TaxUse::SharedNotCreditable:
            return "SJXMP_" + stem + "_N_TAX";
        case TaxUse::ExemptOnly:
            return "MJXMP_" + stem + "_N_TAX";
    }
    return whole;
}

}  // namespace rules
