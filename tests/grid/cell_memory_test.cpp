// What a filled grid costs in memory: plain cells cost their text and a
// few words, and attributes only where they are set. Every allocation of
// this test program is counted as the C library would lay it out (a
// header word, 16-byte steps, 32 bytes at least).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "grid_test_harness.h"
#include "sample_cell_texts.h"

namespace {

long long g_live = 0;  // bytes in use

size_t ChunkOf(size_t n) {
  const size_t chunk = (n + 8 + 15) & ~static_cast<size_t>(15);
  return chunk < 32 ? 32 : chunk;
}

void* Allocate(size_t n) {
  // The requested size travels in front of the block, for the release.
  auto* p = static_cast<size_t*>(std::malloc(n + 16));
  if (!p) return nullptr;
  *p = n;
  g_live += static_cast<long long>(ChunkOf(n));
  return reinterpret_cast<char*>(p) + 16;
}

void Release(void* q) {
  if (!q) return;
  auto* p = reinterpret_cast<size_t*>(static_cast<char*>(q) - 16);
  g_live -= static_cast<long long>(ChunkOf(*p));
  std::free(p);
}

}  // namespace

void* operator new(size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;

constexpr int kRows = 10000, kCols = 20;

using gridtest::SampleCellText;

long long FillCost(grid::CZLattix& g) {
  const long long before = g_live;
  g.SetRows(kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) g.SetCellText(r, c, SampleCellText(r, c));
  return g_live - before;
}

TEST(CellMemory, PlainCellsCostTheirTextAndLittleMore) {
  grid::CZLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 1, kCols);
  g.RecalcLayout(15);
  const long long cost = FillCost(g);
  const double perCell = static_cast<double>(cost) / (kRows * kCols);
  RecordProperty("bytes_per_cell", std::to_string(perCell));
  EXPECT_LT(perCell, 150.0);
  // Reading every text's extent (automatic sizes) keeps the extents in
  // room the cells already have; only the bounded cache of extents grows.
  const long long beforeSizes = g_live;
  g.PutAutoResize(3);
  EXPECT_LT(g_live - beforeSizes, 8 << 20);
  // Attributes are paid for by the cells that have them.
  const long long beforeColours = g_live;
  for (int r = 0; r < kRows; r += 100) g.PutCellBackColor(r, 3, grid::Rgb(200, 0, 0));
  EXPECT_LT(static_cast<double>(g_live - beforeColours) / (kRows * kCols), 8.0);
  EXPECT_EQ(g.GetCellText(500, 3), SampleCellText(500, 3));  // the texts stay with their cells
  EXPECT_EQ(g.GetCellBackColor(500, 3), grid::Rgb(200, 0, 0));
}

// Rows whose cells hold nothing cost their row records only.
TEST(CellMemory, EmptyRowsStoreNoCells) {
  grid::CZLattix g;
  FakePorts ports;
  ports.AttachTo(g);
  LoadGrid(g, 1, kCols);
  g.RecalcLayout(15);
  const long long before = g_live;
  g.SetRows(kRows);
  const double perRow = static_cast<double>(g_live - before) / kRows;
  RecordProperty("bytes_per_empty_row", std::to_string(perRow));
  EXPECT_LT(perRow, 400.0);  // not 20 cells' worth
  EXPECT_EQ(g.table.GetRow(kRows - 1).CellCount(), kCols);
  EXPECT_EQ(g.GetCellText(kRows - 1, kCols - 1), "");
}

}  // namespace
