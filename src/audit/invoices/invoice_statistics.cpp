#include "audit/invoices/invoice_statistics.h"

#include <numeric>

#include "audit/invoices/speed/record_workers.h"
#include "common/audit_marks.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/progress.h"
#include "rules/tax_checks.h"

namespace audit {

namespace {

using namespace common::invoice;
using common::IsBlank;
using common::WriteLog;

/// The included tax of returns and allowances is split off each record, that of all others off the group's
/// sum.
bool IsReturn(int64_t format) {
    return format == 23 || format == 24 || format == 33 || format == 34;
}

bool IncludesTax(const InvoiceLine& line, int format, int64_t tax) {
    const bool atGeneralRate = line.Levy() == u'1' && IsBlank(line[SP_TAX_RATE]);
    const bool toConsumer = common::IsZeroOrBlank(line[P_FIELD1]);
    switch (format) {
        case 22:
        case 27:
            return rules::IsInvoiceNumber(line[P_FIELD3]) ? atGeneralRate : tax == 0;
        case 31:
        case 35:
            return toConsumer || line.IsSummary();
        case 32:
            return atGeneralRate;
        case 36:
            return line.IsSummary() ? tax == 0 : toConsumer;
        default:
            return IsReturn(format) && atGeneralRate && tax == 0;
    }
}

int64_t InvoiceCount(const InvoiceLine& line, int format) {
    if (!common::IsUpperLetters(line.Track())) {
        return 0;
    }
    if (!line.IsSummary()) {
        return 1;
    }
    const auto number = [](QStringView text) { return common::TryToInt(text).value_or(1); };
    if (rules::IsPurchaseFormat(format)) {
        return number(line[P_FIELD2].first(InvoiceLine::kCountLength));
    }
    return number(line[P_FIELD1]) - number(line.Number()) + 1;
}

void SplitOffTax(int64_t gross, StatisticsRow& row) {
    const int64_t net = rules::NetOfGross(gross, rules::RequireTaxRate(row.LEVY_TP, row.SP_TAX_RATE));
    row.TXL_S_AMT += net;
    row.TXL_TAX += gross - net;
}

/// What tells the groups apart: BAN, format, levy type, deduction code, special rate, tax included and
/// customs mode one after the other, a blank part as a single blank. It is kept in place, so that finding a
/// record's group costs no allocation.
class GroupKey {
public:
    void Clear() { size_ = 0; }
    void Append(QStringView part) {
        const QStringView text = IsBlank(part) ? u" " : part;
        if (size_ + text.size() > std::ssize(chars_)) {
            throw std::length_error("statistics key");  // The parts have fixed widths; this cannot happen.
        }
        std::ranges::copy(text, chars_.begin() + size_);
        size_ += text.size();
    }

    bool operator==(const GroupKey& other) const { return std::ranges::equal(Chars(), other.Chars()); }
    friend size_t qHash(const GroupKey& key, size_t seed) {
        return qHashBits(key.chars_.data(), key.size_ * sizeof(QChar), seed);
    }

private:
    std::span<const QChar> Chars() const { return std::span(chars_).first(size_); }

    std::array<QChar, P_FIELD2.Size + FORMAT_CD.Size + 5> chars_{};
    qsizetype size_ = 0;
};

void AddSums(const StatisticsRow& from, StatisticsRow& into) {
    into.P_S_ITEM_NUMS += from.P_S_ITEM_NUMS;
    into.INVO_NUMS += from.INVO_NUMS;
    into.TXL_S_AMT += from.TXL_S_AMT;
    into.TXL_TAX += from.TXL_TAX;
    into.ZTX_AMT += from.ZTX_AMT;
    into.XMP_AMT += from.XMP_AMT;
}

/// Collects records into their groups, in any order: the rows come out in the order of the first line of
/// each group in the file. The included tax of a return needs the tax rate, which only the databases give:
/// its amount is kept until `SplitOffTax`, so that the records can be summed before the databases open.
class Groups {
public:
    static constexpr int kNoLine = std::numeric_limits<int>::max();

