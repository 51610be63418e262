/*
 * Asks for declaration files and audits or cross-checks the businesses chosen. Both steps use one
 * chooser and do nothing when it gives no selection; each run has a reports object of its own,
 * which lives until its audit has returned.
 */
#include "audit/returns/return_steps.h"

#include "audit/ui/notices.h"
#include "audit/ui/return_error_reports.h"
#include "audit/ui/screens.h"
#include "widgets/choosers/file_chooser.h"

namespace audit {
namespace {

std::optional<widgets::BanSelection> ChooseDeclarations(const QString& caption) {
    return widgets::SelectFiles({.patterns = {"*.TET_U"}, .caption = caption});
}

}  // namespace

void RunQav220() {
    if (const auto chosen = ChooseDeclarations("申報書資料審核")) {
        PreviewedReturnReports reports;
        AuditDeclarationFiles(chosen->folder, chosen->bans, reports);
    }
}

void RunQav230() {
    if (const auto chosen = ChooseDeclarations("勾稽審核")) {
        PreviewedReturnReports reports;
        ShowAbolishedOfficeNotice(CrossCheckFilings(chosen->folder, chosen->bans, reports));
    }
}

}  // namespace audit
