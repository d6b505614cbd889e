#!/usr/bin/env bash
# The browser build, played in headless Chromium (web/test). Runs where the web toolchain is
# installed (emscripten, chromium, node and npm); elsewhere it says so and is skipped. The
# libraries it builds once are kept in a cache outside the build folder, so a clean clone on the
# same machine reuses them.
set -euo pipefail
cd "$(dirname "$0")/../.."
missing=()
for tool in emcc chromium node npm; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "decant_web: skipped: the web toolchain is not installed (missing: ${missing[*]}); make web installs it"
  exit 77
fi
export DECANT_WEB_DEPS=${DECANT_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/decant/web-deps}
started=$(date +%s)
JOBS=${JOBS:-$(nproc)} bash scripts/web/build.sh
echo "decant_web: built in $(( $(date +%s) - started )) s"
cd web/test
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --silent
node --test browser.test.mjs
