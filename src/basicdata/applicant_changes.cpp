#include "basicdata/applicant_changes.h"

#include "database/data_module.h"

namespace basicdata {

using database::dmQAV;

int64_t SetBranchesPsToHead(const QString& headBan, const QString& mark) {
    return dmQAV().dbQavMain.Update("QAVDB1_APPLYER", {{"PS_TO_HEAD_MK", mark}}, {{"HEAD_BAN", headBan}});
}

void DeleteApplicants(const QStringList& bans) {
    database::SqlTransaction books(dmQAV().dbQavWin);
    database::SqlTransaction applicants(dmQAV().dbQavMain);
    for (const QString& ban : bans) {
        dmQAV().dbQavWin.Delete("QAVDB1_BUY_INVO", {{"BAN", ban}});
        dmQAV().dbQavMain.Delete("QAVDB1_APPLYER", {{"BAN", ban}});
    }
    // In this order, a failure between the two leaves spare books rather than a business without its books.
    applicants.Commit();
    books.Commit();
}

}  // namespace basicdata
