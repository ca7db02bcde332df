# qvor_xml_bindings(OUT_SOURCES_VAR INCLUDE_PREFIX file.json ...)
# Generates, at build time, one header and one source per declarative binding file into
# ${CMAKE_CURRENT_BINARY_DIR}/gerado/<INCLUDE_PREFIX>/<module>.h|.cpp; the module name is the file's base name.
# Add ${CMAKE_CURRENT_BINARY_DIR}/gerado to the target's include directories.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Cached, so that every folder that includes this file sees them (the guard runs the lines above once).
set(QVOR_XML_BINDINGS_GERADOR "${CMAKE_CURRENT_LIST_DIR}/gerar_bindings.py" CACHE INTERNAL "the XML binding generator")
set(QVOR_XML_BINDINGS_PYTHON "${Python3_EXECUTABLE}" CACHE INTERNAL "the interpreter of the XML binding generator")

function(qvor_xml_bindings out_var prefix)
  set(fontes "")
  foreach(decl IN LISTS ARGN)
    get_filename_component(modulo "${decl}" NAME_WE)
    set(h "${CMAKE_CURRENT_BINARY_DIR}/gerado/${prefix}/${modulo}.h")
    set(cpp "${CMAKE_CURRENT_BINARY_DIR}/gerado/${prefix}/${modulo}.cpp")
    add_custom_command(
      OUTPUT "${h}" "${cpp}"
      COMMAND "${QVOR_XML_BINDINGS_PYTHON}" "${QVOR_XML_BINDINGS_GERADOR}" "${decl}" "${CMAKE_CURRENT_BINARY_DIR}/gerado" "${prefix}"
      DEPENDS "${decl}" "${QVOR_XML_BINDINGS_GERADOR}"
      COMMENT "Generating XML bindings ${modulo}"
      VERBATIM)
    list(APPEND fontes "${h}" "${cpp}")
    # Each binding lives in a namespace of its own: those of one target share a batch of the unity build.
    if(QVOR_UNITY)
      set_source_files_properties("${cpp}" PROPERTIES UNITY_GROUP "ligacoes")
    endif()
  endforeach()
  set(${out_var} "${fontes}" PARENT_SCOPE)
endfunction()
