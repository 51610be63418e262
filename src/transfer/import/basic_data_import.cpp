#include "transfer/import/basic_data_import.h"

#include <QSet>

#include "common/layouts/database_text.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "transfer/import/kind_parts.h"
#include "transfer/media_files.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using components::RecordFile;
using components::RowChecks;
using database::SqlRow;
using database::SqlRows;
using platform::Button;

struct BasicDataKind {
    const char* subject;  ///< Names the data in the messages.
    const char* fileName;
    const char* table;
    const char* keyColumn;
    const char* countyColumn;
    RecordFile (*load)(const QString& path);
    /// Why the row cannot be taken; empty when it can.
    QString (*fault)(const SqlRow& row);
    /// Runs on the rows that are about to be stored; may be null.
    void (*settle)(SqlRows& rows);
};

/// An earlier release wrote lines of one length, with a business name of half today's width.
RecordFile LoadApplicants(const QString& path) {
    constexpr qsizetype kOldLength = 356;
    constexpr qsizetype kOldNameEnd = 37;
    constexpr qsizetype kWidening = 30;
    constexpr const auto& kLayout = common::kApplicantTextLayout;
    const auto isOld = [](const QString& line) {
        return line.size() == kOldLength &&
               line.count(components::kColumnSeparator) != kLayout.FieldCount() - 1;
    };
    QStringList lines = RecordFile::LoadLines(path, kLayout);
    const bool widens = std::all_of(lines.begin(), lines.end(), isOld);
    if (widens) {
        for (QString& line : lines) {
            line.insert(kOldNameEnd, QString(kWidening, u' '));
        }
    }
    return RecordFile::Parse(components::EncodeRecordLines(lines), path, kLayout,
                             widens ? RowChecks::None : RowChecks::MaxSizes);
}

RecordFile LoadAgents(const QString& path) {
    return RecordFile::Load(path, common::kAgentTextLayout, RowChecks::MaxSizes);
}

/// While the tax bureau of Kaohsiung was being reorganised, two of its offices got new numbers.
bool HasRetiredOfficeNumber(const SqlRow& row) {
    constexpr int kLastPeriodBefore = 10011;
    constexpr int kLastPeriod = 10106;
    const int64_t period = common::ToInt(common::gWorkPeriod);
    return period > kLastPeriodBefore && period <= kLastPeriod && row.Text("HSN_CD") == "E" &&
           common::IsInStrArray(row.Text("VAT_LOSN_X9").left(4), {u"0501", u"0901"});
}

QString ApplicantFault(const SqlRow& row) {
    const QString business = "營業人統編【" + row.Text("BAN") + "】";
    if (!database::IsValidVatLosn(row.Text("HSN_CD"), row.Text("VAT_LOSN_X9"))) {
        return business +
               "稅籍編號或縣市別異常！請重新檢查後再匯入。\r"
               "稅籍編號共9碼，第1、2碼與營業地址之縣市別需符合稽徵機關名稱代號對照表，第5碼需介於0~4。";
    }
    if (HasRetiredOfficeNumber(row)) {
        return business +
               "配合國稅局組織調整，稅籍編號前4碼0501須改為0808、0901須改為0703，請修改後再匯入。\r"
               "已產生的媒體檔也須改用新的稅籍編號。";
    }
    return {};
}

QString AgentFault(const SqlRow& row) {
    const std::optional<database::CodeRow> county = database::FindCode("CT", row.Text("AGENT_HSNCD"));
    const bool known = county && !county->DESCRIPTION.isEmpty() && county->DESCRIPTION != "null";
    return known ? QString()
                 : "代理人統編【" + row.Text("AGENT_BAN_IDN") + "】縣市別有誤,請重新檢查後再匯入.";
}

