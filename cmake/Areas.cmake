# lirafon_add_area(target URI uri [SOURCES …] [QML_FILES …] [SINGLETONS …] [RESOURCES …] [DEPENDS target…])
# One area of the application library: a static library with its own QML module, compiled ahead of
# time and linked into the application library `app` together with its plugin. DEPENDS names the
# areas it may use, by include, link and QML import alike: the one statement of the layers, which
# the `layers` test reads (CheckLayers.cmake). An area is declared after those it depends on.
# An area without QML types (NO_QML) is a plain static library.
include(${CMAKE_CURRENT_LIST_DIR}/AreaArguments.cmake)
set(LIRAFON_QML_DIR ${CMAKE_BINARY_DIR}/qml)
option(LIRAFON_UNITY_BUILD "Compile each area's files in batches" ON)
set(QT_QML_OUTPUT_DIRECTORY ${LIRAFON_QML_DIR})

# What every area builds with: the application's source root for includes, Qt, QCoro and the
# engine's runtime library.
add_library(lirafon_area_base INTERFACE)
target_include_directories(lirafon_area_base INTERFACE ${PROJECT_SOURCE_DIR}/app)
target_link_libraries(lirafon_area_base INTERFACE
  lirafon_runtime lirafon_identity
  Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::Network Qt6::Svg Qt6::Concurrent
  QCoro6::Core QCoro6::Network QCoro6::Qml)

set(LIRAFON_AREAS "" CACHE INTERNAL "")

