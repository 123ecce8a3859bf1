/* The page's unpacker of the site's .zst twins (the program, its image and its script):
 * zstd's streaming decoder, built on its own as a small WebAssembly module without
 * emscripten's runtime, which loading.js feeds chunk by chunk as a twin arrives.
 *
 *   unpack_begin()        a new stream (the one before it dropped); 0, or -1 without memory
 *   unpack_input()        the input buffer, unpack_input_size() bytes
 *   unpack_feed(n)        the first n bytes of the input buffer are the stream's next ones
 *   unpack_step()         unpacks into the output buffer (unpack_output(), of
 *                         unpack_output_size() bytes): the bytes it wrote, -1 for a
 *                         corrupt stream; a full buffer may have more behind it (call
 *                         again), a shorter one has used up what was fed
 *   unpack_end()          1 when the stream ended where its last frame did (checksum
 *                         held), 0 for one cut short; frees the decoder
 *
 * One stream at a time an instance: the page makes an instance for each twin. A memory
 * grown by the decoder's window moves the buffers' bytes for JavaScript's views, never
 * their addresses. */
#include <stddef.h>
#include <zstd.h>

/* The twins' windows are their whole size (zstd -19 of a file it knows the size of); 16 MB
 * leaves the program room to grow and keeps a forged frame from asking for gigabytes. */
enum { kWindowLogMax = 24 };

static ZSTD_DStream* stream;
static unsigned char input[1 << 16];
static unsigned char output[1 << 17];
static ZSTD_inBuffer in;
static size_t last; /* ZSTD_decompressStream's last result: 0 where a frame ended */

__attribute__((export_name("unpack_input"))) unsigned char* unpack_input(void) {
  return input;
}

__attribute__((export_name("unpack_input_size"))) size_t unpack_input_size(void) {
  return sizeof input;
}

__attribute__((export_name("unpack_output"))) unsigned char* unpack_output(void) {
  return output;
}

__attribute__((export_name("unpack_output_size"))) size_t unpack_output_size(void) {
  return sizeof output;
}

__attribute__((export_name("unpack_end"))) int unpack_end(void) {
  int whole = stream != NULL && last == 0 && in.pos == in.size;
  ZSTD_freeDStream(stream);
  stream = NULL;
  return whole;
}

__attribute__((export_name("unpack_begin"))) int unpack_begin(void) {
  unpack_end();
  stream = ZSTD_createDStream();
  if (stream == NULL ||
      ZSTD_isError(ZSTD_DCtx_setParameter(stream, ZSTD_d_windowLogMax, kWindowLogMax))) {
    unpack_end();
    return -1;
  }
  in.src = input;
  in.size = 0;
  in.pos = 0;
  last = 1; /* nothing yet: an empty stream is cut short */
  return 0;
}

__attribute__((export_name("unpack_feed"))) void unpack_feed(size_t n) {
  in.size = n < sizeof input ? n : sizeof input;
  in.pos = 0;
}

__attribute__((export_name("unpack_step"))) long unpack_step(void) {
  if (stream == NULL) return -1;
  ZSTD_outBuffer out = {output, sizeof output, 0};
  /* Until the output is full or the input used up: one call may stop short of both. */
  do {
    size_t result = ZSTD_decompressStream(stream, &out, &in);
    if (ZSTD_isError(result)) return -1;
    last = result;
  } while (out.pos < out.size && in.pos < in.size);
  return (long)out.pos;
}
