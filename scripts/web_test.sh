#!/usr/bin/env bash
# The browser version's tests: builds it (scripts/web_build.sh) and drives it in Debian's
# Chromium, headless, with node's test runner (web/tests). The 120 s autopilot comparison runs
# the native build named by HI_NATIVE_HARVESTER (./test passes its debug build).
# Screenshots and the comparison land in build/web-test.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
site=$(bash scripts/web_build.sh build/web)
echo "web_test: built the browser version in $((SECONDS - start)) s"
export HI_WEB_SITE="$site"
export HI_WEB_TEST_OUT="$PWD/build/web-test"
export PUPPETEER_SKIP_DOWNLOAD=1
# Each test bounds its own waits; this bounds the whole run. The tests of the one file run one
# after another (node's default within a file).
status=0
tap="$HI_WEB_TEST_OUT/results.tap"
mkdir -p "$HI_WEB_TEST_OUT"
rm -f "$tap"
(cd web && timeout 1500 node --test --test-reporter=spec --test-reporter-destination=stdout \
   --test-reporter=tap --test-reporter-destination="$tap" tests/) || status=$?
echo "web_test: browser tests done in $((SECONDS - start)) s (screenshots in build/web-test)"
if [ -f "$tap" ]; then
  echo "browser: $(awk '/^# pass /{print $3}' "$tap") passed, $(awk '/^# fail /{print $3}' "$tap") failed"
else
  echo "web_test: the test runner left no results" >&2
  status=1
fi
exit $status