function(lirafon_add_area target)
  cmake_parse_arguments(AREA "${LIRAFON_AREA_OPTIONS}" "${LIRAFON_AREA_VALUES}" "${LIRAFON_AREA_LISTS}" ${ARGN})
  foreach(dependency IN LISTS AREA_DEPENDS)
    if(NOT TARGET ${dependency})
      message(FATAL_ERROR "${target} depends on ${dependency}, which is not declared yet: add its folder first")
    endif()
  endforeach()
  qt_add_library(${target} STATIC)
  target_link_libraries(${target} PUBLIC lirafon_area_base ${AREA_DEPENDS})
  # An area's files share most of their headers and templates: compiled in batches, each is parsed
  # and instantiated once per batch rather than once per file.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${LIRAFON_UNITY_BUILD})
  # In a batch each file is included rather than compiled as the main file, so GCC takes the
  # coroutine frames that hold a file's own (anonymous-namespace) types for a header's fault.
  target_compile_options(${target} PRIVATE $<$<BOOL:${LIRAFON_UNITY_BUILD}>:-Wno-subobject-linkage>)
  if(AREA_NO_QML)
    target_sources(${target} PRIVATE ${AREA_SOURCES})
  else()
    if(AREA_SINGLETONS)
      set_source_files_properties(${AREA_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    string(REPLACE "." "/" uri_path ${AREA_URI})
    # The modules of the areas it builds on, so that the QML tools know their types (base classes
    # included).
    set(dependencies QtQuick)
    foreach(dependency IN LISTS AREA_DEPENDS)
      get_target_property(dependency_uri ${dependency} LIRAFON_QML_URI)
      if(dependency_uri)
        list(APPEND dependencies ${dependency_uri})
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES LIRAFON_QML_URI ${AREA_URI})
    qt_add_qml_module(${target}
      URI ${AREA_URI}
      VERSION 1.0
      RESOURCE_PREFIX /qt/qml
      OUTPUT_DIRECTORY ${LIRAFON_QML_DIR}/${uri_path}
      IMPORT_PATH ${LIRAFON_QML_DIR}
      OUTPUT_TARGETS outputs
      DEPENDENCIES ${dependencies}
      SOURCES ${AREA_SOURCES}
      QML_FILES ${AREA_QML_FILES} ${AREA_SINGLETONS}
      RESOURCES ${AREA_RESOURCES})
    # The generated plugin, resources and loaders hold no QObject of ours.
    set_target_properties(${outputs} PROPERTIES AUTOMOC OFF)
    # The generated type registration includes the headers of QML types by their bare names.
    foreach(source IN LISTS AREA_SOURCES)
      if(source MATCHES "\\.h$")
        get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
        list(APPEND folders ${folder})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    target_include_directories(${target} PRIVATE ${folders})
  endif()
  set(LIRAFON_AREAS ${LIRAFON_AREAS} ${target} CACHE INTERNAL "")
endfunction()

# lirafon_link_areas(target [WHOLE] [RESOURCES] area…)
# Links the areas into `target` with their plugins, which carry each area's QML type registrations.
# WHOLE puts every object of the areas in, so that tests and tools reach all of their code, not only
# what the library itself uses. Each area's archive goes to the linker inside one grouped option:
# separate options would be de-duplicated by CMake, leaving only the first archive whole (and CMake
# does not let one archive be linked both whole and as usual).
# RESOURCES compiles the areas' resources (qmldir, QML files, shaders) into `target` as one
# resource tree; without it the target takes them from another that has them (as the client's
# library takes the objects of `app`).
function(lirafon_link_areas target)
  cmake_parse_arguments(LINK "WHOLE;RESOURCES" "" "" ${ARGN})
  foreach(area IN LISTS LINK_UNPARSED_ARGUMENTS)
    if(LINK_WHOLE)
      target_link_options(${target} PRIVATE
        "LINKER:SHELL:--whole-archive $<TARGET_FILE:${area}> --no-whole-archive")
    endif()
    if(TARGET ${area}plugin)
      target_link_libraries(${target} PRIVATE ${area}plugin)
    else()
      target_link_libraries(${target} PRIVATE ${area})
    endif()
    lirafon_detach_area_resources(${area})
  endforeach()
  if(LINK_RESOURCES)
    lirafon_bundle_area_resources(${target} ${LINK_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# Qt gives each resource of a static QML module an object file of its own that registers it at
# load time: two or three per area. Every resource lookup (each import's qmldir, each document's
# folder) walks all registered trees, so the areas' trees are linked as one instead
# (lirafon_bundle_area_resources) and their own objects are left out of what the area passes on.
function(lirafon_detach_area_resources area)
  get_target_property(count ${area} _qt_generated_resource_target_count)
  if(NOT count)
    return()
  endif()
  foreach(property IN ITEMS INTERFACE_SOURCES INTERFACE_LINK_OPTIONS INTERFACE_LINK_LIBRARIES)
    get_target_property(entries ${area} ${property})
    if(entries)
      list(FILTER entries EXCLUDE REGEX "${area}_resources_[0-9]+")
      set_property(TARGET ${area} PROPERTY ${property} "${entries}")
    endif()
  endforeach()
endfunction()

function(lirafon_bundle_area_resources target)
  set(qrc_files)
  set(generated)
  foreach(area IN LISTS ARGN)
    get_target_property(count ${area} _qt_generated_resource_target_count)
    if(NOT count)
      continue()
    endif()
    get_target_property(area_binary_dir ${area} BINARY_DIR)
    foreach(index RANGE 1 ${count})
      set(resource_target ${area}_resources_${index})
      get_target_property(name ${resource_target} _qt_resource_name)
      get_target_property(cpp ${resource_target} _qt_resource_generated_cpp_relative_path)
      list(APPEND qrc_files ${area_binary_dir}/.rcc/${name}.qrc)
      # Qt's own compile of each resource runs after its inputs are made (copied QML, qmldir,
      # shaders), so the bundle follows it.
      list(APPEND generated ${area_binary_dir}/${cpp})
      add_dependencies(${target} ${resource_target})
    endforeach()
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/.rcc/qrc_${target}_areas.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND Qt6::rcc --name ${target}_areas --output ${output} ${qrc_files}
    DEPENDS Qt6::rcc ${qrc_files} ${generated}
    COMMENT "Compiling the areas' resources of ${target} as one tree")
  target_sources(${target} PRIVATE ${output})
endfunction()
