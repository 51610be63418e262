#include <QFile>
#include <functional>
#include <optional>

#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/firebird/environment.h"
#include "platform/firebird/writer_slots.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shared_claim.h"
#include "platform/sql_bulk_load.h"
#include "support/sandbox.h"

namespace platform {
namespace {

using testing::HasSubstr;

/// The table's files stand in the sandbox, beside a database made when a file needs it.
class Links : public testing::Test, public support::Sandbox {
public:
    QString Database() {
        const QString path = Path("A.FDB");
        if (!QFile::exists(path)) {
            SqlConnection::CreateDatabase(path);
            db.Open(path);
            db.Execute("CREATE TABLE LOADED (NUM INTEGER)");
        }
        return path;
    }

    /// The writer slots' file beside the database, which its own writes made.
    QString SlotFile() {
        Database();
        const QString file = Path(".A.FDB.writing");
        RemoveFile(file);
        return file;
    }

    SqlConnection db;
    std::optional<SqlBulkLoad> load;
};

/// A lock or work file of the system, and what opens it.
struct OwnFile {
    const char* name;
    std::function<QString(Links&)> where;
    std::function<void(Links&)> open;
};

QString InstanceLockFile() {
    const QString file = InstanceLock("links-test").File();
    RemoveFile(file);  // held by none, and never removed otherwise
    return file;
}

/// Between the parts of a load, whose start took away what an earlier load of this process left.
QString BulkLoadPart(Links& links) {
    links.Database();
    links.load.emplace(links.db, "LOADED", QStringList{"NUM"});
    return QString("%1/%2.dat").arg(firebird::BulkLoadFolder()).arg(::getpid());
}

void StoreInBulk(Links& links) {
    SqlTransaction transaction(links.db);
    SqlBulkLoad::Part part = links.load->NewPart();
    part.Add({1});
    links.load->Store(part);
}

const OwnFile kOwnFiles[] = {
    {"the settings' lock", [](Links&) { return JoinPath(UserConfigFolder(), "values.lock"); },
     [](Links&) { RegistryKey(R"(Software\Links)").Write("a", "b"); }},
    {"an instance lock", [](Links&) { return InstanceLockFile(); },
     [](Links&) { InstanceLock("links-test"); }},
    {"a claim of work files", [](Links& links) { return links.Path("work.lock"); },
     [](Links& links) { SharedClaim(links.Path("work.lock"), {}); }},
    {"a writer's slot", [](Links& links) { return links.SlotFile(); },
     [](Links& links) { firebird::WriterSlot slot(links.Database()); }},
    {"the slots read as a database opens", [](Links& links) { return links.SlotFile(); },
     [](Links& links) { firebird::WroteThroughDeadServer(links.Database(), 1); }},
    {"a database's claim", [](Links& links) { return links.SlotFile(); },
     [](Links& links) { firebird::DatabaseClaim(links.Database(), firebird::DatabaseClaim::Kind::Shared); }},
    {"a bulk load's part", BulkLoadPart, StoreInBulk},
};

// A link put where such a file stands is refused by name, and neither the user's file that it points to nor
// the one that a dangling link names is written.
TEST_F(Links, NoLockOrWorkFileIsOpenedThroughALink) {
    MakeFolder(UserConfigFolder());
    const QString users = Write("users/notes.txt", "the user's own text");
    for (const OwnFile& own : kOwnFiles) {
        SCOPED_TRACE(own.name);
        const QString file = own.where(*this);
        for (const QString& target : {users, Path("users/nowhere")}) {
            ASSERT_TRUE(QFile::link(target, file));
            try {
                own.open(*this);
                ADD_FAILURE() << "opened through a link to " << target.toStdString();
            } catch (const FileError& error) {
                EXPECT_THAT(error.Message().toStdString(),
                            HasSubstr(("「" + file + "」：它是符號連結").toStdString()));
            }
            QFile::remove(file);  // unless what opened it took it away
        }
        EXPECT_EQ(ReadFile(users), "the user's own text");
        EXPECT_FALSE(QFile::exists(Path("users/nowhere")));
    }
}

}  // namespace
}  // namespace platform
