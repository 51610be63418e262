/*
 * Turns sales into number ranges with a levy type and compares the one that starts a scan with
 * those after it. Run fills each part with results of its own, and Join then puts them together in
 * `overlaps_`, which Find searches. Run and Join both move by Step, so where Join has to scan
 * again it goes on exactly as a part would.
 */
#include "audit/invoices/sales_overlaps.h"

#include "audit/invoices/speed/record_workers.h"

namespace audit {

namespace {

using common::invoice::P_FIELD1;
using common::invoice::P_FIELD3;

/// The invoice numbers that a sale stands for.
struct SoldRange {
    int64_t first;
    int64_t last;
    char16_t levy;

    // A number that cannot be parsed becomes -1. Without a parsable end the range is the single
    // number `first`, which must therefore stay declared before `last`.
    SoldRange(QStringView number, QStringView endNumber, char16_t levyType)
        : first(common::TryToInt(common::Trim(number)).value_or(-1)),
          last(common::TryToInt(common::Trim(endNumber)).value_or(first)),
          levy(levyType) {}

    bool Holds(int64_t number) const { return number >= first && number <= last; }
    bool Overlaps(const SoldRange& other) const {
        return Holds(other.first) || Holds(other.last) || other.Holds(first);
    }
    bool IsIssued() const { return levy >= u'1' && levy <= u'3'; }

    /// Issued invoices may share a number (one invoice with mixed items), and a summary may span voided ones.
    bool ConflictsWith(const SoldRange& next) const {
        const bool nextUnused = next.levy == u'D' || next.levy == u'F';
        if (IsIssued()) {
            return first == last ? nextUnused : next.levy == u'D';
        }
        // Agrees with the rule for issued sales above, whichever of the two lines comes first: F
        // clashes with a single issued number, but not with an issued range of several.
        if (levy == u'F') {
            return nextUnused || (next.IsIssued() && next.first == next.last);
        }
        return levy == u'D';
    }
};

}  // namespace

SalesOverlaps::SalesOverlaps(const InvoiceFile& file, int parts) {
    // There is at least one part, since Join begins with the front one. Each task writes only to
    // its own element, so the tasks need no lock.
    std::vector<Part> scanned(std::max(parts, 1));
    RunInParts(file.Count(), static_cast<int>(scanned.size()),
               [&](size_t part, int first, int end) { scanned[part].Run(file, first, end); });
    Join(file, scanned);
}

const QString* SalesOverlaps::Find(int position) const {
    const auto found = std::ranges::lower_bound(overlaps_, position, {}, &Overlap::position);
    return found != overlaps_.end() && found->position == position ? &found->otherInvoice : nullptr;
}

void SalesOverlaps::Part::Run(const InvoiceFile& file, int from, int last) {
    first = from;
    for (end = from; end < last;) {
        file.ReadAhead(end);
        const int next = Step(file, end, overlaps);
        // A step to the next position alone (past a purchase, or a scan that reached no further) finds
        // nothing and leaves any pass the same: only the others are kept, which are few, where a sale for
        // each would make the peak of a clean audit.
        if (next > end + 1) {
            scans.push_back({.start = end, .end = next, .overlapsEnd = overlaps.size()});
        }
        end = next;
    }
}

// With one kept scan from 10 to 14, positions 10 and 14 pass but 12 does not, since the part never
// stood there.
bool SalesOverlaps::Part::Passes(int position) const {
    const auto after = std::ranges::upper_bound(scans, position, {}, &Stretch::start);
    return after == scans.begin() || std::prev(after)->start == position || std::prev(after)->end <= position;
}

void SalesOverlaps::Join(const InvoiceFile& file, std::vector<Part>& parts) {
    overlaps_ = std::move(parts.front().overlaps);
    int position = parts.front().end;
    for (Part& part : std::span(parts).subspan(1)) {
        // Say the part before ended at 103 and this one scanned from 101 to 106: 103 lies inside
        // that scan, so the pass steps on from 103 itself until it meets a position where this
        // part stood too.
        while (position < part.end && !part.Passes(position)) {
            position = Step(file, position, overlaps_);
        }
        if (position >= part.end) {
            continue;
        }
        const auto taken = std::ranges::lower_bound(part.scans, position, {}, &Part::Stretch::start);
        // Findings of scans that started before `position` are left out: the joined pass has
        // already covered those positions, and they could otherwise appear twice.
        const size_t firstTaken = taken == part.scans.begin() ? 0 : std::prev(taken)->overlapsEnd;
        std::move(part.overlaps.begin() + static_cast<std::ptrdiff_t>(firstTaken), part.overlaps.end(),
                  std::back_inserter(overlaps_));
        position = part.end;
    }
}

int SalesOverlaps::Step(const InvoiceFile& file, int position, std::vector<Overlap>& overlaps) {
    return rules::IsSalesFormat(file.Format(position)) ? Scan(file, position, overlaps) : position + 1;
}

int SalesOverlaps::Scan(const InvoiceFile& file, int start, std::vector<Overlap>& overlaps) {
    // Followers are compared with this starting sale alone, not with each other. After an issued
    // 100, a D line at 100 clashes and both are recorded; a 101 then ends the scan and is where
    // the next step begins.
    const InvoiceLine startLine = file[start];
    const rules::InvoiceRecord record = startLine.ToRecord();
    const SoldRange range(record.InvoiceNo, record.InvoiceEndNo, record.LEVY_TP.front().unicode());
    bool found = false;
    int next = start + 1;
    for (; next < file.Count() && rules::IsSalesFormat(file.Format(next)); ++next) {
        const InvoiceLine line = file[next];
        if (line.Track() != record.InvoiceTrack) {
            break;
        }
        const SoldRange nextRange(line.Number(), line.IsSummary() ? line[P_FIELD1] : QStringView(),
                                  line.Levy());
        if (!range.Overlaps(nextRange)) {
            break;
        }
        if (range.ConflictsWith(nextRange)) {
            // The starting sale is recorded once, with its first clash, and ahead of the follower,
            // which keeps the positions rising for the binary search in Find.
            if (!std::exchange(found, true)) {
                overlaps.push_back({start, line[P_FIELD3].toString()});
            }
            overlaps.push_back({next, startLine[P_FIELD3].toString()});
        }
    }
    return next;
}

}  // namespace audit
