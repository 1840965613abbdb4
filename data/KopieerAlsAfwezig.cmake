# cmake -DBRON=<file> -DDOEL=<file> -P KopieerAlsAfwezig.cmake: copies BRON to DOEL only when
# DOEL is not there. The program folder's settings file is the user's once it exists (it names
# the data folder), so a build puts the shipped one there once and never over the user's.
if(NOT EXISTS "${DOEL}")
  get_filename_component(map "${DOEL}" DIRECTORY)
  file(MAKE_DIRECTORY "${map}")
  file(COPY_FILE "${BRON}" "${DOEL}")
endif()
