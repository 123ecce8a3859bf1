// PNG images: round trips through memory and files, the colour types a picture source may
// use, and bad or truncated images, which must give null and never a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx_test_support.h"
#include "platform/gfx/surface.h"
#include "support/temp_folder.h"

namespace pf {
namespace {

using Bytes = std::vector<uint8_t>;

// ---- a small PNG writer (stored deflate blocks), for images of any kind, good or bad ----

uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  // The register comes back without its final inversion, so Chunk XORs the result with 0xFFFFFFFF
  // itself. Passing an earlier result in as crc carries the same checksum on over more bytes.
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero when it is not, so the
    // polynomial is XORed in without a branch.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

// Appends the value high byte first, the order PNG and the zlib trailer use: 13 becomes 00 00 00
// 0D.
void Put32(Bytes* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out->push_back(uint8_t(v >> shift));
}

// The length field counts only the data, while the checksum covers the four type letters and the
// data together, which is why both are first joined in body.
void Chunk(Bytes* out, const char* type, const Bytes& data, bool bad_crc = false) {
  Put32(out, uint32_t(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out->insert(out->end(), body.begin(), body.end());
  // A bad checksum differs from the right one in its lowest bit only; the chunk is otherwise well
  // formed.
  Put32(out, (Crc(body.data(), body.size()) ^ 0xFFFFFFFFu) ^ (bad_crc ? 1u : 0u));
}

// Wraps the bytes in a valid zlib stream without compressing them, so the tests know exactly which
// rows the decoder will see.
Bytes Zlib(const Bytes& raw) {
  // The two header bytes read as one big-endian number must be a multiple of 31: 0x7801 is 30721,
  // or 31 x 991.
  Bytes z{0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so empty input still gets the final block that a deflate stream
  // needs.
  do {
    // A stored block has a 16-bit length, so longer data is split: 70000 bytes become blocks of
    // 65535 and 4465.
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n == raw.size();
    // The low bit marks the last block and the next two, both zero, mean "stored". Stored blocks
    // end on a byte boundary, so each header can start with a whole byte.
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, unlike Put32, and is followed by its complement, which a
    // decoder compares with it.
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    at += n;
  } while (at < raw.size());
  // Adler-32 over the uncompressed bytes, with b in the high half. For the single byte 1, a and b
  // both end as 2, giving 0x00020002.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(&z, (b << 16) | a);
  return z;
}

// The fields are written out as they stand, with no check that they agree, so a test can spoil one
// and leave the rest valid. With the default size and type, rows needs 2 x (1 + 2 x 3) = 14 bytes.
struct PngParts {
  uint32_t width = 2, height = 2;
  uint8_t bit_depth = 8, color_type = 2;  // 8-bit RGB
  Bytes rows;                             // filter byte + samples, per row
  Bytes palette;                          // PLTE, when not empty
  Bytes transparency;                     // tRNS, when not empty
  bool bad_ihdr_crc = false;
  bool end_chunk = true;
  Bytes idat_override;  // used instead of the compressed rows when not empty
};

// Chunks follow the order the format requires: header first, palette before transparency, and both
// before the image data.
Bytes BuildPng(const PngParts& p) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Put32(&ihdr, p.width);
  Put32(&ihdr, p.height);
  // The three zeros are the compression method, the filter method and "not interlaced".
  ihdr.insert(ihdr.end(), {p.bit_depth, p.color_type, 0, 0, 0});
  Chunk(&png, "IHDR", ihdr, p.bad_ihdr_crc);
  if (!p.palette.empty()) Chunk(&png, "PLTE", p.palette);
  if (!p.transparency.empty()) Chunk(&png, "tRNS", p.transparency);
  Chunk(&png, "IDAT", p.idat_override.empty() ? Zlib(p.rows) : p.idat_override);
  if (p.end_chunk) Chunk(&png, "IEND", {});
  return png;
}

// The caller owns the surface returned and deletes it.
Surface* Decode(const Bytes& png) {
  return DecodePng(png.data(), png.size());
}

// A test picture with every channel varying.
Surface* Gradient(int width, int height) {
  Surface* s = CreateSurface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      SetPixel(s, x, y, Rgb(x * 7, y * 11, (x * y) ^ 0x5A));
  }
  return s;
}

TEST(Png, EncodedImagesDecodeToTheSamePixels) {
  // The first pair is spelled out because it gives the list its element type; the bare braces
  // after it convert to that.
  for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {240, 320}}) {
    Surface* original = Gradient(w, h);
    Bytes png;
    ASSERT_TRUE(EncodePng(original, &png));
    Surface* decoded = Decode(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(test::SamePixels(original, decoded)) << w << "x" << h;
    DeleteSurface(original);
    DeleteSurface(decoded);
  }
  Surface* empty = CreateSurface(0, 0);
  // The buffer starts with bytes in it, so finding it empty afterwards shows that the failed
  // encode cleared it.
  Bytes png{1, 2, 3};
  EXPECT_FALSE(EncodePng(empty, &png));
  EXPECT_TRUE(png.empty());
  EXPECT_FALSE(EncodePng(nullptr, &png));
  DeleteSurface(empty);
}

TEST(Png, FilesRoundTripAndFailuresLeaveNothingBehind) {
  TempFolder folder;
  Surface* original = Gradient(20, 9);
  std::string path = folder.Make("pictures/sample.png");
  ASSERT_TRUE(SavePng(original, path));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  Surface* loaded = LoadPng(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(test::SamePixels(original, loaded));
  DeleteSurface(loaded);
  // Saving over an existing picture replaces it.
  SetPixel(original, 0, 0, Rgb(1, 2, 3));
  ASSERT_TRUE(SavePng(original, path));
  loaded = LoadPng(path);
  ASSERT_NE(loaded, nullptr);
  // Gradient gave this pixel Rgb(0, 0, 0x5A), so the new colour can only come from the second
  // save.
  EXPECT_EQ(GetPixel(loaded, 0, 0), Rgb(1, 2, 3));
  DeleteSurface(loaded);

  EXPECT_FALSE(SavePng(original, folder.path() + "/no/such/folder/x.png"));
  // Looks for the topmost missing folder, so even a partly created path would be noticed.
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/no"));
  EXPECT_EQ(LoadPng(folder.path() + "/missing.png"), nullptr);
  EXPECT_EQ(LoadPng(folder.path()), nullptr);  // a folder
  std::string text = folder.Make("text.png");
  WriteHostFile(text, "not a picture at all");
  EXPECT_EQ(LoadPng(text), nullptr);
  DeleteSurface(original);
}

TEST(Png, OtherColourTypesDecodeToRgb) {
  struct Case {
    const char* what;
    PngParts parts;
    std::vector<Color> expected;  // the 2 x 1 image's pixels
  };
  auto parts = [](uint8_t depth, uint8_t type, Bytes rows, Bytes palette = {},
                  Bytes transparency = {}) {
    PngParts p;
    p.width = 2;
    p.height = 1;
    p.bit_depth = depth;
    p.color_type = type;
    p.rows = rows;
    p.palette = palette;
    p.transparency = transparency;
    return p;
  };
  // Each row begins with filter byte 0. The 16-bit case keeps the high byte of each sample: 0x1299
  // gives 0x12, where scaling with rounding would give 0x13. In the 4-bit case 0x10 holds index 1,
  // then index 0, the high half being the left pixel. The last case lists one transparency value
  // for two palette entries, so entry 1 stays opaque.
  const Case cases[] = {
      {"8-bit grey", parts(8, 0, {0, 0x00, 0x80}), {Rgb(0, 0, 0), Rgb(0x80, 0x80, 0x80)}},
      {"16-bit RGB",
       parts(16, 2, {0, 0x12, 0x99, 0x34, 0x99, 0x56, 0x99, 0xFF, 0, 0, 0, 0, 0}),
       {Rgb(0x12, 0x34, 0x56), Rgb(0xFF, 0, 0)}},
      {"4-bit palette",
       parts(4, 3, {0, 0x10}, {10, 20, 30, 40, 50, 60}),
       {Rgb(40, 50, 60), Rgb(10, 20, 30)}},
      {"transparent over white",
       parts(8, 6, {0, 0, 0, 0, 0, 9, 8, 7, 255}),
       {kWhite, Rgb(9, 8, 7)}},
      {"palette with a transparent entry",
       parts(8, 3, {0, 0, 1}, {1, 2, 3, 4, 5, 6}, {0}),
       {kWhite, Rgb(4, 5, 6)}},
  };
  for (const Case& test : cases) {
    Surface* s = Decode(BuildPng(test.parts));
    ASSERT_NE(s, nullptr) << test.what;
    ASSERT_EQ(s->width, 2);
    ASSERT_EQ(s->height, 1);
    EXPECT_EQ(s->pixels, test.expected) << test.what;
    DeleteSurface(s);
  }
}

TEST(Png, BadImagesGiveNull) {
  PngParts good;
  // Two rows, each a filter byte 0 and six samples.
  good.rows = {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12};
  Surface* base = Decode(BuildPng(good));  // the image that each case breaks
  ASSERT_NE(base, nullptr);
  DeleteSurface(base);

  struct Case {
    const char* what;
    Bytes png;
  };
  std::vector<Case> cases;
  // Each change is made to a fresh copy of the good image. BuildPng then works out lengths and
  // checksums anew, so the decoder meets the change itself and not a checksum that no longer fits.
  auto broken = [&](const char* what, auto change) {
    PngParts p = good;
    change(p);
    cases.push_back({what, BuildPng(p)});
  };
  cases.push_back({"no bytes", {}});
  Bytes whole = BuildPng(good);
  cases.push_back({"only the signature", Bytes(whole.begin(), whole.begin() + 8)});
  // The end chunk is 12 bytes: length, type and checksum of four bytes each, and no data.
  cases.push_back({"cut before the end chunk", Bytes(whole.begin(), whole.end() - 12)});
  cases.push_back({"text, not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l'}});
  broken("zero width", [](PngParts& p) { p.width = 0; });
  broken("a size that would need gigabytes", [](PngParts& p) { p.width = p.height = 100000; });
  broken("bigger than a surface may be", [](PngParts& p) { p.width = p.height = 16000; });
  broken("width beyond the format's limit", [](PngParts& p) { p.width = 0x80000000u; });
  broken("damaged header checksum", [](PngParts& p) { p.bad_ihdr_crc = true; });
  broken("impossible bit depth", [](PngParts& p) { p.bit_depth = 3; });
  broken("unknown colour type", [](PngParts& p) { p.color_type = 5; });
  broken("palette image without a palette", [](PngParts& p) { p.color_type = 3; });
  // Nine bytes hold the whole first row (7), then the second row's filter byte and one sample.
  broken("too little image data", [](PngParts& p) { p.rows.resize(9); });
  broken("unknown row filter", [](PngParts& p) { p.rows[0] = 9; });
  // The zlib header is still valid; the 0xFF after it asks for block type 3, which deflate
  // reserves.
  broken("image data that is not deflate",
         [](PngParts& p) { p.idat_override = {0x78, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x12}; });
  for (const Case& test : cases) {
    Surface* s = Decode(test.png);
    EXPECT_EQ(s, nullptr) << test.what;
    // Passing cases hand null to DeleteSurface, so it has to accept that.
    DeleteSurface(s);
  }
  EXPECT_EQ(DecodePng(nullptr, 100), nullptr);
}

TEST(Png, CutOrDamagedImagesNeverCrash) {
  // Every cut of an encoded picture, and bytes changed all through it: each decode gives
  // null or a picture of the right size.
  Surface* original = Gradient(16, 12);
  Bytes png;
  ASSERT_TRUE(EncodePng(original, &png));
  for (size_t size = 0; size < png.size(); ++size) {
    // Each cut gets a vector of its own, so a read past its end leaves the data instead of quietly
    // finding the rest of the picture.
    Bytes cut(png.begin(), png.begin() + long(size));
    Surface* s = Decode(cut);
    if (s != nullptr) {
      EXPECT_EQ(s->width, 16);
      EXPECT_EQ(s->height, 12);
    }
    DeleteSurface(s);
  }
  // A fixed seed makes the same damage on every run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 400; ++round) {
    Bytes damaged = png;
    for (int k = 0; k < 1 + round % 4; ++k) {
      seed = seed * 1103515245u + 12345u;
      // The 8 signature bytes are spared, so damaged data gets past the signature check and into
      // the chunks.
      size_t at = 8 + (seed >> 8) % (damaged.size() - 8);
      damaged[at] = uint8_t(damaged[at] ^ (1u << ((seed >> 4) & 7)));
    }
    Surface* s = Decode(damaged);
    if (s != nullptr) {
      // Compares the pixel count with the surface's own size, widened before multiplying so that
      // the product cannot overflow an int.
      EXPECT_EQ(s->pixels.size(), size_t(s->width) * size_t(s->height));
    }
    DeleteSurface(s);
  }
  DeleteSurface(original);
}

}  // namespace
}  // namespace pf
