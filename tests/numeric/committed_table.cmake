# A committed table is what its generator prints, byte for byte. Run by CTest
# with -DGENERATOR=... -DCOMMITTED=... -DOUTPUT=... and -DREGENERATE=, the
# build target that rewrites it (regenerate_power_of_ten_table if not given).
execute_process(COMMAND "${GENERATOR}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator ended with ${status}")
endif()
file(READ "${COMMITTED}" committed)
file(READ "${OUTPUT}" generated)
if(NOT DEFINED REGENERATE)
  set(REGENERATE regenerate_power_of_ten_table)
endif()
if(NOT committed STREQUAL generated)
  message(FATAL_ERROR "${COMMITTED} is not what the generator prints "
    "(the build target ${REGENERATE} rewrites it)")
endif()
