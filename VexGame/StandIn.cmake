# cmake -DNAME=name -DSIZE=bytes -DOUTPUT=file -P StandIn.cmake
# Writes a stand-in data file of exactly SIZE bytes: a line naming it, then
# a fixed text repeated. The same arguments give the same bytes.
get_filename_component(dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(head "Vexmoor demo kit: stand-in for ${NAME}, ${SIZE} bytes.\n")
set(line "This file only takes the place of the game's own data.\n")
string(LENGTH "${line}" line_length)
math(EXPR count "${SIZE} / ${line_length} + 1")
string(REPEAT "${line}" ${count} body)
string(SUBSTRING "${head}${body}" 0 ${SIZE} text)
file(WRITE ${OUTPUT}.part "${text}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
