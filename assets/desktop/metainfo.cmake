# The software-centre entry, made from its template for the AppStream of the
# system it is built on: AppStream 1.0 names the developer as
# <developer id="..."><name>, and reports the older <developer_name> as
# deprecated; AppStream 0.16 (Debian 12) knows only <developer_name>.
# Sets zandrel_metainfo to the file to install and zandrel_appstream_version
# to the AppStream version it is written for.
set(ZANDREL_APPSTREAM_VERSION "" CACHE STRING
    "AppStream version the software-centre entry is written for; empty: that of appstreamcli, or 1.0 without it")
set(zandrel_appstream_version ${ZANDREL_APPSTREAM_VERSION})
if(NOT zandrel_appstream_version)
  set(zandrel_appstream_version 1.0)
  find_program(ZANDREL_APPSTREAMCLI appstreamcli)
  if(ZANDREL_APPSTREAMCLI)
    execute_process(COMMAND ${ZANDREL_APPSTREAMCLI} --version OUTPUT_VARIABLE answer ERROR_QUIET)
    string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" zandrel_appstream_version "${answer}")
  endif()
endif()

set(developer "Zandrel developers")
if(zandrel_appstream_version VERSION_LESS 1.0)
  set(ZANDREL_METAINFO_DEVELOPER "<developer_name>${developer}</developer_name>")
else()
  set(ZANDREL_METAINFO_DEVELOPER "<developer id=\"org.zandrel\">\n    <name>${developer}</name>\n  </developer>")
endif()
set(zandrel_metainfo ${PROJECT_BINARY_DIR}/assets/org.zandrel.Zandrel.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/org.zandrel.Zandrel.metainfo.xml.in ${zandrel_metainfo} @ONLY)
