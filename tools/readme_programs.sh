# Sourced by the scripts that make the README's pictures: `root`, the source
# folder, and `build`, the build folder of the programs: the first argument,
# or build/release, made here by the release preset when it is the default.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
if [ $# -eq 0 ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target pluvo pluvo-grafico >/dev/null)
fi
build=$(cd "$build" && pwd)
