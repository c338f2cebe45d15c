#include "image/doc_image.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/make_doc.h"
#include "image/first_of.h"
#include "image/span_end.h"

namespace docwrap {
namespace {

// Bytes placed so that the byte after the last one is an unmapped page: reading it faults.
class GuardedBytes {
 public:
  explicit GuardedBytes(const std::vector<uint8_t>& bytes) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages. With pages of 4,096 bytes, 10 bytes take one page and start_ lies
    // 4,086 bytes into it, so the last byte touches the guard page. No bytes at all take no data
    // page, and data() then points at the guard page itself.
    data_pages_ = (bytes.size() + page - 1) / page * page;
    // The guard page is part of the one mapping, so the destructor's single munmap releases it
    // too.
    length_ = data_pages_ + page;
    void* base =
        ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<uint8_t*>(base);
    ::mprotect(base_ + data_pages_, page, PROT_NONE);
    start_ = base_ + data_pages_ - bytes.size();
    if (!bytes.empty()) std::memcpy(start_, bytes.data(), bytes.size());
  }
  ~GuardedBytes() { ::munmap(base_, length_); }
  const uint8_t* data() const { return start_; }

 private:
  uint8_t* base_ = nullptr;
  uint8_t* start_ = nullptr;
  size_t data_pages_ = 0;
  size_t length_ = 0;
};

TEST(DocImageTest, SeekLineZeroReadsNoLengthByte) {
  // An image cut off right where the first record would begin.
  std::vector<uint8_t> image = testing::make_image_bytes({"x"});
  // The first record's length byte would now be on the guard page, so seek_line(0) must return the
  // position without looking at it.
  image.resize(kFirstRecordAt);
  GuardedBytes guarded(image);
  DocImage view(guarded.data(), kFirstRecordAt);
  EXPECT_EQ(view.seek_line(0), kFirstRecordAt);
}

TEST(DocImageTest, SeekLineStepsOverEmptyAndFullRecords) {
  const std::vector<std::string> lines = {"", std::string(255, 'x'), "", "end"};
  const std::vector<uint8_t> image = testing::make_image_bytes(lines);
  GuardedBytes guarded(image);
  DocImage view(guarded.data(), static_cast<DocPos>(image.size()));

  // A record is a length byte and its text: an empty one advances by 1, the one of 255 characters
  // by 256.
  EXPECT_EQ(view.seek_line(1), kFirstRecordAt + 1);
  EXPECT_EQ(view.seek_line(2), kFirstRecordAt + 1 + 256);
  EXPECT_EQ(view.seek_line(3), kFirstRecordAt + 1 + 256 + 1);

  const LineRecord full = view.read_record(view.seek_line(1));
  EXPECT_EQ(full.length, 255);
  EXPECT_EQ(full.text, kFirstRecordAt + 2);
  const LineRecord last = view.read_record(view.seek_line(3));
  EXPECT_EQ(last.length, 3);
  // The last record has to end exactly at the end of the image.
  EXPECT_EQ(last.text + last.length, view.size());
}

TEST(DocImageTest, ReadsParamBlockFields) {
  // Each field gets a different value, so that a field read from a neighbour's offset shows up.
  DocumentParams params;
  params.text_attr = 0x07;
  params.status_attr = 0x70;
  params.attr_a = 0x0A;
  params.marker_a = 0xF0;
  params.attr_b = 0x0B;
  params.marker_b = 0xF1;
  params.attr_c = 0x0C;
  params.marker_c = 0xF2;
  const std::vector<uint8_t> image =
      testing::make_image_bytes(testing::numbered_lines(991), params);
  DocImage view(image.data(), static_cast<DocPos>(image.size()));
  // 991 is 03DFh; its two bytes differ, so reading them in the wrong order would fail.
  EXPECT_EQ(view.line_count(), 991);
  EXPECT_EQ(view.text_attr(), 0x07);
  EXPECT_EQ(view.status_attr(), 0x70);
  EXPECT_EQ(view.attr_a(), 0x0A);
  EXPECT_EQ(view.marker_a(), 0xF0);
  EXPECT_EQ(view.attr_b(), 0x0B);
  EXPECT_EQ(view.marker_b(), 0xF1);
  EXPECT_EQ(view.attr_c(), 0x0C);
  EXPECT_EQ(view.marker_c(), 0xF2);
}

// The word-at-a-time scan with the byte loop after it, against the byte loop alone:
// runs of every length up to a byte just outside either bound, high bytes and 00h
// among them, ending on the guard page so that a read past stop faults.
TEST(DocImageTest, SpanEndByWordsEndsWhereTheByteLoopEnds) {
  struct Span {
    uint8_t lowest, span;
  };
  // A span covers the bytes from lowest up to, but not including, lowest + span. Several limits
  // lie at or next to 80h, where a byte's high bit changes: 0Bh + 74h, 75h and 76h give 7Fh, 80h
  // and 81h.
  const Span spans[] = {{0x0B, 0xE5}, {0x0B, 0x75}, {0x0B, 0x74}, {0x0B, 0x76}, {0x0B, 0},
                        {0x00, 0x80}, {0x20, 1},    {0x80, 0x10}, {0x81, 0x10}, {0x0B, 0x05}};
  for (const Span& s : spans) {
    const unsigned limit = s.lowest + s.span;
    std::vector<uint8_t> outside = {0x00, 0x80, 0xFF, static_cast<uint8_t>(s.lowest - 1)};
    if (limit <= 0xFF) outside.push_back(static_cast<uint8_t>(limit));
    for (uint8_t ender : outside) {
      // One unsigned comparison tests both bounds: below lowest the difference wraps round to a
      // large value. For lowest 0Bh and span 75h, byte 0Ah gives FFh, which is outside.
      if (static_cast<uint8_t>(ender - s.lowest) < s.span) continue;  // inside after all
      // Up to 20 bytes make two whole words of eight and a rest of four, with the end falling at
      // each place in a word.
      for (size_t run = 0; run <= 20; ++run) {
        for (bool ended : {true, false}) {
          std::vector<uint8_t> bytes;
          for (size_t i = 0; i < run; ++i) {
            // Steps of 7 spread the values over the span: a span of 5 gives offsets 0, 2, 4, 1, 3.
            bytes.push_back(static_cast<uint8_t>(s.lowest + (s.span == 0 ? 0 : i * 7 % s.span)));
          }
          // An empty span holds no byte at all, so the run consists of outside bytes and the scan
          // must end at 0.
          if (s.span == 0) bytes.assign(run, ender);
          if (ended) bytes.push_back(ender);
          GuardedBytes guarded(bytes);
          const uint32_t stop = static_cast<uint32_t>(bytes.size());
          uint32_t at = span_end_by_words(guarded.data(), 0, stop, s.lowest, s.span);
          // The word scan starts at 0 and moves by whole words. It may stop short of the end,
          // since the byte loop below goes on from there, but it must not pass it.
          EXPECT_EQ(at % 8, 0u);
          while (at < stop && static_cast<uint8_t>(guarded.data()[at] - s.lowest) < s.span) ++at;
          const uint32_t expected = s.span == 0 ? 0 : static_cast<uint32_t>(run);
          EXPECT_EQ(at, expected) << "lowest " << int(s.lowest) << " span " << int(s.span)
                                  << " ender " << int(ender) << " run " << run;
        }
      }
    }
  }
}

// The word-at-a-time scan for either of two bytes with the byte loop after it: the
// first a or b wherever it lies in a run of every length, high bytes and 00h among
// the others and the two alike, ending on the guard page so that a read past stop faults.
TEST(DocImageTest, FirstOfByWordsEndsWhereTheByteLoopEnds) {
  const std::pair<uint8_t, uint8_t> pairs[] = {{'e', 'E'}, {0x81, 0x9A}, {0x00, 0x00}, {0xFF, 'x'}};
  for (const auto& [a, b] : pairs) {
    for (size_t run = 0; run <= 20; ++run) {
      for (size_t found = 0; found <= run; ++found) {
        for (uint8_t which : {a, b}) {
          std::vector<uint8_t> bytes;
          for (size_t i = 0; i < run; ++i) {
            uint8_t other = static_cast<uint8_t>(0x01 + i * 37 % 0xFE);
            if (other == a || other == b) other = static_cast<uint8_t>(other + 1);
            if (other == a || other == b) other = static_cast<uint8_t>(other + 1);
            bytes.push_back(other);
          }
          if (found < run) bytes[found] = which;
          GuardedBytes guarded(bytes);
          const uint32_t stop = static_cast<uint32_t>(bytes.size());
          uint32_t at = first_of_by_words(guarded.data(), 0, stop, a, b);
          EXPECT_EQ(at % 8, 0u);
          while (at < stop && guarded.data()[at] != a && guarded.data()[at] != b) ++at;
          EXPECT_EQ(at, static_cast<uint32_t>(found))
              << "a " << int(a) << " b " << int(b) << " run " << run << " at " << found;
        }
      }
    }
  }
}

}  // namespace
}  // namespace docwrap
