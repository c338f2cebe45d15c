# The Windows viewer imports KERNEL32.dll and msvcrt.dll and no other DLL (cmake -P,
# with OBJDUMP MinGW-w64's objdump and PROGRAM the .exe).
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "DLL Name: " "")
list(SORT imports CASE INSENSITIVE)
if(NOT imports STREQUAL "KERNEL32.dll;msvcrt.dll")
  message(FATAL_ERROR "the Windows viewer imports ${imports}, not KERNEL32.dll and msvcrt.dll alone")
endif()
