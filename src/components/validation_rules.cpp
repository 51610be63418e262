/*
 * Converts rules to comma-separated text and back, and searches, counts and exports the findings
 * of a run. Saving and loading share the header text and the list of mode names, so changing
 * either one also changes how files already written are read. `LoadRuleFile` brings rows of both
 * layouts to the same column positions before `RuleFrom` turns them into rules.
 */
#include "components/validation_rules.h"

#include "components/csv_parser.h"
#include "components/delimited_text.h"
#include "components/messages_manager.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace components {
namespace {

// The loader compares the first line with this whole text. A file with any other first line counts
// as having no header, so its table column is not removed.
constexpr char kRuleFileHeader[] = "檢核項目,訊息代碼,開啟,檢核模式,檢核資料表,檢核欄位,參照資源,說明";
constexpr int kTableColumn = 4;

/// In the order of `TValidateMode`.
constexpr const char* kModeNames[] = {"Full Before", "Full After", "Table Before", "Table After",
                                      "Record",      "Field",      "Value"};

TValidateMode ModeNamed(const QString& name) {
    // The position in `kModeNames` becomes the enum value, so "table before" at index 2 gives
    // `TableBefore`.
    for (size_t mode = 0; mode < std::size(kModeNames); ++mode) {
        if (name.compare(kModeNames[mode], Qt::CaseInsensitive) == 0) {
            return static_cast<TValidateMode>(mode);
        }
    }
    // An unknown or empty name gives the mode that a full run does not pick, so the rule runs only
    // when called by its ID.
    return TValidateMode::Value;
}

/// `columns` is a row without the table column.
TValidateItem RuleFrom(const QStringList& columns) {
    // A place beyond the end of a short row reads as an empty string, so a row of four columns
    // still makes a rule.
    const auto column = [&](int index) { return columns.value(index).trimmed(); };
    const QString enabled = column(2).toUpper();
    // Only N and FALSE, in either case, switch a rule off; an empty cell leaves it enabled.
    return {.ValidateID = column(0),
            .DefaultMsgID = NormalMsgID(column(1)),
            .Enabled = enabled != u"N" && enabled != u"FALSE",
            .ValidateMode = ModeNamed(column(3)),
            .FieldNames = column(4).split(u';', Qt::SkipEmptyParts),
            .DefaultRefence = column(5),
            .Description = column(6)};
}

}  // namespace

void SaveRuleFile(const TValidateItems& rules, const QString& path) {
    QStringList rows{kRuleFileHeader};
    for (const TValidateItem& rule : rules) {
        rows << QuotedText({rule.ValidateID, rule.DefaultMsgID, rule.Enabled ? "True" : "False",
                            kModeNames[static_cast<int>(rule.ValidateMode)],
                            rule.source ? rule.source->CommonName() : QString(), rule.FieldNames.join(u';'),
                            rule.DefaultRefence, rule.Description},
                           u',');
    }
    platform::WriteFile(path, EncodeTextLines(rows, TextEncoding::Cp950));
}

TValidateItems LoadRuleFile(const QString& path) {
    TCSVParser csv;
    csv.Parse(platform::FromUtf8OrCp950(platform::ReadFile(path)));
    const bool hasHeader = csv.Lines().value(0).join(u',') == kRuleFileHeader;
    TValidateItems rules;
    for (QStringList columns : csv.Lines().mid(hasHeader ? 1 : 0)) {
        // Dropping the table column moves the field names from index 5 to 4, where a file without
        // a header already has them.
        if (hasHeader && columns.size() > kTableColumn) {
            columns.removeAt(kTableColumn);
        }
        // Shorter rows, such as blank lines, lack the mode column and are passed over without an
        // error.
        if (columns.size() >= kTableColumn) {
            rules.push_back(RuleFrom(columns));
        }
    }
    return rules;
}

int TValidateResults::Find(const QString& msgId) const {
    // Only the wanted ID is normalised here; `AddResult` has already done so for the findings it
    // stores.
    const auto hasId = [wanted = NormalMsgID(msgId)](const auto& result) { return result.MsgID == wanted; };
    const auto found = std::find_if(items.begin(), items.end(), hasId);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int TValidateResults::CalcTypeCount(QChar msgType) const {
    // Counted from 0: in "ABCE01" place 3 is "E". An ID shorter than four characters matches no
    // type.
    constexpr int kTypePlace = 3;
    const auto hasType = [&](const auto& result) {
        return result.MsgID.mid(kTypePlace, 1) == msgType.toUpper();
    };
    return static_cast<int>(std::count_if(items.begin(), items.end(), hasType));
}

QString TValidateResults::Text() const {
    QString text;
    for (const TValidateResult& result : items) {
        text += result.MsgText.trimmed() + "\r\n";
    }
    return text;
}

void TValidateResults::SaveToCSVFile(const QString& path) const {
    QStringList rows;
    for (const TValidateResult& result : items) {
        // The handlers' extra texts are joined first, so they take one place however many there
        // are.
        rows << CommaText({result.MsgID, result.MsgText.trimmed(), result.TableCommonName,
                           result.FieldNames.join(u';'), result.FieldDisplayLabel, result.FieldData,
                           CommaText(result.Extension)});
    }
    platform::WriteFile(path, EncodeTextLines(rows, TextEncoding::Cp950));
}

}  // namespace components
