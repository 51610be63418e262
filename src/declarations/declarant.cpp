/*
 * Carries the declarant's details from an applicant or a return into one structure, back into a
 * return, and into display text. A return holds the telephone number as one text of 4, 11 and 5
 * characters; OfReturn and WriteToReturn share these widths, and changing them would misread
 * numbers already stored.
 */
#include "declarations/declarant.h"

namespace declarations {
namespace {

constexpr qsizetype kNameLength = 12;
constexpr qsizetype kAreaCodeWidth = 4;
constexpr qsizetype kNumberWidth = 11;
constexpr qsizetype kExtensionWidth = 5;

ReturnDeclarant PersonOf(const platform::SqlRow& row) {
    return {row.Text("DECL_MK").trimmed(), row.Text("DECLNT"), row.Text("DECLNT_IDN"),
            row.Text("DECLNT_CER")};
}

// Pads a short text with spaces and, through the last argument, cuts a long one, so the parts
// after it keep their positions.
QString Fitted(const QString& text, qsizetype width) {
    return text.leftJustified(width, u' ', true);
}

// Cuts at 12 whole characters, so a surrogate pair is never split in half.
QString CutName(const QString& name) {
    const QList<uint> characters = name.toUcs4();  // Rare characters of names take two code units.
    const std::u32string kept(characters.begin(),
                              characters.begin() + std::min(characters.size(), kNameLength));
    return QString::fromStdU32String(kept);
}

}  // namespace

ReturnDeclarant ReturnDeclarant::OfApplicant(const platform::SqlRow& applicant) {
    ReturnDeclarant declarant = PersonOf(applicant);
    declarant.areaCode = applicant.Text("DECLNT_TEL_AREA_NO").trimmed();
    declarant.number = applicant.Text("DECLNT_TEL_NO").trimmed();
    declarant.extension = applicant.Text("DECLNT_TEL_EXT_NO").trimmed();
    return declarant;
}

ReturnDeclarant ReturnDeclarant::OfReturn(const platform::SqlRow& row) {
    ReturnDeclarant declarant = PersonOf(row);
    const QString phone = row.Text("DECLNT_TEL");
    // "02  12345678   9" splits into "02", "12345678" and "9". Where the text ends early, left and
    // mid return what there is, and the later parts are empty.
    declarant.areaCode = phone.left(kAreaCodeWidth).trimmed();
    declarant.number = phone.mid(kAreaCodeWidth, kNumberWidth).trimmed();
    declarant.extension = phone.mid(kAreaCodeWidth + kNumberWidth).trimmed();
    return declarant;
}

void ReturnDeclarant::WriteToReturn(platform::SqlRow& row) const {
    const QString phone =
        Fitted(areaCode, kAreaCodeWidth) + Fitted(number, kNumberWidth) + Fitted(extension, kExtensionWidth);
    row.Set("DECL_MK", DECL_MK);
    row.Set("DECLNT", CutName(DECLNT));
    row.Set("DECLNT_IDN", DECLNT_IDN);
    row.Set("DECLNT_CER", DECLNT_CER);
    row.Set("DECLNT_TEL", phone);
}

QString ReturnDeclarant::FilingText() const {
    if (DECL_MK == "1") {
        return "自行申報";
    }
    return DECL_MK == "2" ? "委託申報" : "";
}

QString ReturnDeclarant::PhoneText() const {
    // An area code or extension without a number shows nothing.
    if (number.isEmpty()) {
        return {};
    }
    return areaCode + "-" + number + (extension.isEmpty() ? QString() : "#" + extension);
}

}  // namespace declarations
