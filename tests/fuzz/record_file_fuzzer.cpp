// Any bytes must give records or an error, and a record that was read must survive being written again.

#include "components/csv_parser.h"
#include "components/record_builder.h"
#include "components/record_file.h"
#include "platform/log_prompter.h"

namespace {

using namespace components;

// COUNT is 20 characters wide, more than the 19 digits of the largest signed 64-bit integer, so
// conversions also meet numbers that are out of range.
constexpr auto kFields = DefineFields({
    {"TEXT", 3},
    {.FieldName = "KEPT", .Size = 2, .AutoFilterFillChar = false, .columnForm = ColumnForm::Cut},
    {.FieldName = "COUNT", .Size = 20, .FieldType = FieldKind::Integer, .FillChar = u'0', .SignBit = true},
    {"PRICE", 6, FieldKind::Decimal, FieldAlignment::Right, u'0', true, 2, true},
    {"FLAG", 1, FieldKind::Boolean},
});

// Each field is converted in three ways whatever its kind, and the results are dropped: what
// counts is that no call crashes.
void Exercise(const Record& record) {
    for (const TParsingFieldDef& def : record.Layout().FieldDefs()) {
        record[def].Value();
        record[def].ToInteger();
        record[def].AsCurrency();
    }
    const QString line = RecordBuilder(record).Line();
    const bool broken = line.contains(u'\r') || line.contains(u'\n');
    // A separator inside a value would split it when the line is read back, so a delimited line
    // must again give as many columns as the layout has fields.
    const bool shifted = record.Layout().IsDelimited() &&
                         Record(record.Layout(), line).ColumnCount() != record.Layout().FieldCount();
    // An abort reaches the fuzzer as a crash, whereas a platform::Error would be swallowed by the
    // handler in Read.
    if (broken || shifted) {
        std::abort();
    }
}

void Read(QByteArrayView content, const RecordLayout& layout, RowChecks checks) {
    try {
        for (const Record& record : RecordFile::Parse(content, "fuzz", layout, checks)) {
            Exercise(record);
        }
    } catch (const platform::Error&) {
        return;  // A refusal is a right answer.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::LogPrompter silent([](const QString&) {});
    const platform::PrompterScope scope(silent);
    const QByteArrayView content(data, static_cast<qsizetype>(size));
    const RecordLayout fixed(kFields);
    Read(content, fixed, RowChecks::None);
    Read(content, fixed.WithDelimited(true), RowChecks::None);
    Read(content, fixed.WithDelimited(true), RowChecks::ExactSizes);
    // This call stands outside the try block of Read, so an exception from it ends the run as a
    // failure.
    TCSVParser().Parse(QString::fromUtf8(content));
    return 0;
}
