#!/usr/bin/env bash
# Checks the built libbrambleton.so: it exports JNI_OnLoad alone, needs no SDL or X11 library, and
# holds the JNI host but none of the desktop host's code (its simulated ads and consent form).
#   library_test.sh LIBRARY
set -euo pipefail
library=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

needed=$(readelf -d "$library" | awk '/NEEDED/ {print $NF}')
if grep -qiE 'sdl|libx11|libxcb|libGL' <<<"$needed"; then
  fail "desktop libraries needed: $(grep -iE 'sdl|libx11|libxcb|libGL' <<<"$needed" | tr '\n' ' ')"
fi

exported=$(nm -D --defined-only "$library" | awk '{print $NF}')
if [ "$exported" != "JNI_OnLoad" ]; then
  fail "exports other than JNI_OnLoad: $(tr '\n' ' ' <<<"$exported")"
fi

symbols=$(nm -C "$library")
for wanted in 'JniHost::JniHost' 'registerJniCallbacks' 'GameEngineAdapter::onRewardAdViewedNative' 'PlatformFunc::onImageSaved'; do
  grep -qF "$wanted" <<<"$symbols" || fail "missing $wanted"
done
for unwanted in 'DesktopHost' 'SimulatedAdNetwork' 'SimulatedConsentForm' 'SimulatedAdOverlay' 'SDL_'; do
  if grep -qF "$unwanted" <<<"$symbols"; then
    fail "desktop code inside: $unwanted"
  fi
done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"
