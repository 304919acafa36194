# cmake -DINPUT=<file> -DOUTPUT=<source> -DSYMBOL=<name> -P EmbedFile.cmake: writes a C++ source whose object
# holds the file's bytes, read-only, between <name>_start and <name>_end.
file(SHA256 ${INPUT} checksum)
file(SIZE ${INPUT} size)
file(WRITE ${OUTPUT}.new
"// Generated from ${INPUT}: ${size} bytes, SHA-256 ${checksum}.\n"
"asm(\".section .rodata.${SYMBOL}, \\\"a\\\"\\n\"\n"
"    \".balign 16\\n\"\n"
"    \".globl ${SYMBOL}_start\\n\"\n"
"    \".hidden ${SYMBOL}_start\\n\"\n"
"    \"${SYMBOL}_start:\\n\"\n"
"    \".incbin \\\"${INPUT}\\\"\\n\"\n"
"    \".globl ${SYMBOL}_end\\n\"\n"
"    \".hidden ${SYMBOL}_end\\n\"\n"
"    \"${SYMBOL}_end:\\n\"\n"
"    \".previous\\n\");\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
