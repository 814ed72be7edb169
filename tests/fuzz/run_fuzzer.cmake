# Runs one fuzzer as a test: -DFUZZER (the program), -DCORPUS (its committed
# inputs), -DSEEDS (globs of the pack's and assets/' files, "|" between
# them), -DSCRATCH (a folder it may empty), -DRUNS (mutated inputs),
# -DTIMEOUT (seconds an input may take before it counts as a finding: a
# reader that slows to a crawl on some input fails as one that crashes) and
# -DDICTIONARY (a file of words for the mutations, when it has one). Inputs
# the run finds new go to SCRATCH, never into the source tree.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/found ${SCRATCH}/seeds)
string(REPLACE "|" ";" globs "${SEEDS}")
foreach(glob IN LISTS globs)
    file(GLOB files ${glob})
    if(NOT files)
        message(FATAL_ERROR "no seed file matches ${glob}")
    endif()
    file(COPY ${files} DESTINATION ${SCRATCH}/seeds)
endforeach()
set(words)
if(DICTIONARY)
    set(words -dict=${DICTIONARY})
endif()
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=${TIMEOUT} ${words} -artifact_prefix=${SCRATCH}/ ${SCRATCH}/found ${CORPUS} ${SCRATCH}/seeds
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${SCRATCH}/")
endif()
