# tarvik_add_layer(<folder-name> <target-suffix> DEPS <targets...> [QT <components...>]
#                  [NOT_INSTALLED <headers...>])
# One static library per source folder: every .cpp in the folder is compiled, every .h
# installed under include/tarvik/<folder> but those only the tests and benchmarks use
# (NOT_INSTALLED), exported as Tarvik::<suffix>.
function(tarvik_add_layer folder suffix)
  cmake_parse_arguments(L "" "" "DEPS;QT;NOT_INSTALLED" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_t tarvik_${suffix})
  file(GLOB _qrc CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${_t} STATIC ${_src} ${_hdr} ${_qrc})
  add_library(Tarvik::${suffix} ALIAS ${_t})
  set_target_properties(${_t} PROPERTIES EXPORT_NAME ${suffix} OUTPUT_NAME tarvik_${suffix}
                                          POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${_t} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tarvik>)
  target_compile_features(${_t} PUBLIC cxx_std_20)
  if(L_DEPS)
    target_link_libraries(${_t} PUBLIC ${L_DEPS})
  endif()
  foreach(_q ${L_QT})
    target_link_libraries(${_t} PRIVATE Qt6::${_q})
  endforeach()
  install(TARGETS ${_t} EXPORT TarvikTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(_public ${_hdr})
  foreach(_h ${L_NOT_INSTALLED})
    list(REMOVE_ITEM _public ${CMAKE_CURRENT_SOURCE_DIR}/${_h})
  endforeach()
  install(FILES ${_public} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarvik/${folder})
endfunction()
