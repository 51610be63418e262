/*
 * Turns a list of businesses into a comma-separated file of request values, one line for each
 * business, all sealed through one Sealer. SealOrGiveUp wraps each sealing in a retry loop. Giving
 * up there ends the run early, yet the lines finished so far are still written, only without the
 * closing message.
 */
#include "annex/load_test_file.h"

#include <QFileInfo>

#include "annex/seal.h"
#include "components/text_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace annex {
namespace {

std::optional<QString> SealOrGiveUp(Sealer& sealer, const SealFacts& facts, const QString& fileName) {
    while (true) {
        // The text is built anew for each try, so the seal carries the time of that try.
        std::optional<QString> seal = sealer.Seal(facts.Text({fileName, "pdf"}));
        if (seal || !platform::MsgYesCancel("資料簽章發生錯誤!\r\n" + sealer.Card().GetCHTErrDesc() +
                                            "\r\n是否繼續?")) {
            return seal;
        }
    }
}

}  // namespace

void MakeLoadTestFiles(const QString& banList, const LoadTestValues& values, AnnexDialogs& dialogs,
                       const std::function<void(qsizetype, qsizetype)>& afterLine) {
    QStringList businesses = components::SplitLines(platform::FromUtf8OrCp950(platform::ReadFile(banList)));
    businesses.removeAll(QString());
    const std::optional<upload::CertKind> kind = businesses.isEmpty() ? std::nullopt : dialogs.AskCertKind();
    if (!kind) {
        return;
    }
    Sealer sealer(*kind, dialogs);
    QStringList lines;
    for (const QString& business : businesses) {
        // A line "12345678,A1" gives the BAN 12345678 and the serial A1; without a comma the
        // serial is empty.
        const QString ban = business.section(',', 0, 0);
        const QString fileName = values.namePrefix + ban + values.nameSuffix;
        // t08Crc is not given here and stays empty, but SealFacts::Text still keeps its place
        // between the commas.
        const auto seal =
            SealOrGiveUp(sealer, {ban, values.period, business.section(',', 1, 1), values.t02Crc}, fileName);
        if (!seal) {
            break;
        }
        lines << QStringList{ban, *seal, ban, ban, *seal, ban, "0001", "00", values.period, fileName}.join(
            ',');
        afterLine(lines.size(), businesses.size());
    }
    // Has to be taken before the heading is prepended, which makes the list one line longer.
    const bool complete = lines.size() == businesses.size();
    lines.prepend("ban1,seal1,passwd1,ban2,seal2,passwd2,fileNum1,fileNum2,yearMon2,fileName2");
    const char* name = *kind == upload::CertKind::Password ? "qavLoadTestPass.txt" : "qavLoadTestCA.txt";
    platform::WriteFile(platform::JoinPath(QFileInfo(banList).path(), name),
                        components::EncodeTextLines(lines, components::TextEncoding::Cp950));
    if (complete) {
        platform::ShowMessage("完成\r產生的檔案同選取統編檔案的路徑(qavLoadTestPass.txt或qavLoadTestCA.txt)");
    }
}

}  // namespace annex
