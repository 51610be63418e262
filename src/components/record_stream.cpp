/*
 * Moves a cursor over a list of texts and carries edits back into that list. Moving onto a record,
 * posting, cancelling and deleting go through `ReadCurrentRecord`, which refreshes `current_` and
 * calls the `RecordRead` hook; state changes go through `Enter`, which calls `StateChanged`. A
 * subclass supplies the text to store in `AssembleRecord`. An edit therefore runs from `Append` or
 * `Edit`, through changes to the subclass's values, to `Post` or `Cancel`.
 */
#include "components/record_stream.h"

#include <algorithm>

#include "platform/error.h"

namespace components {
namespace {

constexpr char kNotInactive[] = "RecordStream錯誤: State不是在dsInactive中.";
constexpr char kNotBrowsing[] = "RecordStream錯誤: State不是在dsBrowse中.";

void Require(bool condition, const char* message) {
    if (!condition) {
        throw platform::Error(message);
    }
}

}  // namespace

void TRecordStream::Attach(QStringList records) {
    Require(!Active(), kNotInactive);
    records_ = std::move(records);
    // `SetRecNo` ignores calls outside Browse, so the state must change before `First`.
    Enter(DataSetState::Browse);
    First();
}

void TRecordStream::Detach() {
    Require(state_ == DataSetState::Inactive || state_ == DataSetState::Browse, kNotBrowsing);
    bof_ = eof_ = true;
    Enter(DataSetState::Inactive);
    // `RecordCount` is 0 once the state is Inactive, so this empties `current_` although
    // `records_` keeps its texts.
    ReadCurrentRecord();
}

void TRecordStream::SetReadOnly(bool readOnly) {
    Require(readOnly == readOnly_ || !Active(), kNotInactive);
    readOnly_ = readOnly;
}

void TRecordStream::SetRecNo(int recNo) {
    if (state_ != DataSetState::Browse) {
        return;
    }
    const bool empty = records_.isEmpty();
    bof_ = empty || recNo < 0;
    eof_ = empty || recNo >= RecordCount();
    recNo_ = empty ? -1 : std::clamp(recNo, 0, RecordCount() - 1);
    ReadCurrentRecord();
}

void TRecordStream::Next() {
    if (state_ != DataSetState::Browse) {
        return;
    }
    if (recNo_ + 1 < RecordCount()) {
        SetRecNo(recNo_ + 1);
    } else {
        // With three records, a call at number 2 sets `recNo_` to 3, while `current_` keeps the
        // text of record 2.
        recNo_ = RecordCount();
        eof_ = true;
    }
}

void TRecordStream::Prior() {
    if (state_ != DataSetState::Browse) {
        return;
    }
    if (recNo_ > 0) {
        SetRecNo(recNo_ - 1);
    } else {
        recNo_ = -1;
    }
    bof_ = recNo_ <= 0;
}

void TRecordStream::Append() {
    RequireWritable();
    Require(state_ != DataSetState::Edit, kNotBrowsing);
    current_.clear();
    Enter(DataSetState::Insert);
    RecordRead();
}

void TRecordStream::Edit() {
    RequireWritable();
    Require(state_ == DataSetState::Browse, kNotBrowsing);
    if (records_.isEmpty()) {
        Append();
        return;
    }
    // Undoes a step past the end: with three records, 3 becomes 2 again.
    recNo_ = std::clamp(recNo_, 0, RecordCount() - 1);
    Enter(DataSetState::Edit);
    ReadCurrentRecord();
}

void TRecordStream::Post() {
    RequireWritable();
    if (state_ == DataSetState::Insert) {
        // `AssembleRecord` must run before `ReadCurrentRecord`, whose `RecordRead` hook may refill
        // the values the text is built from.
        records_ << AssembleRecord();
        recNo_ = std::max(recNo_, 0);
    } else if (OnRecord()) {
        records_[recNo_] = AssembleRecord();
    }
    bof_ = recNo_ <= 0;
    eof_ = recNo_ >= RecordCount() - 1;
    Enter(DataSetState::Browse);
    ReadCurrentRecord();
}

void TRecordStream::Cancel() {
    if (Active()) {
        Enter(DataSetState::Browse);
        ReadCurrentRecord();
    }
}

void TRecordStream::Delete() {
    RequireWritable();
    if (OnRecord()) {
        records_.removeAt(recNo_);
    } else {
        recNo_ = std::max(RecordCount() - 1, 0);
    }
    // After a removal the following record has moved up to the same number. Removing number 2 of
    // three leaves none there, so `eof_` is set.
    eof_ = eof_ || !OnRecord();
    // An edit must end with its record, or Post would store it over the following one.
    Enter(DataSetState::Browse);
    ReadCurrentRecord();
}

void TRecordStream::Clear() {
    records_.clear();
    recNo_ = -1;
    bof_ = eof_ = true;
    ReadCurrentRecord();
}

void TRecordStream::RequireActive() const {
    Require(Active(), "尚未啟動StreamParsing!");
}

void TRecordStream::RequireWritable() const {
    RequireActive();
    Require(!readOnly_, "RecordStream錯誤: ReadOnly屬性被設定, 不允許刪除、修改或新增.");
}

void TRecordStream::ReplaceRecords(QStringList records) {
    RequireWritable();
    records_ = std::move(records);
    // The maximum keeps a cursor at -1 from counting as a move before the start, which would set
    // `bof_`.
    SetRecNo(std::max(recNo_, 0));
}

void TRecordStream::ReadCurrentRecord() {
    current_ = OnRecord() ? records_[recNo_] : QString();
    RecordRead();
}

void TRecordStream::Enter(DataSetState state) {
    state_ = state;
    StateChanged();
}

}  // namespace components