/// Earlier releases had the marks 3 and 4, which now count as 2.
void SettleDeclarantMarks(SqlRows& rows) {
    bool lacksMark = false;
    for (SqlRow& row : rows) {
        const QString mark = row.Text("DECL_MK");
        lacksMark = lacksMark || mark.isEmpty();
        if (mark == "3" || mark == "4") {
            row.Set("DECL_MK", "2");
        }
    }
    if (lacksMark) {
        platform::ShowMessage(
            "步驟一、營業人資料登錄：申辦情形欄項資料尚未登錄，請於登載錄完竣後，再循步驟程序完成申報作業");
    }
}

constexpr BasicDataKind kApplicants{
    .subject = "營業人",
    .fileName = common::kApplicantTextFileName,
    .table = kApplicantTable,
    .keyColumn = "BAN",
    .countyColumn = "HSN_CD",
    .load = LoadApplicants,
    .fault = ApplicantFault,
    .settle = SettleDeclarantMarks,
};

constexpr BasicDataKind kAgents{
    .subject = "代理申報人",
    .fileName = common::kAgentTextFileName,
    .table = kAgentTable,
    .keyColumn = "AGENT_BAN_IDN",
    .countyColumn = "AGENT_HSNCD",
    .load = LoadAgents,
    .fault = AgentFault,
    .settle = nullptr,
};

database::SqlConnection& MainDatabase() {
    return database::dmQAV().dbQavMain;
}

/// None for a file of nothing but blanks, which the loader would refuse for its form.
SqlRows ReadRows(const BasicDataKind& kind, const QString& path) {
    if (components::HoldsNoRecord(path)) {
        return {};
    }
    const RecordFile file = kind.load(path);
    const RowMaker maker(file.Layout(), MainDatabase().Columns(kind.table), {}, {});
    SqlRows rows;
    for (const components::Record& record : file) {
        SqlRow& row = rows.emplace_back(maker.RowOf(record));
        MapCounty(row, kind.countyColumn);
        row.Set("UPD_DATE", common::gRocToday);
    }
    return rows;
}

/// Reports the first row that cannot be taken.
bool AreSound(const BasicDataKind& kind, const SqlRows& rows) {
    for (const SqlRow& row : rows) {
        if (const QString fault = kind.fault(row); !fault.isEmpty()) {
            platform::MsgError(fault);
            return false;
        }
    }
    return true;
}

/// Reports a key that the file holds twice: which of the two would stand, and how many rows were taken, would
/// depend on the order of the answers.
bool HasEachKeyOnce(const BasicDataKind& kind, const SqlRows& rows) {
    std::unordered_map<QString, qsizetype> firstRowOf;
    for (qsizetype index = 0; index < std::ssize(rows); ++index) {
        const auto [first, isNew] = firstRowOf.try_emplace(rows[index].Text(kind.keyColumn).trimmed(), index);
        if (!isNew) {
            platform::MsgError(kind.subject +
                               QString("統編【%1】在檔案中重複（第%2筆與第%3筆），未轉入，原有資料未變動。")
                                   .arg(first->first)
                                   .arg(first->second + 1)
                                   .arg(index + 1));
            return false;
        }
    }
    return true;
}

/// What becomes of the rows of a file, once the user has answered.
struct Choice {
    SqlRows taken;
    qsizetype kept = 0;      ///< stored already, and left as they were because the user said No
    bool complete = true;    ///< the user did not stop before the end
    bool cancelled = false;  ///< by Escape or by closing the question: nothing is taken, and nothing said
};

Button AskToReplace(const BasicDataKind& kind, const SqlRow& row) {
    return platform::MsgCustom({.text = kind.subject + ("統編【" + row.Text(kind.keyColumn)) +
                                        "】轉入時，資料若已存在，是否覆蓋？\r如欲全部覆蓋請選擇「All」",
                                .kind = platform::MessageKind::Confirmation,
                                .buttons = {Button::Yes, Button::No, Button::All, Button::NoToAll},
                                .destructive = true});
}

