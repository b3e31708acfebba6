# Shared helpers for the area libraries and their tests.

# Precompiled headers shared in spirit by every target: Qt and the standard
# library are what every translation unit pulls in.
set(VKT_PCH_CORE <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
    <QtCore/QHash> <QtCore/QFile> <QtCore/QDir> <optional> <variant> <vector> <functional>
    <memory> <string>)
set(VKT_PCH_WIDGETS ${VKT_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtGui/QPainter>)

# One precompiled header per kind of target (core, widgets, tests), built once
# and reused by every target of that kind. A header is only reused when the
# macros match, so every target sees the same Qt module macros (they merely
# tell which modules exist; linking still decides what a target may use).
# Qt Test stamps each target with its own folders (used only by
# QFINDTESTDATA, which the tests do not use); that would make the shared test
# header unusable, so those two macros are dropped.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
set(VKT_QT_DEFS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB QT_TESTLIB_LIB)
file(WRITE ${CMAKE_BINARY_DIR}/vkt_pch_stub.cpp "// precompiled header carrier\n")
function(vkt_pch_target name pch)
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/vkt_pch_stub.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_definitions(${name} PRIVATE ${VKT_QT_DEFS})
  target_precompile_headers(${name} PRIVATE ${pch})
endfunction()
vkt_pch_target(vkt_pch_core "${VKT_PCH_CORE}" Qt6::Core)
vkt_pch_target(vkt_pch_widgets "${VKT_PCH_WIDGETS}" Qt6::Widgets Qt6::PrintSupport)
vkt_pch_target(vkt_pch_tests "${VKT_PCH_WIDGETS};<gtest/gtest.h>" Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest)
set_target_properties(vkt_pch_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_compile_options(vkt_pch_tests PRIVATE -O0)
target_compile_definitions(vkt_pch_tests PRIVATE
  VKT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VKT_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")

option(VKT_UNITY_BUILD "Compile the libraries' sources a few to a compiler run" ON)

# vkt_library(name [WIDGETS] [APP] SOURCES ... LIBS ...)
#   WIDGETS: uses the widget headers in its precompiled header.
#   APP:     part of the main program. Its objects go into the one shared
#            library vkt_app rather than a library of their own: the dynamic
#            loader links a handful of libraries at start-up instead of some
#            thirty. The area stays a target of its own for compiling, so its
#            LIBS still bound what it may include (a _base area sees no widget
#            headers); whoever links the area's name gets vkt_app.
function(vkt_library name)
  cmake_parse_arguments(ARG "WIDGETS;APP" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_APP)
    add_library(${name} OBJECT ${ARG_SOURCES})
    # The symbol a shared library of its own would define: the areas' objects
    # compile exactly as they did when each area was a library.
    target_compile_definitions(${name} PRIVATE ${name}_EXPORTS)
    set_property(GLOBAL APPEND PROPERTY VKT_APP_LIBS ${name})
    foreach(lib ${ARG_LIBS})
      if(NOT lib MATCHES "^app_|_base$")
        set_property(GLOBAL APPEND PROPERTY VKT_APP_DEPS ${lib})
      endif()
    endforeach()
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY VKT_ALL_LIBS ${name})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE ${VKT_QT_DEFS})
  if(ARG_WIDGETS)
    target_precompile_headers(${name} REUSE_FROM vkt_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM vkt_pch_core)
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # A few sources per compiler run: each of our files is short, so most of a
  # run is the compiler starting and instantiating the same Qt templates. A
  # file-local name (anonymous namespace, static) is therefore spelt for its
  # file, so that no two sources of a library define the same one.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VKT_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# The libraries to link for a list of targets: an app area's name stands for
# vkt_app, which holds every area's objects (linking the area's objects
# themselves would give a second copy of its shared state).
function(vkt_app_links out)
  get_property(app_libs GLOBAL PROPERTY VKT_APP_LIBS)
  set(links)
  foreach(lib ${ARGN})
    if(lib IN_LIST app_libs)
      list(APPEND links vkt_app)
    else()
      list(APPEND links ${lib})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# vkt_test(name [MOC] SOURCES ... LIBS ...): one GoogleTest executable per
# area, run on Qt's offscreen platform. Tests are built without optimisation.
#   MOC: a test file declares a QObject class of its own. Other test programs
#        skip moc's scan and its empty compiler run.
function(vkt_test name)
  cmake_parse_arguments(ARG "MOC" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  vkt_app_links(libs ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} vkt_testsupport GTest::gtest Qt6::Widgets Qt6::Test)
  target_precompile_headers(${name} REUSE_FROM vkt_pch_tests)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE ${VKT_QT_DEFS}
    VKT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VKT_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # A test program compiles as one or two compiler runs: its files share the
  # same Google Test and Qt template instances, which a run per file would
  # instantiate and generate again and again (about four times the time).
  # So a test file's own helpers carry names of their own.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VKT_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 16)
  if(NOT ARG_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
