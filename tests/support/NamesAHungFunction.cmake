# Runs the probe PROBE, whose function "hangs" never returns, and passes when the probe's own
# output names that function as timed out: the run of a Qt Test executable ends naming the
# function it hung in, before CTest's limit ends it. The stacks Qt Test then asks gdb for, which
# take seconds more, are left out: the function is named before them.
set(ENV{QTEST_DISABLE_STACK_DUMP} 1)
execute_process(COMMAND ${PROBE} OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${out}${err}" MATCHES "HungFunctionProbe::hangs\\(\\)[^\n]*[Tt]est function timed out")
  message(FATAL_ERROR "the hung function was not named:\n${out}${err}")
endif()
