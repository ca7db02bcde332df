# The include-direction check refuses what it must: a small tree with one include from a floor above,
# and one with a folder that has no floor. Each run must fail and name the file, the line and the cause.
#   cmake -DQVOR_CHECK=<DirecaoIncludes.cmake> -DQVOR_FIXTURES=<fixtures folder> -P RecusaInclusaoAcima.cmake
set(casos
  "acima|shell/Kit.cpp:4: includes \"DataModules/Modulo.h\" from a floor above \\(DataModules is above shell\\)"
  "sem_andar|planejamento/Plano.cpp: no floor names this file")
foreach(caso IN LISTS casos)
  string(FIND "${caso}" "|" sep)
  string(SUBSTRING "${caso}" 0 ${sep} arvore)
  math(EXPR sep "${sep} + 1")
  string(SUBSTRING "${caso}" ${sep} -1 esperado)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DQVOR_SRC=${QVOR_FIXTURES}/${arvore}/src -P "${QVOR_CHECK}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${arvore}: the check passed a tree it must refuse:\n${saida}")
  endif()
  if(NOT saida MATCHES "${esperado}")
    message(FATAL_ERROR "${arvore}: the check failed without naming the cause:\n${saida}")
  endif()
  # only the include that goes up is named, not the ones that go down or stay on the floor
  string(REGEX MATCHALL "from a floor above|no floor names" achados "${saida}")
  list(LENGTH achados n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${arvore}: ${n} findings where one was expected:\n${saida}")
  endif()
  message("${arvore}: refused as expected")
endforeach()
