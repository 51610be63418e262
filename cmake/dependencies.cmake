# Third-party libraries. packages.txt names the Debian packages that provide them.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Test)
# Qt Test defines two macros per folder, which one shared precompiled header cannot serve.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Qpdf REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(P11Kit REQUIRED p11-kit-1)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)

find_library(FIREBIRD_CLIENT fbclient REQUIRED)
find_path(FIREBIRD_HOME plugins/libEngine12.so REQUIRED
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/firebird/3.0 /usr/lib64/firebird /opt/firebird)
find_library(PXLIB px REQUIRED)
find_library(ZINT zint REQUIRED)
# The database server that the programs start for their user.
find_program(FIREBIRD_SERVER firebird PATHS /usr/sbin REQUIRED NO_DEFAULT_PATH)
