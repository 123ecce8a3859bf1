// The device as the browser keeps it: IndexedDB's copy of the device folder (emscripten's
// IDBFS, one database named after its mount point), read from a page of the site that does
// not start the program, so that what is read is what the last visit left.
export const kDatabase = '/device';
export const kStore = 'FILE_DATA';

// Resolves to Map path (below the device root) -> Buffer, for every file stored, or to an
// empty map when there is no device yet.
export async function storedDevice(browser, origin) {
  const page = await browser.newPage();
  try {
    await page.goto(`${origin}/help/help.htm`);
    const entries = await page.evaluate((name, storeName) => new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onerror = () => reject(request.error);
      request.onupgradeneeded = () => request.transaction.abort(); // no device: none made here
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(storeName)) {
          db.close();
          resolve([]);
          return;
        }
        const found = [];
        const cursor = db.transaction(storeName).objectStore(storeName).openCursor();
        cursor.onerror = () => reject(cursor.error);
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (at === null) {
            db.close();
            resolve(found);
            return;
          }
          if (at.value && at.value.contents) {
            const bytes = new Uint8Array(at.value.contents);
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000) {
              text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            }
            found.push([String(at.key), btoa(text)]);
          }
          at.continue();
        };
      };
    }).catch((error) => (String(error).includes('Abort') ? [] : Promise.reject(error))),
    kDatabase, kStore);
    return new Map(entries.map(([key, base64]) => [key.replace(/^\/device\//, ''),
      Buffer.from(base64, 'base64')]));
  } finally {
    await page.close();
  }
}

// Changes the stored device as a visit would have left it: removes every file whose path
// (below the device root) starts with one of `remove`, then stores `put` ([{ path, bytes }],
// their folders stored already). The device must have been started once in this profile.
export async function changeStoredDevice(browser, origin, { remove = [], put = [] }) {
  const page = await browser.newPage();
  try {
    await page.goto(`${origin}/help/help.htm`);
    const files = put.map((file) => [file.path, Buffer.from(file.bytes).toString('base64')]);
    await page.evaluate((name, storeName, removed, added) => new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const db = request.result;
        const transaction = db.transaction(storeName, 'readwrite');
        const store = transaction.objectStore(storeName);
        transaction.oncomplete = () => {
          db.close();
          resolve();
        };
        transaction.onerror = () => reject(transaction.error);
        const cursor = store.openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (at !== null) {
            const path = String(at.key).replace(/^\/device\//, '');
            if (at.value.contents && removed.some((prefix) => path.startsWith(prefix))) at.delete();
            at.continue();
            return;
          }
          for (const [path, base64] of added) {
            const text = atob(base64);
            const bytes = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
            store.put({ timestamp: new Date(), mode: 0o100644, contents: bytes }, '/device/' + path);
          }
        };
      };
    }), kDatabase, kStore, remove, files);
  } finally {
    await page.close();
  }
}
