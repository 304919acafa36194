# A script: joins the suite's own settings and what each built plug-in has registered into machine.ini.

file(LOCK ${REGISTRATIONS}/lock) # plug-ins are linked side by side
file(GLOB parts ${CMAKE_CURRENT_LIST_DIR}/../resources/settings/*.ini ${REGISTRATIONS}/*.ini)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${OUTPUT}.new COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.new ${OUTPUT})
