#include "platform/sql_bulk_load.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/firebird/environment.h"
#include "platform/open_without_link.h"
#include "platform/sql_error.h"

namespace platform {
namespace {

/// Each part's statement keeps the window waiting for a fraction of a second, and two parts are in memory at
/// once, the one being stored and the next.
constexpr int64_t kRowsPerPart = 25'000;
constexpr int64_t kBytesPerPart = int64_t{16} << 20;
/// Below this, making the parts' table costs more than it saves.
constexpr int64_t kLeastRows = 2'000;
constexpr char kPartPrefix[] = "QAV_LOAD_";
/// A character of UTF-8 takes at most so many bytes, which the engine reserves for each.
constexpr int kBytesPerCharacter = 4;
constexpr char kNullFlag = 'N';

// How the engine lays out a record: a bit a field for its NULL, rounded up to whole 32-bit words, then the
// fields in their order, each at a multiple of its size up to 8 bytes; a text is its length in 2 bytes and
// room for its longest value. The records of an outside file hold everything from the first field on.
constexpr int kWholeBytes = 8;
constexpr int kTextLengthBytes = 2;

int NullFlagBytes(int fields) {
    constexpr int kWordBits = 32;
    return ((fields + kWordBits) & ~(kWordBits - 1)) / 8;
}

int Aligned(int offset, int alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

/// Characters, as the engine counts them in a column of UTF-8.
qsizetype CharactersOf(const QByteArray& utf8) {
    constexpr auto kFollowingByte = static_cast<char>(0x80);
    constexpr auto kFollowingMask = static_cast<char>(0xC0);
    return std::ranges::count_if(utf8, [](char byte) { return (byte & kFollowingMask) != kFollowingByte; });
}

/// Writes a text of ASCII, as nearly every text of a media file is, as its own UTF-8; false for any other.
bool PutAscii(const QString& text, int characters, char* bytes) {
    if (text.size() > characters) {
        return false;
    }
    const QChar* const units = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        constexpr char16_t kFirstBeyondAscii = 0x80;
        if (units[i].unicode() >= kFirstBeyondAscii) {
            return false;
        }
        bytes[i] = static_cast<char>(units[i].unicode());
    }
    return true;
}

bool IsRunning(qint64 process) {
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

/// Whether the part named by `process` was left by one that has ended. A number that some running process
/// has keeps its part, whoever made it.
bool IsOfEndedProcess(const QString& process) {
    return process.toLongLong() == ::getpid() || !IsRunning(process.toLongLong());
}

struct PartTable {
    QString name;
    QString process;  ///< that made it
};

std::vector<PartTable> PartTables(SqlConnection& db) {
    static const QRegularExpression partTable(QString("^%1([0-9]+)$").arg(kPartPrefix));
    std::vector<PartTable> tables;
    for (const QString& table :
         db.Texts("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH ?",
                  {kPartPrefix})) {
        if (const QRegularExpressionMatch part = partTable.match(table); part.hasMatch()) {
            tables.push_back({table, part.captured(1)});
        }
    }
    return tables;
}

void DropTables(SqlConnection& db, const std::vector<PartTable>& tables) {
    for (const PartTable& table : tables) {
        try {
            db.Execute("DROP TABLE " + table.name);
        } catch (const SqlError&) {
            // Still in use: the next load or start tries again.
        }
    }
}

/// The files of parts that the loads of ended processes left; a file of another database's load is named by
/// its process too.
void RemoveFilesOfEndedProcesses() {
    static const QRegularExpression partFile("^([0-9]+)\\.dat$");
    const QDir folder(firebird::BulkLoadFolder());
    for (const QString& file : folder.entryList({"*.dat"}, QDir::Files)) {
        const QRegularExpressionMatch part = partFile.match(file);
        if (part.hasMatch() && IsOfEndedProcess(part.captured(1))) {
            QFile::remove(folder.filePath(file));
        }
    }
}

/// The tables and files of parts that an earlier load left, because its program ended in the middle of it.
void DropLeftParts(SqlConnection& db) {
    std::vector<PartTable> tables = PartTables(db);
    std::erase_if(tables, [](const PartTable& table) { return !IsOfEndedProcess(table.process); });
    DropTables(db, tables);
    RemoveFilesOfEndedProcesses();
}

}  // namespace

SqlBulkLoad::SqlBulkLoad(SqlConnection& db, const QString& table, const QStringList& columns)
    : db_(db), table_(table), columns_(columns) {
    PlanRecords(db.Columns(table));
    DropLeftParts(db_);
    CreatePartTable();
}

SqlBulkLoad::~SqlBulkLoad() {
    if (partTableMade_) {
        try {
            db_.Execute("DROP TABLE " + PartTable());
        } catch (const Error&) {
            // The next load drops it.
        }
        QFile::remove(PartFile());
    }
}

void SqlBulkLoad::DropLeftovers(SqlConnection& db, const std::function<bool()>& isAlone) {
    // Listed before the attachments are looked at: a program that opens the database after that look makes
    // its table after the list was read.
    if (const auto tables = PartTables(db); !tables.empty() && isAlone()) {
        DropTables(db, tables);
    }
    RemoveFilesOfEndedProcesses();
}

bool SqlBulkLoad::IsWorthIt(int64_t rows) {
    return rows >= kLeastRows;
}

void SqlBulkLoad::PlanRecords(const std::vector<SqlColumn>& described) {
    using Kind = Slot::Kind;
    for (const QString& name : columns_) {
        const auto column = std::ranges::find(described, name, &SqlColumn::name);
        if (column == described.end()) {
            throw SqlError(QString("The table %1 has no column %2.").arg(table_, name));
        }
        const Kind kind = column->type == SqlColumn::Type::Integer ? Kind::Whole
                          : column->type == SqlColumn::Type::Real  ? Kind::Fraction
                          : column->type == SqlColumn::Type::Text  ? Kind::Text
                                                                   : Kind::None;
        slots_.push_back({.kind = kind, .characters = column->size});
    }
    const auto fieldCount =
        2 * std::ranges::count_if(slots_, [](const Slot& slot) { return slot.kind != Kind::None; });
    int offset = NullFlagBytes(static_cast<int>(fieldCount));
    int first = -1;
    const auto place = [&](Slot& slot, int alignment, int bytes, const QString& definition) {
        offset = Aligned(offset, alignment);
        first = first < 0 ? offset : first;
        slot.offset = offset;
        offset += bytes;
        fieldDefinitions_ << definition;
    };
    // The widest first, so that no room is lost to alignment.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].kind == Kind::Whole || slots_[i].kind == Kind::Fraction) {
            const char* type = slots_[i].kind == Kind::Whole ? "BIGINT" : "DOUBLE PRECISION";
            place(slots_[i], kWholeBytes, kWholeBytes, QString("V%1 %2").arg(i).arg(type));
        }
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (Slot& slot = slots_[i]; slot.kind == Kind::Text) {
            place(slot, kTextLengthBytes, kTextLengthBytes + kBytesPerCharacter * slot.characters,
                  QString("V%1 VARCHAR(%2) CHARACTER SET UTF8").arg(i).arg(slot.characters));
        }
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (Slot& slot = slots_[i]; slot.kind != Kind::None) {
            slot.flagOffset = offset++;
            fieldDefinitions_ << QString("N%1 CHAR(1) CHARACTER SET OCTETS").arg(i);
        }
    }
    if (first < 0) {
        throw SqlError("A bulk load needs a column that takes values.");
    }
    for (Slot& slot : slots_) {
        slot.offset -= first;
        slot.flagOffset -= first;
    }
    recordLength_ = offset - first;
    rowsPerPart_ = std::clamp(kBytesPerPart / recordLength_, int64_t{1}, kRowsPerPart);
}

