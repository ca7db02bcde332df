# The direction of the includes in src/: every file may include a header of its own floor or of a floor
# below it, never one of a floor above. The floors, from the bottom up, are written here and only here;
# a folder or a file at the root of src/ belongs to the longest entry that names it (a root file by its
# name without extension). A file that no entry names fails the check too: a new folder takes its floor
# here first.
#
#   cmake -DQVOR_SRC=<src folder> -P cmake/DirecaoIncludes.cmake
set(QVOR_ANDARES
  # our own stand-ins for the original platform
  "platform"
  # the kit: messages, cipher, general routines, XML saver, edit controls, forms, report layouts
  "shell"
  # the libraries the data modules build on (the court's services, rules and generators among them)
  "Libraries jsonschema pcasp integration Enums MURAVE"
  # TDM and the other shared data modules
  "DataModules rules"
  # shared screens and dialogs over the data modules
  "telas"
  # the business areas and their screens
  "MURAVE/telas monthly pension planning bids import"
  # the main window and the screens its buttons open
  "UPrincipalMurave TelasPrograma"
  # start-up, then the program
  "Inicio"
  "main")

if(NOT QVOR_SRC)
  message(FATAL_ERROR "Give the src folder: cmake -DQVOR_SRC=<folder> -P DirecaoIncludes.cmake")
endif()
get_filename_component(QVOR_SRC "${QVOR_SRC}" ABSOLUTE)

# The room (entry) and floor of a path relative to src/; "" and -1 when no entry names it.
function(_qvor_andar caminho out_sala out_andar)
  string(REGEX REPLACE "\\.[^./]*$" "" sem_extensao "${caminho}")
  set(melhor "")
  set(andar_melhor -1)
  set(n 0)
  foreach(andar IN LISTS QVOR_ANDARES)
    string(REPLACE " " ";" salas "${andar}")
    foreach(sala IN LISTS salas)
      string(LENGTH "${sala}" tam)
      string(LENGTH "${melhor}" tam_melhor)
      if(tam GREATER tam_melhor)
        string(FIND "${caminho}" "${sala}/" pos)
        if(pos EQUAL 0 OR sem_extensao STREQUAL sala)
          set(melhor "${sala}")
          set(andar_melhor ${n})
        endif()
      endif()
    endforeach()
    math(EXPR n "${n} + 1")
  endforeach()
  set(${out_sala} "${melhor}" PARENT_SCOPE)
  set(${out_andar} ${andar_melhor} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE arquivos RELATIVE "${QVOR_SRC}" "${QVOR_SRC}/*.h" "${QVOR_SRC}/*.cpp" "${QVOR_SRC}/*.inc")
list(SORT arquivos)
set(falhas 0)
foreach(arquivo IN LISTS arquivos)
  _qvor_andar("${arquivo}" sala andar)
  if(andar LESS 0)
    message("${arquivo}: no floor names this file; give its folder a floor in cmake/DirecaoIncludes.cmake")
    math(EXPR falhas "${falhas} + 1")
    continue()
  endif()
  get_filename_component(pasta "${arquivo}" DIRECTORY)
  file(STRINGS "${QVOR_SRC}/${arquivo}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(linha IN LISTS linhas)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" incluido "${linha}")
    # Headers of src/ by their path from src/, or beside the including file; others are not ours.
    if(EXISTS "${QVOR_SRC}/${incluido}")
      set(alvo "${incluido}")
    elseif(pasta AND EXISTS "${QVOR_SRC}/${pasta}/${incluido}")
      set(alvo "${pasta}/${incluido}")
    else()
      continue()
    endif()
    _qvor_andar("${alvo}" sala_alvo andar_alvo)
    if(andar_alvo GREATER andar)
      # the line number: the lines before the first one that holds this include
      file(READ "${QVOR_SRC}/${arquivo}" texto)
      string(FIND "${texto}" "${linha}" pos)
      string(SUBSTRING "${texto}" 0 ${pos} antes)
      string(REGEX MATCHALL "\n" quebras "${antes}")
      list(LENGTH quebras numero)
      math(EXPR numero "${numero} + 1")
      message("${arquivo}:${numero}: includes \"${incluido}\" from a floor above (${sala_alvo} is above ${sala})")
      math(EXPR falhas "${falhas} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH arquivos total)
if(falhas GREATER 0)
  message(FATAL_ERROR "${falhas} include(s) against the direction of the floors in ${QVOR_SRC}")
endif()
message("${total} files of ${QVOR_SRC}: every include points to the same floor or one below")
