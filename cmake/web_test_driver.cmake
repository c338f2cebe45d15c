# Run at build time (cmake -P): the browser tests' driver installed from
# tests/web/package-lock.json with npm ci, found anew at every build.
# -DTESTS=<tests/web>
find_program(NPM NAMES npm NO_CACHE)
if(NOT NPM)
  message(FATAL_ERROR "npm is missing: the browser tests install their driver (puppeteer-core) "
    "with it from tests/web/package-lock.json; install node and npm (Debian: nodejs npm)")
endif()
execute_process(COMMAND ${NPM} ci --prefix ${TESTS} --no-audit --no-fund RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "npm ci --prefix ${TESTS} failed (${rc}): the browser tests have no driver")
endif()
