# The arguments of lirafon_add_area (Areas.cmake), which the layers check (CheckLayers.cmake) reads
# from the same calls.
set(LIRAFON_AREA_OPTIONS NO_QML)
set(LIRAFON_AREA_VALUES URI)
set(LIRAFON_AREA_LISTS SOURCES QML_FILES SINGLETONS RESOURCES DEPENDS)
