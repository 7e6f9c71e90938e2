#!/usr/bin/env bash
# Compiles the libraries the game links for the browser, from the Debian sources that
# tools/web.sh unpacked into PREFIX/src; installs headers and archives under PREFIX.
set -euo pipefail
prefix="$1"
jobs="${2:-6}"
src="$prefix/src"
inc="$prefix/include"
lib="$prefix/lib"
obj="$prefix/obj"
mkdir -p "$inc" "$lib" "$obj"
flags=(-O2 -DNDEBUG)

# compile NAME FLAGS... -- FILES...: every file to an object, then one archive libNAME.a.
compile() {
  local name=$1; shift
  local cflags=()
  while [ "$1" != "--" ]; do cflags+=("$1"); shift; done
  shift
  mkdir -p "$obj/$name"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f="$1"; shift; o="$0/$(printf %s "$f" | sha1sum | cut -c1-16).o"; em++ "$@" -c "$f" -o "$o"' \
    "$obj/$name" {} "${flags[@]}" "${cflags[@]}"
  emar rcs "$lib/lib$name.a" "$obj/$name"/*.o
}

# SDL2 with its browser backend.
emcmake cmake -S "$src/libsdl2" -B "$obj/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF > /dev/null
cmake --build "$obj/sdl2" -j"$jobs" > /dev/null
cmake --install "$obj/sdl2" > /dev/null

# Bullet: the collision and dynamics libraries the game uses.
b="$src/bullet/src"
mapfile -t files < <(find "$b/LinearMath" "$b/BulletCollision" "$b/BulletDynamics" -name '*.cpp' | sort)
compile bullet -I"$b" -w -- "${files[@]}"
mkdir -p "$inc/bullet"
(cd "$b" && find . -name '*.h' -exec install -D -m644 {} "$inc/bullet/{}" \;)

# Recast and Detour.
r="$src/recastnavigation"
mapfile -t files < <(ls "$r"/Recast/Source/*.cpp "$r"/Detour/Source/*.cpp)
compile recast -I"$r/Recast/Include" -I"$r/Detour/Include" -w -- "${files[@]}"
mkdir -p "$inc/recastnavigation"
cp "$r"/Recast/Include/*.h "$r"/Detour/Include/*.h "$inc/recastnavigation/"

# Dear ImGui with its SDL and OpenGL ES 3 backends.
i="$src/imgui"
mkdir -p "$inc/imgui/backends"
cp "$i"/*.h "$i/misc/cpp/imgui_stdlib.h" "$inc/imgui/"
cp "$i/backends/imgui_impl_sdl.h" "$i/backends/imgui_impl_opengl3.h" "$i/backends/imgui_impl_opengl3_loader.h" \
  "$inc/imgui/backends/"
mapfile -t files < <(ls "$i"/imgui*.cpp "$i/misc/cpp/imgui_stdlib.cpp" "$i/backends/imgui_impl_sdl.cpp" \
  "$i/backends/imgui_impl_opengl3.cpp")
compile imgui -I"$i" -I"$inc/SDL2" -sUSE_SDL=0 -- "${files[@]}"

# The header-only libraries come from the desktop build's Debian packages; stb's
# implementations are compiled here, as Debian's libstb does.
for d in glm nlohmann spdlog fmt CLI tweeny stb; do cp -r "/usr/include/$d" "$inc/"; done
# Debian's spdlog asks for an external fmt; for the browser both are header-only.
printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n#include <stb_truetype.h>\n' \
  > "$obj/stb.c"
mkdir -p "$obj/stb"
emcc "${flags[@]}" -I"$inc/stb" -c "$obj/stb.c" -o "$obj/stb/stb.o"
emar rcs "$lib/libstb.a" "$obj/stb/stb.o"
