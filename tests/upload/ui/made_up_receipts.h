#pragma once

#include "common/layouts/receipt.h"
#include "components/record_builder.h"
#include "platform/files.h"
#include "rules/declaration/boxes.h"
#include "support/database_sandbox.h"
#include "upload/receipts/receipt_files.h"

// Receipt and slip files as the filing server sends them, for the tests of printing.
namespace upload {

using Fields = std::vector<std::pair<QString, QString>>;

/// The amount that a made-up receipt gives each box: large, some of them negative, and box 50 a ratio.
constexpr int64_t AmountOfBox(int number) {
    return number == 50 ? 37 : (number % 7 == 0 ? -1 : 1) * (12'345'000 + number);
}

/// The widest amount that a field of `digits` holds: all nines, and negative where it may be.
constexpr int64_t WidestAmount(int digits, bool mayBeNegative = true) {
    int64_t nines = 0;
    for (int digit = 0; digit < digits; ++digit) {
        nines = nines * 10 + 9;
    }
    return mayBeNegative ? -nines : nines;
}

inline int64_t WidestAmountOf(const rules::Box& box) {
    return WidestAmount(box.width, box.mayBeNegative);
}

using AmountOf = int64_t (*)(const rules::Box&);
inline int64_t MadeUpAmountOf(const rules::Box& box) {
    return AmountOfBox(box.number);
}

/// A receipt line of a 401 of support::kBan for 113/01-02, with `changes` to its fields.
inline QString ReceiptLine(const Fields& changes = {}, AmountOf amountOf = MadeUpAmountOf) {
    components::RecordBuilder line(common::kReceiptLayout);
    for (const rules::Box& box : rules::AllBoxes()) {
        line.Set(box.column, amountOf(box));
    }
    Fields fields{{"DATA_TP", "1"},
                  {"BAN", support::kBan},
                  {"DATA_YYMM_X5", "11302"},
                  {"VAT_LOSN_X9", support::kLosn},
                  {"TOTAL_PAID_MK", "0"},
                  {"USE_INVO_COPY_N10", "1234"},
                  {"VAT_FLG_MODE", "1"},
                  {"HSN_CD", "A"},
                  {"DECL_MK", "2"},
                  {"DECLNT", "陳申報"},
                  {"DECLNT_IDN", "A123456789"},
                  {"DECLNT_CER", "虛構字第987號"},
                  {"DECLNT_TEL_AREA_NO", "02"},
                  {"DECLNT_TEL_NO", "00000002"},
                  {"DECLNT_TEL_EXT_NO", "7"},
                  {"FLG_DATE", "1130309141516"},
                  {"FLG_DATE_X7", "1130309"},
                  {"FLG_TMS_X2", "001"},
                  {"P_S_ITEM_NUMS", "00004321"},
                  {"MOTO_PS_NUMS", "3"},
                  {"CHECK_CODE", "ABCDEVWXYZ"},
                  {"ID_TP", "W"}};
    fields.insert(fields.end(), changes.begin(), changes.end());
    for (const auto& [name, value] : fields) {
        line.Set(name, value);
    }
    return line.Line() + "\r\n";
}

/// Stores a file of the receipt folder, Base64 as it arrives.
inline void Store(const QString& name, const QString& text) {
    platform::WriteFile(ReceiptFolder::DefaultPath() + name, text.toUtf8().toBase64());
}

inline void StoreReceipt(const QString& lines, const QString& ban = support::kBan) {
    Store(ban + "11303.b64", lines);
}

/// The slip of a tax of 12,345 for `period`, due on `due`.
inline void StoreSlip(const QString& period = "11302", const QString& due = "1130318 ",
                      const QString& ban = support::kBan) {
    Store(ban + "11303b.b64", period + ban + support::kLosn + "0000012345ABCDEVWXYZ" + due + "\r\n");
}

}  // namespace upload
