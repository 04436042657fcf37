#!/usr/bin/env bash
# Renders the demo window headless, as the README shows it (sample values, the "Date Edit"
# editor open in a cell), and the order-entry example, and copies the pictures to docs/. Run it after a
# change to the window; the test that draws the picture fails while the copy's size no
# longer matches the window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TARVIK_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh" test_app test_examples
picture="$build/artifacts/demo-window.png"
rm -f "$picture"
# The test writes the picture first, then compares it with the old copy.
QT_QPA_PLATFORM=offscreen "$build/bin/test_app" --gtest_filter=DemoWindow.RendersHeadlessToAPicture >/dev/null || true
if [ ! -f "$picture" ]; then
  echo "refresh-screenshot: the test drew no picture; run it for details:" >&2
  echo "  QT_QPA_PLATFORM=offscreen $build/bin/test_app --gtest_filter=DemoWindow.RendersHeadlessToAPicture" >&2
  exit 1
fi
mkdir -p "$root/docs"
cp "$picture" "$root/docs/demo-window.png"
echo "docs/demo-window.png refreshed"

picture="$build/artifacts/order-entry.png"
rm -f "$picture"
QT_QPA_PLATFORM=offscreen "$build/bin/test_examples" --gtest_filter=OrderEntry.RendersHeadlessToAPicture >/dev/null || true
if [ ! -f "$picture" ]; then
  echo "refresh-screenshot: the example drew no picture; run $build/bin/test_examples for details" >&2
  exit 1
fi
cp "$picture" "$root/docs/order-entry.png"
echo "docs/order-entry.png refreshed"
