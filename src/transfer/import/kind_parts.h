#pragma once

#include "common/media_lines.h"
#include "transfer/import/importer.h"

// Pieces that several kinds of import are made of.
namespace transfer {

inline constexpr char kWrongLosn[] =
    "因媒體檔匯入之「稅籍編號」與基本資料不一致，匯入失敗，請確認後重新匯入！";

template <const components::RecordLayout& Layout, components::RowChecks Checks>
LoadedFile Load(const QString& path, const QString& /*ban*/) {
    return components::RecordFile::Load(path, Layout, Checks);
}

/// Loads a fixed-width file, every line of which must have the layout's length.
template <const components::RecordLayout& Layout>
LoadedFile LoadWholeLines(const QString& path, const QString& /*ban*/) {
    components::RecordFile file = components::RecordFile::Load(path, Layout);
    return common::CheckMediaFileLines(path, Layout.RecordSize()) ? LoadedFile(std::move(file))
                                                                  : std::nullopt;
}

/// Stores ten characters as INVO_TRACK and the number's column.
void SetTrackAndNumber(database::SqlRow& row, const char* numberColumn, QStringView text);

/// The field's track and number. An invoice number is letters and digits: any other character but a blank
/// refuses the file, naming the record and the field.
QStringView InvoiceNumberOf(const components::TParsingField& field, const RowMaker& maker);

/// Replaces the code of a county that has been merged into a city.
void MapCounty(database::SqlRow& row, const char* column = "HSN_CD");

}  // namespace transfer
