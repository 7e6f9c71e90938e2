#!/usr/bin/env bash
# Builds the page (tools/web.sh) and plays it in headless Chromium (browser_test.cjs).
# Extra arguments go to the test (--figures also measures the load time and level 8's fps).
set -euo pipefail
cd "$(dirname "$0")/../.."
cache="${GB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/groundbreak-web}"
playwright_version=1.66.1
if ! ./tools/web.sh; then
  for tool in emcc chromium node npm; do
    if ! command -v "$tool" > /dev/null; then
      echo "web: browser test skipped: $tool is missing and could not be installed"
      exit 0
    fi
  done
  echo "web: the page did not build"
  exit 1
fi
# The browser driver from the npm registry, kept beside the libraries; it drives the
# machine's Chromium and never downloads a browser of its own.
driver="$cache/node-$playwright_version"
if [ ! -d "$driver/node_modules/playwright-core" ]; then
  mkdir -p "$driver"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$driver" --no-audit --no-fund --silent \
    "playwright-core@$playwright_version"
fi
NODE_PATH="$driver/node_modules" node tests/web/browser_test.cjs build/web build/web-test "$@"
