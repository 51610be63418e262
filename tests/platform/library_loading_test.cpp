/*
 * Checks that libraries which open others by bare name still find them, first with a small pair
 * built for the purpose and then with the database engine.
 */
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/sql.h"

namespace platform {
namespace {

TEST(LibraryLoading, ALibraryFindsAnotherByBareNameThroughItsOwnRunPath) {
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address checker stands before the loader's dlopen and calls it from its own frame";
#endif
    void* searcher = dlopen(QAV_LIBRARY_SEARCHER, RTLD_NOW);
    ASSERT_NE(searcher, nullptr) << dlerror();
    const auto openNeighbour = reinterpret_cast<void* (*)()>(dlsym(searcher, "OpenNeighbour"));
    ASSERT_NE(openNeighbour, nullptr) << dlerror();
    // The call to dlopen is made inside the searcher, so its run path applies and not that of the
    // test program.
    void* neighbour = openNeighbour();
    EXPECT_NE(neighbour, nullptr) << dlerror();
    if (neighbour != nullptr) {
        dlclose(neighbour);
    }
    dlclose(searcher);
}

TEST(LibraryLoading, TheEngineFindsItsUnicodeLibrary) {
    const QTemporaryDir temporary;
    const QString path = temporary.filePath("u.FDB");
    SqlConnection::CreateDatabase(path);
    SqlConnection db;
    db.Open(path);
    // Raising accented letters to upper case needs Unicode data, so a plain ASCII conversion would
    // not pass.
    EXPECT_EQ(db.Texts("SELECT UPPER('äé') FROM RDB$DATABASE"), QStringList{"ÄÉ"});
}

}  // namespace
}  // namespace platform