QString SqlBulkLoad::PartTable() {
    return kPartPrefix + QString::number(::getpid());
}

QString SqlBulkLoad::PartFile() {
    return QString("%1/%2.dat").arg(firebird::BulkLoadFolder()).arg(::getpid());
}

/// One table serves every part: the engine reads its file anew on each statement.
void SqlBulkLoad::CreatePartTable() {
    QString path = PartFile();
    db_.Execute(QString("CREATE TABLE %1 EXTERNAL FILE '%2' (%3)")
                    .arg(PartTable(), path.replace('\'', "''"), fieldDefinitions_.join(", ")));
    partTableMade_ = true;
}

SqlBulkLoad::Part SqlBulkLoad::NewPart() const {
    return Part(*this);
}

bool SqlBulkLoad::Part::IsFull() const {
    return rows_ == load_->rowsPerPart_;
}

bool SqlBulkLoad::Part::Add(const std::vector<SqlValue>& values) {
    const std::vector<Slot>& slots = load_->slots_;
    if (values.size() != slots.size() || IsFull()) {
        return false;
    }
    if (records_.isEmpty()) {
        records_.reserve(load_->rowsPerPart_ * load_->recordLength_);
    }
    const qsizetype start = records_.size();
    records_.append(load_->recordLength_, '\0');
    char* const record = records_.data() + start;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!Put(record, slots[i], values[i])) {
            records_.truncate(start);
            return false;
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        nulls_[i] += values[i].IsNull() ? 1 : 0;
    }
    if (rows_++ == 0) {
        firstRow_ = values;
    }
    return true;
}

