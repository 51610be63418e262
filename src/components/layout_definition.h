#pragma once

#include <deque>
#include <string>
#include <vector>

#include "components/record_layout.h"

namespace components {

/// A layout put together at run time, and its definition file (an INI file).
class LayoutDefinition {
public:
    explicit LayoutDefinition(QString name = {}) : name_(std::move(name)) {}
    Q_DISABLE_COPY_MOVE(LayoutDefinition)

    /// Valid until the next change of the definition.
    RecordLayout Layout(LayoutOptions options = {}) const { return {fields_, byName_, options}; }

    /// Copies the field, texts included. One without a name is called after the format and its index.
    /// A name that is taken throws `platform::Error` and changes nothing.
    void Add(const TParsingFieldDef& field);

    const QString& RecordFormatName() const { return formatName_; }
    /// Also renames the fields that are called after the format.
    void SetRecordFormatName(const QString& name);

    void SaveDefineToFile(const QString& path) const;
    /// Adds the file's fields to those already here; the first that cannot be added ends the load.
    void LoadDefineFromFile(const QString& path);

private:
    std::string_view Keep(std::string text) { return texts_.emplace_back(std::move(text)); }
    std::string_view GeneratedName(const QString& formatName, size_t index);
    void Adopt(std::vector<TParsingFieldDef> fields);

    QString name_;
    QString formatName_ = "Untitled";
    std::vector<TParsingFieldDef> fields_;
    std::vector<int> byName_;
    std::deque<std::string> texts_;  ///< what the fields' views point to
};

/// A layout as a table for display: the column titles, then one row for each field.
QList<QStringList> DescribeLayout(const RecordLayout& layout);

}  // namespace components
