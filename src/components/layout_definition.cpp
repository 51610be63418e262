#include "components/layout_definition.h"

#include "components/delimited_text.h"
#include "platform/error.h"
#include "platform/ini_file.h"

namespace components {
namespace {

constexpr char kHeadSection[] = "FileParsingDefine";

/// The first name of a kind is the one written.
constexpr std::pair<const char*, FieldKind> kTypeNames[] = {
    {"String", FieldKind::String},     {"WideString", FieldKind::String}, {"Largeint", FieldKind::Integer},
    {"Integer", FieldKind::Integer},   {"Smallint", FieldKind::Integer},  {"Word", FieldKind::Integer},
    {"Currency", FieldKind::Decimal},  {"Float", FieldKind::Decimal},     {"Boolean", FieldKind::Boolean},
    {"DateTime", FieldKind::DateTime}, {"Date", FieldKind::DateTime},     {"Time", FieldKind::DateTime},
};

QString TypeName(FieldKind kind) {
    const auto hasKind = [kind](const auto& type) { return type.second == kind; };
    return std::find_if(std::begin(kTypeNames), std::end(kTypeNames), hasKind)->first;
}

FieldKind KindNamed(const QString& typeName) {
    for (const auto& [name, kind] : kTypeNames) {
        if (typeName == name) {
            return kind;
        }
    }
    return FieldKind::String;
}

QString AlignmentName(const TParsingFieldDef& field) {
    return field.Alignment == FieldAlignment::Right ? "Right" : "Left";
}

QString FieldSection(int index) {
    return "FieldDef" + QString::number(index);
}

QString Unquoted(const QString& text) {
    return SplitDelimited(text, u'\n').first();
}

}  // namespace

void LayoutDefinition::Add(const TParsingFieldDef& field) {
    std::vector<TParsingFieldDef> fields = fields_;
    TParsingFieldDef& added = fields.emplace_back(field);
    added.FieldName = field.FieldName.empty() ? GeneratedName(formatName_, fields_.size())
                                              : Keep(std::string(field.FieldName));
    added.DisplayLabel = Keep(std::string(field.DisplayLabel));
    added.MatchPattern = Keep(std::string(field.MatchPattern));
    Adopt(std::move(fields));
}

void LayoutDefinition::SetRecordFormatName(const QString& name) {
    if (name == formatName_) {
        return;
    }
    std::vector<TParsingFieldDef> fields = fields_;
    for (TParsingFieldDef& field : fields) {
        if (field.Name().startsWith(formatName_ + u'_')) {
            field.FieldName = GeneratedName(name, field.Index);
        }
    }
    Adopt(std::move(fields));
    formatName_ = name;
}

void LayoutDefinition::SaveDefineToFile(const QString& path) const {
    platform::IniFile ini;
    ini.Write(kHeadSection, "Name", name_);
    ini.Write(kHeadSection, "RecordFormatName", formatName_);
    for (const TParsingFieldDef& field : fields_) {
        const QString section = FieldSection(field.Index);
        ini.Write(section, "Alignment", AlignmentName(field));
        ini.Write(section, "FieldType", TypeName(field.FieldType));
        ini.Write(section, "FillChar", QuoteText(QChar(field.FillChar)));
        ini.Write(section, "AutoFilterFillChar", QString::number(field.AutoFilterFillChar));
        ini.Write(section, "FieldName", QuoteText(field.Name()));
        ini.Write(section, "Size", QString::number(field.Size));
        ini.Write(section, "Percision", QString::number(field.Percision));
        ini.Write(section, "SignBit", QString::number(field.SignBit));
        ini.Write(section, "HideDot", QString::number(field.HideDot));
        ini.Write(section, "DisplayLabel", QuoteText(field.Label()));
    }
    ini.Save(path);
}

void LayoutDefinition::LoadDefineFromFile(const QString& path) {
    const auto ini = platform::IniFile::Load(path);
    SetRecordFormatName(ini.Read(kHeadSection, "RecordFormatName", formatName_));
    for (int index = 0; ini.Text().contains(u'[' + FieldSection(index) + u']', Qt::CaseInsensitive);
         ++index) {
        const auto read = [&](const char* key, const QString& fallback = {}) {
            return Unquoted(ini.Read(FieldSection(index), key, fallback));
        };
        const std::string name = read("FieldName").toStdString();
        const std::string label = read("DisplayLabel").toStdString();
        if (Layout().FindField(name)) {
            return;
        }
        Add({.FieldName = name,
             .Size = read("Size").toUShort(),
             .FieldType = KindNamed(read("FieldType")),
             .Alignment = read("Alignment").endsWith("Right") ? FieldAlignment::Right : FieldAlignment::Left,
             .FillChar = (read("FillChar") + u' ').front().unicode(),
             .AutoFilterFillChar = read("AutoFilterFillChar") != u"0",
             .Percision = read("Percision", "-1").toShort(),
             .SignBit = read("SignBit") == u"1",
             .HideDot = read("HideDot") != u"0",
             .DisplayLabel = label});
    }
}

std::string_view LayoutDefinition::GeneratedName(const QString& formatName, size_t index) {
    return Keep(formatName.toStdString() + '_' + std::to_string(index));
}

void LayoutDefinition::Adopt(std::vector<TParsingFieldDef> fields) {
    std::vector<int> byName(fields.size());
    try {
        ArrangeFields(fields, byName);
    } catch (const std::invalid_argument&) {
        throw platform::Error("欄位名稱不可重複.");
    }
    fields_ = std::move(fields);
    byName_ = std::move(byName);
}

QList<QStringList> DescribeLayout(const RecordLayout& layout) {
    QList<QStringList> rows{
        {"欄位名稱", "大小", "位置", "欄位型態", "對齊", "填充", "標籤", "小數", "負號文字", "隱藏小數點"}};
    for (const TParsingFieldDef& field : layout.FieldDefs()) {
        const QString place = QString("%1-%2").arg(field.StartPos).arg(field.StartPos + field.Size - 1);
        const bool visibleFill = field.FillChar > u' ' && field.FillChar <= u'~';
        rows << QStringList{field.Name(),
                            QString::number(field.Size),
                            field.Size == 0 ? "---" : place,
                            TypeName(field.FieldType),
                            AlignmentName(field),
                            visibleFill ? QChar(field.FillChar) : u'#' + QString::number(field.FillChar),
                            field.Label(),
                            field.Percision < 0 ? "不限" : QString::number(field.Percision),
                            field.SignBit ? "True" : "False",
                            field.HideDot ? "True" : "False"};
    }
    return rows;
}

}  // namespace components