bool SqlBulkLoad::Part::Put(char* record, const Slot& slot, const SqlValue& value) {
    using Kind = Slot::Kind;
    if (value.IsNull()) {
        if (slot.kind != Kind::None) {
            record[slot.flagOffset] = kNullFlag;
        }
        return true;
    }
    const SqlValue::Variant& raw = value.Raw();
    if (const auto* whole = std::get_if<int64_t>(&raw); whole != nullptr && slot.kind == Kind::Whole) {
        std::memcpy(record + slot.offset, whole, sizeof *whole);
        return true;
    }
    if (const auto* fraction = std::get_if<double>(&raw);
        fraction != nullptr && slot.kind == Kind::Fraction) {
        std::memcpy(record + slot.offset, fraction, sizeof *fraction);
        return true;
    }
    const auto* text = std::get_if<QString>(&raw);
    if (text == nullptr || slot.kind != Kind::Text) {
        return false;  // An INSERT would convert it, and say so when it cannot.
    }
    char* const bytes = record + slot.offset + kTextLengthBytes;
    if (PutAscii(*text, slot.characters, bytes)) {
        const auto length = static_cast<uint16_t>(text->size());
        std::memcpy(record + slot.offset, &length, kTextLengthBytes);
        return true;
    }
    const QByteArray utf8 = text->toUtf8();
    if (utf8.size() > kBytesPerCharacter * slot.characters || CharactersOf(utf8) > slot.characters) {
        return false;  // An INSERT would refuse it, with the engine's words.
    }
    const auto length = static_cast<uint16_t>(utf8.size());
    std::memcpy(record + slot.offset, &length, kTextLengthBytes);
    std::memcpy(bytes, utf8.constData(), length);
    return true;
}

/// The column's value, NULL where its flag says so.
QString SqlBulkLoad::NullableValueOf(size_t column) {
    return QString("IIF(N%1 = '%2', NULL, V%1)").arg(column).arg(kNullFlag);
}

QString SqlBulkLoad::ValueOf(const Part& part, size_t column) const {
    const int64_t nulls = part.nulls_[column];
    if (slots_[column].kind == Slot::Kind::None || nulls == part.rows_) {
        return "NULL";
    }
    return nulls == 0 ? QString("V%1").arg(column) : NullableValueOf(column);
}

void SqlBulkLoad::Store(const Part& part) {
    if (part.rows_ == 0) {
        return;
    }
    WritePart(part);
    if (partsStored_ == 0) {
        CheckLayout(part);
    }
    QStringList values;
    for (size_t column = 0; column < slots_.size(); ++column) {
        values << ValueOf(part, column);
    }
    const int64_t stored = db_.Execute(QString("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                           .arg(table_, columns_.join(", "), values.join(", "), PartTable()));
    if (stored != part.rows_) {
        throw SqlError("The engine read the rows of a bulk load otherwise than they were written.");
    }
    ++partsStored_;
}

/// Over the last part, in place: a file cut to nothing and written again is flushed to the disk when it is
/// closed.
void SqlBulkLoad::WritePart(const Part& part) {
    const QString path = PartFile();
    const int descriptor = OpenWithoutLink(path, O_RDWR | O_CREAT);
    if (QFile file; descriptor < 0 ||
                    !file.open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle) ||
                    file.write(part.records_) != part.records_.size() || !file.resize(part.records_.size()) ||
                    !file.flush()) {
        throw SqlError("The rows of a bulk load cannot be written to " + path + ".");
    }
}

/// The layout of records is the engine's own: its first record must read back as it was given.
void SqlBulkLoad::CheckLayout(const Part& part) {
    QStringList fields;
    std::vector<SqlValue> expected;
    for (size_t column = 0; column < slots_.size(); ++column) {
        if (slots_[column].kind != Slot::Kind::None) {
            fields << NullableValueOf(column);
            expected.push_back(part.firstRow_[column]);
        }
    }
    const std::optional<SqlRow> first =
        db_.First("SELECT FIRST 1 " + fields.join(", ") + " FROM " + PartTable());
    if (!first || first->Values() != expected) {
        throw SqlError("The engine read the rows of a bulk load otherwise than they were written.");
    }
}

}  // namespace platform
