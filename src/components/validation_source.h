#pragma once

#include <optional>
#include <vector>

#include "components/stream_parsing.h"

namespace components {

/// One value handed to a rule.
struct TValidateData {
    QString FieldName;
    QString Value;
    QString DisplayLabel;
    FieldKind FieldType = FieldKind::String;
    int Size = 0;
};

using TValidateDatas = std::vector<TValidateData>;

/// Which text of a field a rule sees.
enum class TParsingDataMode { AsString, PlainText };

/// Records that the validator can walk: those of a parser, or of a database table.
class ValidationSource {
public:
    virtual ~ValidationSource() = default;

    virtual QString CommonName() const = 0;
    virtual QStringList FieldNames() const = 0;
    virtual int RecordCount() const = 0;
    /// `index` counts from 0.
    virtual void MoveTo(int index) = 0;
    /// The current record's number as findings report it.
    virtual int RecNo() const = 0;
    /// A field of the current record; nothing when the source has no such field.
    virtual std::optional<TValidateData> Field(const QString& name, TParsingDataMode mode) const = 0;
};

class ParsingSource : public ValidationSource {
public:
    explicit ParsingSource(TStreamParsing& parser) : parser_(parser) {}

    QString CommonName() const override { return parser_.CommonName; }
    QStringList FieldNames() const override { return parser_.Layout().GetFieldNames(); }
    int RecordCount() const override { return parser_.RecordCount(); }
    void MoveTo(int index) override { parser_.SetRecNo(index); }
    int RecNo() const override { return parser_.RecNo(); }
    /// A decimal number comes as its stored digits, without a point.
    std::optional<TValidateData> Field(const QString& name, TParsingDataMode mode) const override;

private:
    TStreamParsing& parser_;
};

}  // namespace components
