# A program folder without a settings file gets the shipped one; one whose settings file names
# another data folder keeps it through any number of builds.
file(REMOVE_RECURSE "${MAP}")
set(doel "${MAP}/KPWOPTS.INI")

function(bouw)
  execute_process(COMMAND ${CMAKE_COMMAND} -DBRON=${BRON} -DDOEL=${doel} -P ${REGEL} RESULT_VARIABLE uit)
  if(NOT uit EQUAL 0)
    message(FATAL_ERROR "the copy rule failed: ${uit}")
  endif()
endfunction()

bouw()
file(READ "${BRON}" verscheept)
file(READ "${doel}" gekopieerd)
if(NOT gekopieerd STREQUAL verscheept)
  message(FATAL_ERROR "an empty program folder did not get the shipped settings file")
endif()

set(eigen "DATAPAD=/srv/controle/data\nDOSSIERPAD=/srv/controle/dossiers\n")
file(WRITE "${doel}" "${eigen}")
bouw()
bouw()
file(READ "${doel}" na)
if(NOT na STREQUAL eigen)
  message(FATAL_ERROR "a build replaced the user's settings file:\n${na}")
endif()
