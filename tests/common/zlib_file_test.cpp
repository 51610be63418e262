/*
 * Checks compression to a zlib stream, in memory and in files.
 */
#include "common/zlib_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/files.h"

namespace common {
namespace {

TEST(ZlibFile, IsOneStreamAtTheHighestLevel) {
    // 78da is zlib's header for the highest level, 0300 an empty block and 00000001 the checksum
    // of no data.
    EXPECT_EQ(CompressStream("").toHex(), "78da030000000001");
    EXPECT_EQ(DecompressStream(CompressStream("content") + "trailer"), "content");
    EXPECT_THROW(DecompressStream(CompressStream("content").chopped(1)), EZipFunctionError);
}

TEST(ZlibFile, FailureIsToldAndKeepsTheTarget) {
    const QTemporaryDir folder;
    const QString source = folder.filePath("source");
    const QString target = folder.filePath("target");
    platform::WriteFile(source, "new");
    platform::WriteFile(target, "old");
    // The source is not compressed yet, so the target must survive.
    EXPECT_FALSE(DecompressFile(source, target));
    EXPECT_EQ(platform::ReadFile(target), "old");

    // An empty target means that the source is replaced.
    ZlibFile(source, {}, ZlibDirection::Compress);
    EXPECT_TRUE(DecompressFile(source, target));
    EXPECT_EQ(platform::ReadFile(target), "new");
}

}  // namespace
}  // namespace common
