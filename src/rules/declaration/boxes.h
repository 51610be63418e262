#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace rules {

/// The form of a declaration. The values are those of DATA_TP.
enum class FormKind { Other = 0, Form401 = 1, Form403 = 3, Form404 = 4 };

/// The form that a DATA_TP text stands for.
FormKind FormKindOf(QStringView DATA_TP);

/// The DATA_TP text of a form: "1", "3", "4", or empty.
QString DataTpOf(FormKind kind);

/// "401", "403", "404", or empty.
QString GetDeclFormName(FormKind kind);

/// The amounts of one declaration in whole dollars, indexed by box number. Box 50 is a percentage.
class Columns {
public:
    static constexpr int kCount = 118;

    int64_t& operator[](int number) { return values_.at(static_cast<size_t>(number)); }
    int64_t operator[](int number) const { return values_.at(static_cast<size_t>(number)); }

    /// The sum of the listed boxes. A negative number subtracts its box: {7, 15, -19} is 7 + 15 - 19.
    int64_t Sum(const std::vector<int>& terms) const;

    bool operator==(const Columns&) const = default;

private:
    std::array<int64_t, kCount> values_{};
};

/// Sales from bonded zones without invoices. The paper forms print this box as "82".
inline constexpr int kBondedSalesBox = 116;

/// All purchases (48 + 49). Computed; it is on no form and in no file.
inline constexpr int kAllPurchasesColumn = 117;

/// The boxes of the tax computation, which a unit leaves to the head office that pays for it.
inline constexpr int kFirstSettlementBox = 101;
inline constexpr int kLastSettlementBox = 115;

/// One numbered amount box of the forms 401, 403 and 404.
struct Box {
    int number = 0;
    /// Its column of QAVDB1_TAX_RTN, which is also its field in the declaration file and in the receipt.
    QString column;
    /// The caption of its row on the form, and the heading that tells it from the row's other boxes.
    QString caption;
    QString heading;
    /// The form's own line number, printed in brackets: 1 is "(1)". 0 when it has none.
    int line = 0;
    /// Its width in the declaration file, and the number of characters that may be typed into it.
    int width = 0;
    int entryLength = 0;
    bool mayBeNegative = true;
    /// The formula as it is told to the user, and the boxes to highlight when the formula does not hold.
    /// Both depend on the form and are filled only in `BoxesOf`.
    QString hint;
    std::vector<int> formulaGroup;

    /// The number printed beside the box.
    int PrintedNumber() const;
};

/// Every box that is stored, of whatever form, by ascending number.
const std::vector<Box>& AllBoxes();

/// The boxes on one form, by ascending number, with that form's captions, hints and formula groups.
const std::vector<Box>& BoxesOf(FormKind kind);

/// The box of `BoxesOf(kind)` with this number, or null when the form lacks it.
const Box* FindBox(FormKind kind, int number);

/// Fills the columns from a database row or a record: `amountOf` is asked for every `Box::column`.
template <typename AmountOf>
Columns LoadColumns(const AmountOf& amountOf) {
    Columns columns;
    for (const Box& box : AllBoxes()) {
        columns[box.number] = amountOf(box.column);
    }
    columns[kAllPurchasesColumn] = columns[48] + columns[49];
    return columns;
}

}  // namespace rules
