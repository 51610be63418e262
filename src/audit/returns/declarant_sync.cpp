/*
 * Compares the declarant named in a declaration with the basic data of the business and, if the
 * user agrees, copies the differing values over. Items says which column belongs to which field.
 * OfferDeclarantSync walks that table, gathers the texts and the changes side by side, and writes
 * once at the end.
 */
#include "audit/returns/declarant_sync.h"

#include "common/text.h"
#include "database/applicants.h"
#include "platform/prompter.h"

namespace audit {
namespace {

/// A column of the basic data and the declaration's field for it.
struct Piece {
    const char* column;
    const char* field;
    /// The basic data holds it filled with blanks to the field's size.
    bool padded = false;
};

struct Item {
    const char* label;
    std::vector<Piece> pieces;
};

const std::vector<Item>& Items() {
    static const std::vector<Item> items = {
        {"　自行或委託辦理申報註記：", {{"DECL_MK", "DECL_MK"}}},
        {"　身分證統一編號：", {{"DECLNT_IDN", "DECLNT_IDN"}}},
        {"　姓名：", {{"DECLNT", "DECLNT", true}}},
        {"　電話：",
         {{"DECLNT_TEL_AREA_NO", "DECLNT_TEL_H", true},
          {"DECLNT_TEL_NO", "DECLNT_TEL", true},
          {"DECLNT_TEL_EXT_NO", "DECLNT_TEL_E", true}}},
        {"　證書(登錄)字號：", {{"DECLNT_CER", "DECLNT_CER"}}},
    };
    return items;
}

// Gives exactly the wanted length: at size 4, "02" gets two blanks behind it and "12345" is cut to
// "1234".
QString Fitted(const QString& text, int size) {
    return common::Trim(text).leftJustified(size, u' ', true);
}

}  // namespace

void OfferDeclarantSync(const QString& ban, const components::Record& declaration) {
    const auto applicant = database::FilterApplyerByBan(ban);
    if (!applicant) {
        return;
    }
    QString declaredLines;
    QString basicLines;
    database::SqlRow changes;
    for (const Item& item : Items()) {
        QString declared;
        QString basic;
        // A trial copy that replaces the real changes if the item differs. One differing piece of
        // the telephone therefore writes all three columns, and an equal item writes none.
        database::SqlRow itemChanges = changes;
        for (const Piece& piece : item.pieces) {
            const components::TParsingField field = declaration[piece.field];
            const QString value = Fitted(field.PlainText().toString(), field.FieldDef().Size);
            // Pieces are joined at full width to keep their places. Trimmed first, "02" and "123"
            // would equal "021" and "23".
            declared += value;
            basic += Fitted(applicant->Text(piece.column), field.FieldDef().Size);
            itemChanges.Set(piece.column, piece.padded ? value : common::Trim(value));
        }
        if (common::Trim(declared) != common::Trim(basic)) {
            declaredLines += item.label + common::Trim(declared) + "\r\n";
            basicLines += item.label + common::Trim(basic) + "\r\n";
            changes = itemChanges;
        }
    }
    // Without differences nothing is asked. A refusal leaves the basic data alone and does not
    // fail the audit.
    if (!changes.IsEmpty() &&
        platform::MsgYesNoDestructive(
            "申報書資料檔[" + ban + ".TET_U]與營業人基本資料的申辦情形欄項不一致，如下：\r\n" +
            "審核營業稅申報書之委託申報資料：\r\n" + declaredLines + "\r\n營業人基本資料：\r\n" + basicLines +
            "\r\n是否將申報書資料同步至營業人基本資料?")) {
        database::dmQAV().dbQavMain.Update("QAVDB1_APPLYER", changes, {{"BAN", ban}});
        platform::ShowMessage("資料已同步，請至營業人基本確認");
    }
}

}  // namespace audit
