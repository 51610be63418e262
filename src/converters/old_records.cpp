/*
 * Turns the old system's fixed-width lines into values joined by "|". The old layouts are derived
 * from today's on first use and then kept. SplitOldLines supplies the CP950 lines and FormatLine
 * cuts them; each piece is decoded only after the cut, because the widths count bytes and not
 * characters.
 */
#include "converters/old_records.h"

#include <map>

#include "common/layouts/receipt.h"
#include "common/text.h"
#include "platform/encoding.h"

namespace converters {
namespace {

OldField::Form ReceiptForm(std::string_view name) {
    if (name.starts_with("SPACE")) {
        return OldField::Empty;
    }
    const bool isCount = name.ends_with("_NUMS") || name.ends_with("_NUM");
    return isCount || name.starts_with("SP_BK_5_") || name == "PAID_TAX_N10" ? OldField::WholeNumber
                                                                             : OldField::Text;
}

/// The old declaration has today's fields in today's widths, with unused stretches before some of them.
OldLayout WithGaps(const components::RecordLayout& today, bool isReceipt) {
    // Each stretch lies before the field it is listed with. The names must match today's layout:
    // after a renaming the stretch would be left out without notice, and every later field would
    // be read from the wrong place.
    static const std::map<std::string_view, int> gapBefore{
        {"VAT_PFN_X8", 2},      {"TOTAL_PAID_MK", 5},    {"USE_INVO_COPY_N10", 6},
        {"CS_Z_TAX_S_AMT", 12}, {"IM_SRV_PYBL_TAX", 20}, {"PYBL_SERV_TAX1", 10},
        {"VAT_FLG_MODE", 23},   {"HSN_CD", 1},           {"DECL_MK", 6},
    };
    OldLayout layout;
    for (const components::TParsingFieldDef& field : today.FieldDefs()) {
        if (const auto gap = gapBefore.find(field.FieldName); gap != gapBefore.end()) {
            layout.emplace_back(gap->second, OldField::Dropped);
        }
        layout.emplace_back(field.Size, isReceipt ? ReceiptForm(field.FieldName) : OldField::Text);
    }
    return layout;
}

QString ValueOf(const OldField& field, const QByteArray& bytes) {
    if (field.form == OldField::Empty) {
        return {};
    }
    QString text = common::Trim(platform::FromCp950(bytes));
    // "00012" becomes "12" in a WholeNumber field but stays "00012" in a Text field, where leading
    // zeros may matter.
    if (const auto number = common::TryToInt(text); number && field.form == OldField::WholeNumber) {
        return QString::number(*number);
    }
    return text.replace('|', "｜");  // it would split the value in two
}

}  // namespace

const OldLayout& OldDeclarationLayout() {
    static const OldLayout layout = WithGaps(common::kDeclarationLayout, false);
    return layout;
}

const OldLayout& OldReceiptLayout() {
    static const OldLayout layout = WithGaps(common::kReceiptLayout, true);
    return layout;
}

QList<QByteArray> SplitOldLines(const QByteArray& content) {
    // Recoding comes before any cutting: a Chinese character usually takes three bytes in UTF-8
    // but two in CP950, so the widths would not fit.
    QByteArray bytes = content.startsWith(platform::kUtf8Bom)
                           ? platform::ToCp950(platform::FromUtf8OrCp950(content))
                           : content;
    // CR and LF are never the second byte of a character.
    QList<QByteArray> lines = bytes.replace("\r\n", "\n").replace('\r', '\n').split('\n');
    // A closing line end leaves one empty piece: "A\r\nB\r\n" splits into "A", "B" and "". Only
    // that one goes; blank lines further up stay for the caller.
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString FormatLine(const OldLayout& layout, const QByteArray& line) {
    QStringList values;
    qsizetype offset = 0;
    for (const OldField& field : layout) {
        if (field.form != OldField::Dropped) {
            values << ValueOf(field, line.mid(offset, field.width));
        }
        // Dropped fields move the offset too. With widths 3, 2 (dropped) and 4, the second value
        // starts at byte 5.
        offset += field.width;
    }
    return values.join('|');
}

}  // namespace converters
