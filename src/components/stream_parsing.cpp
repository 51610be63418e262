/*
 * Gives a list of record texts search, totals, sorting and copying by field. `values_` mirrors the
 * current record: the base class calls `RecordRead` to rebuild it and `AssembleRecord` to turn it
 * back into a line on `Post`. Searches and totals read the stored lines through `At`, so they fire
 * no notices while they scan; the cursor moves only when a search result is handed to `SetRecNo`.
 */
#include "components/stream_parsing.h"

#include <QRegularExpression>

#include "platform/error.h"

namespace components {
namespace {

void Notify(const std::function<void()>& notice) {
    try {
        if (notice) {
            notice();
        }
    } catch (const std::exception& error) {
        // A failing control must not leave the records half changed.
        qWarning("%s", error.what());
    }
}

bool HasValue(const TParsingField& field, const QString& wanted) {
    return field.AsString().trimmed() == wanted.trimmed();
}

bool MatchesPattern(const TParsingField& field, const QString& pattern) {
    // `(*NOTEMPTY)` makes PCRE reject empty matches, so "a*" does not find a field "bbb". The
    // pattern is not anchored: "12" finds "3124". An invalid pattern matches nothing.
    return QRegularExpression("(*NOTEMPTY)" + pattern).match(field.AsString().trimmed()).hasMatch();
}

}  // namespace

int64_t TStreamParsing::Sum(const QString& fieldName) const {
    return Total(fieldName, &TParsingField::AsInteger);
}

int64_t TStreamParsing::SumCurrency(const QString& fieldName) const {
    return Total(fieldName, &TParsingField::AsCurrency);
}

bool TStreamParsing::Search(const QStringList& keyFields, const QStringList& values) {
    return MoveToFound(Find(keyFields, values, HasValue));
}

bool TStreamParsing::SearchUseRegEx(const QStringList& keyFields, const QStringList& patterns) {
    return MoveToFound(Find(keyFields, patterns, MatchesPattern));
}

bool TStreamParsing::Locate(const QStringList& keyFields, const QStringList& values, bool gotoRecord) {
    const int recNo = Find(keyFields, values, HasValue);
    const bool found = recNo >= 0 && recNo < RecordCount();
    if (found && gotoRecord) {
        SetRecNo(recNo);
    }
    return found;
}

void TStreamParsing::SetSortFields(const QString& fields) {
    sortFields_ = CheckedFieldNames(fields);
}

void TStreamParsing::Sort(const QString& fields, const KeyComparison& compare) {
    RequireBrowsing();
    const QStringList names = fields.trimmed().isEmpty() ? sortFields_ : CheckedFieldNames(fields);
    std::vector<std::pair<QString, QString>> keyed;
    for (const QString& line : TxtList()) {
        const Record record(layout_, line);
        QString key;
        for (const QString& name : names) {
            // Fields holding 12 and x give the key "12;x;", which `compare` receives whole.
            // Without `compare` the keys are ordered as text, so "10;" comes before "9;".
            key += record[name].PlainText().toString() + u';';
        }
        keyed.emplace_back(key, line);
    }
    // With no sort fields at all the keys are all empty, and the default comparison leaves the
    // order as it was.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return compare ? compare(a.first, b.first) < 0 : a.first < b.first;
    });
    QStringList sorted;
    for (const auto& [key, line] : keyed) {
        sorted << line;
    }
    // `ReplaceRecords` refuses a read-only stream; until this call the records are untouched.
    ReplaceRecords(sorted);
}

void TStreamParsing::ConvertTDB(const TStreamParsing& from, TStreamParsing& to) {
    // The active test comes first because an inactive stream counts 0 records and would otherwise
    // be refused for the wrong reason.
    const std::pair<bool, const char*> refusals[] = {
        {!from.Active() || !to.Active(), "FromParsing 與 ToParsing 均必須 Active."},
        {to.RecordCount() > 0, "ToParsing 筆數必須為零."},
        {from.RecordCount() == 0, "FromParsing 筆數必須大於零."},
        {from.layout_.FieldCount() != to.layout_.FieldCount(), "FromParsing 與 ToParsing 欄位數量不相同."},
    };
    for (const auto& [refused, message] : refusals) {
        if (refused) {
            throw platform::Error(message);
        }
    }
    for (int recNo = 0; recNo < from.RecordCount(); ++recNo) {
        const Record source = from.At(recNo);
        to.Append();
        for (const TParsingFieldDef& def : to.layout_.FieldDefs()) {
            // Fields pair up by position, not by name. `Append` has just rebuilt `values_` from an
            // empty line, so it must come before the values are set.
            to.values_.Set(def, source.FieldByNumber(def.Index).PlainText().toString());
        }
        to.Post();
    }
    to.First();
}

void TStreamParsing::RecordRead() {
    // Rebuilt before the notice, so that a control reading the fields in `onDataChange` sees the
    // new record.
    values_ = RecordBuilder(Record(layout_, CurrentRecordStr()));
    Notify(onDataChange);
}

void TStreamParsing::StateChanged() {
    Notify(onStateChange);
}

void TStreamParsing::RequireBrowsing() const {
    RequireActive();
    if (State() != DataSetState::Browse) {
        throw platform::Error("State不是在dsBrowse中.");
    }
}

int64_t TStreamParsing::Total(const QString& fieldName, int64_t (TParsingField::*read)() const) const {
    // An edit in progress is not in the list yet, so a total is refused until it is posted or
    // cancelled.
    RequireBrowsing();
    const TParsingFieldDef& def = layout_.FieldByName(fieldName);
    int64_t total = 0;
    for (int recNo = 0; recNo < RecordCount(); ++recNo) {
        total += (At(recNo)[def].*read)();
    }
    return total;
}

QStringList TStreamParsing::CheckedFieldNames(const QString& fields) const {
    // "A;;B;" gives just A and B.
    QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    for (QString& name : names) {
        name = name.trimmed();
        if (!layout_.FindField(name)) {
            throw platform::Error("欄位[" + name + "]不存在.");
        }
    }
    return names;
}

int TStreamParsing::Find(const QStringList& keyFields, const QStringList& wanted,
                         const FieldTest& matches) const {
    if (keyFields.isEmpty() || keyFields.size() != wanted.size()) {
        return -1;
    }
    // Looked up once for the whole search, so an unknown name throws even when there are no
    // records.
    std::vector<const TParsingFieldDef*> keys;
    for (const QString& name : keyFields) {
        keys.push_back(layout_.FindField(name.trimmed()));
        if (!keys.back()) {
            throw platform::Error("搜尋錯誤: 無法取得鍵值欄位[" + name + "]");
        }
    }
    for (int recNo = 0; recNo < RecordCount(); ++recNo) {
        const Record record = At(recNo);
        const auto keyMatches = [&](const auto* key, const QString& value) {
            return matches(record[*key], value);
        };
        // All keys must match. The equal sizes checked above let `wanted` be walked without an end
        // of its own.
        if (std::equal(keys.begin(), keys.end(), wanted.begin(), keyMatches)) {
            return recNo;
        }
    }
    return RecordCount();
}

bool TStreamParsing::MoveToFound(int recNo) {
    if (recNo < 0) {
        return false;
    }
    // A miss arrives as `RecordCount`: with three records in Browse, `SetRecNo(3)` lands on number
    // 2 and sets `Eof`, and the answer is false.
    SetRecNo(recNo);
    return recNo < RecordCount();
}

}  // namespace components
