// The site's zstd twins unpacked as they arrive, by zstd's own decoder built small
// (zstd_unpack.wasm: DecompressionStream knows no zstd): for the page (loading.js), and for
// the service worker (sw.js), which keeps the files unpacked so that a warm start pays no
// unpacking (and the browser keeps the compiled program and script of a real file).
//
//   VerbariumUnpack.usable            whether this engine can (WebAssembly, ReadableStream)
//   VerbariumUnpack.stream(name, body, arrived, failed)
//                                     the twin's body unpacked chunk by chunk as it comes
//                                     (compileStreaming then compiles the program while the
//                                     rest is on its way); arrived(bytes) is told of each
//                                     packed chunk. A twin that is damaged or cut short
//                                     errors the stream with an error that names it (also
//                                     handed to failed) and stops its download.
//   VerbariumUnpack.encoded(response) whether the host sent the twin zstd-encoded (the
//                                     browser unpacked it already)
'use strict';

(function () {
  const unpack = {};
  self.VerbariumUnpack = unpack;
  unpack.usable = typeof WebAssembly === 'object' && typeof ReadableStream !== 'undefined';

  // The decoder, fetched and compiled once for every twin (an instance each).
  let decoder = null;
  unpack.decoder = function () {
    if (decoder === null) {
      decoder = fetch('zstd_unpack.wasm').then(function (response) {
        if (!response.ok) throw new Error(`zstd_unpack.wasm: ${response.status}`);
        return WebAssembly.compileStreaming
          ? WebAssembly.compileStreaming(response)
          : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
      });
    }
    return decoder;
  };

  unpack.stream = async function (name, body, arrived = () => {}, failed = () => {}) {
    const instance = await WebAssembly.instantiate(await unpack.decoder(),
      { env: { emscripten_notify_memory_growth() {} } });
    const zstd = instance.exports;
    zstd._initialize();
    if (zstd.unpack_begin() !== 0) throw new Error(`${name}: no memory to unpack it`);
    const input = zstd.unpack_input(), inputSize = zstd.unpack_input_size();
    const output = zstd.unpack_output(), outputSize = zstd.unpack_output_size();
    const reader = body.getReader();
    const fail = function (why) {
      zstd.unpack_end();
      reader.cancel().catch(() => {});
      const error = new Error(`${name} ${why}`);
      failed(error);
      return error;
    };
    // Feeds the chunk in pieces of the input buffer: true when it gave output.
    const feed = function (chunk, controller) {
      let gave = false;
      for (let at = 0; at < chunk.byteLength; at += inputSize) {
        const piece = chunk.subarray(at, Math.min(chunk.byteLength, at + inputSize));
        // The memory's buffer is another one after the decoder grew it: views are new each time.
        new Uint8Array(zstd.memory.buffer, input, piece.byteLength).set(piece);
        zstd.unpack_feed(piece.byteLength);
        let got;
        do {
          got = zstd.unpack_step();
          if (got < 0) throw fail('is damaged');
          if (got > 0) {
            controller.enqueue(new Uint8Array(zstd.memory.buffer, output, got).slice());
            gave = true;
          }
        } while (got === outputSize);
      }
      return gave;
    };
    return new ReadableStream({
      async pull(controller) {
        for (;;) {
          let next;
          try {
            next = await reader.read();
          } catch (error) {
            throw fail(`did not arrive whole (${error.message})`);
          }
          if (next.done) {
            if (!zstd.unpack_end()) throw fail('is cut short');
            controller.close();
            return;
          }
          arrived(next.value.byteLength);
          if (feed(next.value, controller)) return;
        }
      },
      cancel(reason) {
        zstd.unpack_end();
        return reader.cancel(reason);
      },
    });
  };

  unpack.encoded = function (response) {
    return /zstd/i.test(response.headers.get('Content-Encoding') || '');
  };
})();
