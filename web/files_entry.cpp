// The run's files where the worker reaches them: in the page's module, a
// run's instance keeps every file it writes in the module's own memory, so
// that pluvo-grafico reads pluvo's tables in the same instance as they were
// written, and the worker hands a file to the page (a Blob, when its link is
// clicked) straight from those bytes, in one copy. Files handed in (the
// tables, in the instance that makes the spreadsheet) are put there alike.
#include <emscripten.h>

#include <cstdint>

#include "file_room.h"
#include "platform/platform.h"

extern "C" {

/// From now on this instance keeps the files it writes in its memory.
EMSCRIPTEN_KEEPALIVE void pluvo_guardar_arquivos() { platform::keep_files_in_memory(); }

/// No bound on a file's length from now on (file_room.h).
EMSCRIPTEN_KEEPALIVE void pluvo_arquivos_sem_limite() { web::lift_file_capacity(); }

/// The length of the held file `name`, or -1 when it is not held.
EMSCRIPTEN_KEEPALIVE double pluvo_tamanho_do_arquivo(const char* name) {
  const platform::HeldBytes bytes = platform::held_bytes(name);
  return bytes.held ? static_cast<double>(bytes.size) : -1;
}

/// Where the held file's bytes are (valid until the next write, cut or
/// removal of the file).
EMSCRIPTEN_KEEPALIVE std::uintptr_t pluvo_bytes_do_arquivo(const char* name) {
  return reinterpret_cast<std::uintptr_t>(platform::held_bytes(name).data);
}

/// A held file `name` of `size` bytes, for the worker to fill: where they
/// go, or 0 when the memory cannot be had.
EMSCRIPTEN_KEEPALIVE std::uintptr_t pluvo_criar_arquivo(const char* name, double size) {
  if (!(size >= 0) || size > 18446744073709549568.0) return 0;
  return reinterpret_cast<std::uintptr_t>(
      platform::hold_file(name, static_cast<std::uint64_t>(size)));
}

}  // extern "C"
