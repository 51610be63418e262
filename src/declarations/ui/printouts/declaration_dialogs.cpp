/*
 * Runs the two print dialogs for stored declarations: one for the check copy or the schedules, one
 * for the annual adjustment. FormPrintDialog owns the fields and the flow of Execute, which
 * validates the business, calls the Preview of the derived class, and closes or refuses by its
 * answer. The derived classes turn the chosen position into a form, load the data under a wait
 * display and preview the documents once that is done. The Show functions at the end open the
 * dialogs with a form chosen beforehand.
 */
#include "declarations/adjustment_texts.h"
#include "declarations/ui/printouts/print_dialog.h"
#include "declarations/ui/printouts/reports.h"
#include "declarations/ui/printouts/screens.h"
#include "platform/prompter.h"
#include "reports/output.h"
#include "rules/declaration/boxes.h"

namespace declarations {
namespace {

using rules::AdjustmentMethod;

constexpr char kCaption[] = "(QAVWS152)申報書資料列印作業";
// The position of the reduced layout among the choices of rgStyle_.
constexpr int kReducedStyle = 1;

/// Prints one of two kinds of form for a business, in the normal or the reduced layout.
class FormPrintDialog : public PrintDialog {
protected:
    // Members are initialised in the order of their declaration, not of this list, so the
    // declarations below decide the order in which the fields are added to the dialog.
    FormPrintDialog(const QStringList& forms, int preset)
        : PrintDialog(kCaption),
          edtBAN_(AddBanEdit("edtBAN")),
          form_(AddChoices("RadioGroup1", "表單", forms)),
          rgStyle_(AddChoices("rgStyle", "格式", {"正常版", "縮印版"}, Qt::Horizontal)) {
        form_->SetIndex(preset);
    }

    /// False when the business has nothing to print.
    virtual bool Preview(const platform::SqlRow& business, int form, bool reduced) = 0;

private:
    void Execute() override {
        // Without a business that passes, nothing is previewed and the dialog stays open for
        // another try.
        const std::optional<platform::SqlRow> business = edtBAN_->PassGate();
        if (!business) {
            return;
        }
        if (Preview(*business, form_->Index(), rgStyle_->Index() == kReducedStyle)) {
            accept();
        } else {
            // Keeps the dialog open with the error at the number, so that another business can be
            // entered.
            edtBAN_->Refuse("ERR2208");
        }
    }

    widgets::BanEdit* edtBAN_;
    widgets::RadioGroup* form_;
    widgets::RadioGroup* rgStyle_;
};

bool PreviewDeclarations(const platform::SqlRow& business, bool reduced) {
    const QString ban = business.Text("BAN");
    // The stored data decides which return is printed. Other stands for nothing to print, and the
    // test comes before the notice so that the notice is not shown in vain.
    const rules::FormKind form = StoredFormOf(ban);
    if (form == rules::FormKind::Other) {
        return false;
    }
    platform::ShowMessage(
        "本表單僅供核對用，不得做為申報用途，經核對無誤後，"
        "請於營業稅Lumivane系統上傳申報，並列印收執聯等相關書表以完成申報作業。");
    reports::Document document =
        ReadUnderWait([&] { return DeclarationCheckCopy(business, LoadDeclarationsToPrint(ban, form)); });
    // Form 404 keeps the normal layout even when the reduced one was chosen.
    document.reduced = reduced && form != rules::FormKind::Form404;
    reports::Preview(document);
    return true;
}

bool PreviewSchedules(const QString& ban) {
    // Both schedules are made from one load of the rows, so they show the same state. With no rows
    // the result is empty, which becomes the false that makes Execute refuse the number. The
    // previews wait until the reading is over.
    const std::vector<reports::Document> schedules = ReadUnderWait([&] {
        const ListRows rows = LoadSchedulesToPrint(ban);
        return rows.empty() ? std::vector<reports::Document>()
                            : std::vector{ApportionmentReport(rows), ForeignServicesReport(rows)};
    });
    for (const reports::Document& schedule : schedules) {
        reports::Preview(schedule);
    }
    return !schedules.empty();
}

/// Prints the check copy of a declaration, or its two direct-deduction schedules.
class TFrmQAVWS152 : public FormPrintDialog {
public:
    // The value of the enum is used as the position in the list, and Preview casts it back, so the
    // captions must stand in the order of the enumerators.
    explicit TFrmQAVWS152(DeclarationPrintout preset)
        : FormPrintDialog({"申報書清單", "直接扣抵清單"}, static_cast<int>(preset)) {}

private:
    bool Preview(const platform::SqlRow& business, int form, bool reduced) override {
        return static_cast<DeclarationPrintout>(form) == DeclarationPrintout::Declaration
                   ? PreviewDeclarations(business, reduced)
                   : PreviewSchedules(business.Text("BAN"));
    }
};

/// Prints the sheets of the annual adjustment, one for each year.
class TFrmQAVWS143P : public FormPrintDialog {
public:
    // Position 0 is the proportional method and 1 the direct one. Preview reverses this mapping,
    // so both have to change together.
    explicit TFrmQAVWS143P(AdjustmentMethod preset)
        : FormPrintDialog(
              {AdjustmentTitle(AdjustmentMethod::Proportional), AdjustmentTitle(AdjustmentMethod::Direct)},
              preset == AdjustmentMethod::Proportional ? 0 : 1) {}

private:
    bool Preview(const platform::SqlRow& business, int form, bool reduced) override {
        const AdjustmentMethod method = form == 0 ? AdjustmentMethod::Proportional : AdjustmentMethod::Direct;
        const std::vector<reports::Document> sheets = ReadUnderWait([&] {
            std::vector<reports::Document> documents;
            for (const AdjustmentYear& year : LoadAdjustmentYears(business.Text("BAN"), method)) {
                // The sheet number is the count of documents so far plus one: the first year is
                // sheet 1, the second is sheet 2.
                documents.push_back(
                    AdjustmentReport(business, method, year, static_cast<int>(documents.size()) + 1));
                documents.back().reduced = reduced;
            }
            return documents;
        });
        for (const reports::Document& sheet : sheets) {
            reports::Preview(sheet);
        }
        return !sheets.empty();
    }
};

}  // namespace

void ShowDeclarationPrint(std::optional<DeclarationPrintout> preset) {
    // Remembers the last preset passed in, for calls that bring none. After a call that asked for
    // the schedules, a call without a preset opens on the schedules again. A choice the user makes
    // inside the dialog is not remembered.
    static DeclarationPrintout lastPreset = DeclarationPrintout::Declaration;
    lastPreset = preset.value_or(lastPreset);
    TFrmQAVWS152(lastPreset).ShowModal();
}

void ShowAdjustmentPrint(AdjustmentMethod preset) {
    TFrmQAVWS143P(preset).ShowModal();
}

}  // namespace declarations
