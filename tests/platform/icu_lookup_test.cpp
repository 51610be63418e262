/*
 * Checks that the Unicode library is looked for in the folder of the copy already loaded.
 * UnicodeLibraryPath is tested by itself, then through dlopen, and last through a database that
 * needs the library. Without a loaded library there is no folder, and SetUp skips the tests.
 */
#include "platform/firebird/icu_lookup.h"

#include <QDir>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/sql.h"

namespace platform::firebird {
namespace {

class IcuLookupTest : public testing::Test {
protected:
    void SetUp() override {
        if (folder.empty()) {
            GTEST_SKIP() << "Qt was built without the Unicode library";
        }
    }

    const std::string folder = LoadedUnicodeLibraryFolder();
};

TEST_F(IcuLookupTest, SendsBareUnicodeNamesToTheLoadedLibrarysFolderAndNothingElse) {
    // An empty path means that the name is left alone. This holds for a name with a folder, for
    // other libraries and for null. The folder ends in a slash, as the name is appended directly.
    const std::pair<const char*, std::string> cases[] = {
        {"libicuuc.so.52", folder + "libicuuc.so.52"},
        {"libicui18n.so.7_2", folder + "libicui18n.so.7_2"},
        {"/opt/icu/libicuuc.so.52", ""},
        {"libicudata.so.72", ""},
        {"libfbintl.so", ""},
        {nullptr, ""},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(UnicodeLibraryPath(name), path) << (name ? name : "null");
    }
}

TEST_F(IcuLookupTest, AVersionThatIsThereLoadsAndOneThatIsNotFailsWithTheLoadersMessage) {
    // The shortest name is the one that the engine asks for, say "libicuuc.so.72" beside "libicuuc.so.72.1".
    QStringList names = QDir(QString::fromStdString(folder)).entryList({"libicuuc.so.*"});
    std::ranges::sort(names, {}, &QString::size);
    ASSERT_FALSE(names.isEmpty());
    void* present = dlopen(names.first().toUtf8().constData(), RTLD_LAZY);
    EXPECT_NE(present, nullptr) << dlerror();
    dlclose(present);

    EXPECT_EQ(dlopen("libicuuc.so.1_9", RTLD_LAZY), nullptr);
    // The message names the folder, which shows that the bare name was sent there and not searched
    // for elsewhere.
    EXPECT_NE(QByteArray(dlerror()).indexOf(folder.c_str()), -1);
}

TEST_F(IcuLookupTest, TheEngineStillFindsItsUnicodeLibrary) {
    const QTemporaryDir temporary;
    const QString path = temporary.filePath("u.FDB");
    SqlConnection::CreateDatabase(path);
    SqlConnection db;
    db.Open(path);
    EXPECT_EQ(db.Texts("SELECT UPPER('äé') FROM RDB$DATABASE"), QStringList{"ÄÉ"});
}

}  // namespace
}  // namespace platform::firebird
