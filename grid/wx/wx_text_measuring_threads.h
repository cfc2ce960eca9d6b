// Threads that measure a batch of texts beside the thread that asks.
//
// Pango lays a text out on one thread at a time per font map, and laying
// out is most of a grid's opening when every cell's text sizes the rows
// and columns. Each thread here has a font map and a context of its own,
// set up as the asking measurer's layout is (cairo font options, matrix,
// resolution, language), so a text measures to the very same extent on
// any of them.
//
// A thread takes part only in fonts it has loaded (a font map's first use
// of a font costs far more than a batch): a font met in a batch is loaded
// in the background for the next one, and until then the asking thread
// and the threads that know it share the work. Loading the first fonts,
// and starting, happen in the background as well, so the extents never
// depend on whether that has finished: only who measures them does.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "grid/grid_types.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _cairo cairo_t;

namespace gridwx {

// The extent of one line on a layout that holds its font, as it is shown
// (undecodable bytes as "?"); an empty line is a line's height high.
grid::Size MeasureOnLayout(PangoLayout* layout, std::string_view cp932, std::string& utf8);

class TextMeasuringThreads {
  struct Job;

 public:
  // `count` threads copy the set-up of `model` (drawn on `cr`); each runs
  // `beforeStart` first (tests hold the threads there) and then loads
  // `warmFonts`.
  TextMeasuringThreads(cairo_t* cr, PangoLayout* model, int count,
                       const std::vector<const PangoFontDescription*>& warmFonts,
                       std::function<void()> beforeStart = {});
  ~TextMeasuringThreads();
  TextMeasuringThreads(const TextMeasuringThreads&) = delete;
  TextMeasuringThreads& operator=(const TextMeasuringThreads&) = delete;

  // The threads of the process, started by the first measurer that asks
  // (null when the machine has a single core).
  static TextMeasuringThreads* Shared(cairo_t* cr, PangoLayout* model,
                                      const std::vector<const PangoFontDescription*>& warmFonts);

  // Whether a layout drawn on `cr` measures as the threads do.
  bool Matches(cairo_t* cr, PangoLayout* layout) const;
  // out[i] = MeasureOnLayout(here, lines[i]); `here` already holds `font`.
  void Measure(const PangoFontDescription* font, const std::vector<std::string_view>& lines, grid::Size* out,
               PangoLayout* here, std::string& utf8);
  // A batch the threads measure in the background; the caller goes on and
  // finishes it later.
  class Batch;
  // Starts measuring `lines` in `font` (null when no thread has loaded the
  // font yet: the lines are then the caller's to measure).
  std::shared_ptr<Batch> Start(const PangoFontDescription* font, std::vector<std::string>&& lines);
  // Measures what is left of the batch on `here` (which holds its font)
  // and waits for the rest; then the batch's lines and extents are read.
  void Finish(Batch& batch, PangoLayout* here, std::string& utf8);
  // Drops a batch not finished: the threads take no more of its lines.
  void Cancel(const std::shared_ptr<Batch>& batch);
  // Has the threads load the font in the background, if they have not.
  void Prepare(const PangoFontDescription* font);
  // The threads that have loaded the font (tests).
  int ThreadsKnowing(const PangoFontDescription* font) const;
  // Waits until every thread has loaded the font (tests; at most `ms`).
  bool WaitUntilAllKnow(const PangoFontDescription* font, int ms) const;
  // The lines each thread measured since it started, the asking one last
  // (tests).
  std::vector<long> MeasuredCounts() const;

  // Batches smaller than this are measured by the asking thread alone.
  static constexpr size_t kMinBatch = 256;

 private:
  struct Setup;
  struct Worker;
  void Run(Worker& w);
  void PrepareLocked(const PangoFontDescription* font);
  int ThreadsKnowingLocked(const PangoFontDescription* font) const;
  static void Work(Job& job, PangoLayout* layout, std::string& utf8, std::atomic<long>& counter);
  static void WaitFor(Job& job);
  void Forget(const std::shared_ptr<Job>& job);

  std::unique_ptr<Setup> setup_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::thread> threads_;
  std::function<void()> beforeStart_;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_, learned_;
  std::vector<std::shared_ptr<Job>> jobs_;     // the batches under way, oldest first
  std::vector<PangoFontDescription*> fonts_;   // every font any batch asked for
  bool stop_ = false;
  std::atomic<long> askingCount_{0};
};

// Lines measured in the background and, once finished, their extents.
class TextMeasuringThreads::Batch {
 public:
  const std::vector<std::string>& Lines() const;
  const std::vector<grid::Size>& Extents() const;

 private:
  friend class TextMeasuringThreads;
  // The job owns the lines and extents: a thread still at work on it when
  // the batch is dropped writes into what the job keeps.
  std::shared_ptr<Job> job_;
};

}  // namespace gridwx
