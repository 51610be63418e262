#pragma once

#include <functional>

#include "components/record_builder.h"
#include "components/record_stream.h"

namespace components {

/// Records that are walked and edited field by field. To only read a file, `RecordFile` is lighter.
class TStreamParsing : public TRecordStream {
public:
    /// Negative, zero or positive as the first key comes before, with or after the second.
    using KeyComparison = std::function<int(const QString&, const QString&)>;

    explicit TStreamParsing(const RecordLayout& layout) : layout_(layout), values_(layout_) {}

    const RecordLayout& Layout() const { return layout_; }

    /// The values of the current record; `Post` stores what is set here.
    RecordBuilder& Fields() { return values_; }
    TParsingField FieldByName(QAnyStringView name) const { return values_[name]; }
    /// Any record, without moving the cursor.
    Record At(int recNo) const { return {layout_, TxtList().at(recNo)}; }

    int64_t Sum(const QString& fieldName) const;
    /// In ten-thousandths.
    int64_t SumCurrency(const QString& fieldName) const;

    /// Moves to the first record whose key fields have the values, blanks aside, or else to `Eof`. Lists that
    /// are empty or of unequal length find nothing and move nothing.
    bool Search(const QStringList& keyFields, const QStringList& values);
    /// The same with a regular expression for each key field.
    bool SearchUseRegEx(const QStringList& keyFields, const QStringList& patterns);
    /// `Search` that leaves the cursor alone unless it finds a record and is asked to go there.
    bool Locate(const QStringList& keyFields, const QStringList& values, bool gotoRecord);

    /// Field names joined by ";". An unknown one throws and changes nothing.
    void SetSortFields(const QString& fields);
    QString SortFields() const { return sortFields_.join(u';'); }
    /// Orders the records by the texts of `fields`, or of `SortFields` when it is empty. Ties keep their
    /// order.
    void Sort(const QString& fields = {}, const KeyComparison& compare = {});

    /// Fills the empty `to` with the records of `from`, field by field in their order.
    static void ConvertTDB(const TStreamParsing& from, TStreamParsing& to);

    /// The name of the data in the validator's findings.
    QString CommonName;
    /// Notices for a control that shows the records. What they throw is ignored.
    std::function<void()> onDataChange;
    std::function<void()> onStateChange;

protected:
    void SetDelimited(bool delimited) { layout_ = layout_.WithDelimited(delimited); }

private:
    using FieldTest = std::function<bool(const TParsingField& field, const QString& wanted)>;

    QString AssembleRecord() const override { return values_.Line(); }
    void RecordRead() override;
    void StateChanged() override;

    void RequireBrowsing() const;
    int64_t Total(const QString& fieldName, int64_t (TParsingField::*read)() const) const;
    QStringList CheckedFieldNames(const QString& fields) const;
    /// The first matching record; `RecordCount` when there is none, and -1 when the lists are unusable.
    int Find(const QStringList& keyFields, const QStringList& wanted, const FieldTest& matches) const;
    bool MoveToFound(int recNo);

    RecordLayout layout_;
    RecordBuilder values_;
    QStringList sortFields_;
};

}  // namespace components