/// Asks only about a row whose key is stored: a new one is taken without a word, so that an Enter on the
/// focused No never drops it.
Choice Choose(const BasicDataKind& kind, SqlRows rows) {
    QSet<QString> stored;
    for (const QString& key :
         MainDatabase().Texts(QString("SELECT %1 FROM %2").arg(kind.keyColumn, kind.table))) {
        stored.insert(key.trimmed());
    }
    Choice choice;
    Button answer = Button::Yes;
    for (SqlRow& row : rows) {
        if (answer != Button::All && stored.contains(row.Text(kind.keyColumn).trimmed())) {
            answer = AskToReplace(kind, row);
            if (answer == Button::No) {
                ++choice.kept;
                continue;
            }
            if (answer == Button::Cancel) {
                return {.cancelled = true};
            }
            if (answer != Button::Yes && answer != Button::All) {
                choice.complete = false;
                break;
            }
        }
        choice.taken.push_back(std::move(row));
    }
    return choice;
}

void Store(const BasicDataKind& kind, const SqlRows& rows, bool replaces) {
    database::SqlTransaction transaction(MainDatabase());
    int number = 0;
    for (const SqlRow& row : rows) {
        ++number;
        try {
            if (replaces) {
                MainDatabase().Delete(kind.table, row.Select({kind.keyColumn}));
            }
            MainDatabase().Insert(kind.table, row);
        } catch (const platform::Error&) {
            RethrowForRecord(number);
        }
    }
    transaction.Commit();
}

/// What became of the rows of a file.
struct Taken {
    qsizetype read = 0;
    qsizetype stored = 0;
    qsizetype kept = 0;
    bool complete = false;  ///< The whole file was gone through.
    bool cancelled = false;
};

Taken ImportRows(const BasicDataKind& kind, const QString& path) {
    SqlRows rows = ReadRows(kind, path);
    const qsizetype read = std::ssize(rows);
    // A new installation takes the file as it is.
    const bool hasRows = MainDatabase().Exists(QString("SELECT 1 FROM ") + kind.table);
    if (read == 0 || !HasEachKeyOnce(kind, rows) || (hasRows && !AreSound(kind, rows))) {
        return {.read = read};
    }
    Choice choice = hasRows ? Choose(kind, std::move(rows)) : Choice{.taken = std::move(rows)};
    if (choice.cancelled) {
        return {.read = read, .cancelled = true};
    }
    if (kind.settle) {
        kind.settle(choice.taken);
    }
    Store(kind, choice.taken, hasRows);
    return {
        .read = read, .stored = std::ssize(choice.taken), .kept = choice.kept, .complete = choice.complete};
}

void ShowTaken(const QString& subject, const QString& path, const Taken& taken) {
    if (taken.cancelled) {
        return;
    }
    if (taken.read == 0) {
        TellNoRecord(path);
    } else if (taken.complete) {
        const QString kept =
            taken.kept > 0 ? QString("另有%1筆已存在，依您的選擇保留原資料。").arg(taken.kept) : QString();
        platform::ShowMessage(subject + QString("基本資料轉入成功！共轉入%1筆。").arg(taken.stored) + kept);
    } else if (taken.stored > 0) {
        platform::ShowMessage(
            subject +
            QString("基本資料已轉入%1筆，其餘%2筆未轉入。").arg(taken.stored).arg(taken.read - taken.stored));
    }
}

void Import(const BasicDataKind& kind, const QString& folder) {
    const QString subject = kind.subject;
    const QString path = platform::JoinPath(folder, kind.fileName);
    if (!platform::FileExists(path)) {
        platform::ShowMessage("您所選擇的資料夾" + folder + "並無" + subject +
                              "基本資料轉出檔案，請確認路徑是否正確！");
        return;
    }
    try {
        ShowTaken(subject, path, ImportRows(kind, path));
    } catch (const platform::Error& error) {
        ReportFailure(kImportFailure, error);
    }
}

}  // namespace

void ImportApplicants(const QString& folder) {
    Import(kApplicants, folder);
}

void ImportAgents(const QString& folder) {
    Import(kAgents, folder);
}

}  // namespace transfer