    /// The line stands at `index` in the file.
    void Add(const InvoiceLine& line, int index) {
        const int format = line.Format();
        const int64_t amount = rules::DigitsToInt64(line[SALE_AMT_N12]);
        const int64_t tax = rules::DigitsToInt64(line[BUSI_TAX_N10]);
        const bool included = IncludesTax(line, format, tax);
        const size_t group = FindOrAddGroup(line, included, index);
        StatisticsRow& row = rows_[group];
        ++row.P_S_ITEM_NUMS;
        row.INVO_NUMS += InvoiceCount(line, format);
        row.TXL_TAX += line.IsUnused() ? 0 : tax;
        if (line.Levy() == u'2') {
            row.ZTX_AMT += amount;
        } else if (line.Levy() == u'3') {
            row.XMP_AMT += amount;
        } else if (line.Levy() == u'1' && included && IsReturn(format)) {
            grossesToSplit_[group].push_back(amount);
            firstLineToSplit_ = std::min(firstLineToSplit_, index);
        } else if (line.Levy() == u'1') {
            row.TXL_S_AMT += included && row.SP_TAX_RATE.isEmpty() ? amount + tax : amount;
        }
    }

    /// Adds the groups of other records. Only integers are added, so the order of the parts does not matter.
    void Merge(const Groups& other) {
        for (size_t i = 0; i < other.rows_.size(); ++i) {
            const auto found = indexes_.constFind(other.keys_[i]);
            if (found == indexes_.cend()) {
                AddGroup(other.keys_[i], other.rows_[i], other.firstLines_[i], other.grossesToSplit_[i]);
                continue;
            }
            AddSums(other.rows_[i], rows_[*found]);
            firstLines_[*found] = std::min(firstLines_[*found], other.firstLines_[i]);
            std::ranges::copy(other.grossesToSplit_[i], std::back_inserter(grossesToSplit_[*found]));
        }
        firstLineToSplit_ = std::min(firstLineToSplit_, other.firstLineToSplit_);
    }

    /// Where the first line stands in the file whose included tax is still to be split off; `kNoLine` when
    /// there is none.
    int FirstLineToSplit() const { return firstLineToSplit_; }

    /// Splits the included tax off each return that `Add` kept it for, as off that record alone. Throws
    /// when the code table lacks the rate.
    void SplitOffTax() {
        for (size_t row = 0; row < rows_.size(); ++row) {
            for (const int64_t gross : std::exchange(grossesToSplit_[row], {})) {
                audit::SplitOffTax(gross, rows_[row]);
            }
        }
        firstLineToSplit_ = kNoLine;
    }

    std::vector<StatisticsRow> TakeRows() {
        std::vector<size_t> order(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::sort(order, {}, [this](size_t row) { return firstLines_[row]; });
        std::vector<StatisticsRow> rows;
        rows.reserve(rows_.size());
        for (const size_t row : order) {
            rows.push_back(std::move(rows_[row]));
        }
        return rows;
    }

private:
    /// The group's index.
    size_t FindOrAddGroup(const InvoiceLine& line, bool included, int index) {
        const std::array<QStringView, 7> key = {
            line.OwnBan(),     line[FORMAT_CD],        line[LEVY_TP],  line[CREDIT_DED_CD],
            line[SP_TAX_RATE], included ? u"1" : u" ", line[PCTS_MODE]};
        key_.Clear();
        for (const QStringView part : key) {
            key_.Append(part);
        }
        if (const auto found = indexes_.constFind(key_); found != indexes_.cend()) {
            firstLines_[*found] = std::min(firstLines_[*found], index);
            return *found;
        }
        const auto text = [&key](size_t part) { return common::Trim(key[part]).toString(); };
        AddGroup(key_, {text(0), text(1), text(2), text(3), text(4), text(5), text(6)}, index);
        return rows_.size() - 1;
    }

    void AddGroup(const GroupKey& key, StatisticsRow row, int firstLine,
                  std::vector<int64_t> grossesToSplit = {}) {
        indexes_.insert(key, rows_.size());
        keys_.push_back(key);
        firstLines_.push_back(firstLine);
        grossesToSplit_.push_back(std::move(grossesToSplit));
        rows_.push_back(std::move(row));
    }

    // One entry for each group in each of these.
    std::vector<StatisticsRow> rows_;
    std::vector<GroupKey> keys_;
    std::vector<int> firstLines_;  ///< Where the group's first line stands in the file.
    /// The amounts of the group's returns whose included tax is still to be split off.
    std::vector<std::vector<int64_t>> grossesToSplit_;
    int firstLineToSplit_ = kNoLine;

    QHash<GroupKey, size_t> indexes_;
    GroupKey key_;
};

/// The groups of the records that stand at [first, end) in the file: the sums depend on no order, and
/// memory is read in order. What a record throws is kept with the place of its line, so that the one of
/// the first line in the file can be thrown, as when the records were taken one after the other.
struct Part {
    Groups groups;
    std::exception_ptr failure;
    int failedLine = Groups::kNoLine;

