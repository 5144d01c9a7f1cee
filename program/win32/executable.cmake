# The game as a Windows program: one windowed executable (no console window)
# that needs nothing beside it but the DLLs every Windows has. Qt and the C++
# runtime are linked in statically, and with them Qt's Windows platform
# plug-in; the executable carries its icon, its version record and its
# manifest, and no time stamp, so that one commit always gives the same bytes.

# Where a newcomer finds it: build/windows/zandrel.exe.
set_target_properties(zandrel PROPERTIES WIN32_EXECUTABLE ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
qt_import_plugins(zandrel INCLUDE Qt6::QWindowsIntegrationPlugin EXCLUDE_BY_TYPE imageformats iconengines styles)
target_link_options(zandrel PRIVATE -s LINKER:--no-insert-timestamp)

set(zandrel_icon ${PROJECT_SOURCE_DIR}/assets/icon/zandrel-windows.ico) # every size Windows shows
set(zandrel_manifest ${CMAKE_CURRENT_LIST_DIR}/zandrel.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zandrel.rc.in ${PROJECT_BINARY_DIR}/generated/program/zandrel.rc @ONLY)
target_sources(zandrel PRIVATE ${PROJECT_BINARY_DIR}/generated/program/zandrel.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/generated/program/zandrel.rc APPEND PROPERTY OBJECT_DEPENDS
             ${zandrel_icon} ${zandrel_manifest})
