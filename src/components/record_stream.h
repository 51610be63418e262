#pragma once

#include <QStringList>

namespace components {

enum class DataSetState { Inactive, Browse, Edit, Insert };

/// A list of record texts in memory, with a cursor and an edit state. Refusals throw `platform::Error`.
class TRecordStream {
public:
    TRecordStream() = default;
    virtual ~TRecordStream() = default;
    Q_DISABLE_COPY_MOVE(TRecordStream)

    /// Takes the records and goes to the first one. Only while inactive.
    void Attach(QStringList records = {});
    /// Makes the stream inactive. Not in the middle of an edit.
    void Detach();
    /// Only while inactive.
    void SetReadOnly(bool readOnly);

    bool ReadOnly() const { return readOnly_; }
    DataSetState State() const { return state_; }
    bool Active() const { return state_ != DataSetState::Inactive; }
    const QStringList& TxtList() const { return records_; }
    const QString& CurrentRecordStr() const { return current_; }
    int RecordCount() const { return Active() ? static_cast<int>(records_.size()) : 0; }
    /// Counts from 0; one past either end after moving beyond it.
    int RecNo() const { return recNo_; }
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }

    /// A number outside the list goes to the nearest end and sets `Bof` or `Eof`. Ignored during an edit.
    void SetRecNo(int recNo);
    void First() { SetRecNo(0); }
    void Last() { SetRecNo(RecordCount() - 1); }
    void Next();
    void Prior();

    void Append();
    /// On an empty list this appends.
    void Edit();
    /// Stores the record being appended or edited. The cursor stays where it was.
    void Post();
    void Cancel();
    /// Removes the current record; the following one becomes current.
    void Delete();
    /// Removes all records.
    void Clear();

    /// Throws when the stream is inactive or read-only.
    void RequireWritable() const;

protected:
    /// The text that `Post` stores.
    virtual QString AssembleRecord() const = 0;
    /// Called when `CurrentRecordStr` has been read anew.
    virtual void RecordRead() = 0;
    virtual void StateChanged() = 0;

    void RequireActive() const;
    /// Puts other records in the place of the present ones; the cursor keeps its number.
    void ReplaceRecords(QStringList records);

private:
    bool OnRecord() const { return recNo_ >= 0 && recNo_ < RecordCount(); }
    void ReadCurrentRecord();
    void Enter(DataSetState state);

    QStringList records_;
    QString current_;
    DataSetState state_ = DataSetState::Inactive;
    int recNo_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool readOnly_ = false;
};

}  // namespace components