    void Collect(const InvoiceFile& file, int first, int end) {
        for (int index = first; index < end; ++index) {
            try {
                groups.Add(file.InFileOrder(index), index);
            } catch (...) {
                if (index < failedLine) {
                    failure = std::current_exception();
                    failedLine = index;
                }
            }
        }
    }
};

void WorkOutTax(StatisticsRow& row) {
    if (row.LEVY_TP != u"1") {
        // Without a taxable amount, neither calculation leaves any tax.
        if (!row.INCLUDE_TAX.isEmpty() || !row.SP_TAX_RATE.isEmpty()) {
            row.TXL_TAX = 0;
        }
    } else if (!row.INCLUDE_TAX.isEmpty() && !IsReturn(row.FORMAT_CD.toInt())) {
        row.TXL_TAX = 0;
        SplitOffTax(std::exchange(row.TXL_S_AMT, 0), row);
    } else if (!row.SP_TAX_RATE.isEmpty()) {
        row.TXL_TAX = rules::TaxOnNet(row.TXL_S_AMT, rules::RequireTaxRate(row.LEVY_TP, row.SP_TAX_RATE));
    }
}

bool StoreStatistics(const BusinessAudit& audit, const std::vector<StatisticsRow>& rows) {
    WriteLog("將暫存於記憶體之統計資料存進資料庫");
    try {
        database::SqlTransaction transaction(database::dmQAV().dbQavWin);
        DeleteBanStatistics(audit.context.units.keys());
        std::ranges::for_each(rows, InsertStatistics);
        transaction.Commit();
        return true;
    } catch (const database::DuplicateKey& error) {
        WriteLog("鍵值重複:" + error.Message());
        platform::ShowMessage(
            "鍵值重複. 此筆資料已經存在,\r請確認進銷媒體資料檔中是否包含有多個分支機構之資料;\r"
            "若是,請先到營業人基本資料建檔,\r並確實設定總分支機構之關聯性後再重新審核‧");
    } catch (const platform::SqlError& error) {
        WriteLog(error.Message());
    }
    const QString failure = "統編[" + audit.Ban() + "]統計檔產製失敗";
    WriteLog(failure);
    if (!audit.console) {
        platform::ShowMessage(failure + ",請察明原因並修正錯誤後重新審核");
    }
    return false;
}

/// Lets the declaration forms offer to fill themselves from the new statistics.
void AnnounceStatistics(const BusinessAudit& audit) {
    WriteLog("將註記統計檔更新--開始");
    if (audit.context.business.PAID_MK == u"1") {
        common::AccessTmpBanIni(common::kAuditedBanSection, audit.Ban() + "1", common::IniAccess::Set, "Y");
    }
    common::AccessTmpBanIni(common::kAuditedBanSection, audit.Ban(), common::IniAccess::Set, "Y");
    if (const auto row = database::FilterApplyerByBan(audit.Ban()); row && row->Text("DECL_MK").isEmpty()) {
        platform::ShowMessage(audit.console ? "營業人基本資料中的申辦情形欄項未填寫"
                                            : "營業人基本資料中的申辦情形欄項需填寫。");
    }
    WriteLog("將註記統計檔更新--結束");
}

void ShowBusinesses(const std::vector<StatisticsRow>& rows) {
    QStringList bans;
    for (const StatisticsRow& row : rows) {
        bans << row.BAN;
    }
    bans.removeDuplicates();
    for (const QString& ban : bans) {
        platform::ShowMessage("ActiveBan:" + ban);
    }
}

}  // namespace

/// The groups of all records, or what the first line in the file that threw threw, and where it stands.
struct SummedStatistics::Sums {
    Groups groups;
    std::exception_ptr failure;
    int failedLine = Groups::kNoLine;
};

SummedStatistics::SummedStatistics(std::unique_ptr<Sums> sums) : sums_(std::move(sums)) {}
SummedStatistics::SummedStatistics(SummedStatistics&&) noexcept = default;
SummedStatistics& SummedStatistics::operator=(SummedStatistics&&) noexcept = default;
SummedStatistics::~SummedStatistics() = default;

SummedStatistics SummedStatistics::Of(const InvoiceFile& file) {
    auto sums = std::make_unique<Sums>();
    try {
        // A part of the records for each thread; this one takes the first.
        const int count = file.Count();
        std::vector<Part> parts(WorkSplit::For(count).threads);
        RunInParts(count, static_cast<int>(parts.size()),
                   [&](size_t part, int first, int end) { parts[part].Collect(file, first, end); });
        const Part* failed = nullptr;
        for (const Part& part : parts) {
            sums->groups.Merge(part.groups);
            if (part.failure && (!failed || part.failedLine < failed->failedLine)) {
                failed = &part;
            }
        }
        if (failed) {
            sums->failure = failed->failure;
            sums->failedLine = failed->failedLine;
        }
    } catch (...) {
        sums->failure = std::current_exception();
        sums->failedLine = -1;  // before any record's
    }
    return SummedStatistics(std::move(sums));
}

bool SummedStatistics::Failed() const {
    return sums_->failure != nullptr;
}

StatisticsSums::StatisticsSums(const InvoiceFile& file, std::optional<SummedStatistics> summed)
    : file_(file), summed_(std::move(summed)) {
    if (summed_) {
        return;
    }
    try {
        summing_ = std::jthread([this] { summed_ = SummedStatistics::Of(file_); });
    } catch (const std::system_error&) {
        // Without a thread of their own, the sums are worked out when they are taken.
    }
}

StatisticsSums::~StatisticsSums() = default;

std::vector<StatisticsRow> StatisticsSums::TakeRows() {
    if (summing_.joinable()) {
        summing_.join();
    } else if (!summed_) {
        summed_ = SummedStatistics::Of(file_);
    }
    SummedStatistics::Sums& sums = *summed_->sums_;
    // Had the tax been split off each return as it was summed, a missing rate would have thrown there.
    if (sums.groups.FirstLineToSplit() < sums.failedLine) {
        try {
            sums.groups.SplitOffTax();
        } catch (...) {
            sums.failure = std::current_exception();
        }
    }
    if (sums.failure) {
        std::rethrow_exception(sums.failure);
    }
    WriteLog("將暫存於記憶體之統計資料反推內含稅稅額");
    std::vector<StatisticsRow> rows = sums.groups.TakeRows();
    std::ranges::for_each(rows, WorkOutTax);
    return rows;
}

bool ProduceStatistics(const BusinessAudit& audit, const InvoiceFile& file, StatisticsSums& sums) {
    WriteLog("<產生統計檔開始>");
    const platform::Progress progress("進銷項資料[" + audit.Ban() + "]統計檔產製中...");
    const std::vector<StatisticsRow> rows = sums.TakeRows();
    if (common::gDebugMode && !audit.console) {
        ShowBusinesses(rows);
    }
    bool produced = StoreStatistics(audit, rows);
    if (produced) {
        AnnounceStatistics(audit);
        produced = !common::IsEmptyMediaFile(audit.PathOf(common::kInvoiceLayout), true);
    }
    if (produced) {
        common::WriteAuditCrc(audit.Ban(), common::AuditedFile::Invoice, file.Crc());
    }
    WriteLog("<產生統計檔結束>");
    return produced;
}

}  // namespace audit
