# Runs the valuation model over its fixture contracts and compares its output with the kept golden file.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PYTHON} ${MODEL}/anmodel.py ${MODEL}/fixture.txt ${MODEL}/cases.txt ${OUT}/golden.txt
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the model failed (${rc})")
endif()
file(READ ${OUT}/golden.txt made)
file(READ ${MODEL}/golden.txt kept)
if(NOT made STREQUAL kept)
  message(FATAL_ERROR "golden.txt is not the model's: run anmodel.py again (Tests/model/README.md)")
endif()
