/*
 * Offers businesses or agents read from the databases, or businesses named by the declaration
 * files in a folder. Each Select function builds one dialog and gives it a source of lines, which
 * the dialog calls again at each refresh. Those sources refer to locals and parameters of the
 * Select function, which works because the dialog is modal and finishes before the function
 * returns. The BAN must stay in the first column, or in the second after a line number, since
 * BanOfListLine reads the result back out of the text.
 */
#include "widgets/choosers/database_chooser.h"

#include "common/identity.h"
#include "common/settings_files.h"
#include "database/data_module.h"
#include "platform/files.h"
#include "widgets/choosers/business_filter.h"
#include "widgets/choosers/chooser_dialog.h"
#include "widgets/look.h"

namespace widgets {
namespace {

using database::dmQAV;

constexpr char kNumberedHeader[] = "  序號 |  統一編號 |  稅籍編號 |    營利事業暨扣繳單位名稱";
constexpr int kNumberWidth = 4;

/// The chooser of businesses or agents from the databases.
class TfrmSelectDB : public ChooserDialog {
public:
    using Source = std::function<QStringList(const QString& folder)>;
    // Decides the title of the folder box and which remembered folder it starts with.
    enum class Purpose { Export, Upload };

    TfrmSelectDB(const QString& caption, Purpose purpose, const QString& title, const QString& header,
                 BanCheckList::Mode mode = BanCheckList::Mode::Many)
        : ChooserDialog(
              {.caption = caption,
               .folderTitle = purpose == Purpose::Export ? "轉檔資料存放路徑" : "申報檔案存放路徑",
               .pathIndex = purpose == Purpose::Export ? common::kDbPathIndex : common::kUpLoadPathIndex,
               .header = header,
               .mode = mode}) {
        AddAboveList(PlainLabel(title, kNavy));
    }

    std::optional<BanSelection> SelectBAN(Source source) {
        // Must be set before Choose, whose first refresh already calls the source; an empty
        // std::function would throw.
        source_ = std::move(source);
        return Choose();
    }

    // The button writes into the caller's filter, which must outlive the dialog and be the one
    // that its source reads. Cancelling the filter dialog returns an empty filter, so the list
    // then shows everything again.
    void OfferFilter(BusinessFilter& filter) {
        QPushButton* button = AddButton("篩選", "btnFilter", [this, &filter] {
            filter = ShowSelectDBFilter();
            RefreshList();
        });
        // Moves the button from where AddButton put it to the second place in the row.
        ButtonRow().removeWidget(button);
        ButtonRow().insertWidget(1, button);
    }

    // Call it before SelectBAN: no folder handler is connected yet, so setting the folder here
    // lists nothing, and the agent is in place when the first listing needs it.
    void SetUpBatch(const AgentBatchOptions& options) {
        folder_->SetOwnFolder(options.folder);
        AddAboveList(PlainLabel(
            QString("請注意：整批申報單次可選取的家數為【%1】家。").arg(options.batchLimit), kAlertRed));
        AddReceiptChoice({"顯示所有檔案", "顯示尚未申報檔案", "顯示已申報檔案"});
        agent_ = options.agent;
    }

private:
    QStringList LinesFor(const QString& folder) override {
        QStringList lines = source_(folder);
        // Changes lines only for a batch, the one case here in which a receipt choice is added.
        ApplyReceiptChoice(lines, agent_);
        return lines;
    }

