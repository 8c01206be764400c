# The committed table of powers of ten is what its generator prints, byte for
# byte. Run by CTest with -DGENERATOR=... -DCOMMITTED=... -DOUTPUT=...
execute_process(COMMAND "${GENERATOR}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator ended with ${status}")
endif()
file(READ "${COMMITTED}" committed)
file(READ "${OUTPUT}" generated)
if(NOT committed STREQUAL generated)
  message(FATAL_ERROR "${COMMITTED} is not what the generator prints "
    "(the build target regenerate_power_of_ten_table rewrites it)")
endif()
