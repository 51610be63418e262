/*
 * Builds the error list of one business's invoice file. PartsOf makes a record's line without
 * changing the list, while Add takes the finished line and updates the shared state: the count,
 * the positions of small tax differences and the open group of registration errors. That grouping
 * depends on the order of the Add calls. Finish comes last: it closes the group, writes the tax
 * differences as two lists of their own and ends with the totals.
 */
#include "audit/invoices/invoice_error_list.h"

#include "audit/invoices/detail_line.h"
#include "audit/invoices/speed/record_workers.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/progress.h"

namespace audit {

namespace {

namespace code = rules::invoice_code;

/// The lines of a page head but its page number are made once: a list of a finding on every record has ten
/// thousand pages.
ErrorList::Header InvoiceListHeader(const rules::TBanRec& business) {
    const QString contact = "統一編號：" + business.BAN + " (" + common::gWorkPeriod + ")      聯絡人電話：" +
                            ContactPhone(business.BAN);
    // Index of the empty entry in `lines` that each page fills with its number; a line added above
    // that entry shifts it.
    constexpr int kPageLine = 4;
    // clang-format off
    const QStringList lines = {
        "",
        "",
        common::VersionLine() + Blanks(29) + "***  進銷項資料檔審核錯誤清單  ***",
        " [QAVWR210] *** 網路申報審核系統 *** ",
        "",  // kPageLine
        "公司名稱：" + business.Name,
        " ",
        "  格式    申報營業人     流水號    資料所  買受人統編     銷售人統編    發票字軌號碼       銷售金額    課稅別     營業稅額    扣抵    特種稅  彙加 通關    在  檔　  重　複",
        "  代號     稅籍編號                屬年月   發票訖號      彙總張數      其 他  憑 證                                          代號    額稅率  註記 方式    位  置  　字　軌",
        Blanks(59) + "海關代徵營業稅繳納證號碼",
        Blanks(65) + "公用事業載具流水號",
        Blanks(30) + "備註: 加註[*]者, 表示該欄項資料有誤, 請核對原始憑證，釐正「登錄」錯誤資料,經核對無誤者仍可上傳網路申報。"};
    // clang-format on
    return [contact, lines](int page) {
        // The copy detaches on the first write, so the captured lines stay unchanged for the next
        // page.
        QStringList head = lines;
        head[kPageLine] = HeaderLine(contact, "  PAGE：", page, 78);
        return head;
    };
}

QString CountLine(const char* title, int64_t count) {
    constexpr int kWidth = 12;
    return QString("【%1】：%2 筆").arg(title).arg(count, kWidth);
}

}  // namespace

InvoiceErrorList::InvoiceErrorList(const InvoiceFile& file, const rules::TBanRec& business)
    : file_(file), business_(business), list_(ErrorListPath(business.BAN), InvoiceListHeader(business)) {}

void InvoiceErrorList::Add(int position, const RecordFindings& findings, QByteArrayView line,
                           bool callsForDeductionCodeNotice) {
    list_.EnsurePage();
    if (findings.codes.empty()) {
        return;
    }
    // Counts records, not findings, and includes those whose line is left out or listed later.
    ++recordsWithFindings_;
    deductionCodeNotice_ = deductionCodeNotice_ || callsForDeductionCodeNotice;
    if (findings.IsOnly(code::kTaxOffByOne)) {
        offByOne_.push_back(position);
    } else if (findings.IsOnly(code::kTaxOffByTen)) {
        offByTen_.push_back(position);
    } else if (!findings.IsOnly(code::kRegistrationNo) || !GroupRegNoError(file_[position])) {
        // GroupRegNoError changes the group, so the condition calls it only when the registration
        // number is the sole finding. When it returns true, the record is a repeat and its line is
        // dropped.
        list_.AddHeldEntry(line);
    }
}

InvoiceErrorList::ListedParts InvoiceErrorList::PartsOf(const InvoiceLine& line, int position,
                                                        const RecordFindings& findings,
                                                        QByteArray& lines) const {
    if (findings.codes.empty()) {
        return {};
    }
    // Add keeps only the position of such a record, and AddTaxDifferences makes its line later, so
    // the tests here and in Add must agree.
    if (!findings.IsOnly(code::kTaxOffByOne) && !findings.IsOnly(code::kTaxOffByTen)) {
        AppendListLine(lines, line, position, findings);
    }
    return {.callsForDeductionCodeNotice = AreOldDeductionCodesAllowed() &&
                                           rules::IsPurchaseFormat(line.Format()) &&
                                           common::IsBlank(line[common::invoice::CREDIT_DED_CD])};
}

void InvoiceErrorList::AppendListLine(QByteArray& lines, const InvoiceLine& line, int position,
                                      const RecordFindings& findings) const {
    AppendErrorListLine(lines, line, file_.LineNumber(position), findings, business_);
}

void InvoiceErrorList::Finish() {
    FlushRegNoGroup();
    // Both calls get this same value, so the second list counts from the same place as the first,
    // whatever the first has added.
    const int usedPlaces = list_.EntriesOnPage();
    AddTaxDifferences(offByOne_, code::kTaxOffByOne, "稅額差異在1元內筆數", usedPlaces);
    AddTaxDifferences(offByTen_, code::kTaxOffByTen, "稅額差異在10元內筆數", usedPlaces);
    const QString notice = "進項憑證扣抵代號已修正，原規定僅適用至九十四年底，請配合儘速依新規定申報。";
    list_.AddLine(deductionCodeNotice_ ? Blanks(8) + notice.leftJustified(80) : Blanks(1));
    list_.AddLine(CountLine("*****錯誤總筆數*****", recordsWithFindings_));
    list_.Finish();
}

// Returns true when the line is to be left out. For errors of registrations A, A, A, B, the first
// A is listed and the next two are counted; B then flushes a line for 2 omitted records and is
// listed itself.
bool InvoiceErrorList::GroupRegNoError(const InvoiceLine& line) {
    const Registration registration = {line.OwnBan().toString(),
                                       line[common::invoice::VAT_LOSN_X9].toString()};
    // The flush has to precede the lookup below, because it empties listedRegistrations_.
    if (registration != omittedRegistration_) {
        FlushRegNoGroup();
    }
    if (!listedRegistrations_.contains(registration)) {
        listedRegistrations_.insert(registration);
        return false;
    }
    omittedRegistration_ = registration;
    ++omitted_;
    return true;
}

void InvoiceErrorList::FlushRegNoGroup() {
    if (omitted_ == 0) {
        return;
    }
    const auto [ban, number] = omittedRegistration_;
    list_.AddLine(Blanks(10) + QString("--以上稅籍編號：%1 錯誤，統一編號：%2，共%3  筆被省略未印出--")
                                   .arg(number, ban, QString::number(omitted_).rightJustified(10)));
    // With the set emptied, a registration that turns up again is listed once more before its
    // repeats are omitted.
    omitted_ = 0;
    listedRegistrations_.clear();
}

/// Each of the two lists counts its page breaks on from the main list's last page. Their lines are made in
/// threads, as the records' are.
void InvoiceErrorList::AddTaxDifferences(const std::vector<int>& positions, int code, const char* title,
                                         int usedPlaces) {
    if (positions.empty()) {
        return;
    }
    platform::Progress progress("進銷項資料[" + business_.BAN + "]錯誤資料清單產製中...",
                                std::ssize(positions));
    list_.AddLines({" ", CountLine(title, std::ssize(positions))});
    // One code is enough for all positions: Add puts a record here only when this is its sole
    // finding.
    const RecordFindings findings = {.codes = {code}};
    const auto makeLines = [&](const std::shared_ptr<rules::TrackTable>&, int first, int end,
                               AuditedBlock& block) {
        for (int i = first; i < end; ++i) {
            AppendListLine(block.lines, file_[positions[i]], positions[i], findings);
            block.Add({});
        }
    };
    const auto count = static_cast<int>(positions.size());
    // Declared after everything that makeLines refers to, so it is destroyed first, also when an
    // exception leaves the function.
    RecordWorkers lines(count, WorkSplit::For(count), nullptr, makeLines);
    int64_t listed = 0;
    const auto keepWaiting = [&] {
        progress.SetPosition(listed);
        return true;
    };
    while (const AuditedBlock* block = lines.Next(keepWaiting)) {
        // A failure in a worker is raised again here, in the thread that writes the list.
        if (block->failure) {
            std::rethrow_exception(block->failure);
        }
        // The lines up to the next page break are copied at once.
        for (size_t i = 0; i < block->records.size();) {
            // A full page is broken only when another line follows. If a page held 50 entries and
            // 48 were used, five lines would go out as two, a new page, then three.
            if (usedPlaces > 0 && usedPlaces % ErrorList::kEntriesPerPage == 0) {
                list_.StartPage();
            }
            const size_t room = ErrorList::kEntriesPerPage - usedPlaces % ErrorList::kEntriesPerPage;
            const size_t end = std::min(block->records.size(), i + room);
            list_.AddUtf8Lines(block->LinesOf(i, end));
            usedPlaces += static_cast<int>(end - i);
            i = end;
        }
        listed += std::ssize(block->records);
        progress.SetPosition(listed);
    }
}

}  // namespace audit
