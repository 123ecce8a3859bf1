// The score file's layout: the word count at offset 0, a 16-byte record a word (complete
// flag as 4 bytes, the four exercises' scores a byte each, 8 bytes kept zero), then the
// completed count, the Learning List's length and its word indexes, 4 bytes each,
// little-endian.
export const kRecordSize = 16;
export const kLearningListMax = 10;

// A score file's bytes: words [{ complete, scores: [4] }], completed, list.
export function makeScoreFile(words, completed, list) {
  const bytes = Buffer.alloc(4 + kRecordSize * words.length + 8 + 4 * list.length);
  let at = 0;
  bytes.writeInt32LE(words.length, at);
  at += 4;
  for (const word of words) {
    bytes.writeInt32LE(word.complete, at);
    word.scores.forEach((score, slot) => (bytes[at + 4 + slot] = score));
    at += kRecordSize;
  }
  bytes.writeInt32LE(completed, at);
  bytes.writeInt32LE(list.length, at + 4);
  list.forEach((word, i) => bytes.writeInt32LE(word, at + 8 + 4 * i));
  return bytes;
}

// A file of 25 words, the first `completed` completed and the Learning List 3..12.
export function scoreFileOfTwentyFive(completed = 3) {
  const words = [];
  for (let i = 0; i < 25; ++i) {
    const c = i < completed ? 1 : 0;
    words.push({ complete: c, scores: [c, c, c, c] });
  }
  return makeScoreFile(words, completed, [3, 4, 5, 6, 7, 8, 9, 10, 11, 12]);
}

// Reads a score file of `wordCount` words; throws, naming the fault, on a torn or
// inconsistent one. Resolves to { words, completed, list }.
export function parseScoreFile(bytes, wordCount) {
  const data = Buffer.from(bytes);
  const fail = (what) => {
    throw new Error(`a torn score file (${data.length} bytes): ${what}`);
  };
  if (data.length < 4) fail('no word count');
  const count = data.readInt32LE(0);
  if (count !== wordCount) fail(`${count} words instead of ${wordCount}`);
  const listAt = 4 + kRecordSize * count;
  if (data.length < listAt + 8) fail('cut short in its records');
  const words = [];
  for (let i = 0; i < count; ++i) {
    const at = 4 + kRecordSize * i;
    const complete = data.readInt32LE(at);
    if (complete !== 0 && complete !== 1) fail(`word ${i}'s complete flag is ${complete}`);
    if (data.subarray(at + 8, at + kRecordSize).some((byte) => byte !== 0)) {
      fail(`word ${i}'s kept bytes are not zero`);
    }
    words.push({ complete, scores: [...data.subarray(at + 4, at + 8)] });
  }
  const completed = data.readInt32LE(listAt);
  const length = data.readInt32LE(listAt + 4);
  if (completed < 0 || completed > count) fail(`completed count ${completed}`);
  if (length < 0 || length > kLearningListMax) fail(`a Learning List of ${length}`);
  if (data.length !== listAt + 8 + 4 * length) fail(`${data.length - listAt - 8} bytes of list`);
  const list = [];
  for (let i = 0; i < length; ++i) {
    const word = data.readInt32LE(listAt + 8 + 4 * i);
    if (word < 0 || word >= count || list.includes(word)) fail(`list entry ${word}`);
    list.push(word);
  }
  return { words, completed, list };
}
