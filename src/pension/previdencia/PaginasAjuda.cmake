# Writes the help pages of ajuda/ (file <KEY>.html, plain ASCII, one page per file) as C++ entries
# {"KEY", R"(text)"} into SAIDA. Run as: cmake -DPASTA=<ajuda> -DSAIDA=<file.inc> -P PaginasAjuda.cmake
file(GLOB paginas "${PASTA}/*.html")
list(SORT paginas)
set(conteudo "")
foreach(p IN LISTS paginas)
  get_filename_component(chave "${p}" NAME_WE)
  file(READ "${p}" texto)
  string(REGEX REPLACE "[\r\n]+$" "" texto "${texto}")
  string(APPEND conteudo "{\"${chave}\", R\"qvorpagina(${texto})qvorpagina\"},\n")
endforeach()
file(WRITE "${SAIDA}.novo" "${conteudo}")
file(COPY_FILE "${SAIDA}.novo" "${SAIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SAIDA}.novo")
