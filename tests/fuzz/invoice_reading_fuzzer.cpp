// Whatever an invoice file holds, the audit's fast reading gives what a plain reading gives: the same
// refusal with the same words, the same lines and CRC, the order of a plain sort, the same repeated
// purchases and clashing sales, and from the worker threads the findings of one record after the other.

#include <QTemporaryDir>
#include <cstdlib>
#include <numeric>

#include "audit/invoices/record_audit.h"
#include "audit/invoices/speed/invoice_file_order.h"
#include "audit/invoices/speed/record_workers.h"
#include "common/media_lines.h"
#include "components/crc32.h"
#include "components/record_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/log_prompter.h"

namespace {

using namespace audit;
using common::invoice::FORMAT_CD;
using common::invoice::LEVY_TP;
using common::invoice::P_FIELD3;

constexpr int kLength = InvoiceLine::kLength;
constexpr int kSortStart = P_FIELD3.StartPos;
constexpr int kSortLength = kLength - kSortStart;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool IsAscii(QByteArrayView bytes) {
    return std::ranges::all_of(bytes, [](char byte) { return static_cast<uint8_t>(byte) < 0x80; });
}

char16_t Folded(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

/// The order spelt out: a stable sort by the texts from `kSortStart` on, a-z read as A-Z, and then by the
/// line numbers written as text.
std::vector<int> PlainOrder(const QStringList& lines) {
    const auto sortsBefore = [&](int a, int b) {
        const QStringView textA = QStringView(lines[a]).sliced(kSortStart, kSortLength);
        const QStringView textB = QStringView(lines[b]).sliced(kSortStart, kSortLength);
        for (int place = 0; place < kSortLength; ++place) {
            if (Folded(textA[place].unicode()) != Folded(textB[place].unicode())) {
                return Folded(textA[place].unicode()) < Folded(textB[place].unicode());
            }
        }
        return QString::number(a + 1) < QString::number(b + 1);
    };
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, sortsBefore);
    return order;
}

/// The purchases of formats 21, 22 and 25 whose track, trimmed number and levy type another one shares.
std::vector<bool> PlainRepeats(const QStringList& lines) {
    const auto keyOf = [](QStringView line) {
        return line.sliced(P_FIELD3.StartPos, 2).toString() +
               common::Trim(line.sliced(P_FIELD3.StartPos + 2, P_FIELD3.Size - 2)).toString() +
               line[LEVY_TP.StartPos];
    };
    const auto checked = [](QStringView line) {
        return line.startsWith(u"21") || line.startsWith(u"22") || line.startsWith(u"25");
    };
    QHash<QString, int> counts;
    for (const QString& line : lines) {
        if (checked(line)) {
            ++counts[keyOf(line)];
        }
    }
    std::vector<bool> repeats;
    for (const QString& line : lines) {
        repeats.push_back(checked(line) && counts[keyOf(line)] > 1);
    }
    return repeats;
}

/// The sort over the lines as a file of ASCII packs them and as the decoded text of any other file holds
/// them.
void RequirePlainOrderFromEverySource(const QStringList& lines, const std::vector<int>& plain) {
    const QString text = lines.join(QString());
    Require(
        SortedOrder(FixedLines<char16_t>{QStringView(text).utf16(), static_cast<int>(lines.size()), kLength},
                    kSortStart, kSortLength) == plain);
    if (IsAscii(text.toUtf8())) {
        PackedLines packed(1);  // less than it is given, so that it must grow
        std::ranges::for_each(lines, [&](const QString& line) { packed.Add(line.toLatin1().constData()); });
        packed.Finish();
        Require(SortedOrder(packed, kSortStart, kSortLength) == plain);
    }
}

/// Lines of any ASCII, control bytes too, which no file can bring, packed and given back.
void PackAnyAscii(QByteArrayView input) {
    QStringList lines;
    PackedLines packed;
    for (qsizetype start = 0; start + kLength <= input.size(); start += kLength) {
        QByteArray line = input.sliced(start, kLength).toByteArray();
        std::ranges::transform(line, line.begin(), [](char byte) { return static_cast<char>(byte & 0x7F); });
        packed.Add(line.constData());
        lines << QString::fromLatin1(line);
    }
    packed.Finish();
    Require(packed.Count() == lines.size());
    for (int index = 0; index < packed.Count(); ++index) {
        const auto bytes = packed.Line(index);
        Require(QString::fromLatin1(bytes.data(), kLength) == lines[index]);
        std::array<char16_t, kLength> units{};
        packed.Unpack(index, units.data());
        Require(QStringView(units.data(), kLength) == lines[index]);
        for (int place = 0; place < kLength; ++place) {
            Require(packed.At(index, place) == lines[index][place]);
        }
        Require(!packed.SamePacked(index, 0) || lines[index] == lines[0]);
    }
    RequirePlainOrderFromEverySource(lines, PlainOrder(lines));
}

/// Track AB and those whose letters add up to an even number are assigned, to every format and period;
/// asking about ZZ fails, as a lost database would.
class MadeUpTracks : public rules::TrackTable {
    bool LookUpValid(const QString& track, const QString&, const QString&) override {
        return LookUpKnown(track, {});
    }
    bool LookUpKnown(const QString& track, const QStringList&) override {
        if (track == u"ZZ") {
            throw platform::Error("no database");
        }
        const int sum = std::accumulate(track.begin(), track.end(), 0,
                                        [](int total, QChar unit) { return total + unit.unicode(); });
        return track == u"AB" || sum % 2 == 0;
    }
};

/// A business in county A that files 11301 and 11302 together.
rules::RuleContext MadeUpContext() {
    return {
        .workPeriod = "11302",
        .business = {.BAN = "12345675", .LOSN = "123412345", .APPY_MK = "1", .PAID_MK = "0", .HSN_CD = "A"},
        .units = {{"12345675", "123412345"}},
        .generalRate = 5,
        .usedVehicleRate = 5,
        .tracks = std::make_shared<MadeUpTracks>()};
}

QString MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return platform::MessageOf(error);
    }
}

