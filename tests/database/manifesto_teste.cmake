# The manifest check on copies of the database folder: the real folder
# passes; an extra unlisted script (or one whose manifest line is only a
# comment) stops it with that script's name.
#   cmake -DFONTE=<database folder> -DTRABALHO=<scratch folder> -P manifesto_teste.cmake
cmake_minimum_required(VERSION 3.16)

function(roda pasta resultado saida)
  execute_process(COMMAND ${CMAKE_COMMAND} -DPASTA=${pasta} -P ${FONTE}/confere_manifesto.cmake
                  RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${resultado} ${r} PARENT_SCOPE)
  set(${saida} "${o}${e}" PARENT_SCOPE)
endfunction()

roda(${FONTE} r saida)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "a pasta do banco foi recusada:\n${saida}")
endif()

file(REMOVE_RECURSE ${TRABALHO})
file(COPY ${FONTE}/ DESTINATION ${TRABALHO})
file(WRITE ${TRABALHO}/registries/fo_nao_listado.sql "SET SQL DIALECT 3;\n")
file(APPEND ${TRABALHO}/manifest.txt "# registries/fo_comentado.sql\n")
file(WRITE ${TRABALHO}/registries/fo_comentado.sql "SET SQL DIALECT 3;\n")
roda(${TRABALHO} r saida)
if(r EQUAL 0)
  message(FATAL_ERROR "scripts fora do manifesto foram aceitos")
endif()
foreach(nome registries/fo_nao_listado.sql registries/fo_comentado.sql)
  string(FIND "${saida}" "${nome}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "a mensagem não cita ${nome}:\n${saida}")
  endif()
endforeach()
string(FIND "${saida}" "schema/calculation_indexes.sql" pos)
if(NOT pos EQUAL -1)
  message(FATAL_ERROR "um script listado foi citado:\n${saida}")
endif()
file(REMOVE_RECURSE ${TRABALHO})
