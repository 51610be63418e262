/*
 * Supplies the titles, formulas and column headings of the adjustment sheets, worded by adjustment
 * method. AdjustmentCaption is derived from AdjustmentHeading, so a changed heading changes both
 * forms.
 */
#include "declarations/adjustment_texts.h"

#include <QMap>

namespace declarations {

using rules::AdjustmentMethod;

QString AdjustmentTitle(AdjustmentMethod method) {
    return method == AdjustmentMethod::Direct ? "兼營營業人採用直接扣抵法營業稅額調整計算表"
                                              : "兼營營業人營業稅額調整計算表";
}

QString AdjustmentFormula(AdjustmentMethod method) {
    return method == AdjustmentMethod::Direct
               ? "計算公式：E-[F+G*(1-全年不得扣抵比例%)]+[H+(I*(全年不得扣抵比例%)× 5%)]-J"
               : "計算公式：F-[E*(1-全年不得扣抵比例%)]+G*(全年不得扣抵比例%)-H";
}

// Counts on from A, so index 3 gives "D"; the result is a letter only for 0 to 25.
QString AdjustmentLetter(int index) {
    return QChar(u'A' + index);
}

QString AdjustmentHeading(AdjustmentMethod method, const rules::AdjustmentColumn& column) {
    static const QMap<QString, QString> kHeadings{
        {"TXL_S_AMT", "應稅銷售額\n(1)"},
        {"ZTX_S_AMT", "零稅率銷售額\n(3)"},
        {"XMP_S_AMT", "免稅銷售額\n(不含土地)\n(4)-(8)"},
        {"SP_TAX_S_AMT", "特種稅額銷售額\n(5)"},
        {"RATIO_CRD_PURCHS", "應比例計算\n得扣抵進項稅額\n(9)+(10)"},
        {"PT_CRD_PURCHS", "得扣抵之\n進項稅額\n(12)"},
        {"BUY_SERV_PRS_TAX", "購買國外勞務\n應比例計算之\n進項稅額\n(14)"},
        {"MJTXL_PT_CRD", "專供課稅營業用\n得扣抵稅額"},
        {"SJXMP_FAX", "供課稅及免稅\n營業共同使用\n之稅額"},
        {"SJXMP_BUY_SRV_TAX", "供免稅營業用之\n購買國外勞務\n應納營業稅額"},
        {"BUY_SRV_AMT", "供共同使用之\n購買國外勞務\n給付額"},
        {"BUY_SRV_PYBL_TAX", "購買國外勞務\n之應納稅額"}};
    // With direct deduction this tax comes from schedule 2, not from a line of the return.
    const bool namesLine = method == AdjustmentMethod::Proportional &&
                           column.amount == &rules::AdjustmentAmounts::BUY_SRV_PYBL_TAX;
    // A column name that the map lacks gives an empty heading, not an error.
    return kHeadings.value(column.name) + (namesLine ? "\n(15)" : "");
}

QString AdjustmentCaption(AdjustmentMethod method, const rules::AdjustmentColumn& column) {
    // The order matters: a break before a bracket first becomes a space, then the other breaks
    // vanish. "應稅銷售額\n(1)" turns into "應稅銷售額 (1)", while "購買國外勞務\n之應納稅額" closes up without a gap.
    return AdjustmentHeading(method, column).replace("\n(", " (").remove(u'\n');
}

}  // namespace declarations
