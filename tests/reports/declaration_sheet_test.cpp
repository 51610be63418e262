/*
 * Gives each box of a declaration sheet its own amount and checks, for three forms, that the page
 * shows it beside the box's number and, where there is one, its line.
 */
#include "reports/forms/declaration_sheet.h"

#include "support/caught_reports.h"

namespace reports {
namespace {

using rules::FormKind;

TEST(DeclarationForms, EveryBoxStandsBesideItsNumberAndWrongOnesAreStarredInRed) {
    for (const FormKind form : {FormKind::Form401, FormKind::Form403, FormKind::Form404}) {
        DeclarationSheet sheet{.form = form, .purpose = SheetPurpose::AuditFindings, .wrongBoxes = {3, 111}};
        for (const rules::Box& box : rules::AllBoxes()) {
            // The amount names its box, 7111 for box 111, so an amount printed beside another
            // number is noticed.
            sheet.columns[box.number] = 7000 + box.number;
        }
        const Document document = DeclarationForms({sheet});
        for (const rules::Box& box : rules::BoxesOf(form)) {
            const QString line = box.line == 0 ? "" : QString("(%1)|").arg(box.line);
            EXPECT_TRUE(support::Shows(document, QString("|%1|%2").arg(box.PrintedNumber()).arg(line) +
                                                     QString::number(7000 + box.number)));
        }
        const Page page = document.PageAt(0);
        for (const Page::TextItem& item : page.Texts()) {
            // Tested in both directions: the starred amount must be red, and no other text may be.
            EXPECT_EQ(item.style.ink == Ink::Red, item.text.startsWith("7111*")) << item.text.toStdString();
        }
        // Box 3 is marked wrong as well, yet one star in all is expected.
        EXPECT_EQ(support::PageText(document).count('*'), 1);
        support::Snapshot(document, "findings" + rules::GetDeclFormName(form));
    }
}

}  // namespace
}  // namespace reports
