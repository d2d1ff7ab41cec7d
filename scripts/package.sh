#!/usr/bin/env bash
# Installs what is missing and builds the Debian package of Jaras in build-package/, a
# Release build without the tests and benchmarks; prints the package's path. Install it
# with `sudo apt install ./build-package/jaras_*.deb`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo=$(pwd)

bash scripts/install-deps.sh

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DJARAS_BUILD_TESTS=OFF
cmake --build build-package -j"$(nproc)"
rm -f build-package/jaras_*.deb
(cd build-package && cpack -G DEB)
ls "$repo"/build-package/jaras_*.deb
