# Builds the help file from the pages of this folder: one text file per help context id
# (named by the id, 000 for the contents), its first line the title, then paragraphs separated
# by blank lines. Each page becomes a section with the anchor "ctx<id>" ("inhoud" for the
# contents), and the contents list every other page. Room after the last page lets every
# page scroll to the top of the help window.
# Usage: cmake -DBRON=<this folder> -DDOEL=<KPW.html> -P MaakHelp.cmake
file(GLOB paginas RELATIVE ${BRON} ${BRON}/[0-9]*.txt)
list(SORT paginas)

function(html_tekst invoer uitvoer)
  string(REPLACE "&" "&amp;" t "${invoer}")
  string(REPLACE "<" "&lt;" t "${t}")
  string(REPLACE ">" "&gt;" t "${t}")
  set(${uitvoer} "${t}" PARENT_SCOPE)
endfunction()

set(inhoud "")
set(secties "")
foreach(pagina ${paginas})
  string(REGEX REPLACE "\\.txt$" "" id "${pagina}")
  math(EXPR nummer "${id}")
  file(READ ${BRON}/${pagina} tekst)
  html_tekst("${tekst}" tekst)
  string(REGEX MATCH "^[^\n]*" titel "${tekst}")
  string(LENGTH "${titel}" lengte)
  string(SUBSTRING "${tekst}" ${lengte} -1 romp)
  string(STRIP "${romp}" romp)
  string(REGEX REPLACE "\n[ \t]*\n+" "</p>\n<p>" romp "${romp}")
  if(nummer EQUAL 0)
    set(anker "inhoud")
  else()
    set(anker "ctx${nummer}")
    string(APPEND inhoud "<li><a href=\"#${anker}\">${titel}</a></li>\n")
  endif()
  string(APPEND secties "<a name=\"${anker}\"></a><h2>${titel}</h2>\n<p>${romp}</p>\n@LIJST_${nummer}@\n<hr>\n")
endforeach()

string(REPLACE "@LIJST_0@" "<ul>\n${inhoud}</ul>" secties "${secties}")
string(REGEX REPLACE "@LIJST_[0-9]+@\n" "" secties "${secties}")
file(WRITE ${DOEL} "<!DOCTYPE html>
<html lang=\"nl\"><head><meta charset=\"utf-8\"><title>Kalpawerk Help</title></head>
<body>
<h1>Kalpawerk</h1>
${secties}<p style=\"margin-top: 1500px\">&nbsp;</p>
</body></html>
")
