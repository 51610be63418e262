# How a folder becomes a library, a program or a test program.

# One precompiled header for each kind of code, shared by all targets of that kind.
function(qav_precompiled_header kind)
    cmake_parse_arguments(ARG "" "" "LINKS;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch_${kind}.cpp CONTENT "")
    add_library(pch_${kind} OBJECT ${PROJECT_BINARY_DIR}/pch_${kind}.cpp)
    target_link_libraries(pch_${kind} PUBLIC ${ARG_LINKS})
    target_precompile_headers(pch_${kind} PRIVATE <algorithm> <array> <functional> <map> <memory> <optional>
                              <span> <unordered_map> <variant> <vector> ${ARG_HEADERS})
endfunction()

qav_precompiled_header(logic LINKS Qt6::Core HEADERS <QtCore>)
qav_precompiled_header(ui LINKS Qt6::Widgets HEADERS <QtWidgets>)
qav_precompiled_header(test LINKS Qt6::Widgets Qt6::Test GTest::gmock
                       HEADERS <QtWidgets> <QTest> <gmock/gmock.h> <gtest/gtest.h>)

function(qav_use_precompiled_header target kind)
    target_link_libraries(${target} PRIVATE $<TARGET_PROPERTY:pch_${kind},LINK_LIBRARIES>)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
endfunction()

# The sources below `folder`, without its ui/ subfolder and without a program's main.cpp.
function(qav_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "^ui/|(^|/)main\\.cpp$")
    list(TRANSFORM sources PREPEND ${folder}/)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# qav_library(<name> [WIDGETS] [FOLDER <subfolder>] [LINKS <modules>...] [PRIVATE <third party>...])
function(qav_library name)
    cmake_parse_arguments(ARG "WIDGETS" "FOLDER" "LINKS;PRIVATE" ${ARGN})
    cmake_path(APPEND CMAKE_CURRENT_SOURCE_DIR ${ARG_FOLDER} OUTPUT_VARIABLE folder)
    qav_sources(sources ${folder})
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/pch_logic.cpp)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE})
    if(ARG_WIDGETS)
        qav_use_precompiled_header(${name} ui)
    else()
        qav_use_precompiled_header(${name} logic)
    endif()
endfunction()

# qav_program(<name> <library>): main.cpp of this folder, or of programs/<name>/ where a module has several,
# installed into the program folder.
function(qav_program name library)
    file(GLOB main main.cpp programs/${name}/main.cpp)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library})
    install(TARGETS ${name} DESTINATION .)
    add_dependencies(programs ${name})
endfunction()

add_custom_target(programs)
