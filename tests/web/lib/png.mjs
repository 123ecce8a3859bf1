// A small PNG reader for screenshots: 8-bit greyscale, RGB, RGBA or palette pictures,
// not interlaced, decoded to RGBA. Two encoders may pack the same picture differently, so
// screenshots are compared by their pixels, never by their bytes.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// { width, height, rgba: Uint8Array } from the bytes of a PNG file; throws on anything else.
export function decodePng(bytes) {
  const data = Buffer.from(bytes);
  if (data.length < 8 || !data.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let at = 8;
  let header = null;
  let palette = null;
  const packed = [];
  while (at + 8 <= data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (body.length !== length) throw new Error('a PNG chunk is cut short');
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colour: body[9],
        interlace: body[12],
      };
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      packed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (header === null) throw new Error('a PNG file without its header');
  const { width, height, depth, colour, interlace } = header;
  const channels = CHANNELS[colour];
  if (depth !== 8 || channels === undefined || interlace !== 0) {
    throw new Error(`an unexpected PNG kind (depth ${depth}, colour ${colour})`);
  }
  const raw = zlib.inflateSync(Buffer.concat(packed));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error('the PNG picture is cut short');
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[out + x - channels] : 0;
      const up = y > 0 ? rows[out - stride + x] : 0;
      const corner = y > 0 && x >= channels ? rows[out - stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) value += paeth(left, up, corner);
      else if (filter !== 0) throw new Error('an unknown PNG filter');
      rows[out + x] = value & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = i * channels;
    let r, g, b, a = 255;
    if (colour === 0 || colour === 4) {
      r = g = b = rows[s];
      if (colour === 4) a = rows[s + 1];
    } else if (colour === 3) {
      const p = rows[s] * 3;
      if (palette === null || p + 2 >= palette.length) throw new Error('a PNG palette index is out of range');
      [r, g, b] = [palette[p], palette[p + 1], palette[p + 2]];
    } else {
      [r, g, b] = [rows[s], rows[s + 1], rows[s + 2]];
      if (colour === 6) a = rows[s + 3];
    }
    rgba.set([r, g, b, a], i * 4);
  }
  return { width, height, rgba };
}

// Where two pictures differ: null when every pixel is the same, else a short description.
export function pictureDifference(expected, actual, region = null) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return `${actual.width} x ${actual.height} instead of ${expected.width} x ${expected.height}`;
  }
  const { left = 0, top = 0, right = expected.width, bottom = expected.height } = region || {};
  let count = 0;
  let first = null;
  let box = null;
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) {
      const i = (y * expected.width + x) * 4;
      if (expected.rgba[i] === actual.rgba[i] && expected.rgba[i + 1] === actual.rgba[i + 1] &&
          expected.rgba[i + 2] === actual.rgba[i + 2]) {
        continue;
      }
      ++count;
      first = first || [x, y];
      box = box || { left: x, top: y, right: x, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  if (count === 0) return null;
  return `${count} pixels differ, first at (${first[0]}, ${first[1]}), all within ` +
    `x ${box.left}..${box.right}, y ${box.top}..${box.bottom}`;
}

// A picture as a PNG file (RGB, unfiltered), to keep what a failing comparison saw.
export function encodePng({ width, height, rgba }) {
  const raw = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const s = (y * width + x) * 4;
      const d = y * (width * 3 + 1) + 1 + x * 3;
      raw[d] = rgba[s];
      raw[d + 1] = rgba[s + 1];
      raw[d + 2] = rgba[s + 2];
    }
  }
  const chunk = (type, body) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const named = Buffer.concat([Buffer.from(type, 'latin1'), body]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32 ? zlib.crc32(named) : crc32(named));
    return Buffer.concat([length, named, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0))]);
}

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