    Source source_;
    std::optional<QString> agent_;
};

constexpr char kExportTitle[] = "  請選擇統一編號 ";

// The separator lets a caller pad the BAN column to the width of its header. BanOfListLine trims
// the extra blanks away again.
QStringList AgentLines(const QString& separator) {
    QStringList lines;
    dmQAV().dbQavMain.ForEach("SELECT AGENT_BAN_IDN, AGENT_BAN_NM FROM QAVDB1_AGENTCONTACT ORDER BY 1", {},
                              [&](const database::SqlRow& row) {
                                  lines << row.Text("AGENT_BAN_IDN") + separator + row.Text("AGENT_BAN_NM");
                              });
    return lines;
}

QStringList ApplicantLines(const BusinessFilter& filter) {
    QStringList lines;
    dmQAV().dbQavMain.ForEach("SELECT BAN, VAT_LOSN_X9, BAN_NM_X30 FROM QAVDB1_APPLYER ORDER BY 1", {},
                              [&](const database::SqlRow& row) {
                                  const database::ListedBusiness business{
                                      row.Text("BAN"), row.Text("VAT_LOSN_X9"), row.Text("BAN_NM_X30")};
                                  // The query reads all applicants and the filter is tested row by
                                  // row, so a new filter needs no other statement.
                                  if (filter.Matches(business)) {
                                      lines << business.ban + " | " + business.losn + " | " + business.name;
                                  }
                              });
    return lines;
}

QStringList NumberedLines(const QStringList& bans, const std::optional<QString>& agent = {}) {
    QStringList lines;
    for (const database::ListedBusiness& business : database::FindListedBusinesses(bans, agent)) {
        // The size before the append gives the number: the first line gets "   1", the tenth "
        // 10". It counts the businesses found, not the BANs asked for.
        lines << QString::number(lines.size() + 1).rightJustified(kNumberWidth) + " | " + business.ban +
                     "  | " + business.losn + " | " + business.name;
    }
    return lines;
}

QStringList BansWithDeclarationFile(const QString& folder) {
    QStringList bans;
    for (const QString& name : platform::ListFiles(folder, "*.TET_U")) {
        // The part before the first dot has to pass CheckBan; a file with another kind of name is
        // passed over without a message.
        if (const QString ban = name.section('.', 0, 0); common::CheckBan(ban)) {
            bans << ban;
        }
    }
    return bans;
}

}  // namespace

std::optional<BanSelection> SelectApplicants(const QString& caption) {
    // Declared before the dialog, since both the filter button and the source hold a reference to
    // it.
    BusinessFilter filter;
    TfrmSelectDB dialog(caption, TfrmSelectDB::Purpose::Export, kExportTitle,
                        "  統一編號 |  稅籍編號 |    營利事業暨扣繳單位名稱");
    dialog.OfferFilter(filter);
    return dialog.SelectBAN([&](const QString&) { return ApplicantLines(filter); });
}

std::optional<BanSelection> SelectAgents(const QString& caption) {
    TfrmSelectDB dialog(caption, TfrmSelectDB::Purpose::Export, kExportTitle,
                        "  統一編號 |    營利事業暨扣繳單位名稱");
    return dialog.SelectBAN([](const QString&) { return AgentLines(" | "); });
}

std::optional<BanSelection> SelectBansOfTable(const QString& table, const QString& caption) {
    TfrmSelectDB dialog(caption, TfrmSelectDB::Purpose::Export, kExportTitle, kNumberedHeader);
    return dialog.SelectBAN([&](const QString&) {
        // The table name goes into the statement as it stands, so it must be a plain table name.
        // DISTINCT gives a business with many rows a single line.
        return NumberedLines(dmQAV().dbQavWin.Texts("SELECT DISTINCT BAN FROM " + table));
    });
}

std::optional<BanSelection> SelectOneAgent(const QString& caption) {
    TfrmSelectDB dialog(caption, TfrmSelectDB::Purpose::Upload, "請選擇本次上傳之代理申報人",
                        "  統一編號  |    營利事業暨扣繳單位名稱", BanCheckList::Mode::One);
    // The selection holds one line at most and Choose returns nothing when it is empty, so a
    // result carries exactly one BAN.
    return dialog.SelectBAN([](const QString&) { return AgentLines("    | "); });
}

std::optional<BanSelection> SelectSameAgentBAN(const AgentBatchOptions& options) {
    TfrmSelectDB dialog(options.caption, TfrmSelectDB::Purpose::Upload, "請選擇本次上傳之營利事業單位",
                        kNumberedHeader);
    dialog.SetUpBatch(options);
    // Reads the folder it is given, so choosing another folder lists the businesses of the files
    // there.
    return dialog.SelectBAN(
        [&](const QString& folder) { return NumberedLines(BansWithDeclarationFile(folder), options.agent); });
}

}  // namespace widgets
