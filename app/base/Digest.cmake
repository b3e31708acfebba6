# Writes one line per file, its SHA-256 and its name, into OUT. FILES holds the
# paths separated by "|".
string(REPLACE "|" ";" files "${FILES}")
set(text "")
foreach(f ${files})
  file(SHA256 ${f} h)
  get_filename_component(name ${f} NAME)
  string(APPEND text "${h} ${name}\n")
endforeach()
file(WRITE ${OUT} "${text}")
