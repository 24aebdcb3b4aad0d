# Every .sql file under the database folder has to be listed in manifest.txt:
# a script nobody lists would silently be left out of the template database.
#
#   include()d by database/CMakeLists.txt (zorv_confere_manifesto), or run
#   alone: cmake -DPASTA=<database folder> -P confere_manifesto.cmake
# Stops with FATAL_ERROR naming the unlisted files.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.16)
endif()

function(zorv_confere_manifesto pasta)
  file(STRINGS ${pasta}/manifest.txt linhas)
  set(listados "")
  foreach(linha IN LISTS linhas)
    string(REGEX REPLACE "#.*$" "" linha "${linha}")
    string(REPLACE "[exemplo]" "" linha "${linha}")
    string(STRIP "${linha}" linha)
    if(NOT linha STREQUAL "")
      list(APPEND listados "${linha}")
    endif()
  endforeach()
  file(GLOB_RECURSE scripts RELATIVE ${pasta} ${pasta}/*.sql)
  set(fora "")
  foreach(s IN LISTS scripts)
    if(NOT s IN_LIST listados)
      list(APPEND fora "${s}")
    endif()
  endforeach()
  if(fora)
    list(SORT fora)
    list(JOIN fora "\n  " nomes)
    message(FATAL_ERROR "Scripts SQL fora de ${pasta}/manifest.txt (liste-os ou apague-os):\n  ${nomes}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND PASTA)
  zorv_confere_manifesto(${PASTA})
endif()