struct Audited {
    RecordFindings findings;
    bool blocking = false;

    bool operator==(const Audited& other) const {
        return findings.codes == other.findings.codes &&
               findings.otherInvoice == other.findings.otherInvoice && blocking == other.blocking;
    }
};

Audited AuditOne(const RecordAudit& records, const InvoiceFile& file, int position) {
    const InvoiceLine line = file[position];
    Audited audited{.findings = records.AuditInvoiceRecord(position, line)};
    audited.blocking =
        std::ranges::any_of(audited.findings.codes, [&line](int64_t code) { return IsBlocking(code, line); });
    return audited;
}

/// One record after the other, up to the first that throws, whose message ends the list.
std::pair<std::vector<Audited>, QString> PlainAudit(const InvoiceFile& file, const SalesOverlaps& overlaps,
                                                    const rules::RuleContext& context) {
    const RecordAudit records(file, overlaps, context);
    std::vector<Audited> audited;
    try {
        for (int position = 0; position < file.Count(); ++position) {
            audited.push_back(AuditOne(records, file, position));
        }
    } catch (const std::exception& error) {
        return {std::move(audited), platform::MessageOf(error)};
    }
    return {std::move(audited), QString()};
}

/// The blocks that the workers hand over, each a record audited in turn, must come in order and agree with
/// the plain audit; the block of a record that throws ends there.
void RequireWorkersAgree(const InvoiceFile& file, const SalesOverlaps& overlaps, WorkSplit split) {
    rules::RuleContext context = MadeUpContext();
    const auto [expected, failure] = PlainAudit(file, overlaps, context);
    RecordWorkers workers(
        file.Count(), split, context.tracks,
        [&](const std::shared_ptr<rules::TrackTable>& tracks, int first, int end, AuditedBlock& block) {
            rules::RuleContext own = context;
            own.tracks = tracks;
            const RecordAudit records(file, overlaps, own);
            for (int position = first; position < end; ++position) {
                Audited audited = AuditOne(records, file, position);
                block.Add({.findings = std::move(audited.findings), .blocking = audited.blocking});
            }
        });
    size_t position = 0;
    while (const AuditedBlock* block = workers.Next([] { return true; })) {
        Require(block->first == static_cast<int>(position));
        for (const AuditedRecord& record : block->records) {
            Require(position < expected.size() &&
                    expected[position] == Audited{.findings = record.findings, .blocking = record.blocking});
            ++position;
        }
        if (block->failure) {
            Require(position == expected.size() && MessageOf(block->failure) == failure);
            return;
        }
    }
    Require(failure.isEmpty() && position == expected.size() && std::ssize(expected) == file.Count());
}

