# Writes the file IN as a C array named SYMBOL into the source OUT (the built-in text resources).
file(READ ${IN} content HEX)
string(LENGTH "${content}" hexLength)
math(EXPR length "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\nextern const char ${SYMBOL}[];\nextern const unsigned long ${SYMBOL_LENGTH};\nconst char ${SYMBOL}[] = {${bytes}0};\nconst unsigned long ${SYMBOL_LENGTH} = ${length};\n")