void RequireSameAsPlainReading(const InvoiceFile& file, const QStringList& lines) {
    Require(file.Count() == lines.size());
    const std::vector<int> order = PlainOrder(lines);
    const std::vector<bool> repeats = PlainRepeats(lines);
    for (int position = 0; position < file.Count(); ++position) {
        const int index = order[position];
        const InvoiceLine line = file[position];
        Require(file.LineNumber(position) == index + 1);
        Require(QStringView(line[FORMAT_CD].data(), kLength) == lines[index]);
        const InvoiceLine inFileOrder = file.InFileOrder(position);
        Require(QStringView(inFileOrder[FORMAT_CD].data(), kLength) == lines[position]);
        Require(file.Format(position) == line.Format());
        Require(file.IsDuplicatePurchase(position) == repeats[index]);
    }
    RequirePlainOrderFromEverySource(lines, order);
}

/// The clashing sales found in parts are those of one pass over the whole file.
void RequireOverlapsInPartsAgree(const InvoiceFile& file, const SalesOverlaps& onePass, int parts) {
    const SalesOverlaps inParts(file, parts);
    for (int position = 0; position < file.Count(); ++position) {
        const QString* one = onePass.Find(position);
        const QString* other = inParts.Find(position);
        Require((one == nullptr) == (other == nullptr) && (one == nullptr || *one == *other));
    }
}

/// Reads the file as the audit does, and as a plain reading would.
void ReadAndAudit(const QString& path, QByteArrayView content, WorkSplit split) {
    QStringList told;
    platform::LogPrompter prompter([&told](const QString& text) { told << text; });
    const platform::PrompterScope scope(prompter);
    const bool good = common::CheckMediaFileLines(path, kLength);
    const QStringList plainTold = std::exchange(told, {});
    std::optional<InvoiceFileText> text = ReadInvoiceFile(path);
    Require(text.has_value() == good && told == plainTold);
    const bool ascii = IsAscii(content.startsWith(platform::kUtf8Bom) ? content.sliced(3) : content);
    told.clear();
    Require(ReadInvoiceFile(path, common::FaultReport::Quiet).has_value() == (good && ascii) &&
            told.isEmpty());
    if (!text) {
        return;
    }
    Require(text->crc == components::TCRC32::GetCRC32ByBytes(content) && text->ascii == ascii);
    std::optional<components::RecordFile> plain;
    try {
        plain.emplace(components::RecordFile::Load(path, common::kInvoiceLayout));
    } catch (const platform::Error&) {
    }
    std::optional<InvoiceFile> file;
    try {
        file.emplace(path, std::move(*text));
    } catch (const platform::Error&) {
    }
    Require(file.has_value() == plain.has_value());
    if (!file) {
        return;
    }
    RequireSameAsPlainReading(*file, plain->Lines());
    const SalesOverlaps onePass(*file, 1);
    RequireOverlapsInPartsAgree(*file, onePass, split.threads + 1);
    RequireWorkersAgree(*file, onePass, split);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    static const QString path = folder.filePath("12345675.TXT");
    const QByteArrayView content(data, static_cast<qsizetype>(size));
    // The threads and the blocks vary with the input, so that one thread alone and many are both tried.
    const WorkSplit split{.threads = 1 + static_cast<int>(size % 4),
                          .recordsPerBlock = 1 + static_cast<int>(size % 7)};
    SetWorkSplitForTesting(split);
    PackAnyAscii(content);
    platform::WriteFile(path, content.toByteArray());
    ReadAndAudit(path, content, split);
    return 0;
}
